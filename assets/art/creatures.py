"""The avatars that are animals, and the two that are neither animals nor people."""

from faces import cheeks, eye, eyes, grin, portrait, shoulders, smile, snout
from palette import (
    BLUE,
    BRONZE,
    CREAM,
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
)
from shapes import sparkle
from svg import around, at, circle, ellipse, line, mirrored, path, rect, soft, vertical


def fox():
    return portrait(
        GREEN,
        shoulders(ORANGE.dark),
        ellipse(0, 52, 17, 22, CREAM),
        mirrored(soft("M10-24L34-45L35-8Z", ORANGE.dark, 6), soft("M21-22L31-34L31-16Z", INK, 3)),
        path("M0-28C26-28 34-10 44 10Q24 32 0 33Q-24 32-44 10C-34-10-26-28 0-28Z", ORANGE.face),
        mirrored(path("M44 10Q24 32 0 33H-1V16C10 16 14 0 44 10Z", CREAM)),
        eyes(15, -1),
        snout(15),
    )


def panda():
    return portrait(
        RED,
        shoulders(INK),
        ellipse(0, 58, 22, 22, WHITE),
        mirrored(circle(28, -28, 13, INK)),
        ellipse(0, 1, 39, 34, vertical(WHITE, WHITE, SILVER.base)),
        mirrored(at(16, -1, ellipse(0, 0, 9.5, 12.5, INK), turn=-25), circle(15, -2, 5, WHITE)),
        eyes(14.5, -2, 3),
        cheeks(26, 15),
        snout(13),
    )


def cat():
    fur = "#8f9bbd"
    return portrait(
        PINK,
        shoulders(fur),
        line("M-20 36Q0 46 20 36", TEAL.base, 6),
        circle(0, 46, 5.5, GOLD.ball),
        mirrored(soft("M10-26L32-42L34-8Z", fur, 6), soft("M20-24L29-32L30-18Z", PINK.light, 3)),
        ellipse(0, 2, 38, 32, vertical("#b6c0dc", fur)),
        line("M0-28v11M-9-27l1 8M9-27l-1 8", SILVER.edge, 3.5),
        ellipse(0, 17, 16, 12, WHITE),
        mirrored(ellipse(16, -1, 8, 8.5, LIME.light)),
        eyes(15.5, -1, 4.8),
        snout(11, PINK.dark),
        mirrored(line("M22 12L45 8M22 17L44 21", WHITE, 1.8)),
    )


def frog():
    return portrait(
        VIOLET,
        shoulders(GREEN.base),
        ellipse(0, 58, 24, 22, LIME.light),
        mirrored(circle(21, -22, 16, LIME.base)),
        ellipse(0, 7, 43, 29, vertical(LIME.base, GREEN.base)),
        mirrored(circle(21, -22, 11, WHITE), circle(4, -1, 1.6, GREEN.edge)),
        eyes(19, -21, 5.5),
        path("M-26 8Q0 15 26 8C20 34-20 34-26 8Z", "#6e1f35"),
        ellipse(0, 23, 11, 4.5, "#ff7f93"),
        cheeks(33, 4),
        mirrored(soft("M0 42L14 36V49Z", RED.base)),
        circle(0, 42, 4.5, RED.dark),
    )


def owl():
    return portrait(
        NAVY,
        sparkle(0, -46, 5, GOLD.light),
        sparkle(-48, 0, 4),
        ellipse(0, 46, 42, 42, BRONZE.dark),
        ellipse(0, 52, 25, 26, BRONZE.light),
        line("M-12 36q4 6 8 0q4 6 8 0q4 6 8 0M-16 44q4 6 8 0q4 6 8 0q4 6 8 0q4 6 8 0", BRONZE.dark, 2.2),
        mirrored(soft("M12-28L37-38L34-10Z", BRONZE.dark)),
        ellipse(0, -3, 39, 31, vertical(BRONZE.base, BRONZE.dark)),
        mirrored(circle(16, -3, 17.5, CREAM), circle(16, -3, 11, GOLD.base)),
        eyes(16, -3, 6),
        soft("M-5 8H5L0 19Z", ORANGE.base),
    )


