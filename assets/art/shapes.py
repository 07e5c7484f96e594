"""Things that appear in many pictures. Unless it takes a position, each is drawn round the origin."""

from palette import BLUE, GOLD, WHITE
from svg import (
    at,
    circle,
    edged,
    ellipse,
    group,
    line,
    path,
    polar,
    polygon,
    rect,
    ring,
    shadowed,
    soft,
    text,
    vertical,
)

# Outlines about 20 units across.
HEART = "M0 9.5C-15-1-10.5-9.5-4.8-9C-2.5-8.8-.8-7.2 0-5.2C.8-7.2 2.5-8.8 4.8-9C10.5-9.5 15-1 0 9.5Z"
TRIANGLE = "M-1.5-10Q0-12.3 1.5-10L10 5Q11 7.5 8.5 7.5H-8.5Q-11 7.5-10 5Z"
DIAMOND = "M-1-11Q0-12 1-11L9-1Q9.7 0 9 1L1 11Q0 12-1 11L-9 1Q-9.7 0-9-1Z"
DROP = "M0-12C3-7 8-2 8 3A8 7.5 0 0 1-8 3C-8-2-3-7 0-12Z"

GLOSS = vertical((0, WHITE, 0.55), (1, WHITE, 0.05))


def star(radius, inner=0.5, points=5):
    """The outline of a star with one point straight up."""
    return polygon(polar(radius * (inner if i % 2 else 1), 180 * i / points) for i in range(2 * points))


def gold_star(radius):
    outline = star(radius, 0.54)
    return soft(outline, GOLD.edge, radius * 0.36) + soft(
        outline, vertical(GOLD.light, GOLD.base), radius * 0.2
    )


def sparkle(x, y, radius, colour=WHITE, **style):
    return at(
        x,
        y,
        path("M0-10Q1.5-1.5 10 0Q1.5 1.5 0 10Q-1.5 1.5-10 0Q-1.5-1.5 0-10Z", colour),
        scale=radius / 10,
        **style,
    )


def lettering(x, y, words, size, edge, fill=WHITE, **style):
    """Words with an outline that is thicker below, so that they stand out from the picture."""
    outline = {"stroke": edge, "stroke_width": size * 0.18}
    return group(
        text(x, y + size * 0.06, words, size, edge, **outline),
        text(x, y, words, size, edge, **outline),
        text(x, y, words, size, fill),
        **style,
    )


def slab(x, y, width, height, radius, hue, depth=7):
    """A glossy key that stands on a darker side."""
    face = height - depth - 4
    return (
        rect(x, y, width, height, radius, hue.edge)
        + rect(x + 2, y + 2, width - 4, height - 4, radius - 2, hue.dark)
        + rect(x + 2, y + 2, width - 4, face, radius - 2, hue.face)
        + rect(x + 7, y + 5, width - 14, min(face * 0.42, 34), radius - 7, GLOSS, opacity=0.7)
    )


def disc(hue, *symbol):
    """A round key with a white rim, 88 across, and its shadow within 100."""
    return (
        shadowed(circle(0, 0, 44, vertical(WHITE, "#c9d8f5")), drop=2, blur=1.5)
        + circle(0, 0, 39, hue.dark)
        + circle(0, -2, 37, hue.face)
        + ellipse(0, -20, 25, 16, GLOSS, opacity=0.6)
        + shadowed(*symbol, drop=2, blur=0.4, colour=hue.edge, opacity=0.6)
    )


def coin(x, y, radius, turn=0):
    """A coin seen from the front."""
    return at(
        x,
        y,
        circle(0, 0, 20, GOLD.edge),
        circle(0, 0, 18.5, GOLD.dark),
        circle(0, -1, 17.5, vertical("#fff3a6", GOLD.base)),
        circle(0, -0.5, 13, vertical(GOLD.dark, GOLD.base)),
        soft(star(8), "#fff3a6", 2),
        scale=radius / 20,
        turn=turn,
    )


