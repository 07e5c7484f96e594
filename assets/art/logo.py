"""The game's name and the application's icon."""

from board import board
from dice import die
from palette import BLUE, GOLD, GREEN, NAVY, RED, SEATS, SILVER, WHITE, YELLOW
from picture import Picture
from shapes import pawn, sparkle
from svg import at, circle, clipped, group, line, rect, shadowed

# hue, place, tilt, the letter as one thick stroke, the glint on it
LETTERS = [
    (RED, (112, 128), -7, "M-46-54H44L-44 54H48", "M-48-62H10"),
    (GREEN, (216, 140), 3, "M0-14V48", "M-7-16V8"),
    (
        YELLOW,
        (336, 142),
        -2,
        "M-58 48V-28M-58 2C-58-38 0-38 0 2V48M0 2C0-38 58-38 58 2V48",
        "M-65-29V-6M14-28Q28-38 44-32",
    ),
    (BLUE, (488, 140), 6, "M0-40A44 44 0 0 1 0 48A44 44 0 0 1 0-40Z", "M-46-16Q-36-42-10-47"),
]
STROKE = 40
DEPTH = 9


def name():
    def layer(paint, width, drop):
        return group(
            *(
                at(x, y + drop, line(stroke, paint(hue), width), turn=tilt)
                for hue, (x, y), tilt, stroke, _ in LETTERS
            )
        )

    def backing(colour, width):
        return "".join(layer(lambda _: colour, width, drop) for drop in (0, DEPTH))

    glints = (
        at(x, y, line(glint, WHITE, 7, opacity=0.65), turn=tilt) for _, (x, y), tilt, _, glint in LETTERS
    )
    return (
        shadowed(backing(NAVY.edge, STROKE + 36), backing(WHITE, STROKE + 26), drop=6, blur=5)
        + circle(488, 146, 30, WHITE)  # The hole of the o is too small to show the backing's edge.
        + layer(lambda hue: hue.edge, STROKE + 7, DEPTH)
        + layer(lambda hue: hue.edge, STROKE + 7, 0)
        + layer(lambda hue: hue.dark, STROKE, DEPTH)
        + layer(lambda hue: hue.base, STROKE, 0)
        + group(layer(lambda hue: hue.light, STROKE - 18, -4), opacity=0.45)
        + "".join(glints)
    )


def table():
    """The board lying flat, with a piece in each yard."""

    def flat(drop, *parts):
        return group(*parts, transform=f"translate(0 {drop}) scale(.54 .23) rotate(-45)")

    def side(drop, colour):
        return flat(drop, rect(-316, -316, 632, 632, 44, colour))

    return (
        shadowed(side(18, SILVER.edge), drop=10, blur=8, opacity=0.55)
        + side(12, SILVER.dark)
        + side(6, SILVER.dark)
        + side(0, WHITE)
        + flat(0, board())
        + shadowed(
            pawn(0, -50, YELLOW, 1.05),
            pawn(-138, 10, GREEN, 1.3),
            pawn(138, 10, BLUE, 1.3),
            pawn(0, 72, RED, 1.4),
        )
    )


def logo():
    """The name, with a die to dot the i, above the board.

    The screens place the picture's centre where the name belongs, which leaves its top empty. The
    menu's side buttons reach into the lower corners, so those stay empty too.
    """
    title = at(14, 4, name(), shadowed(at(226, 56, die(58, (-32, -28, 14)))), scale=0.95)
    sparkles = (
        sparkle(320, 44, 15, GOLD.light)
        + sparkle(358, 24, 8)
        + sparkle(506, 52, 13)
        + sparkle(22, 120, 11)
        + sparkle(580, 100, 10, GOLD.light)
    )
    return Picture("Zimo_logo.png", 600, 720, at(300, 566, table()), at(0, 198, title, sparkles))


def icon():
    quarters = (
        at(64, 64, rect(-64, 0, 64, 64, 0, hue.ball), turn=90 * i) for i, hue in enumerate(SEATS.values())
    )
    return (
        shadowed(rect(6, 5, 116, 116, 28, WHITE), drop=2, blur=1.5)
        + clipped(rect(10, 9, 108, 108, 24), *quarters, line("M64 0V128M0 64H128", WHITE, 4))
        + shadowed(at(64, 63, die(56, (-32, -28, 12))), drop=4, blur=3, opacity=0.6)
    )


def pictures():
    return [logo(), Picture("icon.png", 128, 128, icon()), Picture("icon.svg", 128, 128, icon())]
