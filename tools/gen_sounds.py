#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sound/*.wav (16-bit mono, 22050 Hz).

    python3 tools/gen_sounds.py [output-folder]

Every sound is built from soft sine tones with short attacks and smooth decays, so nothing clicks or
grates when a sound repeats quickly. The output is the same on every run; the files are checked in.

  click   button press: a short, muted tick
  coin    collecting: two quick bright bell notes
  up      upgrades and new worlds: a rising four-note chime
  refuse  an action that cannot be done: a low falling blip
  bgm     background music: an 8 s light tune that loops without a seam
"""

import array
import math
import sys
import wave
from pathlib import Path

RATE = 22050
PEAK = 0.45  # of full scale: soft next to other apps' sounds


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def tone(freq, seconds, attack=0.005, decay=None, partials=((1.0, 1.0),), glide_to=None):
    """One note: a sum of sine partials (multiple, level) under an attack and an exponential decay.

    `decay` is the time constant in seconds (None: a flat sustain). `glide_to` bends the pitch linearly
    to that frequency over the note. The last 5 ms fade to zero so the note ends cleanly.
    """
    count = int(seconds * RATE)
    out = [0.0] * count
    phase = 0.0
    tail = min(count, int(0.005 * RATE))
    for i in range(count):
        t = i / RATE
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / count)
        phase += 2.0 * math.pi * f / RATE
        value = 0.0
        for multiple, level in partials:
            value += level * math.sin(phase * multiple)
        gain = min(1.0, t / attack) if attack > 0 else 1.0
        if decay is not None:
            gain *= math.exp(-t / decay)
        if i >= count - tail:
            gain *= (count - i) / tail
        out[i] = value * gain
    return out


def mix(buffer, samples, at_seconds, level=1.0, wrap=False):
    """Adds `samples` into `buffer` from `at_seconds` on; with `wrap` the overflow continues at the start."""
    start = int(at_seconds * RATE)
    size = len(buffer)
    for i, value in enumerate(samples):
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        buffer[j] += value * level


def normalised(samples, peak=PEAK):
    top = max(abs(v) for v in samples) or 1.0
    return [v * peak / top for v in samples]


def write_wav(path, samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm.tobytes())


BELL = ((1.0, 1.0), (2.0, 0.35), (3.0, 0.12))
MALLET = ((1.0, 1.0), (2.0, 0.2), (4.0, 0.05))
WARM = ((1.0, 1.0), (2.0, 0.15))


def click():
    body = tone(1400.0, 0.04, attack=0.001, decay=0.006, partials=((1.0, 1.0), (2.1, 0.3)))
    buffer = [0.0] * len(body)
    mix(buffer, body, 0.0)
    return normalised(buffer, PEAK * 0.8)


def coin():
    buffer = [0.0] * int(0.26 * RATE)
    mix(buffer, tone(midi_hz(88), 0.09, attack=0.002, decay=0.03, partials=BELL), 0.0)  # E6
    mix(buffer, tone(midi_hz(95), 0.2, attack=0.002, decay=0.06, partials=BELL), 0.06)  # B6
    return normalised(buffer)


def up():
    buffer = [0.0] * int(0.62 * RATE)
    for k, note in enumerate((72, 76, 79, 84)):  # C5 E5 G5 C6
        mix(buffer, tone(midi_hz(note), 0.32, attack=0.004, decay=0.11, partials=BELL), k * 0.08, 0.8)
    return normalised(buffer)


def refuse():
    buffer = [0.0] * int(0.2 * RATE)
    mix(buffer, tone(220.0, 0.18, attack=0.006, decay=0.07, partials=WARM, glide_to=150.0), 0.0)
    return normalised(buffer, PEAK * 0.9)


def bgm():
    """Four bars at 120 beats a minute over C, Am, F, G; note tails wrap round so the loop is seamless."""
    beat = 0.5
    bar = 4 * beat
    buffer = [0.0] * int(4 * bar * RATE)
    chords = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62)]
    bass = [48, 45, 41, 43]
    melody = [
        [72, 76, 79, 76, 74, 76, 72, None],
        [69, 72, 76, 72, 71, 72, 69, None],
        [65, 69, 72, 77, 76, 72, 69, 72],
        [67, 71, 74, 79, 77, 74, 71, 74],
    ]
    for b in range(4):
        start = b * bar
        for note in chords[b]:  # a quiet pad under each bar
            mix(buffer, tone(midi_hz(note), bar + 0.3, attack=0.25, decay=1.2, partials=WARM), start, 0.07,
                wrap=True)
        for k in (0, 2):
            mix(buffer, tone(midi_hz(bass[b]), 0.9, attack=0.01, decay=0.35, partials=WARM), start + k * beat,
                0.35, wrap=True)
        for k, note in enumerate(melody[b]):
            if note is None:
                continue
            level = 0.3 if k % 2 == 0 else 0.22  # a lilt: on-beats a little louder
            mix(buffer, tone(midi_hz(note), 0.45, attack=0.004, decay=0.14, partials=MALLET),
                start + k * beat / 2, level, wrap=True)
    return normalised(buffer, PEAK * 0.8)


SOUNDS = {"click": click, "coin": coin, "up": up, "refuse": refuse, "bgm": bgm}


def main(argv):
    out = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "Sound"
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        write_wav(out / f"{name}.wav", samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
