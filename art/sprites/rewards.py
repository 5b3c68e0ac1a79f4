"""Full-colour prizes: cash, gems, chips, chests and trophies, each standing on the origin."""

from style import (
    BODY,
    CASH,
    CHIP,
    GEM,
    INK,
    METALS,
    PURPLE,
    WHITE,
    candy,
    darker,
    glow,
    lighter,
    polished,
    sparkle,
    turned,
)
from svg import (
    Picture,
    around,
    circle,
    clip,
    element,
    ellipse,
    group,
    linear,
    mirrored,
    outlined,
    path,
    place,
    polygon,
    radial,
    rect,
    ring,
    star_points,
    stroke,
    text,
)


def shadow(width):
    return ellipse(0, 0, width, width * 0.16, radial("#000000a0", "#00000000"))


def gem(x=0, y=0, size=100, rotate=0):
    """A brilliant-cut gem, `size` across, centred on (x, y)."""
    facets = [
        ("M-28,-38 L-50,-12 H-22Z", "#FFE17A"),
        ("M-28,-38 L-22,-12 L0,-38Z", "#FFF6C8"),
        ("M0,-38 L-22,-12 H22Z", "#FFDD5E"),
        ("M28,-38 L22,-12 L0,-38Z", "#FFEDA0"),
        ("M28,-38 L50,-12 H22Z", "#F5A915"),
        ("M-50,-12 H-22 L0,46Z", "#F7AE1B"),
        ("M-22,-12 H22 L0,46Z", linear(GEM, "#FFE68A")),
        ("M50,-12 H22 L0,46Z", "#CF7A08"),
    ]
    body = path("M-28,-38 H28 L50,-12 L0,46 L-50,-12Z", GEM, **outlined("#7A4205", 5))
    return place(x, y, body, (path(*facet) for facet in facets), scale=size / 100, rotate=rotate)


def gem_pile(rows):
    """A heap of gems; its size is fitted to the picture whatever the number of rows."""
    size = 120 / (0.72 * rows + 0.36)
    gems = [
        gem(
            (i - (count - 1) / 2) * size * 0.72,
            -size * (0.45 + (rows - count) * 0.52),
            size,
            (i * 47 + count * 29) % 60 - 30,
        )
        for count in range(1, rows + 1)
        for i in range(count)
    ]
    return group(
        glow(0, -44, 58, GEM, 0.5), shadow(56), gems, sparkle(-18, -80, 11), sparkle(34, -36, 8)
    )


def chip_face():
    """A chip seen flat on, 100 across."""
    return group(
        circle(0, 0, 50, candy(CHIP), **outlined(darker(CHIP, 0.7), 4)),
        around(6, path("M-9,-49 Q0,-51 9,-49 L7,-36 Q0,-38 -7,-36Z")),
        circle(0, 0, 30, darker(CHIP, 0.3)),
        ring(0, 0, 30, WHITE, 2.5, stroke_dasharray="5.4 4"),
        polygon(star_points(20, 8.5)),
    )


def _chip_stack(x, y, count):
    edge = "M-24,-6 V0 A24,10 0 0 0 24,0 V-6Z"
    layers = []
    for level in range(count):
        inlays = (rect(left + level * 7 % 11, -8, 6, 20) for left in (-27, -9, 10))
        layers.append(
            place(
                level * 5 % 3 - 1,
                -6 * level,
                path(edge, darker(CHIP, 0.15), **outlined(darker(CHIP, 0.7), 1.6)),
                clip(path(edge), inlays),
                place(0, -6, chip_face(), scale=(0.48, 0.2)),
            )
        )
    return place(x, y, layers)


def chip_pile(stacks):
    """Stacks given as (x, y, count), with one chip leaning in front."""
    return group(
        shadow(58),
        (_chip_stack(*stack) for stack in stacks),
        place(24, -25, chip_face(), scale=0.54, rotate=12),
        sparkle(42, -46, 8),
    )


def _banknote():
    """A note seen flat on, 100 by 50, about the origin."""
    return group(
        rect(-50, -25, 100, 50, linear(lighter(CASH, 0.25), CASH, to=(1, 1)), 3),
        rect(-44, -19, 88, 38, "none", 5, stroke=darker(CASH, 0.45), stroke_width=2.5),
        circle(0, 0, 15, darker(CASH, 0.45)),
        mirrored(circle(31, 0, 4, darker(CASH))),
        text("$", 0, 8.5, 24, lighter(CASH, 0.7), BODY),
    )


def _bundle(x, y):
    """A banded brick of notes, seen from above one corner."""
    leaves = (
        stroke(f"M-42,{-5 + i * 3} L12,{14 + i * 3} L42,{-4 + i * 3}", "#DFF7E4", 0.9)
        for i in range(1, 4)
    )
    top = element(
        "g",
        _banknote(),
        rect(-9, -25, 18, 50, "#FFF1C9"),
        text("$", 0, 8, 22, darker(CASH, 0.5), BODY),
        transform="matrix(.54,.19,-.6,.36,0,-4.5)",
    )
    return place(
        x,
        y,
        path(
            "M-42,-5 L-12,-23 L42,-4 V8 L12,26 L-42,7Z",
            darker(CASH, 0.25),
            **outlined(darker(CASH, 0.75), 3),
        ),
        path("M12,14 L42,-4 V8 L12,26Z", darker(CASH, 0.5)),
        leaves,
        top,
        path("M-19.9,2.8 L-10.1,6.2 V18.2 L-19.9,14.8Z", "#E3C987"),
    )


