"""The icon family: font glyphs named in icons.txt, the drawn part icons, stars and bars."""

import functools
import re
from pathlib import Path

from part_icons import PART_ICONS
from style import BLACK, WHITE
from svg import Picture, cut, group, outlined, place, polygon, rect, star_points, text, tinted

GRID = 24
PIXELS = 128

# Prefix in icons.txt: font family, baseline on the grid, style sheet, its pattern for a glyph.
FONTS = {
    "": (
        "Material Design Icons",
        9,
        "/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css",
        r'\.mdi-([\w-]+):before\s*{\s*content: "\\(\w+)"',
    ),
    "material": (
        "Material Icons",
        12,
        "/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css",
        r'\.material-icons\.(\w+):+before\s*{\s*content: "\\(\w+)"',
    ),
}


@functools.cache
def _code_points(prefix):
    _, _, sheet, pattern = FONTS[prefix]
    return dict(re.findall(pattern, Path(sheet).read_text()))


def _glyph(reference):
    prefix, _, name = reference.rpartition(":")
    family, baseline, _, _ = FONTS[prefix]
    character = chr(int(_code_points(prefix)[name], 16))
    return text(
        character, -GRID / 2, baseline, GRID, font=f"font-family:'{family}'", anchor="start"
    )


@functools.cache
def _shapes():
    lines = Path(__file__).with_name("icons.txt").read_text().splitlines()
    rows = [line.split() for line in lines if line.strip() and not line.startswith("#")]
    return {name: _glyph(reference) for name, reference in rows} | PART_ICONS


def icon(name, x, y, size, colour=WHITE):
    """An icon centred on (x, y), for use inside other pictures."""
    shape = place(x, y, _shapes()[name], scale=size / GRID)
    return shape if colour == WHITE else tinted(colour, shape)


def _star_row(rating):
    star = polygon(star_points(13, 6), **outlined(WHITE, 2))
    return group(place(16 + 32 * i, 17, star, opacity=1 if i < rating else 0.25) for i in range(5))


def pictures():
    for name in _shapes():
        yield Picture(
            f"sprites/icons/icon_{name}", GRID, GRID, icon(name, 12, 12, GRID), PIXELS / GRID
        )
    for rating in range(1, 6):
        yield Picture(f"sprites/icons/icon_star_{rating}", 160, 32, _star_row(rating))
    bar = rect(0, 0, 256, 16)
    notches = [place(x, 0, rect(0, 0, 2.5, 16, BLACK), skew=14) for x in range(16, 256, 16)]
    yield Picture("sprites/icons/bar", 256, 16, bar)
    yield Picture(
        "sprites/icons/bar_guage", 256, 16, rect(0, 0, 256, 16, "#8a8a8a") + cut(bar, notches)
    )
