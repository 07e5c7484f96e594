"""The die: a rounded cube that is turned in space and projected straight onto the picture."""

import math
from itertools import product

from palette import INK, RED, WHITE, mix
from picture import Picture, Sheet, centred
from svg import at, circle, diagonal, group, path, polygon, radial, rect

FRAME = 84
ROLL_FRAMES = 15
ROUNDING = 0.3  # Of the cube's edges, with the cube reaching from -1 to 1.
LIGHT = (-0.3, -0.55, 0.78)

X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)  # Right, down, and towards the player.
# value: (the axis of the face, its side of the cube, the two axes along it)
FACES = {
    1: (Z, 1, X, Y),
    6: (Z, -1, X, Y),
    2: (X, 1, Y, Z),
    5: (X, -1, Y, Z),
    3: (Y, -1, X, Z),
    4: (Y, 1, X, Z),
}
CORNERS = [(-1, -1), (1, 1), (1, -1), (-1, 1)]
PIPS = {
    1: [(0, 0)],
    2: CORNERS[2:],
    3: CORNERS[2:] + [(0, 0)],
    4: CORNERS,
    5: CORNERS + [(0, 0)],
    6: CORNERS + [(-1, 0), (1, 0)],
}


def turned(vector, angles):
    """The vector after turning it about the y, x and z axes, in that order."""
    vector = list(vector)
    for (a, b), angle in zip(((2, 0), (1, 2), (0, 1)), angles):
        cos, sin = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        vector[a], vector[b] = vector[a] * cos - vector[b] * sin, vector[a] * sin + vector[b] * cos
    return vector


def hull(points):
    """The convex outline of the points."""

    def chain(ordered):
        kept = []
        for x, y in ordered:
            while len(kept) > 1 and (
                (kept[-1][0] - kept[-2][0]) * (y - kept[-2][1])
                <= (kept[-1][1] - kept[-2][1]) * (x - kept[-2][0])
            ):
                kept.pop()
            kept.append((x, y))
        return kept[:-1]

    return chain(sorted(points)) + chain(sorted(points, reverse=True))


def pips(value):
    if value == 1:
        return circle(0, 0, 0.3, radial(RED.dark, RED.base, y=0.3, radius=0.7))
    return "".join(
        circle(0.46 * x, 0.46 * y, 0.185, radial(INK, "#3f4380", y=0.3, radius=0.8)) for x, y in PIPS[value]
    )


def face(value, shade=WHITE):
    return rect(-0.86, -0.86, 1.72, 1.72, 0.34, shade) + pips(value)


def resting_die(value, size):
    """Seen from straight above."""
    return at(0, 0, rect(-1, -1, 2, 2, 0.42, diagonal("#f4f7ff", "#aab6d8")), face(value), scale=size / 2)


def die(size, angles=(-32, -28, 0)):
    """Turned in space. The size is the length of an edge."""
    inner = 1 - ROUNDING
    corners = [turned(corner, angles)[:2] for corner in product((-inner, inner), repeat=3)]
    outline = polygon(hull(corners))
    parts = [
        path(outline, "#59659c", stroke="#59659c", stroke_width=2 * ROUNDING + 0.08),
        path(outline, "#cfd8ef", stroke="#cfd8ef", stroke_width=2 * ROUNDING),
    ]
    for value, (axis, side, across, down) in FACES.items():
        normal = [side * part for part in turned(axis, angles)]
        if normal[2] > 0.08:
            lit = max(0, sum(a * b for a, b in zip(normal, LIGHT)))
            matrix = turned(across, angles)[:2] + turned(down, angles)[:2] + normal[:2]
            parts.append(
                group(
                    at(0, 0, face(value, mix("#aab6da", WHITE, min(1, 0.15 + lit * 1.25))), scale=0.9),
                    transform=f"matrix({' '.join(f'{part * 0.96:.3f}' for part in matrix)})",
                )
            )
    return at(0, 0, *parts, scale=size / 2)


def rolling_die(frame):
    """The die leaps, turns over on all three axes, slows down and comes nearly flat."""
    time = frame / (ROLL_FRAMES + 1)
    progress = 1 - (1 - time) ** 1.5
    size = 52 + 22 * max(0, 4 * time - 3) ** 2
    hop = 3 - 6 * abs(math.sin(2 * math.pi * time))
    return at(0, hop, die(size, (450 * progress, 360 * progress, 180 * progress)))


def pictures():
    faces = [centred(f"dice_{value}.png", FRAME, resting_die(value, 76)) for value in range(1, 7)]
    roll = [centred(f"frame_{n}.png", FRAME, rolling_die(n)) for n in range(1, ROLL_FRAMES + 1)]
    yield Sheet("dice.png", faces + roll, columns=7)
    yield Picture("dice_bg.png", 95, 95, rect(0, 0, 95, 95, 22, WHITE))  # Tinted in the seat's colour.
