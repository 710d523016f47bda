#!/usr/bin/env python3
"""Renders the game's sound effects from the layered recipes in data/audio/sfx.json.

Each effect is a sum of layers (an attack transient, a body and a tail are the usual three):
  tone   a voice whose pitch glides from freq[0] to freq[1], made of harmonic partials
  noise  filtered noise (low-, band- or high-pass) whose cutoff glides from cutoff[0] to [1]
  modal  struck bars: notes of decaying partials at fixed ratios (marimba, kalimba, bells)
Every layer has a start, an attack and a decay (seconds) and a gain. Variants of an effect
scale its pitch and reseed its noise, and are written as Name1.wav, Name2.wav... Effects are
mono 16-bit at 44.1 kHz, cleared of DC, faded at the ends (unless they loop) and peak-
normalised. Python 3 standard library only:  tools/sfxsynth.py [data/audio]
"""
import json
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 44100
TAU = 2.0 * math.pi


def envelope(i, attack, decay):
    t = i / RATE
    if attack > 0 and t < attack:
        # A smooth rise: no click even for the sharpest attack.
        return 0.5 - 0.5 * math.cos(math.pi * t / attack)
    return math.exp(-(t - attack) / decay) if decay > 0 else 1.0


def glide(a, b, x, curve):
    if curve == "lin":
        return a + (b - a) * x
    return a * (b / a) ** x


def tone(layer, pitch, n, rng):
    f0, f1 = (v * pitch for v in layer["freq"])
    glide_time = layer.get("glide", layer["decay"] * 3)
    partials = layer.get("partials", [[1, 1.0]])
    vibrato = layer.get("vibrato", [0, 0])  # [rate Hz, depth ratio]
    phases = [rng.random() * TAU * layer.get("random_phase", 0) for _ in partials]
    out = [0.0] * n
    for i in range(n):
        x = min(i / RATE / glide_time, 1.0) if glide_time > 0 else 1.0
        f = glide(f0, f1, x, layer.get("curve", "exp"))
        if vibrato[0]:
            f *= 1.0 + vibrato[1] * math.sin(TAU * vibrato[0] * i / RATE)
        s = 0.0
        for k, (ratio, amp) in enumerate(partials):
            phases[k] += TAU * f * ratio / RATE
            s += amp * math.sin(phases[k])
        out[i] = s * envelope(i, layer["attack"], layer["decay"])
    return out


def noise(layer, pitch, n, rng):
    c0, c1 = (v * pitch for v in layer["cutoff"])
    kind = layer.get("filter", "lp")
    q = layer.get("q", 0.7)
    glide_time = layer.get("glide", layer["decay"] * 3)
    low = band = 0.0
    out = [0.0] * n
    for i in range(n):
        x = min(i / RATE / glide_time, 1.0) if glide_time > 0 else 1.0
        c = min(glide(c0, c1, x, layer.get("curve", "exp")), RATE * 0.45)
        # A state-variable filter, stable for these cutoffs.
        f = 2.0 * math.sin(math.pi * c / RATE)
        white = rng.uniform(-1.0, 1.0)
        low += f * band
        high = white - low - band / q
        band += f * high
        s = {"lp": low, "bp": band, "hp": high}[kind]
        out[i] = s * envelope(i, layer["attack"], layer["decay"])
    return out


def modal(layer, pitch, n, rng):
    ratios = layer["ratios"]
    amps = layer["amps"]
    decays = layer["decays"]
    out = [0.0] * n
    for note in layer["notes"]:
        at, freq = note[0], note[1] * pitch
        gain = note[2] if len(note) > 2 else 1.0
        start = int(at * RATE)
        for ratio, amp, decay in zip(ratios, amps, decays):
            f = freq * ratio
            if f >= RATE * 0.45:
                continue
            w = TAU * f / RATE
            length = min(n - start, int(decay * 7 * RATE))
            for j in range(max(length, 0)):
                out[start + j] += gain * amp * math.sin(w * j) * envelope(
                    j, layer["attack"], decay)
    return out


LAYERS = {"tone": tone, "noise": noise, "modal": modal}


def render(effect, variant):
    pitch = variant.get("pitch", 1.0)
    rng = random.Random(variant.get("seed", 1))
    length = effect["length"]
    n = int(length * RATE)
    mix = [0.0] * n
    for layer in effect["layers"]:
        start = int(layer.get("start", 0.0) * RATE)
        body = LAYERS[layer["type"]](layer, pitch, n - start, rng)
        gain = layer.get("gain", 1.0)
        for i, s in enumerate(body):
            mix[start + i] += gain * s
    return finish(mix, effect)


def finish(mix, effect):
    n = len(mix)
    # DC and rumble out: a one-pole high-pass at 30 Hz.
    a = math.exp(-TAU * 30.0 / RATE)
    prev_in = prev_out = 0.0
    for i in range(n):
        prev_out = a * (prev_out + mix[i] - prev_in)
        prev_in = mix[i]
        mix[i] = prev_out
    if effect.get("loop"):
        # The tail is laid over the head so that the end runs on into the start.
        overlap = int(effect.get("crossfade", 0.25) * RATE)
        body = mix[: n - overlap]
        for i in range(overlap):
            w = i / overlap
            body[i] = body[i] * w + mix[n - overlap + i] * (1.0 - w)
        mix = body
    else:
        fade_in = int(0.001 * RATE)
        fade_out = int(0.02 * RATE)
        for i in range(min(fade_in, n)):
            mix[i] *= i / fade_in
        for i in range(min(fade_out, n)):
            mix[n - 1 - i] *= i / fade_out
    peak = max(abs(s) for s in mix) or 1.0
    target = 10.0 ** (effect.get("peak", -1.0) / 20.0)
    return [s * target / peak for s in mix]


def write(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(
            struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples))


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else "data/audio")
    recipes = json.loads((root / "sfx.json").read_text())
    clips = root / "clips"
    clips.mkdir(exist_ok=True)
    for name, effect in recipes.items():
        variants = effect.get("variants", [{}])
        for k, variant in enumerate(variants, 1):
            file = clips / (f"{name}{k}.wav" if len(variants) > 1 else f"{name}.wav")
            write(file, render(effect, variant))
            print(file)


if __name__ == "__main__":
    main()
