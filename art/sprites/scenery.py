"""The lake as a backdrop: sky, hills, grandstands, water and the furniture of the strip."""

import math
import random
from dataclasses import dataclass

from style import (
    CASH,
    CHIP,
    CYAN,
    DANGER,
    DIGITS,
    GEM,
    INK,
    ORANGE,
    PANEL,
    WHITE,
    candy,
    glow,
    lighter,
    polished,
)
from svg import (
    blur,
    circle,
    ellipse,
    group,
    linear,
    mirrored,
    mix,
    outlined,
    path,
    place,
    polygon,
    radial,
    rect,
    stroke,
    text,
)


@dataclass
class Light:
    """The colours of one time of day."""

    sky: tuple
    sun: str
    cloud: str
    land: str
    water: tuple
    haze: float


NOON = Light(
    ("#1467C9", "#4DB2F0", "#D5F1FF"),
    "#FFF9DB",
    "#FFFFFF",
    "#1E6B45",
    ("#5FD0EE", "#1690CE", "#0A4A92"),
    0.1,
)
SUNSET = Light(
    ("#141B4D", "#6B2E7E", "#F0554A", "#FFC56B"),
    "#FFF0B8",
    "#FF9C7A",
    "#241440",
    ("#F79A66", "#6A3F8E", "#16275E", "#0B1535"),
    0.55,
)
NIGHT = Light(
    ("#070C18", "#101D3D", "#1D4470"),
    "#7FB4E0",
    "#28446F",
    "#091226",
    ("#173C66", "#0E2041", "#070C18"),
    0.8,
)

CROWD_COLOURS = (WHITE, ORANGE, GEM, CYAN, DANGER, CHIP)


def _clouds(width, horizon, light, chance):
    for _ in range(7):
        x, y = chance.uniform(0, width), horizon * chance.uniform(0.25, 0.75)
        yield blur(
            2.5,
            (
                ellipse(
                    x + chance.uniform(-90, 90),
                    y + chance.uniform(-9, 9),
                    chance.uniform(40, 130),
                    chance.uniform(3, 9),
                    light.cloud,
                )
                for _ in range(6)
            ),
            opacity=0.42,
        )


def _ridge(width, horizon, height, colour, chance):
    phases = [chance.uniform(0, math.tau) for _ in range(5)]

    def rise(x):
        return sum(
            math.sin(x * 0.006 * 2.1**i + phase) / 2**i for i, phase in enumerate(phases)
        )

    crest = [(x, horizon - height * (0.62 + 0.25 * rise(x))) for x in range(-10, width + 20, 8)]
    return polygon([(-10, horizon + 1), *crest, (width + 20, horizon + 1)], colour)


def _pines(width, horizon, colour, chance):
    tree = "M0,-30 L5,-19 H3 L8,-9 H5 L10,1 H-10 L-5,-9 H-8 L-3,-19 H-5Z"
    return group(
        place(
            x + chance.uniform(-4, 4), horizon, path(tree, colour), scale=chance.uniform(0.6, 1.35)
        )
        for x in range(0, width, 8)
    )


