"""The wheel of luck, and its small likeness on the menu."""

from palette import BLUE, GOLD, GREEN, NAVY, ORANGE, PINK, RED, VIOLET, WHITE
from picture import Picture, centred
from shapes import gold_star, lettering
from svg import around, at, circle, edged, path, polar, radial, ring, shadowed, vertical

# In the order of the game's prize table. Prize i is centred 20 + 20 i degrees anticlockwise from the top.
PRIZES = [
    50000,
    25000,
    22500,
    20000,
    15000,
    12500,
    10000,
    7500,
    5000,
    3000,
    2500,
    2000,
    1500,
    1000,
    500,
    300,
    200,
    100,
]
HUES = [RED, BLUE, ORANGE, VIOLET, GREEN, PINK]


def segment(radius, angle, hue):
    """A slice that points straight up."""
    x, y = polar(radius, angle / 2)
    return path(
        f"M0 0L{-x:.2f} {y:.2f}A{radius} {radius} 0 0 1 {x:.2f} {y:.2f}Z",
        vertical((0, hue.light), (0.3, hue.base), (1, hue.dark)),
        stroke=WHITE,
        stroke_width=radius / 110 + 0.7,
    )


def prize(index, coins):
    step = 360 / len(PRIZES)
    hue = GOLD if index == 0 else HUES[index % len(HUES)]
    amount = lettering(0, 0, str(coins), 47, hue.edge)
    distance = 298 - 13 * len(str(coins))
    return at(0, 0, segment(320, step, hue), at(0, -distance, amount, turn=-90), turn=-step * (index + 1))


def big_wheel():
    bulb = circle(0, -337, 15, radial((0.3, WHITE, 0.9), (1, GOLD.light, 0))) + circle(0, -337, 7, "#fffbe0")
    return centred(
        "wheel_base.png",
        720,
        circle(0, 0, 359, GOLD.edge),
        circle(0, 0, 356, GOLD.base),
        circle(0, 0, 350, RED.dark),
        *(prize(i, coins) for i, coins in enumerate(PRIZES)),
        circle(0, 0, 320, radial((0.93, NAVY.edge, 0), (1, NAVY.edge, 0.35))),
        ring(0, 0, 321, GOLD.base, 7),
        at(0, 0, around(len(PRIZES), bulb), turn=10),
    )


def small_wheel():
    slices = (at(0, 0, segment(34, 60, hue), turn=60 * i) for i, hue in enumerate(HUES))
    return centred(
        "wheel_base_menu.png",
        84,
        circle(0, 0, 41.5, GOLD.edge),
        circle(0, 0, 40, GOLD.base),
        *slices,
        around(12, circle(0, -37, 1.8, WHITE)),
    )


def pictures():
    # The game puts each pointer a little above the wheel's centre, so the hub lies that much lower.
    needle = edged("M0-106L26-36H-26Z", vertical(WHITE, GOLD.light), GOLD.edge, 4)
    hub = (
        circle(0, 0, 54, GOLD.edge) + circle(0, 0, 50, GOLD.face) + circle(0, 0, 39, RED.ball) + gold_star(24)
    )
    return [
        big_wheel(),
        small_wheel(),
        Picture("centre_pointer.png", 130, 200, at(65, 112.5, shadowed(needle, hub, blur=3, opacity=0.6))),
        Picture(
            "pointer.png",
            14,
            22,
            at(
                7,
                16.5,
                edged("M0-14L3.5-2A4 4 0 1 1-3.5-2Z", WHITE, NAVY.dark, 1),
                circle(0, 0, 1.8, RED.base),
            ),
        ),
    ]
