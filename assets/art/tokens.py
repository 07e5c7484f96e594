"""The playing pieces, their marks on the board, and the choices of the set-up screen."""

from palette import GOLD, GREEN, NAVY, SEATS, VIOLET, WHITE
from picture import Picture, centred
from shapes import DIAMOND, DROP, GLOSS, HEART, TRIANGLE, disc, lettering, pawn, star, tick_badge
from svg import at, circle, edged, ellipse, radial, ring, shadowed, soft

# Each colour has its own symbol, for players who cannot tell the colours apart.
SYMBOLS = {"red": HEART, "green": TRIANGLE, "yellow": DIAMOND, "blue": DROP}


def token(colour):
    """The dark edge shows on white cells, and the white rim on cells of the token's own colour."""
    hue = SEATS[colour]
    return (
        shadowed(circle(0, 1.5, 45.5, hue.edge), circle(0, -3, 45.5, hue.edge), drop=1.5, blur=1)
        + circle(0, 1.5, 42.5, hue.dark)
        + circle(0, -3, 42.5, WHITE)
        + circle(0, -3, 37.5, radial(hue.base, hue.base, hue.dark, y=0.35, radius=0.65))
        + ellipse(0, -24, 24, 14, GLOSS, opacity=0.6)
        + at(0, -3, edged(SYMBOLS[colour], WHITE, hue.edge, 1), scale=1.7)
    )


def player_count(count):
    spread = {2: 30, 3: 23, 4: 18}[count]
    seats = list(SEATS.values())[:: 2 if count == 2 else 1]
    pieces = [
        pawn((i - (count - 1) / 2) * spread, 3, seats[i], 0.56 if count < 4 else 0.48) for i in range(count)
    ]
    return Picture(
        f"{count}p.png",
        120,
        120,
        at(60, 60, disc(VIOLET, *pieces), lettering(0, 19, f"{count}P", 28, NAVY.dark), scale=1.12),
    )


def pictures():
    for colour, hue in SEATS.items():
        yield centred(f"{colour}_token_selector_bg.png", 100, token(colour))
        yield Picture(f"{colour}_token.png", 50, 72, pawn(25, 70, hue))
    for count in (2, 3, 4):
        yield player_count(count)
    yield centred(
        "token_selector.png",
        140,
        ring(0, 0, 58, GOLD.edge, 11),
        ring(0, 0, 58, GOLD.face, 7.5),
        tick_badge(44, -42, GREEN, 19),
    )
    yield Picture(
        "arrow.png",
        70,
        56,
        shadowed(edged("M7 26L33 5V17H62V35H33V47Z", GOLD.face, GOLD.edge, 3), drop=2, blur=1),
    )
    yield centred("token_move_animation_base.png", 100, circle(0, 0, 48, NAVY.base))
    # The game tints these.
    yield centred("tokenring_anim.png", 100, ring(0, 0, 45, WHITE, 8, stroke_dasharray="11.56 12"))
    yield centred("star_confettie.png", 32, soft(star(13), WHITE, 3))
    # The turn's clock lies over the avatar, whose face stays visible through the middle.
    yield centred("timer.png", 200, circle(0, 0, 100, WHITE, opacity=0.55), ring(0, 0, 90, WHITE, 20))