def _grandstand(light, chance):
    def dim(colour):
        return mix(colour, light.land, light.haze)

    crowd = (
        circle(x + chance.uniform(-1, 1), y, 1.7, dim(chance.choice(CROWD_COLOURS)))
        for y in range(-30, -6, 5)
        for x in range(-86, 88, 4)
    )
    pennants = (
        place(
            x,
            -46,
            stroke("M0,0 V-15", dim(WHITE), 1),
            path("M0,-15 L-11,-12 L0,-9Z", dim(chance.choice(CROWD_COLOURS))),
        )
        for x in range(-80, 81, 40)
    )
    return group(
        rect(-90, -40, 180, 40, dim("#2B3852")),
        crowd,
        pennants,
        path("M-97,-37 L-88,-48 H88 L97,-37Z", dim(WHITE)),
        (rect(x, -6, 29, 6, dim((ORANGE, WHITE)[x // 30 % 2])) for x in range(-90, 90, 30)),
    )


def _tower(light):
    wall = mix(WHITE, light.land, light.haze)
    return group(
        stroke("M-13,0 V-60 M13,0 V-60 M-13,0 L13,-20 L-13,-40 L13,-60 M0,-88 V-108", wall, 2),
        path("M-20,-58 L-25,-84 H25 L20,-58Z", wall),
        rect(-19, -79, 38, 11, "#FFD98A"),
        rect(-28, -89, 56, 5, mix(ORANGE, light.land, light.haze * 0.6)),
    )


def _ripples(width, top, bottom, sun_x, light, chance):
    for _ in range(260):
        depth = chance.random() ** 1.8
        glint = chance.random() < 0.35
        x = chance.gauss(sun_x, 30 + 110 * depth) if glint else chance.uniform(0, width)
        colour = light.sun if glint else chance.choice((light.water[0], light.water[-1]))
        yield ellipse(
            x,
            top + (bottom - top) * depth,
            chance.uniform(14, 50) * (1 + 3 * depth),
            0.6 + 1.8 * depth,
            colour,
            opacity=chance.uniform(0.2, 0.6) * (1 - depth * 0.6),
        )


def lake(width, height, horizon, light=NOON, sun=(0.78, 0.5), seed=3, tower=True):
    """A whole backdrop. `sun` is placed in fractions of the sky."""
    chance = random.Random(seed)
    sun_x, sun_y = width * sun[0], horizon * sun[1]
    ridges = [
        _ridge(width, horizon, horizon * rise, mix(light.sky[-2], light.land, share), chance)
        for rise, share in ((0.32, 0.3), (0.22, 0.55), (0.13, 0.78))
    ]
    return group(
        rect(0, 0, width, horizon + 1, linear(*light.sky)),
        glow(sun_x, sun_y, horizon * 0.8, light.sun, 0.6),
        circle(sun_x, sun_y, horizon * 0.085, light.sun),
        _clouds(width, horizon, light, chance),
        ridges,
        _pines(width, horizon, light.land, chance),
        (place(x, horizon, _grandstand(light, chance)) for x in (width - 110, width - 400, 130)),
        place(width - 255, horizon, _tower(light)) if tower else "",
        rect(0, horizon, width, height - horizon, linear(*light.water)),
        rect(0, horizon, width, 22, linear(light.land + "b0", light.land + "00")),
        _ripples(width, horizon + 4, height, sun_x, light, chance),
    )


def buoy(x, y, size=1, colour=ORANGE):
    return place(
        x,
        y,
        ellipse(0, 1, 20, 4, WHITE, opacity=0.5),
        path("M-13,0 L-5,-34 Q0,-39 5,-34 L13,0 Q0,5 -13,0Z", candy(colour)),
        path("M-10,-13 L-8,-22 H8 L10,-13Z"),
        scale=size,
    )


def light_tree(lit):
    """The start lights on their float, 190 units tall. Row `lit` of four shines."""

    def lamp(row):
        colour = CASH if row == 3 else GEM
        y = -166 + row * 30
        if row != lit:
            return circle(18, y, 11, mix(colour, INK, 0.72), **outlined(INK, 3))
        return glow(18, y, 40, colour, 0.9) + circle(
            18, y, 11, radial(WHITE, lighter(colour), colour)
        )

    return group(
        rect(-4, -70, 8, 66, polished("silver", (1, 0))),
        rect(-32, -8, 64, 12, candy(ORANGE), 5),
        rect(-37, -186, 74, 130, PANEL, 9, **outlined("#5B6A83", 3)),
        mirrored(lamp(row) for row in range(4)),
    )


def timer_board(x, y, reading, colour=DANGER, size=1):
    """A segment display, 190 by 66 units, centred on (x, y)."""
    unlit = "".join("8" if character.isdigit() else character for character in reading)
    return place(
        x,
        y,
        rect(-95, -33, 190, 66, INK, 9, **outlined("#5B6A83", 5)),
        text(unlit, 0, 21, 43, colour, DIGITS, opacity=0.13),
        text(reading, 0, 21, 43, colour, DIGITS),
        scale=size,
    )
