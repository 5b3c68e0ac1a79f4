"""A small vocabulary for composing SVG as strings, and rendering it.

Coordinates have y down. Keyword arguments become attributes, with `_` written as `-`.
"""

import hashlib
import io
import math
import re
import subprocess
from dataclasses import dataclass
from xml.sax.saxutils import escape

from PIL import Image

# Filters see nothing beyond the canvas, so it is drawn this many pixels too large and cropped.
OVERSCAN = 32

# Gradients, masks and filters by id; a document takes those that it refers to.
_definitions = {}


@dataclass
class Picture:
    """One PNG: its path under assets/, its size in drawing units and its SVG body."""

    path: str
    width: float
    height: float
    body: str
    scale: float = 2
    trim: bool = False

    def render(self):
        """Returns the picture as an RGBA image."""
        width, height = round(self.width * self.scale), round(self.height * self.scale)
        document = element(
            "svg",
            element("defs", _definitions_for(self.body)),
            place(OVERSCAN, OVERSCAN, self.body, scale=self.scale),
            xmlns="http://www.w3.org/2000/svg",
            width=width + 2 * OVERSCAN,
            height=height + 2 * OVERSCAN,
        )
        png = subprocess.run(
            ["rsvg-convert"], input=document.encode(), stdout=subprocess.PIPE, check=True
        ).stdout
        image = Image.open(io.BytesIO(png)).convert("RGBA")
        image = image.crop((OVERSCAN, OVERSCAN, OVERSCAN + width, OVERSCAN + height))
        if not self.trim:
            return image
        left, top, right, bottom = image.getchannel("A").getbbox()
        return image.crop((left - 4, top - 4, right + 4, bottom + 4))


def _definitions_for(body):
    """The definitions that `body` needs, directly or through other definitions."""
    found, pending = {}, [body]
    while pending:
        for key in re.findall(r"url\(#(\w+)\)", pending.pop()):
            if key not in found:
                found[key] = _definitions[key]
                pending.append(found[key])
    return "".join(found.values())


def _join(children):
    return "".join(child if isinstance(child, str) else _join(child) for child in children)


def element(tag, *children, **attributes):
    """Any element. Children may be strings or nested iterables of them."""
    listed = "".join(
        f' {name.rstrip("_").replace("_", "-")}="{value}"'
        for name, value in attributes.items()
        if value is not None
    )
    return f"<{tag}{listed}>{_join(children)}</{tag}>"


def define(tag, *children, **attributes):
    """Registers a gradient, mask or filter, and returns the reference to it."""
    content = _join(children)
    key = "d" + hashlib.sha1(element(tag, content, **attributes).encode()).hexdigest()[:12]
    _definitions[key] = element(tag, content, id=key, **attributes)
    return f"url(#{key})"


def _stops(stops):
    """Stops are colours, evenly spread, or (offset, colour). Colours may be #rrggbbaa."""
    for index, stop in enumerate(stops):
        offset, colour = stop if isinstance(stop, tuple) else (index / (len(stops) - 1), stop)
        yield element("stop", offset=offset, stop_color=colour)


def linear(*stops, to=(0, 1)):
    """A gradient across the shape's bounds, downward unless `to` says otherwise."""
    return define("linearGradient", _stops(stops), x1=0, y1=0, x2=to[0], y2=to[1])


def radial(*stops, at=(0.5, 0.5), radius=0.5):
    """A round gradient, placed in fractions of the shape's bounds."""
    return define("radialGradient", _stops(stops), cx=at[0], cy=at[1], r=radius)


