#!/usr/bin/env python3
"""Turns the game's music scores (data/audio/scores/*.score) into MIDI files.

A score is plain text, one statement a line (a line starting with '#' is a comment):
  tempo BPM                      beats (quarter notes) a minute; 4/4 throughout
  voice NAME program=P volume=V  a General MIDI voice (program 0-127, or drums)
  section NAME                   the statements below belong to this section
  chords C Am F G/G7 ...         one token a bar; "X/Y" splits the bar in halves
  line NAME TOKENS               notes of a voice: pitch:eighths ("e5:2", "r:4" is a rest,
                                 "c5+e5:4" a dyad); '|' marks bars and is checked
  bass PATTERN                   the bass voice follows the chords: root, walk, pulse
  pad PATTERN                    the pad voice holds the chords: hold, swell
  drums PATTERN                  light percussion: shaker, brush, wood, none
  form A B A2                    the sections in order; the whole form loops
Usage: tools/scorebook.py SCORE OUT.mid LOOPS   (the form played LOOPS times, then a rest)
"""
import re
import struct
import sys

TICKS = 480  # a quarter note
EIGHTH = TICKS // 2
NOTE_BASE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
QUALITIES = {
    "": [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "maj7": [0, 4, 7, 11],
    "m7": [0, 3, 7, 10], "sus2": [0, 2, 7], "sus4": [0, 5, 7], "add9": [0, 4, 7, 14],
    "m9": [0, 3, 7, 10, 14], "6": [0, 4, 7, 9], "m6": [0, 3, 7, 9],
}


def pitch(token):
    m = re.fullmatch(r"([a-g])([#b]?)(-?\d)", token)
    if not m:
        raise ValueError(f"not a note: {token}")
    n = NOTE_BASE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + n


def chord(symbol):
    m = re.fullmatch(r"([A-G])([#b]?)(.*)", symbol)
    if not m or m.group(3) not in QUALITIES:
        raise ValueError(f"not a chord: {symbol}")
    root = NOTE_BASE[m.group(1).lower()] + {"#": 1, "b": -1, "": 0}[m.group(2)]
    return root, QUALITIES[m.group(3)]


class Score:
    def __init__(self, text):
        self.tempo = 90
        self.voices = {}
        self.sections = {}
        self.form = []
        current = None
        for number, raw in enumerate(text.splitlines(), 1):
            line = [] if raw.lstrip().startswith("#") else raw.split()
            if not line:
                continue
            word, rest = line[0], line[1:]
            try:
                if word == "tempo":
                    self.tempo = int(rest[0])
                elif word == "voice":
                    opts = dict(o.split("=") for o in rest[1:])
                    self.voices[rest[0]] = {k: int(v) if v.isdigit() else v for k, v in opts.items()}
                elif word == "section":
                    current = {"chords": [], "lines": {}, "bass": "root", "pad": "hold",
                               "drums": "none"}
                    self.sections[rest[0]] = current
                elif word == "chords":
                    current["chords"] += [t.split("/") for t in rest if t != "|"]
                elif word == "line":
                    current["lines"].setdefault(rest[0], []).extend(rest[1:])
                elif word in ("bass", "pad", "drums"):
                    current[word] = rest[0]
                elif word == "form":
                    self.form = rest
                else:
                    raise ValueError(f"unknown statement {word}")
            except (ValueError, KeyError, IndexError, TypeError) as e:
                raise SystemExit(f"score line {number}: {e}")

    def bar_ticks(self):
        return 4 * TICKS


def notes_of_line(tokens, start, bar, label):
    """(tick, length, pitches) of a written line; bars are checked against '|'."""
    out = []
    t = start
    bar_start = start
    for tok in tokens:
        if tok == "|":
            if (t - bar_start) % bar:
                raise SystemExit(f"{label}: a bar of {(t - bar_start) // EIGHTH} eighths")
            bar_start = t
            continue
        name, _, length = tok.partition(":")
        ticks = int(length or 2) * EIGHTH
        if name != "r":
            out.append((t, ticks, [pitch(p) for p in name.split("+")]))
        t += ticks
    return out, t - start


def accompany(section, start, bar, voices):
    events = {"bass": [], "pad": [], "drums": []}
    t = start
    for symbols in section["chords"]:
        part = bar // len(symbols)
        for k, symbol in enumerate(symbols):
            root, tones = chord(symbol)
            at = t + k * part
            low = 36 + root  # C2 upwards
            if low > 43:
                low -= 12
            bass = section["bass"]
            if bass == "root":
                events["bass"].append((at, part - 20, [low]))
            elif bass == "walk":
                steps = [low, low + 7, low + 12, low + 7] if part == bar else [low, low + 7]
                q = part // len(steps)
                for j, p in enumerate(steps):
                    events["bass"].append((at + j * q, q - 30, [p]))
            elif bass == "pulse":
                for j in range(part // TICKS):
                    events["bass"].append((at + j * TICKS, TICKS // 2, [low]))
            # Pad: the chord's tones gathered around middle C.
            voiced = sorted(60 + ((root + i) % 12) - (12 if (root + i) % 12 > 7 else 0)
                            for i in tones)
            if section["pad"] != "none":
                events["pad"].append((at, part - 10, voiced))
        t += bar
    drums = section["drums"]
    patterns = {
        # (instrument, eighth positions in the bar, velocity)
        "shaker": [(70, range(8), 42), (76, [0, 5], 50)],
        "brush": [(82, range(8), 38), (37, [2, 6], 40)],
        "wood": [(76, [0, 3, 6], 45), (77, [2, 7], 35)],
        "soft": [(36, [0, 4], 50), (70, range(8), 30), (37, [4], 30)],
    }
    for instrument, positions, velocity in patterns.get(drums, []):
        for b in range(len(section["chords"])):
            for p in positions:
                events["drums"].append((start + b * bar + p * EIGHTH, EIGHTH // 2,
                                        [instrument], velocity + (6 if p == 0 else 0)))
    return events


def build(score, loops):
    bar = score.bar_ticks()
    tracks = {name: [] for name in score.voices}
    t = 0
    for _ in range(loops):
        for name in score.form:
            section = score.sections[name]
            length = len(section["chords"]) * bar
            for voice, tokens in section["lines"].items():
                notes, used = notes_of_line(tokens, t, bar, f"section {name} line {voice}")
                if used != length:
                    raise SystemExit(f"section {name} line {voice}: {used // EIGHTH} eighths, "
                                     f"the chords have {length // EIGHTH}")
                tracks[voice] += notes
            for voice, notes in accompany(section, t, bar, score.voices).items():
                if voice in tracks:
                    tracks[voice] += notes
            t += length
    return tracks, t


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, 0x80 | (n & 0x7F))
        n >>= 7
    return bytes(out)


def track_chunk(events):
    events.sort(key=lambda e: (e[0], e[1]))
    data = b""
    last = 0
    for tick, _, message in events:
        data += var_len(tick - last) + message
        last = tick
    data += var_len(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def write_midi(score, tracks, end, loop, path):
    chunks = []
    tempo = 60_000_000 // score.tempo
    chunks.append(track_chunk([(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
                               (end + 4 * TICKS, 0, b"\xff\x01\x00")]))
    channel = 0
    for name, voice in score.voices.items():
        ch = 9 if voice.get("program") == "drums" else channel
        if ch != 9:
            channel += 1 + (channel == 8)
        volume = voice.get("volume", 90)
        events = [(0, 0, bytes([0xB0 | ch, 7, volume])), (0, 0, bytes([0xB0 | ch, 91, 50]))]
        if ch != 9:
            events.append((0, 0, bytes([0xC0 | ch, voice["program"]])))
        for note in tracks[name]:
            at, length, pitches = note[0], note[1], note[2]
            base = note[3] if len(note) > 3 else voice.get("velocity", 80)
            # A little life in the touch, the same in every pass of the loop.
            velocity = max(1, min(127, base + ((at % loop) // EIGHTH * 37 + pitches[0]) % 9 - 4))
            for p in pitches:
                events.append((at, 1, bytes([0x90 | ch, p, velocity])))
                events.append((at + length, 0, bytes([0x80 | ch, p, 0])))
        chunks.append(track_chunk(events))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
    with open(path, "wb") as out:
        out.write(header + b"".join(chunks))


def main():
    score = Score(open(sys.argv[1]).read())
    loops = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    tracks, end = build(score, loops)
    write_midi(score, tracks, end, end // loops, sys.argv[2])
    # The loop's length as the synthesiser will play it: the tempo is whole microseconds.
    tempo = 60_000_000 // score.tempo
    print(round(end / loops / TICKS * tempo / 1e6 * 44100))


if __name__ == "__main__":
    main()
