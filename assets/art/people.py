"""The avatars that are people."""

from faces import brows, cheeks, eye, eyes, grin, happy_eyes, portrait, shoulders, smile
from palette import (
    BLUE,
    GOLD,
    GREEN,
    INK,
    LIME,
    NAVY,
    ORANGE,
    PINK,
    RED,
    SILVER,
    TEAL,
    VIOLET,
    WHITE,
    YELLOW,
    mix,
)
from shapes import crown, sparkle, star
from svg import at, circle, ellipse, line, mirrored, path, polar, rect, ring, soft, vertical

FAIR, TAN, BROWN, DEEP = "#ffd9b8", "#f0b583", "#c98654", "#96603c"


def bust(skin, shirt):
    """Shoulders, neck, ears, head and nose."""
    shade = mix(skin, "#8a3a1e", 0.22)
    return (
        shoulders(shirt)
        + rect(-9, 20, 18, 21, 9, shade)
        + mirrored(circle(29, 3, 6, shade))
        + rect(-29, -30, 58, 60, 27, vertical(skin, skin, mix(skin, shade, 0.4)))
        + line("M-2.5 7q2.5 2 5 0", mix(skin, INK, 0.35), 2)
    )


def skater():
    return portrait(
        YELLOW,
        bust(TAN, BLUE.base),
        mirrored(path("M22-18H31V0Q24-4 22-18Z", "#5b3420")),
        path("M-31-14C-33-52 33-52 31-14Z", RED.face),
        circle(0, -43, 3.5, RED.dark),
        path("M-32-13Q0-27 32-17Q50-15 46-9Q10-17-32-10Z", RED.dark),
        at(0, -31, soft(star(6), WHITE, 1.5)),
        eyes(y=0),
        cheeks(),
        grin(13),
    )


def dancer():
    hair = "#35203a"
    return portrait(
        TEAL,
        mirrored(circle(29, -30, 17, hair)),
        ellipse(0, -8, 33, 31, hair),
        bust(DEEP, YELLOW.base),
        path("M-30-4C-34-44 34-44 30-4Q22-20 0-23Q-22-20-30-4Z", hair),
        mirrored(
            line("M18-33Q28-28 31-18", PINK.base, 5),
            ring(31, 14, 5.5, GOLD.base, 2.4),
            line("M15-4l5-3", INK, 2),
        ),
        eyes(),
        cheeks(),
        grin(),
    )


def pirate():
    return portrait(
        BLUE,
        bust(TAN, WHITE),
        line("M-30 45H-12M12 45H30M-36 54H36", RED.base, 4.5),
        path("M-29 4Q-22 16-12 11Q0 7 12 11Q22 16 29 4C32 46-32 46-29 4Z", "#a5481f"),
        grin(15, 8),
        line("M-28-16L29 3", INK, 2.4),
        ellipse(12, -1, 8.5, 8, INK),
        eye(-12, -1),
        ring(-32, 12, 4.5, GOLD.base, 2.4),
        path("M-47-15Q-42-32-28-31C-20-55 20-55 28-31Q42-32 47-15Q0-23-47-15Z", INK),
        line("M-46-15Q0-23 46-15", GOLD.base, 3.5),
        line("M-8-40L8-27M8-40L-8-27", WHITE, 3.5),
    )


def queen():
    hair = "#e8622c"
    return portrait(
        VIOLET,
        path("M-30-20C-48 4-32 14-46 36Q-30 52 0 40Q30 52 46 36C32 14 48 4 30-20Z", hair),
        bust(FAIR, TEAL.base),
        path("M-31 2C-40-46 40-46 31 2Q22-8 8-21Q-8-6-31 2Z", hair),
        crown(0, -29, 0.66),
        eyes(y=1),
        mirrored(line("M15-1l5-3", INK, 2)),
        cheeks(y=11),
        smile(16, 7, RED.dark),
        *(circle(*polar(17, angle), 2.5, WHITE, transform="translate(0 29)") for angle in range(120, 241, 20))
    )


