"""Hull decals: white shapes, 600 by 100 units, with the bow at the left."""

import math
import random

from style import BLACK
from svg import (
    Picture,
    circle,
    clip,
    cut,
    group,
    path,
    place,
    polar,
    polygon,
    rect,
    star_points,
    stroke,
)

WIDTH, HEIGHT = 600, 100


def _both_edges(*children):
    """The children, and their mirror image about the decal's middle line."""
    half = group(*children)
    return half + place(0, HEIGHT, half, scale=(1, -1))


def flames():
    return path(
        "M6,50 C20,14 90,6 150,12 C200,17 230,26 300,8 C250,36 200,28 168,27 C146,27 146,38 170,39 "
        "C230,41 270,22 340,24 C390,26 420,36 480,20 C430,48 380,36 335,36 C305,36 300,47 330,47 "
        "C380,47 410,42 460,46 C510,50 540,58 594,44 C545,68 500,59 455,57 C420,55 400,58 384,61 "
        "C366,65 372,72 396,71 C440,69 470,70 520,84 C460,76 430,85 380,84 C320,83 290,60 236,61 "
        "C206,62 208,73 234,74 C280,76 310,90 366,95 C290,99 250,85 190,87 C110,94 26,92 6,50Z"
    )


def _ghost_flames():
    return cut(
        group(flames(), stroke="#fff", stroke_width=6, stroke_linejoin="round"),
        flames().replace("#fff", BLACK),
    )


def _scallops():
    return _both_edges(path("M6,50.2 Q20,10 110,10 H430 Q150,18 130,26 Q124,34 170,37 L594,50.2Z"))


def _checkers():
    def square(column, row):
        size = 20 * min(1, 1.25 - column / 25)
        wave = 6 * math.sin(column * 0.4)
        return place(
            22 + column * 20, 20 + row * 20 + wave, rect(-size / 2, -size / 2, size, size), skew=-10
        )

    return group(
        square(column, row) for column in range(29) for row in range(4) if (column + row) % 2
    )


def _stars():
    return group(
        place(
            48 + 560 * (1 - 0.8**i),
            53,
            polygon(star_points(44 * 0.8**i, 18 * 0.8**i)),
            rotate=-18,
        )
        for i in range(11)
    )


def _halftone():
    return group(
        circle(14 + column * 12, 14 + row * 14.4 + column % 2 * 7 - 3, 8.4 * (1 - column / 49))
        for column in range(48)
        for row in range(6)
    )


def _speed_lines():
    chance = random.Random(5)
    return group(
        path(
            f"M{start},{y} q0,-4 10,-4 L{chance.uniform(380, 594)},{y} L{start + 10},{y + 4} "
            "q-10,0 -10,-4Z"
        )
        for y in range(12, 92, 11)
        for start in [8 + abs(y - 50) * 2 + chance.uniform(0, 50)]
    )


def _shark_mouth():
    mouth = path("M8,44 Q120,62 270,22 Q250,96 110,94 Q40,88 8,44Z")
    gape = [
        (28, 58),
        (44, 72),
        (56, 58),
        (72, 80),
        (88, 60),
        (106, 84),
        (124, 59),
        (144, 82),
        (160, 54),
        (182, 76),
        (196, 47),
        (218, 64),
        (232, 38),
        (250, 40),
    ]
    bite = stroke("M" + " ".join(f"{x},{y}" for x, y in gape), BLACK, 6)
    eye = cut(path("M120,30 L190,8 Q186,36 152,37 Q132,37 120,30Z"), circle(160, 25, 7, BLACK))
    gills = (path(f"M{x},22 q22,28 0,60 q36,-30 0,-60Z") for x in (300, 330, 360))
    return group(cut(mouth, bite), eye, gills)


def _waves():
    curl = path(
        "M0,88 C40,84 40,16 96,16 C122,16 132,38 118,50 C116,34 92,36 92,56 "
        "C92,76 116,86 150,88Z"
    )
    return group(
        place(8 + 640 * (1 - 0.82**i), 88 - 88 * 0.86**i, curl, scale=(0.82**i, 0.86**i))
        for i in range(10)
    ) + path("M8,87 H594 L8,95Z")


def _tiger():
    chance = random.Random(2)
    claw = path("M-12,0 Q8,30 2,44 Q20,60 30,84 Q30,54 16,42 Q26,20 14,0Z")
    return group(
        place(
            x,
            (6, 94)[i % 2],
            claw,
            scale=(chance.uniform(0.8, 1.2), (1, -1)[i % 2] * (1 - x / 900)),
        )
        for i, x in enumerate(range(24, 570, 26))
    )


def _hexagons():
    chance = random.Random(7)
    return group(
        place(
            20 + column * 21,
            18 + row * 22 + column % 2 * 11 - 5,
            polygon(polar(12 - column * 0.22, angle + 30) for angle in range(0, 360, 60)),
        )
        for column in range(27)
        for row in range(4)
        if chance.random() > column / 36
    )


def _splatter():
    chance = random.Random(3)
    blobs = []
    for _ in range(170):
        along = chance.random() ** 1.7
        size = chance.uniform(0.2, 1) ** 2 * 22 * (1.1 - along)
        y = 50 + chance.uniform(-1, 1) * (44 - size)
        blobs.append(place(36 + along * 540, y, circle(0, 0, size), scale=(1.5, 1)))
    return group(blobs)


def _feathers():
    return group(
        path(
            f"M{10 + i * 16},{30 + i * 9} Q{60 + i * 10},{2 + i * 14} {594 - i * 78},{8 + i * 16} "
            f"Q{400 - i * 50},{30 + i * 13} {10 + i * 16},{30 + i * 9}Z"
        )
        for i in range(6)
    )


# The position in this list is the number that saves and peers hold: only append.
DECALS = [
    "",
    flames(),
    _both_edges(rect(4, 24, 592, 20), rect(4, 15, 592, 4)),
    _scallops(),
    _checkers(),
    path("M6,56 L210,10 L196,38 L380,14 L368,42 L594,30 L318,82 L332,52 L150,90 L166,52Z"),
    path(
        "M6,70 C160,86 300,10 594,14 C330,34 200,104 6,70Z M60,56 C180,52 260,10 420,8 "
        "C280,22 200,64 60,56Z M260,84 C380,60 460,40 594,36 C470,52 390,78 260,84Z"
    ),
    _stars(),
    group(
        path(f"M{8 + i * 50},50 l40,-40 h{36 - i * 3} l-40,40 l40,40 h{i * 3 - 36}Z")
        for i in range(11)
    ),
    _halftone(),
    _speed_lines(),
    _waves(),
    _both_edges(
        path(
            "M6,50.2 Q80,40 120,8 Q116,30 150,34 Q220,34 270,6 Q256,30 290,36 "
            "Q370,36 430,14 Q410,38 440,42 L594,50.2 Q330,42 250,47 Q170,40 110,50.2Z"
        )
    ),
    _tiger(),
    _shark_mouth(),
    _ghost_flames(),
    _hexagons(),
    _splatter(),
    _feathers(),
    group(
        path(f"M6,{62 + i * 11} H{400 + i * 24} l70,{-52 - i * 11} h18 l-76,{60 + i * 11} H6Z")
        for i in range(3)
    ),
]


def pictures():
    # A clear border keeps a clamped or tiled decal from smearing.
    border = rect(3, 3, WIDTH - 6, HEIGHT - 6)
    for index, body in enumerate(DECALS):
        yield Picture(f"textures/decals/decal_{index:02}", WIDTH, HEIGHT, clip(border, body), 1.7)
