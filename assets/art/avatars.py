"""The players' pictures, and the frames and marks that go on them."""

import creatures
import people
from faces import portrait
from palette import GREEN, SILVER, WHITE, Hue
from picture import centred
from shapes import person, tick_badge
from svg import path, ring

SIZE = 120

# Profiles store an avatar by its number, so the order stays.
CAST = [
    people.skater,
    people.dancer,
    creatures.fox,
    creatures.panda,
    people.pirate,
    people.queen,
    creatures.cat,
    people.astronaut,
    creatures.lion,
    creatures.frog,
    people.wizard,
    creatures.penguin,
    people.ninja,
    creatures.rabbit,
    people.chef,
    creatures.owl,
    people.viking,
    creatures.monkey,
    people.grandma,
    creatures.alien,
]


def placeholder(name, *hair):
    """It is also the mask that cuts other pictures round, so it has to be an opaque disc."""
    return centred(name, SIZE, portrait(Hue("#b9cdf5", "#7f9be0", "", ""), *hair, person(0, 12, WHITE, 2.3)))


def pictures():
    for number, character in enumerate(CAST, 1):
        yield centred(f"avatar_{number}.png", SIZE, character())
    yield centred("avatar_robot.png", SIZE, creatures.robot())
    yield placeholder("avatar_men.png")
    yield placeholder("default_women.png", path("M-34 20C-40-62 40-62 34 20Z", SILVER.base))
    yield centred("default_pic_border.png", 170, ring(0, 0, 68, WHITE, 16))
    yield centred("default_pic1border.png", 128, ring(0, 0, 60, WHITE, 6))
    # The picker also draws this one under every avatar, so it keeps within the disc.
    yield centred("green_tick.png", SIZE, ring(0, 0, 54.5, GREEN.base, 9), tick_badge(27, 27, GREEN, 20))
