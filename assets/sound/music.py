"""The menu music: 32 bars in C major (verse, verse, bridge, verse), written in eighth notes."""

from synth import bass, bell, flute, glide, marimba, noise, phrase, ukulele

EIGHTH = 0.25
BAR = 8 * EIGHTH

# The bass's root and fifth, and the notes to strum.
CHORDS = {
    "C": ("C3", "G2", "G3+C4+E4"),
    "Dm": ("D3", "A2", "A3+D4+F4"),
    "Em": ("E3", "B2", "G3+B3+E4"),
    "F": ("F2", "C3", "A3+C4+F4"),
    "G": ("G2", "D3", "G3+B3+D4"),
    "Am": ("A2", "E3", "A3+C4+E4"),
}

VERSE_CHORDS = "C Am F G C Am G C"
VERSE = """
    E5 .  G5 E5 .  C5 D5 E5 | C5 .  A4 .  .  A4 C5 E5 | F5 .  A5 F5 .  C5 F5 E5 | D5 .  .  B4 G4 .  C5 D5 |
    E5 .  G5 E5 .  G5 A5 G5 | C6 .  A5 E5 .  C5 D5 E5 | D5 .  G5 D5 .  B4 E5 D5 | C5 .  G4 .  C5 .  .  .  |
"""
DESCANT = """
    G5 -  -  -  -  -  .  .  | E5 -  -  -  -  -  .  .  | A5 -  -  -  C6 -  -  -  | B5 -  -  -  -  -  .  .  |
    C6 -  -  -  -  -  .  .  | E5 -  -  -  A5 -  -  -  | B5 -  -  -  G5 -  -  -  | E5 -  -  -  -  .  .  .  |
"""

BRIDGE_CHORDS = "F G Em Am Dm Em F G"
BRIDGE = """
    A5 -  -  G5 F5 -  A5 -  | G5 -  -  D5 -  -  .  .  | G5 -  -  F5 E5 -  B4 -  | C5 -  E5 A5 -  -  .  .  |
    F5 -  -  E5 D5 -  F5 -  | G5 -  -  E5 -  -  G5 -  | A5 -  -  F5 A5 -  C6 -  | B5 -  A5 -  G5 -  .  .  |
"""
ECHO = """
    .  .  .  .  .  .  .  .  | .  .  .  .  .  G5 B5 D6 | .  .  .  .  .  .  .  .  | .  .  .  .  .  A5 C6 E6 |
    .  .  .  .  .  .  .  .  | .  .  .  .  B5 E6 .  .  | .  .  .  .  .  .  .  .  | .  .  .  .  .  .  F5 D5 |
"""

# The chords of each section, and its voices as (instrument, score, gain).
SECTIONS = [
    (VERSE_CHORDS, [(marimba, VERSE, 1)]),
    (VERSE_CHORDS, [(marimba, VERSE, 1), (flute, DESCANT, 0.22)]),
    (BRIDGE_CHORDS, [(flute, BRIDGE, 0.55), (bell, ECHO, 0.35)]),
    (VERSE_CHORDS, [(marimba, VERSE, 0.7), (bell, VERSE, 0.3), (flute, DESCANT, 0.22)]),
]

SECONDS = BAR * sum(len(chords.split()) for chords, _ in SECTIONS)

KICK = glide(130, 50, 0.11)
BRUSH = noise(2600, 0.025)
SHAKER = noise(6500, 0.014, attack=0.008)
# Hits as (eighth, gain, sound).
GROOVE = [(0, 0.45, KICK), (2, 0.22, BRUSH), (4, 0.4, KICK), (6, 0.22, BRUSH)]
GROOVE += [(eighth, 0.12 if eighth % 2 else 0.06, SHAKER) for eighth in range(8)]


def accompaniment(chord, start):
    """One bar of bass, ukulele and drums."""
    root, fifth, strum = CHORDS[chord]
    return (
        phrase(bass, f"{root} . . {root} {fifth} . . .", EIGHTH, 0.55, start)
        + phrase(ukulele, f". . {strum} . . {strum} {strum} .", EIGHTH, 0.17, start)
        + [(start + eighth * EIGHTH, gain, sound) for eighth, gain, sound in GROOVE]
    )


def menu_music():
    """The parts of one pass. The last notes ring on past SECONDS."""
    parts, start = [], 0.0
    for chords, voices in SECTIONS:
        for instrument, score, gain in voices:
            parts += phrase(instrument, score, EIGHTH, gain, start)
        for chord in chords.split():
            parts += accompaniment(chord, start)
            start += BAR
    return parts
