"""Round buttons and small signs."""

from palette import BLUE, GOLD, GREEN, NAVY, ORANGE, RED, VIOLET, WHITE, YELLOW
from picture import Picture, centred
from shapes import banner, disc, lettering, person
from svg import around, at, circle, line, mirrored, path, polar, rect, ring, soft, text

CROSS = line("M-14-15L14 13M14-15L-14 13", WHITE, 10)
SPEECH = "M0-22C30-22 30 17 0 17Q-5 17-9 16L-21 22L-18 11C-29 0-22-22 0-22Z"


def key(name, size, hue, *symbol):
    return centred(name, size, disc(hue, *symbol), scale=size / 100)


def speech(dots):
    return path(SPEECH, WHITE) + "".join(circle(x, -2, 3.5, dots) for x in (-11, 0, 11))


def spinner():
    hues = (RED, GREEN, YELLOW, BLUE)
    return centred(
        "loadingImage.png",
        96,
        *(
            circle(*polar(35, 42 * i), 4 + i * 0.9, hues[i % 4].ball, stroke=WHITE, stroke_width=1.5)
            for i in range(8)
        )
    )


def video():
    """The buttons hang it above their middle, which the empty top makes up for."""
    return Picture(
        "video_ad.png",
        72,
        68,
        at(
            0,
            6,
            rect(15, 15, 46, 37, 9, WHITE, stroke=NAVY.dark, stroke_width=2.5),
            path("M16 26V24Q16 16 24 16H52Q60 16 60 24V26Z", NAVY.base),
            line("M26 18l-3 6M36 18l-3 6M46 18l-3 6M55 18l-3 6", WHITE, 3, stroke_linecap="butt"),
            soft("M34 33L44 38.5L34 44Z", RED.base, 3),
        ),
    )


def pictures():
    gear = around(8, rect(-5.5, -26, 11, 14, 3, WHITE)) + ring(0, 0, 14, WHITE, 11)
    door = line("M2-20H17V18H2", WHITE, 7) + line("M5-1H-20M-11-11L-21-1L-11 9", WHITE, 7)
    share = (
        line("M-20-2V17H18V6", WHITE, 6)
        + line("M-7 5Q-5-12 11-12", WHITE, 7)
        + soft("M10-22L22-12L10-2Z", WHITE)
    )
    letter = rect(-23, -17, 46, 33, 6, WHITE) + line("M-18-11L0 3L18-11", GREEN.base, 4)
    smile = mirrored(circle(12, -9, 5.5, GOLD.edge)) + path("M-19 4H19C17 27-17 27-19 4Z", GOLD.edge)
    return [
        key("back.png", 80, ORANGE, line("M19-1H-17M-3-17L-19-1L-3 15", WHITE, 10)),
        key("exit.png", 80, RED, door),
        key("close.png", 130, RED, CROSS),
        key("dialogclose.png", 76, RED, CROSS),
        key("setting.png", 96, BLUE, at(0, -1, gear)),
        key("add_bg.png", 48, GREEN, line("M-18-1H18M0-19V17", WHITE, 12)),
        key("increase.png", 64, GREEN, line("M-18-1H18M0-19V17", WHITE, 11)),
        key("decrease.png", 64, ORANGE, line("M-18-1H18", WHITE, 11)),
        key("generic.png", 140, BLUE, share),
        key("whatsapp.png", 140, GREEN, letter),
        key("circle_ad.png", 56, RED, text(0, -1, "AD", 46, WHITE)),
        centred("spincircle.png", 56, circle(0, 0, 25, RED.ball), ring(0, 0, 25, WHITE, 4)),
        key("emojis.png", 80, YELLOW, smile),
        key("chat.png", 80, VIOLET, speech(VIOLET.base)),
        centred("dropdown_button.png", 32, line("M-7-3L0 4L7-3", BLUE.dark, 4.5)),
        Picture("fb_icon.png", 54, 62, circle(31, 31, 22, WHITE), person(31, 29, BLUE.dark, 0.7)),
        Picture(
            "coming_soon_ribbon.png",
            190,
            50,
            at(95, 25, banner(190, 50, RED, 24)),
            lettering(95, 20, "COMING SOON", 18, RED.edge),
        ),
        spinner(),
        video(),
    ]
