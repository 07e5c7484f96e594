"""Renders the sound effects or the menu music as MP3 files."""

import argparse
import subprocess
import sys
from array import array
from itertools import accumulate
from math import sqrt
from operator import sub
from pathlib import Path

import effects
import music
from synth import RATE, mix

# Levels are in dB below full scale. The ear judges a short sound by about its loudest tenth of a second.
LOUDNESS_WINDOW = RATE // 10
EFFECT_LOUDNESS = -18
MUSIC_LOUDNESS = -19
# Leaves room for the encoder's overshoot and for sounds that play at once.
PEAK_LIMIT = -2


def amplitude(decibels):
    return 10 ** (decibels / 20)


def levelled(name, sound, loudness):
    """Scales the sound so that its loudest moment has the given level. Exits if it would peak too high."""
    energy = [0.0, *accumulate(sample * sample for sample in sound)]
    loudest = max(map(sub, energy[LOUDNESS_WINDOW:], energy), default=energy[-1])
    gain = amplitude(loudness) / sqrt(loudest / LOUDNESS_WINDOW)
    if gain * max(map(abs, sound)) > amplitude(PEAK_LIMIT):
        sys.exit(f"{name} peaks above {PEAK_LIMIT} dB: soften its attack")
    return array("f", [gain * sample for sample in sound])


def encode(samples, path, sox_effects=""):
    raw = ["-t", "f32", "-r", str(RATE), "-c", "1", "-"]
    sox = ["sox", "-R", "-V1", *raw, "-t", "wav", "-b", "16", "-", *sox_effects.split()]
    wave = subprocess.run(sox, input=samples.tobytes(), stdout=subprocess.PIPE, check=True).stdout
    # The encoder notes its padding in the file, and the player leaves that out: a loop has no gap.
    subprocess.run(["lame", "--quiet", "-V", "3", "-", path], input=wave, check=True)


def render_effects(folder):
    for effect in effects.EFFECTS:
        name = f"{effect.__name__}.mp3"
        encode(levelled(name, mix(effect()), EFFECT_LOUDNESS), folder / name)


def render_music(folder):
    name = "scrap.mp3"
    sound = mix(music.menu_music())
    length = round(music.SECONDS * RATE)
    # What rings on past the end is heard over the start of the next pass.
    loop = levelled(name, mix([(0, 1, sound[:length]), (0, 1, sound[length:])]), MUSIC_LOUDNESS)
    # So is the reverberation: run the end through it first, then cut that off.
    lead_in = 3 * RATE
    encode(loop[-lead_in:] + loop, folder / name, f"channels 2 reverb 35 60 60 100 10 -4 trim {lead_in}s")


def main():
    renderers = {"effects": render_effects, "music": render_music}
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("what", choices=renderers)
    parser.add_argument("folder", type=Path)
    args = parser.parse_args()
    args.folder.mkdir(parents=True, exist_ok=True)
    renderers[args.what](args.folder)


if __name__ == "__main__":
    main()
