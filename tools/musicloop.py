#!/usr/bin/env python3
"""Cuts one loop out of a render of three passes, and levels it.

Keeps frames [N, 2N) of a 16-bit stereo WAV. Its first 50 ms are faded in from what follows
frame 2N (the third pass), so the loop's last sample runs on into its first exactly as the
render ran on; the synthesiser's passes differ by a hair, and that would otherwise be a jump.
The loop is then scaled so that its loudness sits at -26 dBFS RMS (music under the effects)
with its peaks no higher than -3 dBFS.
Usage: tools/musicloop.py IN.wav N OUT.wav
"""
import array
import math
import sys
import wave

BLEND = 2205  # 50 ms
TARGET_RMS = 10 ** (-26 / 20)
PEAK_LIMIT = 10 ** (-3 / 20)


def main():
    source, frames, target = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with wave.open(source, "rb") as w:
        channels, rate = w.getnchannels(), w.getframerate()
        w.setpos(frames)
        data = array.array("h", w.readframes(frames + BLEND))
    if len(data) != (frames + BLEND) * channels:
        raise SystemExit(f"{source}: the render is shorter than two passes and a bit")
    samples = [s / 32768.0 for s in data[: frames * channels]]
    for i in range(BLEND * channels):
        w = (i // channels) / BLEND
        samples[i] = w * samples[i] + (1.0 - w) * data[frames * channels + i] / 32768.0
    rms = math.sqrt(sum(s * s for s in samples) / len(samples))
    peak = max(abs(s) for s in samples)
    gain = min(TARGET_RMS / rms, PEAK_LIMIT / peak)
    out = array.array("h", (max(-32767, min(32767, round(s * gain * 32767))) for s in samples))
    with wave.open(target, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(out.tobytes())
    print(f"{target}: rms {20 * math.log10(rms * gain):.1f} dBFS, "
          f"peak {20 * math.log10(peak * gain):.1f} dBFS", file=sys.stderr)


if __name__ == "__main__":
    main()
