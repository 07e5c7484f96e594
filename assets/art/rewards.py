"""The daily bonus: its tabs, and a heap of coins that grows from day to day."""

from palette import BLUE, BRONZE, GOLD, NAVY, RED, TEAL, VIOLET
from picture import Picture
from shapes import DIAMOND, coin, coin_stack, slab, sparkle, star
from svg import at, circle, edged, line, mirrored, radial, rect, shadowed, soft


def sack(hue):
    return (
        edged("M-12-18L-20-34Q-8-30 0-36Q8-30 20-34L12-18Z", hue.base, hue.edge)
        + edged("M-11-19C-44 4-38 36 0 36C38 36 44 4 11-19Z", hue.ball, hue.edge)
        + line("M-13-18H13", GOLD.base, 6)
        + coin(0, 11, 15)
    )


def heap():
    return "".join(
        coin(x, y, 11, turn=x * 3)
        for x, y in ((0, -20), (-15, -14), (15, -13), (-27, -5), (27, -5), (-9, -4), (9, -3))
    )


def pot():
    return (
        at(0, -4, heap())
        + edged("M-31-2C-46 20-32 37 0 37C32 37 46 20 31-2Z", VIOLET.ball, VIOLET.edge)
        + rect(-38, -7, 76, 11, 5.5, VIOLET.face, stroke=VIOLET.edge, stroke_width=2)
        + at(0, 21, soft(star(9), GOLD.base, 2))
    )


def chest():
    """Open and brimming, about 100 x 80."""
    return (
        edged("M-38 0L-42-26Q-42-38-28-38H28Q42-38 42-26L38 0Z", RED.edge, GOLD.edge, 2)
        + line("M-37-2L-40-26Q-40-36-28-36H28Q40-36 40-26L37-2", GOLD.base, 4)
        + at(0, 2, heap())
        + at(-22, -15, edged(DIAMOND, TEAL.face, TEAL.edge, 1.5), scale=0.8, turn=-20)
        + rect(-41, 2, 82, 36, 6, RED.ball, stroke=GOLD.edge, stroke_width=2)
        + "".join(
            rect(*band, 3, GOLD.face, stroke=GOLD.edge, stroke_width=1.5)
            for band in ((-33, 4, 9, 34), (24, 4, 9, 34), (-44, 0, 88, 9), (-8, 4, 16, 19))
        )
        + circle(0, 12, 3, GOLD.edge)
        + line("M0 13v5", GOLD.edge, 2.5)
    )


def treasures():
    return [
        coin(0, 2, 27),
        coin_stack(-13, 17, 3, 24) + coin(19, 13, 20, 12),
        coin_stack(0, 8, 4, 22) + coin_stack(-24, 22, 2, 22) + coin(24, 17, 19, 12),
        coin_stack(-2, 10, 5, 21) + coin_stack(-28, 21, 3, 21) + coin_stack(28, 20, 4, 21) + coin(0, 23, 17),
        sack(BRONZE) + coin_stack(33, 30, 2, 16) + coin(-34, 27, 12),
        pot() + coin(39, 28, 11),
        chest(),
    ]


def pictures():
    for day, treasure in enumerate(treasures(), 1):
        yield Picture(
            f"day{day}_coin.png",
            108,
            90,
            at(
                54,
                45,
                shadowed(treasure, drop=2, blur=1.2),
                sparkle(-42, -28, 4 + day * 0.6),
                sparkle(44, -18, 3 + day * 0.4),
            ),
        )
    yield Picture(
        "coins_bg.png",
        90,
        90,
        rect(1, 1, 88, 88, 20, BLUE.edge),
        rect(3, 3, 84, 84, 18, BLUE.light),
        rect(6, 6, 78, 78, 15, radial("#6cc8ff", BLUE.base, radius=0.6)),
    )
    yield Picture(
        "txt_bg.png", 120, 44, rect(1, 2, 118, 40, 20, NAVY.dark, stroke=BLUE.light, stroke_width=2)
    )
    yield Picture("day_bg.png", 120, 48, slab(1, 1, 118, 44, 16, RED, 5))
    # Any taller, and the amount that hangs below it would cover the dice of the upper seats.
    stacks = mirrored(coin_stack(54, 18, 4, 20), coin_stack(78, 26, 2, 18))
    yield Picture(
        "winupto_coins.png",
        200,
        80,
        at(100, 42, stacks, at(0, 0, chest(), scale=0.95), sparkle(-76, -18, 9), sparkle(82, -10, 7)),
    )
