"""The end of a game: banners, the rows of the ranking, and medals."""

from palette import BLUE, BRONZE, CREAM, GOLD, NAVY, RED, SEATS, SILVER, VIOLET, WHITE, Hue
from picture import Picture, centred
from shapes import banner, coin, crown, gold_star, lettering, pawn, slab, sparkle, star
from svg import (
    around,
    at,
    circle,
    edged,
    line,
    mirrored,
    path,
    radial,
    rect,
    ring,
    shadowed,
    soft,
    text,
    vertical,
)

SLATE = Hue("#7683c9", "#515ca6", "#39427f", "#1d2352")


def medal(place, hue, ribbon):
    """62 x 76."""
    return mirrored(edged("M2 8L19 4L24 31L15 27L9 35Z", ribbon.face, ribbon.edge, 1.5)) + at(
        0,
        -8,
        soft(star(26, 0.9, 14), hue.edge, 5),
        soft(star(26, 0.9, 14), hue.face, 2),
        circle(0, 0, 19, vertical(hue.dark, hue.base)),
        lettering(0, -1, str(place), 29, hue.edge),
    )


def winner():
    stars = mirrored(
        at(92, -48, gold_star(25), turn=16), at(150, -36, gold_star(17), turn=28), sparkle(196, -52, 11)
    )
    return Picture(
        "winner.png",
        570,
        200,
        at(
            285,
            100,
            shadowed(stars, crown(0, -26, 1.75), at(0, 36, banner(540, 118, RED, 76))),
            lettering(0, 23, "YOU WIN!", 68, RED.edge, vertical("#fffbd6", GOLD.base)),
        ),
    )


def loser():
    pieces = (
        pawn(-62, -14, SEATS["green"], 0.95, -14)
        + pawn(62, -14, SEATS["yellow"], 0.95, 14)
        + pawn(0, -16, RED, 1.15)
    )
    return Picture(
        "loser.png",
        570,
        200,
        at(
            285,
            100,
            shadowed(pieces, at(0, 36, banner(540, 118, VIOLET, 76))),
            lettering(0, 23, "GAME OVER", 62, VIOLET.edge),
        ),
    )


def burst():
    glow = vertical((0, GOLD.base, 0), (0.55, GOLD.base, 0.45), (1, GOLD.light, 0.9))
    return centred(
        "rotating_star.png",
        450,
        circle(0, 0, 190, radial((0, GOLD.light, 0.6), (1, GOLD.base, 0))),
        around(14, path("M0 0L-26-222H26Z", glow)),
        around(7, sparkle(38, -168, 9, GOLD.light), sparkle(-28, -126, 6)),
    )


def row(name, hue):
    return Picture(name, 120, 111, slab(1, 1, 118, 109, 26, hue, 6))


def purse(name, edge):
    """The game writes the amount from the middle rightwards."""
    return Picture(
        name, 200, 56, rect(22, 5, 175, 46, 23, NAVY.dark, stroke=edge, stroke_width=3), coin(30, 28, 27)
    )


def stamp():
    return Picture(
        "loser_stamp.png",
        200,
        130,
        at(
            100,
            65,
            rect(-86, -36, 172, 72, 14, CREAM),
            rect(-80, -30, 160, 60, 9, "none", stroke=RED.dark, stroke_width=4),
            text(0, 0, "NICE TRY", 36, RED.dark),
            turn=-12,
        ),
    )


def pictures():
    places = [
        ("1st.png", "1st_winner.png", GOLD, RED),
        ("2nd.png", "2nd_winner.png", SILVER, BLUE),
        ("3rd.png", "3rd_win.png", BRONZE, SEATS["green"]),
    ]
    for place, (on_seat, on_row, hue, ribbon) in enumerate(places, 1):
        yield centred(on_seat, 64, medal(place, hue, ribbon), scale=0.84)
        yield Picture(on_row, 62, 76, at(31, 38, medal(place, hue, ribbon)))
    yield Picture(
        "loser_icon.png",
        62,
        76,
        at(
            31,
            38,
            circle(0, 0, 25, SILVER.ball),
            ring(0, 0, 25, SILVER.edge, 2),
            mirrored(circle(9, -5, 3.4, SILVER.edge)),
            line("M-9 12Q0 4 9 12", SILVER.edge, 3.4),
        ),
    )
    yield from (winner(), loser(), burst(), stamp())
    yield row("1st_panel.png", Hue("#ffd84a", "#ffab14", GOLD.dark, GOLD.edge))
    yield row("2nd_panel.png", BLUE)
    yield row("other_panels.png", SLATE)
    yield purse("winner_coins.png", GOLD.light)
    yield purse("2nd_coins.png", WHITE)
    # It darkens the view and no more, as a larger picture would only cost memory.
    yield Picture("bgblack.png", 592, 1040, rect(0, 0, 592, 1040, 0, "#0a0f3c"))