def astronaut():
    return portrait(
        NAVY,
        sparkle(-42, -26, 5),
        sparkle(45, 20, 4, GOLD.light),
        sparkle(32, -42, 4),
        shoulders(SILVER.base),
        rect(-22, 30, 44, 13, 6, ORANGE.base),
        mirrored(rect(34, -13, 10, 24, 5, ORANGE.base)),
        circle(0, -3, 39, SILVER.face),
        rect(-31, -25, 62, 50, 24, NAVY.dark),
        rect(-26, -21, 52, 44, 21, BROWN),
        path("M-26-3C-27-28 27-28 26-3Q14-16-4-14Q-18-13-26-3Z", INK),
        eyes(11, 0),
        smile(11, 7),
        cheeks(18),
        line("M-25-10Q-22-19-12-21", WHITE, 3, opacity=0.7),
    )


def wizard():
    return portrait(
        ORANGE,
        bust(FAIR, VIOLET.dark),
        path("M-30 0Q-20 14 0 10Q20 14 30 0C36 34 12 46 0 58C-12 46-36 34-30 0Z", SILVER.face),
        ellipse(0, 20, 6, 4, "#6e1f35"),
        mirrored(path("M0 10Q14 6 22 20Q8 22 0 15Z", WHITE)),
        ellipse(0, 7, 5.5, 5, "#f3ab8c"),
        eyes(y=-1, size=3.8),
        brows(WHITE, -8),
        path("M-27-18Q-14-52 8-56Q24-54 30-42Q18-46 16-42L27-18Z", VIOLET.dark),
        ellipse(0, -18, 44, 7.5, VIOLET.base),
        sparkle(0, -36, 8, GOLD.light),
    )


def chef():
    return portrait(
        RED,
        bust(TAN, WHITE),
        soft("M-14 35H14L0 48Z", GREEN.base),
        mirrored(circle(22, -35, 14, WHITE)),
        circle(0, -40, 16, WHITE),
        rect(-28, -29, 56, 14, 4, vertical(WHITE, SILVER.base)),
        happy_eyes(),
        cheeks(),
        grin(15, 7),
        mirrored(path("M0 9C10 4 14 15 24 8C24 21 6 20 0 14Z", "#43281c")),
    )


def grandma():
    hair = "#eef0fa"
    return portrait(
        GREEN,
        circle(0, -40, 14, SILVER.base),
        line("M-20-48L18-36", ORANGE.base, 3),
        ellipse(0, -8, 34, 28, SILVER.base),
        bust(BROWN, PINK.base),
        mirrored(
            path("M0-33C22-36 36-18 30 0Q24-16 0-21Z", hair),
            circle(30, 10, 3, WHITE),
            circle(13, -1, 10, WHITE, fill_opacity=0.4, stroke=VIOLET.dark, stroke_width=2.6),
        ),
        line("M-3-2H3", VIOLET.dark, 2.6),
        happy_eyes(13, 1),
        cheeks(y=13),
        smile(16),
    )


def ninja():
    return portrait(
        LIME,
        shoulders(INK),
        line("M-20 38L10 60M20 38L0 52", RED.base, 5),
        path("M-28-20Q-44-36-52-24Q-42-22-38-18Q-50-14-48-2Q-38-14-28-14Z", RED.dark),
        circle(0, -3, 34, vertical("#4a4680", INK)),
        rect(-25, -11, 50, 21, 10.5, FAIR),
        path("M-29-24Q0-29 29-24L33-14Q0-19-33-14Z", RED.base),
        eyes(y=1, size=4.2),
        mirrored(line("M6-4L18-8", INK, 2.8)),
        line("M-12 20Q0 24 12 20", "#4a4680", 2),
    )


def viking():
    hair = "#ffc93c"
    return portrait(
        PINK,
        bust(FAIR, "#8a5a36"),
        mirrored(
            *(
                circle(31 + i, 8 + 11 * i, 8 - i * 0.6, hair, stroke=GOLD.dark, stroke_width=1.2)
                for i in range(4)
            ),
            path("M24-30Q38-30 37-47C52-32 44-14 28-16Z", "#fff7e3"),
            path("M0-16H31V4Q24-10 0-16Z", hair)
        ),
        path("M-30-16C-30-50 30-50 30-16Z", vertical(SILVER.base, SILVER.dark)),
        rect(-4, -43, 8, 26, 3, ORANGE.dark),
        rect(-33, -21, 66, 9, 4.5, ORANGE.dark),
        *(circle(x, -16.5, 1.8, GOLD.light) for x in (-24, -12, 0, 12, 24)),
        eyes(y=1),
        cheeks(y=11),
        grin(14, 9)
    )
