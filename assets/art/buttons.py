"""Buttons that the game stretches and writes a title on.

A stretched picture is cut into thirds each way, so every rounded corner fits within a third.
"""

from palette import BLUE, GREEN, LIME, ORANGE, RED, SILVER, VIOLET, WHITE, YELLOW, Hue, mix
from picture import Picture
from shapes import banner, slab
from svg import at, circle, line, rect, ring, shadowed, vertical


def button(name, hue, width=120, height=90, radius=26, depth=7):
    return Picture(
        name, width, height, shadowed(slab(3, 1, width - 6, height - 6, radius, hue, depth), drop=2, blur=1.2)
    )


def deep(hue):
    """Dark enough for a white title."""
    return Hue(
        mix(hue.light, hue.base, 0.6), mix(hue.base, hue.dark, 0.5), mix(hue.dark, hue.edge, 0.4), hue.edge
    )


def pressed(hue):
    return Hue(hue.base, hue.dark, hue.edge, hue.edge)


def toggle(name, hue, knob_x, mark):
    return Picture(
        name,
        126,
        66,
        rect(2, 4, 122, 58, 29, vertical(hue.dark, hue.base), stroke=hue.edge, stroke_width=2),
        mark,
        shadowed(circle(knob_x, 32, 24, vertical(WHITE, SILVER.base)), drop=2, blur=1.5),
    )


def pictures():
    return [
        # Dark titles.
        button("softgreen.png", LIME),
        button("softyellow.png", YELLOW),
        button("msg_flash.png", YELLOW, 270, 84, 24, 5),
        # White titles.
        button("green_btn.png", deep(GREEN)),
        button("green_active.png", pressed(GREEN)),
        button("orange_btn.png", deep(ORANGE)),
        button("orange_active.png", pressed(ORANGE)),
        button("blue_btn.png", deep(BLUE), radius=22),
        button("fb_invite.png", pressed(BLUE), radius=22),
        button("fb.png", deep(BLUE)),
        button("guest.png", deep(ORANGE)),
        button("collect_btn.png", deep(GREEN), depth=10),
        button("double_it.png", deep(VIOLET)),
        button("feedback.png", deep(VIOLET), 240, 120),
        button("edit.png", deep(BLUE), 54, 42, 12, 3),
        Picture("ribbon.png", 300, 102, at(150, 51, banner(300, 102, RED))),
        toggle("toggleon.png", GREEN, 94, line("M26 33L35 43L51 23", WHITE, 7)),
        toggle("toggleoff.png", Hue(WHITE, "#b4bed6", "#8590b3", "#626d94"), 32, ring(89, 33, 10, WHITE, 6)),
    ]
