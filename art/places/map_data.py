"""Public-domain map data, as Debian's marble-qt-data package carries it.

Outlines are Natural Earth's, colours NASA's Blue Marble, heights NASA's SRTM.
"""

import io
import struct
from pathlib import Path

import numpy as np
from PIL import Image

DATA = Path("/usr/share/marble/data")
UNITS_PER_DEGREE = 120
HOLE, GROUP = 3, 4  # kinds of record in a .pn2 file
HEIGHT_TILE, HEIGHT_ROWS = 675, 8


def outlines(layer):
    """Yields (is_hole, points) for a Natural Earth layer; points are (east, north) degrees."""
    data = (DATA / "naturalearth" / f"ne_50m_{layer}.pn2").read_bytes()
    file = io.BytesIO(data)

    def read(layout):
        return struct.unpack(f">{layout}", file.read(struct.calcsize(f">{layout}")))

    def line():
        points = []
        for _ in range(read("I")[0]):
            north, east, followers = read("hhh")
            points.append((east, north))
            points += [(east + dx, north + dy) for dy, dx in (read("bb") for _ in range(followers))]
        return np.array(points) / UNITS_PER_DEGREE

    _, _, has_colours = read("BI?")
    previous = None
    while file.tell() < len(data):
        kind, owner = read("BI")
        if has_colours and owner != previous:
            read("B")
        previous = owner
        if kind == GROUP:
            for _ in range(read("B")[0]):
                yield read("BI")[0] == HOLE, line()
        else:
            yield kind == HOLE, line()


def colours():
    """The whole world's land cover."""
    return Image.open(DATA / "maps/earth/bluemarble/bluemarble.jpg").convert("RGB")


def heights():
    """The whole world's relief, as grey levels."""
    world = Image.new("L", (2 * HEIGHT_ROWS * HEIGHT_TILE, HEIGHT_ROWS * HEIGHT_TILE))
    for row, column in np.ndindex(HEIGHT_ROWS, 2 * HEIGHT_ROWS):
        tile = Image.open(DATA / f"maps/earth/srtm/3/{row:06}/{row:06}_{column:06}.jpg")
        world.paste(tile, (column * HEIGHT_TILE, row * HEIGHT_TILE))
    return world
