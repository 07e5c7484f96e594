"""The twenty faces of the chat."""

from palette import BLUE, GOLD, GREEN, INK, LIME, PINK, RED, VIOLET, WHITE, YELLOW
from picture import centred
from shapes import DROP, GLOSS, HEART, crown, sparkle, star
from svg import at, circle, clipped, edged, ellipse, line, mirrored, path, rect, soft, text

DARK = "#5a2a0c"
TONGUE = "#ff6b81"


def stroke(outline):
    return line(outline, DARK, 4.5)


def head(*features, hue=YELLOW):
    return (
        circle(0, 2, 43, hue.edge)
        + circle(0, 2, 41, hue.ball)
        + ellipse(0, -22, 26, 14, GLOSS, opacity=0.7)
        + "".join(features)
    )


def eye(x, y=-7):
    return ellipse(x, y, 5, 7.5, DARK) + circle(x - 1.3, y - 3, 1.8, WHITE)


def wide_eyes(look_x=0, look_y=0):
    return "".join(
        ellipse(x, -7, 10.5, 12, WHITE, stroke=DARK, stroke_width=1.5)
        + circle(x + look_x, look_y - 7, 5, DARK)
        for x in (-15, 15)
    )


def open_mouth(width=23, top=10, depth=32):
    outline = f"M{-width} {top}Q0 {top + 4} {width} {top}C{width - 2} {top + depth} {2 - width} {top + depth} {-width} {top}Z"
    return soft(outline, DARK, 3) + clipped(
        path(outline),
        ellipse(0, top + depth * 0.76, 13, 8, TONGUE),
        rect(-width, top, 2 * width, 7.5, 0, WHITE),
    )


def tear(x, y, scale=1, turn=0):
    return at(
        x, y, edged(DROP, BLUE.face, BLUE.dark, 1), ellipse(-3, 2, 1.6, 3, WHITE), scale=scale, turn=turn
    )


def heart(x, y, scale, turn=0):
    return at(x, y, edged(HEART, RED.face, RED.dark, 1), scale=scale, turn=turn)


EYES = eye(-14) + eye(14)
HAPPY_EYES = mirrored(stroke("M8-4Q15-16 22-4"))
CLOSED_EYES = mirrored(stroke("M8-4Q15 3 23-4"))
SQUEEZED_EYES = mirrored(stroke("M23-14L9-7L23-2"))
SAD_BROWS = mirrored(stroke("M9-23Q16-17 25-17"))
CROSS_BROWS = mirrored(line("M6-10L25-20", DARK, 6))
BLUSH = mirrored(ellipse(26, 9, 8, 5.5, PINK.base, opacity=0.55))
SMILE = stroke("M-19 14Q0 33 19 14")
FROWN = stroke("M-14 26Q0 12 14 26")

