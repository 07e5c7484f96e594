"""A small synthesiser: instruments, a notation for phrases, and a mixer.

A sound is a list of samples at RATE. An instrument is a function from a frequency in Hz and a
length in seconds to a sound; struck instruments ring on past that length.
"""

import random
from functools import cache
from math import exp, pi, sin, tau
from operator import add

RATE = 44100
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def frequency(note):
    """The frequency of a note such as "A4", "F#5" or "Bb3"."""
    semitone = SEMITONES[note[0]] + note.count("#") - note.count("b") + 12 * int(note[-1])
    return 440 * 2 ** ((semitone - 57) / 12)


def times(seconds):
    return [i / RATE for i in range(round(seconds * RATE))]


def faded(sound, attack=0.002, release=0.03):
    """Ramps both ends of the sound to silence, so that it does not click."""
    rise, fall, end = attack * RATE, release * RATE, len(sound) - 1
    return [sample * min(1, i / rise, (end - i) / fall) for i, sample in enumerate(sound)]


def mix(parts):
    """Adds up parts, each (start in seconds, gain, sound)."""
    total = []
    for start, gain, sound in parts:
        first = round(start * RATE)
        last = first + len(sound)
        total += [0.0] * (last - len(total))
        total[first:last] = map(add, total[first:last], [gain * sample for sample in sound])
    return total


def phrase(instrument, score, step, gain=1.0, start=0.0):
    """The parts for a score that has one word for each `step` seconds.

    A word is a note, a chord ("C4+E4"), "-" to hold the word before, or "." to rest. Bar lines
    ("|") are for the reader only.
    """
    words = score.replace("|", " ").split()
    parts = []
    for i, word in enumerate(words):
        if word in ("-", "."):
            continue
        steps = 1
        while words[i + steps : i + steps + 1] == ["-"]:
            steps += 1
        for note in word.split("+"):
            parts.append((start + i * step, gain, instrument(frequency(note), steps * step)))
    return parts


def struck(*partials, attack=0.002):
    """An instrument of fading sines, each (multiple of the frequency, level, decay in seconds)."""

    @cache
    def strike(hertz):
        ringing = [
            (0, level, faded([sin(tau * hertz * multiple * t) * exp(-t / decay) for t in times(5 * decay)], attack))
            for multiple, level, decay in partials
        ]
        return mix(ringing)

    return lambda hertz, _length=0: strike(hertz)


def blown(*harmonics, attack, vibrato):
    """An instrument that holds its note, with the given levels of its harmonics."""

    @cache
    def blow(hertz, length):
        def sample(t):
            # The vibrato sets in gradually, so short notes stay straight.
            phase = tau * hertz * t + vibrato * hertz / 5.5 * min(1, 3 * t) * sin(tau * 5.5 * t)
            return exp(-t) * sum(level * sin(n * phase) for n, level in enumerate(harmonics, 1))

        return faded([sample(t) for t in times(length)], attack, release=0.4 * length)

    return blow


marimba = struck((1, 1, 0.16), (4, 0.28, 0.035), (9.2, 0.04, 0.012))
bell = struck((1, 1, 0.2), (2, 0.25, 0.12), (3, 0.1, 0.06), (4.2, 0.05, 0.03))
woodblock = struck((1, 1, 0.022), (2.4, 0.4, 0.011), (3.9, 0.15, 0.007), attack=0.0007)
ukulele = struck((1, 1, 0.09), (2, 0.55, 0.07), (3, 0.3, 0.05), (4, 0.14, 0.035), (5, 0.07, 0.02), attack=0.004)
bass = struck((1, 1, 0.2), (2, 0.5, 0.13), (3, 0.2, 0.08), attack=0.007)
flute = blown(1, 0.22, 0.08, attack=0.025, vibrato=0.005)
horn = blown(1, 0.6, 0.38, 0.2, 0.1, 0.04, attack=0.02, vibrato=0.007)


def glide(start_hertz, end_hertz, seconds):
    """A sine that slides from one frequency to another while it fades."""
    sound, phase = [], 0.0
    for t in times(seconds):
        phase += tau * start_hertz * (end_hertz / start_hertz) ** (t / seconds) / RATE
        sound.append(sin(phase) * (1 - t / seconds))
    return faded(sound, attack=0.004, release=0.01)


def noise(hertz, decay, attack=0.001):
    """A fading burst of noise in a band round the frequency. It is the same in every build."""
    source = random.Random(hertz)
    tuning = 2 * sin(pi * hertz / RATE)
    sound, low, band = [], 0.0, 0.0
    for t in times(6 * decay):
        low += tuning * band
        band += tuning * (source.uniform(-1, 1) - low - 0.6 * band)
        sound.append(band * exp(-t / decay))
    return faded(sound, attack, release=decay)
