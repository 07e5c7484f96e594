"""The colours that all pictures share."""

from typing import NamedTuple

from svg import radial, vertical


class Hue(NamedTuple):
    """One colour in four strengths: for highlights, faces, shaded sides and outlines."""

    light: str
    base: str
    dark: str
    edge: str

    @property
    def face(self):
        """A surface that is lit from above."""
        return vertical(self.light, self.base)

    @property
    def ball(self):
        """A round body that is lit from the upper left."""
        return radial((0, self.light), (0.55, self.base), (1, self.dark), x=0.38, y=0.28, radius=0.8)


RED = Hue("#ff7d6e", "#f43b3b", "#c51f2e", "#7d1024")
GREEN = Hue("#6fe274", "#22b24c", "#13863c", "#0a5429")
YELLOW = Hue("#ffe66b", "#ffc21a", "#e89209", "#8f5205")
BLUE = Hue("#62c4ff", "#1e8cf5", "#1463cf", "#0c3785")
SEATS = {"red": RED, "green": GREEN, "yellow": YELLOW, "blue": BLUE}  # Clockwise round the board.

GOLD = YELLOW
LIME = Hue("#c2f77a", "#6fd648", "#3a9f35", "#1d6427")
ORANGE = Hue("#ffb44d", "#ff8420", "#d65a0c", "#863206")
VIOLET = Hue("#b388ff", "#8250ee", "#5a31bf", "#331a7d")
PINK = Hue("#ffa3cb", "#ff62a1", "#d63a80", "#871d52")
TEAL = Hue("#72ecdc", "#1fc3b8", "#11918f", "#0a595e")
SILVER = Hue("#ffffff", "#cfdaee", "#94a5c9", "#4a5888")
BRONZE = Hue("#f7bd8a", "#d9853f", "#a65a24", "#633012")
NAVY = Hue("#3559cf", "#1f379b", "#142470", "#0a1347")

WHITE = "#ffffff"
CREAM = "#fff7e3"
INK = "#262347"


def mix(first, second, share):
    """The colour that lies the given share of the way from the first to the second."""
    channels = zip(bytes.fromhex(first[1:]), bytes.fromhex(second[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in channels).hex()
