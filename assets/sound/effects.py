"""The sound effects. Each function is named after its file and returns the parts to mix.

The pitched ones are in C major, like the menu music, so any two of them can sound together.
"""

from synth import bass, bell, flute, glide, horn, marimba, noise, phrase, woodblock


def dice_roll():
    """A die bounces ever faster and comes to rest within the 0.8 s of its animation."""
    bounces = [
        # start, gain, pitch
        (0.00, 0.9, 1150),
        (0.05, 0.6, 1480),
        (0.16, 1.0, 980),
        (0.21, 0.5, 1620),
        (0.30, 0.9, 1240),
        (0.39, 0.8, 1060),
        (0.47, 0.7, 1390),
        (0.54, 0.6, 1130),
        (0.60, 0.5, 1310),
        (0.65, 0.4, 1190),
        (0.69, 0.6, 900),
    ]

    def clack(pitch):
        return [(0.6, woodblock(pitch)), (0.6, noise(2 * pitch, 0.012)), (0.35, glide(260, 190, 0.05))]

    return [(start, gain * level, sound) for start, gain, pitch in bounces for level, sound in clack(pitch)]


def token_move():
    """One hop, over well before the next step 0.25 s later."""
    return [(0, 1, glide(390, 660, 0.09)), *phrase(woodblock, "G5", 0.1, gain=0.4)]


def hit():
    """A thump, and the captured token slides away."""
    return [(0, 1, glide(260, 70, 0.18)), (0, 1, noise(1400, 0.03)), (0.08, 0.7, glide(1300, 220, 0.55))]


def safe_cell():
    return phrase(bell, "E5+G5 C6+E6", 0.1)


def zimo_token_home():
    return phrase(marimba, "C5 E5 G5 C6 E6 G6", 0.06) + phrase(bell, "C6+G6 . E6+C7", 0.07, gain=0.5, start=0.38)


def opponent_turn():
    """Heard at every change of turn, so it is soft and low."""
    return phrase(marimba, "G4 C5", 0.09)


def last_sec():
    """The turn timer's warning, repeated every 1.25 s."""
    return phrase(woodblock, "D6 . A5", 0.1) + phrase(flute, "D6 . A5", 0.1, gain=0.4)


def popup():
    """Bubbles rise."""
    return [(0, 0.8, glide(260, 780, 0.11)), (0.08, 0.9, glide(390, 1170, 0.11)), (0.16, 1, glide(780, 1570, 0.16))]


def sound_coin():
    """A few coins drop on a pile."""
    return phrase(bell, "A6 E7 C7 . G6 D7", 0.045) + [(start, 0.4, noise(6000, 0.01)) for start in (0, 0.09, 0.18)]


def game_win():
    step = 0.11
    return (
        phrase(horn, "E5 - G5 E5 C5 - | F5 - A5 F5 B5 - | C6 - - - - - - - -", step)
        + phrase(horn, "G4+C5 - . . G4 - | A4+C5 - . . G4+D5 - | G4+E5 - - - - - - - -", step, gain=0.4)
        + phrase(bass, "C3 . . . . . | F3 . . . G3 . | C3", step, gain=0.7)
        + phrase(bell, "C6 E6 G6 C7 G6 C7 E7", step / 2, gain=0.3, start=13 * step)
    )


def you_lose():
    """A gentle sigh, not a jeer."""
    step = 0.16
    return (
        phrase(flute, "E5 - D5 - C5 B4 | A4 - - - - -", step)
        + phrase(marimba, "A4 . F4 . E4+G#4 . | C4+E4", step, gain=0.45)
        + phrase(bass, "A3 . D3 . E3 . | A2", step, gain=0.5)
    )


EFFECTS = [
    dice_roll,
    game_win,
    hit,
    last_sec,
    opponent_turn,
    popup,
    safe_cell,
    sound_coin,
    token_move,
    you_lose,
    zimo_token_home,
]
