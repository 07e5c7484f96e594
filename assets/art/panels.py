"""Panels, fields and bubbles. The game stretches the middle third of each and keeps the corners."""

from palette import BLUE, CREAM, GOLD, NAVY, VIOLET, WHITE
from picture import Picture
from shapes import GLOSS
from svg import rect, shadowed, soft, vertical

BUBBLE = "#27125e"  # One flat colour, so that the tail joins its bubble wherever it is put.


def plate(name, width, height, radius, fill, edge, edge_width=2, **style):
    inset = edge_width / 2 + 0.5
    return Picture(
        name,
        width,
        height,
        rect(
            inset,
            inset,
            width - 2 * inset,
            height - 2 * inset,
            radius,
            fill,
            stroke=edge,
            stroke_width=edge_width,
            **style
        ),
    )


def popup():
    """The empty strip on top uncovers the frame's title and close button, which lie behind it."""
    return Picture(
        "popup.png",
        150,
        150,
        rect(3, 17, 144, 128, 26, BLUE.edge),
        rect(5, 19, 140, 124, 24, "#ecd9ae"),
        rect(5, 24, 140, 119, 24, vertical((0, "#fffcf2"), (0.2, CREAM), (0.7, CREAM), (1, "#fcedcb"))),
    )


def popup_frame():
    return Picture(
        "popUpribbon.png",
        240,
        240,
        rect(0, 0, 240, 240, 36, BLUE.edge),
        rect(2, 2, 236, 236, 34, vertical((0, "#8fd8ff"), (0.3, BLUE.base), (1, BLUE.dark))),
        rect(5, 5, 230, 230, 31, vertical((0, "#3aa6fb"), (0.3, "#1877e6"), (1, BLUE.dark))),
        rect(16, 8, 208, 22, 11, GLOSS, opacity=0.5),
    )


def toast(name, fill, edge):
    """Toasts are made wider than the view, so the sides stay empty."""
    return Picture(
        name, 210, 114, shadowed(rect(32, 14, 146, 84, 22, fill, stroke=edge, stroke_width=4), blur=3)
    )


def pictures():
    return [
        popup(),
        popup_frame(),
        toast("toast.png", CREAM, BLUE.base),
        toast("cointoast.png", NAVY.dark, GOLD.base),
        Picture(
            "title_bg.png",
            120,
            81,
            shadowed(
                rect(5, 16, 110, 56, 18, vertical(BLUE.base, BLUE.dark), stroke=BLUE.light, stroke_width=3)
            ),
        ),
        Picture("flat_default.png", 60, 60, rect(0, 0, 60, 60, 0, NAVY.edge)),
        plate("txtBG.png", 60, 60, 16, "#d8e9ff", "#9dc0f2"),
        plate("textBG.png", 42, 42, 9, WHITE, "#8fb3ea"),
        plate("choose_player.png", 90, 90, 24, NAVY.edge, "#5b8cf0", 3, fill_opacity=0.6),
        plate("choose_color.png", 90, 90, 24, NAVY.edge, "#5b8cf0", 3, fill_opacity=0.6),
        plate("player_nameBG.png", 60, 54, 15, NAVY.light, "#86b0ff"),
        plate("rewardpanel.png", 90, 90, 24, NAVY.face, GOLD.base, 4),
        plate("info_border.png", 72, 72, 22, BUBBLE, BUBBLE),
        plate("info_border1.png", 72, 72, 22, BUBBLE, BUBBLE),
        plate("info_border-3.png", 57, 57, 17, BUBBLE, BUBBLE),
        Picture("info_arrow.png", 56, 48, soft("M28 4L53 45H3Z", BUBBLE)),
        # Only its size counts: it spaces the emoji and chat keys under a seat.
        plate("emojis_bg.png", 84, 66, 20, NAVY.edge, NAVY.edge),
        plate("coin_box.png", 165, 42, 12, vertical(VIOLET.base, VIOLET.dark), VIOLET.base),
        plate("msgrect.png", 48, 48, 13, VIOLET.dark, VIOLET.light),
    ]