def lion():
    return portrait(
        TEAL,
        shoulders(GOLD.dark),
        around(12, circle(0, -36, 13, ORANGE.dark)),
        circle(0, 0, 38, "#b5480c"),
        mirrored(circle(23, -23, 9, GOLD.base), circle(23, -23, 4.5, GOLD.dark)),
        ellipse(0, 2, 30, 30, GOLD.face),
        ellipse(0, 17, 16, 12, CREAM),
        eyes(y=-3),
        snout(10, BRONZE.edge),
        mirrored(line("M8-13q5-3 10 0", GOLD.edge, 2.2)),
    )


def penguin():
    return portrait(
        BLUE,
        shoulders(INK),
        ellipse(0, 60, 26, 26, WHITE),
        circle(0, 0, 35, INK),
        mirrored(ellipse(12, 5, 17, 20, WHITE)),
        eyes(y=1),
        cheeks(21, 12),
        soft("M-7 10Q0 6 7 10L0 17Z", ORANGE.base, 3),
        line("M-25 30Q0 41 25 30M17 36L21 54", YELLOW.base, 10),
        path("M-30-20C-28-50 28-50 30-20Z", RED.face),
        line("M-30-19Q0-27 30-19", WHITE, 9),
        circle(0, -46, 7, WHITE),
    )


def rabbit():
    ear = ellipse(0, -20, 10, 25, WHITE) + ellipse(0, -19, 5, 18, PINK.light)
    return portrait(
        ORANGE,
        shoulders(SILVER.base),
        at(-13, -12, ear, turn=-10),
        at(13, -10, ear, turn=26),
        ellipse(0, 12, 34, 29, vertical(WHITE, WHITE, "#e4e9f6")),
        eyes(14, 7),
        cheeks(23, 18),
        rect(-4.5, 24, 9, 9, 2, WHITE, stroke=INK, stroke_width=1.5),
        snout(16, PINK.base),
    )


def monkey():
    fur, skin = "#8a5230", "#f9d2a4"
    return portrait(
        LIME,
        shoulders(VIOLET.base),
        mirrored(circle(37, 2, 12, fur), circle(38, 2, 7, skin)),
        circle(0, 0, 34, fur),
        line("M0-32q-2-9-9-10M2-32q2-9 9-9", fur, 5),
        mirrored(circle(11, -6, 14, skin)),
        ellipse(0, 14, 24, 17, skin),
        grin(14, 12),
        mirrored(circle(3, 8, 1.5, fur), path("M2-12H25Q26 4 14 4Q3 4 2-12Z", INK)),
        line("M-30-11H30", INK, 3),
        line("M-19-3l5-5M8-3l5-5", WHITE, 2, opacity=0.7),
    )


def alien():
    return portrait(
        YELLOW,
        shoulders(SILVER.dark),
        ellipse(0, 37, 22, 7, PINK.base),
        mirrored(line("M12-26Q14-38 23-41", VIOLET.dark, 3.5), circle(24, -41, 5.5, PINK.ball)),
        path("M0-31C52-31 42 34 0 34C-42 34-52-31 0-31Z", VIOLET.face),
        circle(0, -7, 15, WHITE),
        circle(0, -6, 9, TEAL.base),
        eye(0, -6, 4.6),
        grin(14, 12),
        circle(-26, -12, 3, VIOLET.dark),
        circle(-22, -20, 2, VIOLET.dark),
        circle(26, 0, 2.6, VIOLET.dark),
    )


def robot_head():
    return (
        line("M0-28V-41", SILVER.edge, 4)
        + circle(0, -43, 6, RED.ball)
        + mirrored(rect(30, -10, 12, 24, 5, ORANGE.face, stroke=ORANGE.edge, stroke_width=1.5))
        + rect(-35, -29, 70, 60, 19, SILVER.face, stroke=SILVER.edge, stroke_width=2)
        + rect(-27, -18, 54, 39, 13, vertical(NAVY.edge, NAVY.base))
        + mirrored(rect(7, -10, 10, 14, 5, TEAL.light))
        + smile(10, 7, TEAL.light)
    )


def robot():
    return portrait(
        TEAL,
        shoulders(SILVER.dark),
        rect(-10, 26, 20, 14, 3, SILVER.edge),
        circle(0, 49, 5, YELLOW.base),
        robot_head(),
    )