def coin_stack(x, y, count, radius=30):
    """Coins lying on one another, the lowest at the point. Each is 5/12 of its radius thick."""
    flat = (
        edged("M-29-6A29 12 0 0 1 29-6V6A29 12 0 0 1-29 6Z", GOLD.dark, GOLD.edge, 1.5)
        + line("M-22 5v6M-12 8v6M0 9v6M12 8v6M22 5v6", GOLD.base, 2.5)
        + ellipse(0, -6, 29, 12, vertical("#fff3a6", GOLD.base))
        + ellipse(0, -6, 21, 8, vertical(GOLD.dark, GOLD.base))
        + group(soft(star(13), "#fff3a6", 3), transform="translate(0 -5.5) scale(1 .42)")
    )
    return at(x, y, *(at(0, -12.5 * i, flat) for i in range(count)), scale=radius / 30)


def pawn(x, y, hue, scale=1, turn=0):
    """A playing piece, 46 wide and 68 high, standing on the point."""
    body = "M-7-42C-7-28-12-20-19-14Q-22-11-21-6C-18 1 18 1 21-6Q22-11 19-14C12-20 7-28 7-42Z"
    return at(
        x,
        y,
        circle(0, -52, 16, hue.edge),
        edged(body, hue.ball, hue.edge),
        line("M-18-12C-10-6 10-6 18-12", hue.dark, 1.5),
        rect(-12, -41, 24, 7, 3.5, hue.dark, stroke=hue.edge, stroke_width=1.5),
        circle(0, -52, 14, hue.ball),
        ellipse(-5, -58, 4.5, 3.2, WHITE, opacity=0.8),
        line("M-5-30Q-7-22-12-17", WHITE, 2.5, opacity=0.5),
        scale=scale,
        turn=turn,
    )


def person(x, y, colour=WHITE, scale=1, **style):
    """Head and shoulders, 40 across."""
    return at(
        x,
        y,
        circle(0, -10, 10),
        path("M-18 17C-18-3 18-3 18 17Q18 20 15 20H-15Q-18 20-18 17Z"),
        scale=scale,
        fill=colour,
        **style,
    )


def crown(x, y, scale=1, turn=0):
    """A crown, 60 wide, standing on the point."""
    return at(
        x,
        y,
        edged("M-22 0L-28-28L-12-16L0-35L12-16L28-28L22 0Z", GOLD.face, GOLD.edge),
        rect(-24, -5, 48, 8, 4, GOLD.dark, stroke=GOLD.edge, stroke_width=2),
        *(
            circle(tip_x, tip_y, 4, GOLD.light, stroke=GOLD.edge, stroke_width=2)
            for tip_x, tip_y in ((-28, -28), (0, -35), (28, -28))
        ),
        at(0, -14, path(DIAMOND, BLUE.base), scale=0.5),
        scale=scale,
        turn=turn,
    )


def banner(width, height, hue, tail=50):
    """A ribbon with folded, forked ends. Its band is the upper four fifths of the height."""
    end, top, band = width / 2 - 3, 3 - height / 2, height * 0.8 - 6
    fold, low = end - tail * 0.7, height / 2 - 3
    high = low - band * 0.9
    wing = edged(
        polygon(
            [
                (end - tail * 1.2, high),
                (end, high),
                (end - tail * 0.35, (high + low) / 2),
                (end, low),
                (end - tail * 1.2, low),
            ]
        ),
        hue.dark,
        hue.edge,
    ) + path(polygon([(end - tail * 1.2, low), (fold, top + band), (end - tail * 1.2, top + band)]), hue.edge)
    return (
        wing
        + group(wing, transform="scale(-1 1)")
        + rect(-fold, top, 2 * fold, band, 8, hue.face, stroke=hue.edge, stroke_width=3)
        + line(
            f"M{10 - fold} {top + 7}H{fold - 10}M{10 - fold} {top + band - 7}H{fold - 10}",
            GOLD.light,
            2,
            opacity=0.8,
        )
    )


def tick_badge(x, y, hue, radius):
    return at(
        x,
        y,
        circle(0, 0, 18, hue.face),
        ring(0, 0, 18, WHITE, 4),
        line("M-8 0L-2 7L9-6", WHITE, 5),
        scale=radius / 20,
    )
