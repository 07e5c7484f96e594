"""SVG elements as strings. y points down, and angles are degrees clockwise.

Keyword arguments become attributes: stroke_width=2 gives stroke-width="2".
"""

import hashlib
import math
import re

_definitions = {}


def _value(value):
    return f"{round(value, 3):g}" if isinstance(value, float) else value


def element(tag, *children, **attributes):
    listed = "".join(
        f' {name.replace("_", "-")}="{_value(value)}"'
        for name, value in attributes.items()
        if value is not None
    )
    return f"<{tag}{listed}>{''.join(children)}</{tag}>"


def _define(tag, *children, **attributes):
    """Registers a gradient, filter or clip path under a name made from its content."""
    name = "d" + hashlib.sha256(element(tag, *children, **attributes).encode()).hexdigest()[:10]
    _definitions[name] = element(tag, *children, id=name, **attributes)
    return f"url(#{name})"


def document(width, height, zoom, body):
    used = sorted(set(re.findall(r"url\(#(\w+)\)", body)))
    return element(
        "svg",
        element("defs", *(_definitions[name] for name in used)),
        body,
        xmlns="http://www.w3.org/2000/svg",
        width=width * zoom,
        height=height * zoom,
        viewBox=f"0 0 {width} {height}",
        stroke_linejoin="round",
        stroke_linecap="round",
    )


# Shapes


def rect(x, y, width, height, radius=0, fill=None, **style):
    return element("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill, **style)


def circle(x, y, radius, fill=None, **style):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **style)


def ring(x, y, radius, colour, width, **style):
    return circle(x, y, radius, "none", stroke=colour, stroke_width=width, **style)


def ellipse(x, y, radius_x, radius_y, fill=None, **style):
    return element("ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, fill=fill, **style)


def path(outline, fill=None, **style):
    return element("path", d=outline, fill=fill, **style)


def line(outline, colour, width, **style):
    return path(outline, "none", stroke=colour, stroke_width=width, **style)


def soft(outline, fill, rounding=4, **style):
    """A filled path whose corners are rounded, by a stroke in its own colour."""
    return path(outline, fill, stroke=fill, stroke_width=rounding, **style)


def edged(outline, fill, edge, width=2, **style):
    """A filled path with an edge of the given width outside it."""
    return group(soft(outline, edge, 2 * width), path(outline, fill), **style)


def text(x, y, words, size, fill, **style):
    """Words in the game's font, with their capitals centred on the point."""
    return element(
        "text",
        words,
        x=x,
        y=y + 0.365 * size,
        font_family="Dosis",
        font_weight=800,
        font_size=size,
        text_anchor="middle",
        fill=fill,
        **style,
    )


def polygon(points):
    """The outline through the points."""
    return "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "Z"


def polar(radius, angle):
    """The point at that angle from straight up."""
    return radius * math.sin(math.radians(angle)), -radius * math.cos(math.radians(angle))


# Arranging


def group(*parts, **style):
    return element("g", *parts, **style)


def at(x, y, *parts, scale=1, turn=0, **style):
    return group(*parts, transform=f"translate({x:.2f} {y:.2f}) rotate({turn:g}) scale({scale:g})", **style)


def mirrored(*parts):
    """The parts and their mirror image across x = 0."""
    return group(*parts) + group(*parts, transform="scale(-1 1)")


def around(count, *parts):
    """Copies of the parts, turned in equal steps round the origin."""
    return "".join(at(0, 0, *parts, turn=360 * i / count) for i in range(count))


def clipped(shape, *parts):
    return group(*parts, clip_path=_define("clipPath", shape))


# Paints and effects


def _stops(stops):
    """Each stop is a colour, spread evenly, or (offset, colour) or (offset, colour, opacity)."""
    for i, stop in enumerate(stops):
        offset, colour, *opacity = (i / (len(stops) - 1), stop) if isinstance(stop, str) else stop
        yield element("stop", offset=offset, stop_color=colour, stop_opacity=opacity[0] if opacity else None)


def vertical(*stops):
    return _define("linearGradient", *_stops(stops), x2=0, y2=1)


def diagonal(*stops):
    return _define("linearGradient", *_stops(stops), x2=1, y2=1)


def radial(*stops, x=0.5, y=0.5, radius=0.5):
    return _define("radialGradient", *_stops(stops), cx=x, cy=y, r=radius)


def shadowed(*parts, drop=3, blur=2, opacity=0.4, colour="#0a1040"):
    # Spelled out, as librsvg 2.54 has no feDropShadow. The region is fixed, because one that
    # follows the bounding box leaves out strokes.
    effect = _define(
        "filter",
        element("feFlood", flood_color=colour, flood_opacity=opacity),
        element("feComposite", in2="SourceAlpha", operator="in"),
        element("feGaussianBlur", stdDeviation=blur),
        element("feOffset", dy=drop),
        element("feMerge", element("feMergeNode"), element("feMergeNode", **{"in": "SourceGraphic"})),
        filterUnits="userSpaceOnUse",
        x=-400,
        y=-400,
        width=1200,
        height=1200,
        color_interpolation_filters="sRGB",
    )
    return group(*parts, filter=effect)
