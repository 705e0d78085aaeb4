#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sound/*.wav (16-bit mono; 22050 Hz, the music 16000 Hz).

    python3 tools/gen_sounds.py [output-folder]

Every sound is built from soft sine tones with short attacks and smooth decays, so nothing clicks or
grates when a sound repeats quickly. The output is the same on every run; the files are checked in.

  click   button press: a short, muted tick
  coin    collecting: two quick bright bell notes
  up      upgrades and new worlds: a rising four-note chime
  refuse  an action that cannot be done: a low falling blip
  bgm     background music: a calm 64 s tune in three parts that loops without a seam
"""

import array
import math
import sys
import wave
from pathlib import Path

RATE = 22050
MUSIC_RATE = 16000  # soft tones need no more, and the long loop stays small
PEAK = 0.45  # of full scale: soft next to other apps' sounds


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def tone(freq, seconds, attack=0.005, decay=None, partials=((1.0, 1.0),), glide_to=None, rate=RATE):
    """One note: a sum of sine partials (multiple, level) under an attack and an exponential decay.

    `decay` is the time constant in seconds (None: a flat sustain). `glide_to` bends the pitch linearly
    to that frequency over the note. The last 5 ms fade to zero so the note ends cleanly.
    """
    count = int(seconds * rate)
    out = [0.0] * count
    phase = 0.0
    tail = min(count, int(0.005 * rate))
    for i in range(count):
        t = i / rate
        f = freq if glide_to is None else freq + (glide_to - freq) * (i / count)
        phase += 2.0 * math.pi * f / rate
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


def mix(buffer, samples, at_seconds, level=1.0, wrap=False, rate=RATE):
    """Adds `samples` into `buffer` from `at_seconds` on; with `wrap` the overflow continues at the start."""
    start = int(at_seconds * rate)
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


def write_wav(path, samples, rate=RATE):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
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
    """64 s at 90 beats a minute in F: a theme (8 bars), a quieter middle over broken chords (8), the theme
    again with a closing turn (8). Soft pads, a round bass, mallet notes; tails wrap round, so the loop has
    no seam and the end leads back to the start."""
    rate = MUSIC_RATE
    beat = 60.0 / 90.0
    bar = 4 * beat
    bars = 24
    buffer = [0.0] * int(bars * bar * rate)

    def add(samples, at, level):
        mix(buffer, samples, at, level, wrap=True, rate=rate)

    F, Dm, Bb, C, Am, Gm, Csus = (
        (53, 57, 60), (50, 53, 57), (46, 50, 53), (48, 52, 55), (45, 48, 52), (43, 46, 50), (48, 53, 55))
    chords = [F, Dm, Bb, C, F, Am, Bb, C,
              Dm, Bb, F, C, Gm, Bb, C, Csus,
              F, Dm, Bb, C, Bb, C, F, F]
    # The theme, as (beat in the bar, note, beats held) per bar; None: a bar the melody rests in.
    theme = [
        [(0, 72, 1.5), (1.5, 74, 0.5), (2, 72, 1), (3, 69, 1)],
        [(0, 69, 1.5), (1.5, 72, 0.5), (2, 74, 2)],
        [(0, 74, 1), (1, 72, 1), (2, 70, 1), (3, 69, 1)],
        [(0, 67, 3), (3, 64, 1)],
        [(0, 65, 1), (1, 69, 1), (2, 72, 1.5), (3.5, 74, 0.5)],
        [(0, 76, 1.5), (1.5, 74, 0.5), (2, 72, 2)],
        [(0, 74, 1), (1, 77, 1), (2, 76, 1), (3, 74, 1)],
        [(0, 72, 4)],
    ]
    middle = [
        [(0, 69, 2), (2, 74, 2)], None, [(0, 72, 2), (2, 77, 2)], [(0, 76, 4)],
        [(0, 74, 2), (2, 70, 2)], [(0, 74, 1), (1, 77, 1), (2, 74, 2)], [(0, 72, 4)], None,
    ]
    ending = theme[:4] + [
        [(0, 74, 1), (1, 72, 1), (2, 70, 1), (3, 74, 1)],
        [(0, 72, 2), (2, 76, 2)],
        [(0, 77, 3), (3, 72, 1)],
        [(0, 69, 4)],
    ]
    melody = theme + middle + ending

    for b in range(bars):
        start = b * bar
        chord = chords[b]
        calm = 8 <= b < 16
        for note in chord:  # the pad: slow in, slow out, under the whole bar
            add(tone(midi_hz(note), bar + 0.8, attack=0.6, decay=2.0, partials=WARM, rate=rate), start, 0.06)
        root = chord[0] - 12
        for k, note in ((0, root), (2, root + 7 if b % 2 else root)):
            add(tone(midi_hz(note), 1.6, attack=0.02, decay=0.5, partials=WARM, rate=rate), start + k * beat,
                0.26 if calm else 0.3)
        if calm:  # broken chords in eighths carry the middle
            pattern = (0, 1, 2, 1, 0, 1, 2, 1)
            for k, index in enumerate(pattern):
                note = chord[index] + 12
                add(tone(midi_hz(note), 0.7, attack=0.006, decay=0.22, partials=MALLET, rate=rate),
                    start + k * beat / 2, 0.1 if k % 2 else 0.13)
        phrase = melody[b]
        if phrase is None:
            continue
        for at, note, held in phrase:
            length = held * beat
            add(tone(midi_hz(note), length + 0.6, attack=0.008, decay=0.25 + 0.2 * held, partials=BELL,
                     rate=rate), start + at * beat, 0.2 if calm else 0.24)
    return normalised(buffer, PEAK * 0.7)


SOUNDS = {"click": click, "coin": coin, "up": up, "refuse": refuse, "bgm": bgm}


def main(argv):
    out = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "Sound"
    out.mkdir(parents=True, exist_ok=True)
    for name, make in SOUNDS.items():
        rate = MUSIC_RATE if name == "bgm" else RATE
        samples = make()
        write_wav(out / f"{name}.wav", samples, rate)
        print(f"{name}.wav  {len(samples) / rate:.2f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
