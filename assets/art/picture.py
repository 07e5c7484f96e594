"""What a family hands to the build: single pictures and sprite sheets, sized in design units."""

import plistlib

from svg import at, clipped, document, rect

PIXELS_PER_UNIT = 2  # The engine halves every picture, which keeps it sharp in a large window.


class Picture:
    """One file. The suffix of its name chooses the format: .png, .jpg or .svg."""

    def __init__(self, name, width, height, *parts):
        self.name = name
        self.width = width
        self.height = height
        self.body = "".join(parts)

    def svg(self):
        return document(self.width, self.height, PIXELS_PER_UNIT, self.body)


def centred(name, size, *parts, scale=1):
    """A square picture of parts that are drawn round the origin."""
    return Picture(name, size, size, at(size / 2, size / 2, *parts, scale=scale))


class Sheet(Picture):
    """Pictures on a grid in one texture, with a property list that says where each one lies."""

    PADDING = 2

    def __init__(self, name, frames, columns):
        step_x = max(frame.width for frame in frames) + self.PADDING
        step_y = max(frame.height for frame in frames) + self.PADDING
        rows = -(-len(frames) // columns)
        self.places = [
            (frame, self.PADDING + i % columns * step_x, self.PADDING + i // columns * step_y)
            for i, frame in enumerate(frames)
        ]
        super().__init__(
            name,
            columns * step_x + self.PADDING,
            rows * step_y + self.PADDING,
            *(
                at(x, y, clipped(rect(0, 0, frame.width, frame.height), frame.body))
                for frame, x, y in self.places
            ),
        )

    def plist(self):
        def pair(first, second):
            return f"{{{first * PIXELS_PER_UNIT},{second * PIXELS_PER_UNIT}}}"

        frames = {
            frame.name: {"frame": f"{{{pair(x, y)},{pair(frame.width, frame.height)}}}"}
            for frame, x, y in self.places
        }
        return plistlib.dumps({"frames": frames, "metadata": {"textureFileName": self.name}})
