"""The background of every screen, and the home menu."""

from creatures import fox, robot_head
from dice import die
from palette import BLUE, CREAM, GOLD, GREEN, LIME, NAVY, ORANGE, PINK, RED, SEATS, VIOLET, WHITE, YELLOW, Hue
from people import dancer, skater
from picture import Picture, Sheet, centred
from shapes import HEART, coin, coin_stack, gold_star, lettering, pawn, slab, sparkle, star
from svg import (
    around,
    at,
    circle,
    clipped,
    edged,
    group,
    line,
    mirrored,
    path,
    radial,
    rect,
    ring,
    shadowed,
    soft,
    vertical,
)

LEFT, RIGHT = -1, 1


def background():
    """Only the middle 576 x 1024 shows, but the menu places its buttons by the full size."""
    pips = "".join(circle(x, y, 3.5) for x, y in ((-9, -9), (9, -9), (0, 0), (-9, 9), (9, 9)))
    motifs = [
        rect(-20, -20, 40, 40, 10, "none", stroke=WHITE, stroke_width=4) + pips,
        soft(star(15), WHITE),
        circle(0, -14, 10) + path("M-5-6Q-6 8-15 16V22H15V16Q6 8 5-6Z"),
        ring(0, 0, 14, WHITE, 4) + circle(0, 0, 6),
    ]
    pattern = [
        at(
            column * 120 + row % 2 * 60,
            row * 80,
            motifs[(column + row * 3 // 2) % 4],
            turn=(column * 5 + row * 3) % 7 * 10 - 30,
        )
        for row in range(17)
        for column in range(7)
    ]
    return Picture(
        "home_bg.jpg",
        720,
        1280,
        rect(
            0, 0, 720, 1280, 0, radial((0, "#2a62dc"), (0.5, "#1b3ba6"), (1, "#0f1a60"), y=0.38, radius=0.72)
        ),
        group(*pattern, fill=WHITE, opacity=0.06),
    )


def mode_card(name, title, hue, side, scene):
    """The menu centres these near the view's edges. An empty strip on the outer side, most of it
    out of view, lets the cards of the two columns meet in the middle."""
    window = (-189, 16, 378, 190)
    rays = around(14, path("M0 0L-26-240H26Z", WHITE))
    return Picture(
        name,
        516,
        290,
        at(
            258 - 52 * side,
            0,
            shadowed(rect(-203, 3, 406, 277, 44, WHITE), drop=4, blur=2.5, opacity=0.5),
            slab(-198, 8, 396, 267, 39, Hue(hue.base, hue.dark, hue.edge, hue.edge), 8),
            clipped(
                rect(*window, 30),
                rect(*window, 0, radial(hue.light, hue.base, radius=0.7)),
                at(0, 115, rays, opacity=0.14),
                at(0, 114, shadowed(scene, drop=5, blur=3), scale=1.1),
            ),
            lettering(0, 233, title, 46, hue.edge),
        ),
    )


def online_scene():
    land = (
        "M-66-34Q-40-62-16-52Q-4-40-20-30Q-18-16-34-12Q-20-2-14 14Q-16 36-30 46Q-44 26-42 6Q-64-6-66-34Z"
        "M14-46Q40-60 62-34Q74-10 58-4Q46-10 44 6Q42 32 26 36Q14 24 18 8Q0 2 6-14Q22-20 14-46Z"
    )
    return (
        circle(0, -4, 74, WHITE)
        + circle(0, -4, 69, BLUE.ball)
        + clipped(circle(0, -4, 69), path(land, LIME.face))
        + line("M-52-34Q-42-54-20-61", WHITE, 6, opacity=0.6)
        + pawn(-112, 70, YELLOW, 1.7, -8)
        + pawn(112, 70, GREEN, 1.7, 8)
        + sparkle(84, -64, 12)
        + sparkle(-88, -66, 8)
    )


def computer_scene():
    return (
        at(0, 6, rect(-24, 28, 48, 30, 10, "#94a5c9"), robot_head(), scale=1.8, turn=-6)
        + at(118, 34, die(54, (-32, -28, 12)))
        + pawn(-118, 70, RED, 1.5, -8)
        + sparkle(106, -48, 13)
        + sparkle(-96, -62, 8)
    )


def local_scene():
    cloth = "".join(
        at(0, 0, rect(-78, 4, 74, 74, 12, hue.base), turn=90 * i) for i, hue in enumerate(SEATS.values())
    )
    table = group(rect(-86, -86, 172, 172, 18, CREAM), cloth, transform="scale(1.3 .44) rotate(45)")
    return (
        at(0, 28, table)
        + pawn(-40, 18, GREEN, 1.35)
        + pawn(40, 18, YELLOW, 1.35)
        + pawn(-102, 46, RED, 1.55)
        + pawn(102, 46, BLUE, 1.55)
        + at(0, 40, die(42))
        + sparkle(138, -60, 11)
    )


def friends_scene():
    return (
        at(-100, 16, dancer(), scale=0.88, turn=-8)
        + at(100, 16, fox(), scale=0.88, turn=8)
        + at(0, 20, skater(), scale=0.98)
        + at(0, -62, edged(HEART, RED.face, WHITE, 1.6), scale=2.1)
        + sparkle(-58, -58, 11)
        + sparkle(62, -62, 9)
    )


def gift(lift):
    """The second frame lifts the lid; both cover the first, which lies under them as the button."""
    bow = mirrored(edged("M0-15C6-36 26-28 17-18Q12-14 0-15Z", GOLD.face, GOLD.edge, 1.5))
    return (
        rect(-24, -10, 48, 42, 6, vertical(PINK.dark, PINK.base), stroke=PINK.edge, stroke_width=2)
        + rect(-5, -10, 10, 41, 0, GOLD.base)
        + at(
            0,
            -lift,
            bow,
            rect(-29, -16, 58, 15 + lift, 5, PINK.face, stroke=PINK.edge, stroke_width=2),
            rect(-6, -15, 12, 13 + lift, 0, GOLD.light),
        )
    )


def animated():
    """The moving coins lie 25 above the same picture on their button: together they are one stack."""
    stack = coin_stack(4, 0, 3)
    return [
        centred("gift1.png", 76, gift(0)),
        centred(
            "gift2.png",
            76,
            gift(3),
            sparkle(-28, -26, 9),
            sparkle(29, 18, 8),
            sparkle(29, -28, 6, GOLD.light),
        ),
        centred("coin1.png", 96, stack),
        centred("coin2.png", 96, stack, sparkle(-22, -32, 13), sparkle(32, 4, 9)),
    ]


def pictures():
    frames = animated()
    return [
        background(),
        mode_card("multiplayer.png", "ONLINE", RED, LEFT, online_scene()),
        mode_card("computer.png", "COMPUTER", GREEN, RIGHT, computer_scene()),
        mode_card("local.png", "PASS &amp; PLAY", ORANGE, LEFT, local_scene()),
        mode_card("friends.png", "FRIENDS", VIOLET, RIGHT, friends_scene()),
        *frames,
        Sheet("zimo.png", frames, columns=4),
        Picture(
            "coin_bg.png",
            230,
            64,
            rect(6, 7, 218, 50, 25, NAVY.edge, fill_opacity=0.85, stroke="#5b8cf0", stroke_width=3),
        ),
        centred("coin.png", 48, coin(0, 0, 23.5)),
        centred("level_star.png", 52, at(0, 1.5, gold_star(22.5))),
        Picture(
            "progressbar_bg.png", 130, 20, rect(1, 1, 128, 18, 9, NAVY.edge, stroke="#5b8cf0", stroke_width=2)
        ),
        Picture("progressbar.png", 130, 20, rect(5, 3.5, 124, 13, 6.5, LIME.face)),
    ]
