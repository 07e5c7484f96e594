"""The board: exactly 15 x 15 cells with no margin, as the game places tokens by that grid.

The red quarter is drawn, at the bottom left, and turned for each of the other colours. The game
shows the board in all four rotations, so nothing on it is lit from one side.
"""

from palette import CREAM, GOLD, NAVY, SEATS, WHITE, mix
from picture import Picture
from shapes import star
from svg import around, at, circle, clipped, group, line, path, polygon, radial, rect, ring, soft
from tokens import SYMBOLS

CELL = 40
SIDE = 15 * CELL
GROUT = "#a3afd6"

# (column, row) from the top left, in the red quarter.
START = (6, 13)
STAR = (8, 12)
TURN = (7, 14)
HOME_COLUMN = [(7, row) for row in range(9, 14)]
ARM = [(column, row) for column in (6, 7, 8) for row in range(9, 15)]


def on_cell(cell, *parts, **style):
    return at((cell[0] + 0.5) * CELL, (cell[1] + 0.5) * CELL, *parts, **style)


def tile(fill):
    return rect(1 - CELL / 2, 1 - CELL / 2, CELL - 2, CELL - 2, 5, fill)


def yard(colour):
    """Six cells square. The sockets lie one cell from its centre each way."""
    hue = SEATS[colour]
    socket = circle(
        CELL, CELL, 28, radial((0.75, mix(hue.light, WHITE, 0.6)), (1, mix(hue.light, WHITE, 0.15)))
    )
    return at(
        3 * CELL,
        12 * CELL,
        rect(-120, -120, 240, 240, 0, hue.dark),
        rect(-117, -117, 234, 234, 14, radial((0.55, hue.light), (1, hue.base), radius=0.62)),
        around(
            4,
            *(circle(x, -103, 2.6, WHITE, opacity=0.55) for x in range(-72, 73, 18)),
            at(-100, -100, path(SYMBOLS[colour], WHITE), turn=-45, scale=0.8, opacity=0.9)
        ),
        rect(-89, -89, 178, 178, 34, hue.dark),
        rect(-85, -85, 170, 170, 30, radial((0.6, WHITE), (1, "#f9eed6"), radius=0.7)),
        around(4, socket),
        at(0, 0, path(SYMBOLS[colour], hue.base), scale=1.25),
    )


def arm(colour):
    hue = SEATS[colour]
    coloured = tile(radial(mix(hue.light, hue.base, 0.35), hue.base, radius=0.7))
    chevron = line("M-7 4L0-3L7 4", WHITE, 4, opacity=0.6)
    arrow = line("M0 10V-9M-8-2L0-10L8-2", hue.dark, 5)
    return (
        group(*(on_cell(cell, tile(radial(WHITE, CREAM, radius=0.9))) for cell in ARM))
        + group(*(on_cell(cell, coloured, chevron) for cell in HOME_COLUMN))
        + on_cell(START, coloured, soft(star(12), WHITE, 3))
        + on_cell(STAR, tile("#e3e9fb"), soft(star(12), "#7f8fc9", 3))
        + on_cell(TURN, arrow)
        + path(
            polygon([(240, 360), (300, 300), (360, 360)]),
            radial(hue.light, hue.base, y=0.7, radius=0.7),
            stroke=WHITE,
            stroke_width=2.5,
        )
    )


def board():
    """The whole board round the origin."""
    quarters = [
        at(0, 0, at(-SIDE / 2, -SIDE / 2, yard(colour), arm(colour)), turn=90 * i)
        for i, colour in enumerate(SEATS)
    ]
    outline = (-SIDE / 2, -SIDE / 2, SIDE, SIDE, 14)
    return clipped(
        rect(*outline),
        rect(*outline, GROUT),
        *quarters,
        circle(0, 0, 19, NAVY.base),
        ring(0, 0, 19, WHITE, 3),
        soft(star(13, 0.5, 8), GOLD.base, 2),
        rect(*outline, "none", stroke=WHITE, stroke_width=4)
    )


def pictures():
    yield Picture("game_board_1.png", SIDE, SIDE, at(SIDE / 2, SIDE / 2, board()))