def mix(first, second, share):
    """The #rrggbb colour `share` of the way from `first` to `second`."""
    pairs = zip(bytes.fromhex(first[1:]), bytes.fromhex(second[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in pairs).hex()


def polar(radius, degrees):
    """The point at a bearing: 0 is up, and angles run clockwise."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def through(points):
    """Path data for straight lines through the points."""
    return "M" + " ".join(f"{x:.2f},{y:.2f}" for x, y in points)


def arc(radius, start, end):
    """Path data for a clockwise arc about the origin, between two bearings."""
    x, y = polar(radius, end)
    return (
        f"{through([polar(radius, start)])} A{radius},{radius} 0 {int(end - start > 180)} 1 "
        f"{x:.2f},{y:.2f}"
    )


def star_points(outer, inner, count=5):
    """The corners of a star about the origin, with one tip upward."""
    return [polar(inner if i % 2 else outer, i * 180 / count) for i in range(count * 2)]


def path(data, fill="#fff", **attributes):
    return element("path", d=data, fill=fill, **attributes)


def polygon(points, fill="#fff", **attributes):
    return path(through(points) + "Z", fill, **attributes)


def stroke(data, colour="#fff", width=2, cap="round", **attributes):
    return path(
        data,
        "none",
        stroke=colour,
        stroke_width=width,
        stroke_linecap=cap,
        stroke_linejoin="round",
        **attributes,
    )


def rect(x, y, width, height, fill="#fff", rx=None, **attributes):
    return element("rect", x=x, y=y, width=width, height=height, fill=fill, rx=rx, **attributes)


def circle(x, y, radius, fill="#fff", **attributes):
    return element("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ring(x, y, radius, colour="#fff", width=2, **attributes):
    return circle(x, y, radius, "none", stroke=colour, stroke_width=width, **attributes)


def ellipse(x, y, rx, ry, fill="#fff", **attributes):
    return element("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)


def outlined(colour, width):
    """Attributes that put an outline behind a shape's fill."""
    return {
        "stroke": colour,
        "stroke_width": width,
        "stroke_linejoin": "round",
        "paint_order": "stroke",
    }


def text(
    words,
    x,
    y,
    size,
    fill="#fff",
    font="font-family:'Bebas Neue';font-weight:700",
    anchor="middle",
    **attributes,
):
    """A line of text on the baseline `y`. `font` is CSS; see style.py."""
    return element(
        "text",
        escape(words),
        x=x,
        y=y,
        font_size=size,
        fill=fill,
        style=font,
        text_anchor=anchor,
        **attributes,
    )


def group(*children, **attributes):
    return element("g", *children, **attributes)


def place(x, y, *children, scale=1, rotate=0, skew=0, **attributes):
    """Moves the children's origin to (x, y). `scale` is a number or an (x, y) pair."""
    across, down = scale if isinstance(scale, tuple) else (scale, scale)
    transform = f"translate({x},{y}) rotate({rotate}) scale({across},{down}) skewX({-skew})"
    return group(*children, transform=transform, **attributes)


def mirrored(*children):
    """The children, and their mirror image about x = 0."""
    content = _join(children)
    return content + place(0, 0, content, scale=(-1, 1))


def around(count, *children):
    """The children repeated evenly about the origin."""
    content = _join(children)
    return group(place(0, 0, content, rotate=i * 360 / count) for i in range(count))


def clip(shape, *children):
    """The children, shown only inside one plain shape."""
    return group(*children, clip_path=define("clipPath", shape))


def cut(shape, *holes):
    """`shape` with the black parts of `holes` cut out of it."""
    bounds = {"x": -3000, "y": -3000, "width": 6000, "height": 6000}
    mask = define(
        "mask", element("rect", fill="#fff", **bounds), *holes, maskUnits="userSpaceOnUse", **bounds
    )
    return group(shape, mask=mask)


def filtered(primitives, *children, **attributes):
    """The children through a filter that has room to spread."""
    reference = define(
        "filter",
        primitives,
        x="-60%",
        y="-100%",
        width="220%",
        height="300%",
        color_interpolation_filters="sRGB",
    )
    return group(*children, filter=reference, **attributes)


def blur(amount, *children, **attributes):
    return filtered(element("feGaussianBlur", stdDeviation=amount), *children, **attributes)


def tinted(colour, *children):
    """The children's silhouette in one colour."""
    primitives = element("feFlood", flood_color=colour) + element(
        "feComposite", in2="SourceAlpha", operator="in"
    )
    return filtered(primitives, *children)