def cash_stack():
    bundles = [(10, -36), (-10, -22), (8, -50), (-6, -38), (2, -66)]
    return group(shadow(58), (_bundle(*at) for at in bundles), sparkle(36, -76, 9))


def chest(colour, metal):
    """A banded treasure chest, seen from the front and a little from the right."""
    edge = outlined(INK, 3)
    band = polished(metal, to=(0.3, 1))
    side = path(
        "M34,-44 C34,-72 46,-80 52,-74 Q56,-68 56,-54 V-14 L34,0Z", darker(colour, 0.55), **edge
    )
    lid = path(
        "M-52,-44 C-52,-68 -44,-79 -30,-79 H47 C37,-76 34,-62 34,-44Z", candy(colour), **edge
    )
    box = rect(-52, -44, 86, 44, linear(darker(colour, 0.15), darker(colour, 0.5)), 2, **edge)
    planks = stroke("M-52,-29 H34 M-52,-15 H34 M-50,-58 H35 M-45,-70 H38", INK, 1, opacity=0.35)
    straps = (
        place(
            x,
            0,
            path(
                "M0,0 V-44 C0,-66 5,-79 17,-80 H27 C15,-78 11,-64 11,-44 V0Z",
                band,
                **outlined(METALS[metal][2], 1.5),
            ),
            (circle(5.5, y, 1.6, METALS[metal][2]) for y in (-12, -22, -32, -56)),
        )
        for x in (-53, 23)
    )
    rims = group(
        rect(-54, y, 89, 7, polished(metal), 1.5, **outlined(METALS[metal][2], 1.5))
        + path(f"M35,{y} l22,-12 v7 l-22,12Z", METALS[metal][2])
        for y in (-47, -6)
    )
    lock = place(
        -9,
        -40,
        path("M-11,-12 H11 V6 L0,15 L-11,6Z", band, **outlined(INK, 2.5)),
        circle(0, -3, 3.4, INK),
        path("M-1.4,-2 H1.4 L2.4,7 H-2.4Z", INK),
    )
    return group(
        glow(0, -42, 60, colour, 0.45),
        shadow(62),
        side,
        lid,
        box,
        planks,
        straps,
        rims,
        lock,
        sparkle(-38, -70, 9),
    )


def trophy(metal):
    light, body, dark = METALS[metal]
    edge = outlined(darker(dark, 0.5), 2.5)
    handle = "M24,-90 H41 Q44,-62 17,-54"
    return group(
        shadow(42),
        mirrored(stroke(handle, darker(dark, 0.5), 8), stroke(handle, body, 5)),
        path("M-5,-48 H5 Q4,-30 17,-24 V-19 H-17 V-24 Q-4,-30 -5,-48Z", turned(metal), **edge),
        path("M-29,-98 H29 Q30,-52 0,-44 Q-30,-52 -29,-98Z", turned(metal), **edge),
        rect(-32, -102, 64, 6, turned(metal), 3, **edge),
        place(0, -75, polygon(star_points(13, 5.5), light, **outlined(dark, 2))),
        rect(-25, -20, 50, 20, turned("steel"), 2, **outlined(INK, 2.5)),
        rect(-15, -14, 30, 9, polished(metal), 1),
        sparkle(-24, -96, 10),
    )


CHESTS = {"basic": ("#B9743A", "silver"), "pro": (CHIP, "silver"), "elite": (PURPLE, "gold")}


def pictures():
    prizes = {
        "icon_cash_stack": cash_stack(),
        # The prize message's picture of cash.
        "ui_cash_10000": cash_stack(),
        "gold_250": gem_pile(2),
        "gold_500": gem_pile(4),
        "blue_chip_20": chip_pile([(-16, -12, 6)]),
        "blue_chip_50": chip_pile([(4, -24, 9), (-28, -10, 6)]),
        "blue_chip_100": chip_pile([(-18, -30, 10), (24, -28, 8), (-32, -10, 7), (2, -12, 4)]),
    }
    prizes |= {f"chest_{kind}": chest(*finish) for kind, finish in CHESTS.items()}
    prizes |= {f"trophy_{metal}": trophy(metal) for metal in ("gold", "silver", "bronze")}
    for name, body in prizes.items():
        yield Picture(f"sprites/rewards/{name}", 128, 128, place(64, 112, body), 3)

    tokens = {
        "cash": place(
            0,
            0,
            place(-4, -9, _banknote(), rotate=-24, scale=0.9, opacity=0.7),
            place(2, 9, _banknote(), rotate=-10),
        ),
        "gem": gem(0, -2, 104),
        "chip": chip_face(),
        "xp": place(
            0,
            4,
            polygon(star_points(52, 26), candy(PURPLE), **outlined(lighter(PURPLE, 0.6), 6)),
            text("XP", 0, 14, 38),
        ),
    }
    for name, body in tokens.items():
        yield Picture(f"sprites/rewards/currency_{name}", 116, 116, place(58, 58, body), 128 / 116)