FACES = {
    "grinning": head(EYES, open_mouth()),
    "crying with laughter": head(SQUEEZED_EYES, open_mouth(), mirrored(tear(37, 7, 1.05, -35))),
    "winking": head(
        eye(-14), stroke("M8-5Q15-12 23-5M-22-21Q-15-26-8-22"), stroke("M-17 16Q4 32 21 11"), BLUSH
    ),
    "in love": head(heart(-17, -8, 1.3, -12), heart(17, -8, 1.3, 12), open_mouth(17, 14, 24)),
    "cool": head(
        mirrored(soft("M5-15H33Q34 5 19 5Q6 5 5-15Z", INK, 3)),
        line("M-40-14H40", INK, 4),
        line("M-26-3l7-8M12-3l7-8", WHITE, 2.5, opacity=0.7),
        stroke("M-13 21Q6 31 19 16"),
    ),
    "teasing": head(
        SQUEEZED_EYES,
        edged("M-10 17H10V28C10 42-10 42-10 28Z", TONGUE, RED.dark, 1.5),
        line("M0 20V30", RED.dark, 2),
        stroke("M-21 12Q0 23 21 12"),
    ),
    "blowing a kiss": head(
        eye(-15), stroke("M7-6Q14-13 22-6M-3 11q13 4 2 9q11 5-2 9"), BLUSH, heart(32, 22, 1.25, 18)
    ),
    "starstruck": head(mirrored(at(17, -9, soft(star(13), VIOLET.dark, 3), turn=10)), open_mouth(19, 13, 26)),
    "thinking": head(
        wide_eyes(4, -5),
        stroke("M-25-24H-8M8-26Q16-33 25-26M-10 22L10 17"),
        text(38, -28, "?", 40, WHITE, stroke=BLUE.dark, stroke_width=5, paint_order="stroke"),
    ),
    "astonished": head(
        wide_eyes(),
        mirrored(stroke("M9-26Q16-31 23-25")),
        ellipse(0, 24, 9, 12, DARK),
        ellipse(0, 30, 5.5, 4, TONGUE),
    ),
    "sad": head(eye(-14, -3), eye(14, -3), SAD_BROWS, FROWN, tear(23, 15, 0.8)),
    "sobbing": head(
        mirrored(
            line("M20-3V35", BLUE.light, 11), ellipse(23, 41, 14, 5, BLUE.light), stroke("M10-5Q19-12 28-4")
        ),
        SAD_BROWS,
        soft("M-10 28C-12 5 12 5 10 28Z", DARK),
    ),
    "furious": head(
        eye(-14, -3),
        eye(14, -3),
        CROSS_BROWS,
        rect(-18, 15, 36, 14, 6, WHITE, stroke=DARK, stroke_width=3),
        line("M-9 16v12M0 16v12M9 16v12", DARK, 1.8),
        hue=RED,
    ),
    "nervous": head(wide_eyes(-4, 1), stroke("M-19 23q5-7 9.5 0t9.5 0t9.5 0t9.5 0"), tear(34, -22, 1.2)),
    "asleep": head(
        CLOSED_EYES,
        ellipse(0, 22, 6, 7, DARK),
        BLUSH,
        *(
            line(z, colour, width)
            for z in ("M14-32h10l-10 11h10", "M31-44h13l-13 15h13")
            for colour, width in ((WHITE, 7), (BLUE.dark, 3.5))
        ),
    ),
    "angelic": head(
        HAPPY_EYES,
        SMILE,
        BLUSH,
        *(
            ellipse(0, -37, 28, 7, "none", stroke=colour, stroke_width=width)
            for colour, width in ((BLUE.dark, 8), ("#c9efff", 5))
        ),
    ),
    "mischievous": (
        mirrored(edged("M16-34Q32-34 37-45Q46-26 33-16Z", RED.face, RED.edge))
        + head(
            mirrored(path("M6-9L25-18C30 6 7 8 6-9Z", WHITE), circle(15, -7, 5, DARK)),
            CROSS_BROWS,
            edged("M-21 14Q0 22 21 12C14 36-14 36-21 14Z", WHITE, DARK),
            hue=VIOLET,
        )
    ),
    "dizzy": head(
        mirrored(line("M15-7q3-3 4 1q0 6-7 4q-7-4-2-11q8-6 15 2q4 8-2 14", DARK, 3)),
        stroke("M-15 24q5-8 10 0t10 0t10 0"),
        sparkle(-36, -32, 11, GOLD.light),
        sparkle(38, -28, 8, GOLD.light),
        hue=LIME,
    ),
    "partying": head(
        HAPPY_EYES,
        BLUSH,
        open_mouth(16, 12, 25),
        at(
            -21,
            -27,
            edged("M-14 2L0-22L14 2Q0 8-14 2Z", PINK.face, PINK.edge),
            line("M-8-5L6-9", WHITE, 3),
            turn=-32,
        ),
        circle(38, -34, 4, GREEN.light),
        circle(-43, 30, 3.5, BLUE.light),
        circle(18, -44, 3, RED.light),
        sparkle(42, 34, 7, PINK.light),
    ),
    "crowned": at(
        0,
        7,
        head(
            mirrored(stroke("M8-6H24"), path("M11-6a5.5 7 0 0 0 11 0Z", DARK)), stroke("M-13 19Q6 29 20 12")
        ),
        crown(4, -30, 0.75, 7),
        scale=0.9,
    ),
}


def pictures():
    return [centred(f"emoji_{number}.png", 100, face) for number, face in enumerate(FACES.values(), 1)]
