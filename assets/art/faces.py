"""The features that the avatars share. A portrait is 120 across, with the nose near the origin."""

from palette import INK, PINK, WHITE
from svg import circle, clipped, ellipse, line, mirrored, path, radial, ring, shadowed


def portrait(hue, *parts):
    """The character on a coloured disc with a white rim."""
    return clipped(
        circle(0, 0, 59),
        circle(0, 0, 60, radial(hue.light, hue.base, y=0.35, radius=0.65)),
        shadowed(*parts, drop=1.5, blur=1.5, opacity=0.35),
    ) + ring(0, 0, 58, WHITE, 4)


def eye(x, y, size=4.5):
    return ellipse(x, y, size, size * 1.2, INK) + circle(x - size * 0.3, y - size * 0.45, size * 0.38, WHITE)


def eyes(x=12, y=-2, size=4.5):
    return eye(-x, y, size) + eye(x, y, size)


def happy_eyes(x=12, y=-1):
    return mirrored(line(f"M{x - 5} {y}q5-7 10 0", INK, 2.8))


def brows(colour, y=-12):
    return mirrored(line(f"M7 {y}q5-3 11 0", colour, 2.6))


def cheeks(x=20, y=9):
    return mirrored(ellipse(x, y, 5.5, 3.6, PINK.base, opacity=0.4))


def smile(y=14, width=8, colour=INK):
    return line(f"M{-width} {y}Q0 {y + width} {width} {y}", colour, 2.6)


def grin(y=12, width=10):
    mouth = f"M{-width} {y}H{width}C{width} {y + width * 1.5} {-width} {y + width * 1.5} {-width} {y}Z"
    return path(mouth, "#6e1f35") + clipped(
        path(mouth),
        ellipse(0, y + width * 1.15, width * 0.65, width * 0.45, "#ff7f93"),
        line(f"M{-width} {y}H{width}", WHITE, 6),
    )


def snout(y=9, colour=INK):
    """An animal's nose, with the mouth below it."""
    return path(
        f"M-5.5 {y - 2}Q0 {y - 5} 5.5 {y - 2}Q4 {y + 4} 0 {y + 4}Q-4 {y + 4}-5.5 {y - 2}Z", colour
    ) + mirrored(line(f"M0 {y + 4}v2q4 6 9 1", INK, 2))


def shoulders(colour):
    return ellipse(0, 62, 42, 31, colour)
