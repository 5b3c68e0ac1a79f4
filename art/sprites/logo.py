"""The Kelvara logo: drawn letters in chrome, led by a rooster tail."""

from style import (
    CYAN,
    INK,
    METALS,
    ORANGE,
    RACE,
    WHITE,
    candy,
    darker,
    glow,
    lighter,
    polished,
    sparkle,
)
from svg import Picture, clip, group, linear, outlined, path, place, rect, stroke, text

# Letters are 100 units tall. Each has its outline and its place in the word.
_A = "M43,0 H75 L118,100 H87 L80,83 H48 L57,61 H71 L59,31 L31,100 H0Z"
_K = "M0,0 H28 V36 H42 L78,0 H114 L66,49 L116,100 H79 L43,63 H28 V100 H0Z"
LETTERS = [
    (0, _K),
    (122, "M0,0 H92 L84,24 H28 V38 H78 L71,61 H28 V76 H92 L84,100 H0Z"),
    (220, "M0,0 H28 V76 H78 L88,100 H0Z"),
    (277, "M0,0 H31 L59,68 L87,0 H118 L75,100 H43Z"),
    (365, _A),
    (
        490,
        "M0,0 H70 Q102,0 102,32 Q102,56 82,63 L106,100 H73 L52,66 H28 V100 H0Z "
        "M28,24 V43 H65 Q74,43 74,33.5 Q74,24 65,24Z",
    ),
    (602, _A),
]
SLANT = 15

# Three sheets of spray that leave the water at the origin and curl back to the left.
PLUMES = [
    "M0,0 C-8,-70 -50,-146 -150,-150 C-176,-151 -196,-144 -212,-134 C-120,-140 -48,-92 0,0Z",
    "M-8,0 C-44,-62 -104,-112 -176,-104 C-192,-102 -206,-96 -218,-88 C-140,-96 -66,-60 -8,0Z",
    "M-20,0 C-66,-40 -122,-66 -172,-54 C-184,-51 -194,-46 -202,-40 C-140,-48 -76,-30 -20,0Z",
]


def _raised(shapes, fill, edge):
    """Shapes with a dark keyline, a drop below and a bright rim."""
    keyline = group(place(x, 0, path(data, INK, **outlined(INK, 17))) for x, data in shapes)
    faces = group(place(x, 0, path(data, fill, **outlined(edge, 3.5))) for x, data in shapes)
    return place(3, 6, keyline) + keyline + faces


def _rooster_tail(colour):
    fill = linear(WHITE, colour, darker(colour, 0.2), to=(1, 0.6))
    return _raised([(0, plume) for plume in PLUMES], fill, lighter(colour, 0.5))


def logo(metal="silver", water=CYAN, blade=ORANGE):
    """The full logo, about 960 by 190 units, centred on the origin."""
    word = _raised(LETTERS, polished(metal), METALS[metal][0])
    underline = _raised(
        [(0, "M-90,120 H722 L712,152 H196 L186,134Z")], candy(blade), lighter(blade)
    )
    legend = text("DRAG BOAT RACING", 456, 146, 27, INK, RACE, letter_spacing=12)
    return place(
        -262,
        -72,
        place(-36, 122, _rooster_tail(water), scale=(0.86, 0.95)),
        place(0, 0, underline, word, skew=SLANT),
        place(-36, 0, legend),
        sparkle(108, 2, 22),
        sparkle(676, 2, 14),
    )


def emblem(metal="silver", water=CYAN, blade=ORANGE):
    """The initial and the rooster tail, about 240 units square, centred on the origin."""
    underline = _raised([(0, "M-70,117 H120 L114,135 H10Z")], candy(blade), lighter(blade))
    letter = _raised([(0, _K)], polished(metal), METALS[metal][0])
    return place(
        -6,
        -56,
        place(-30, 108, _rooster_tail(water), scale=0.58, rotate=28),
        place(0, 0, underline, letter, skew=SLANT),
    )


def _app_icon():
    tile = rect(8, 8, 240, 240, rx=52)
    water = path("M0,196 Q64,176 128,194 T256,186 V256 H0Z", linear(darker(CYAN, 0.2), "#0A3D7A"))
    return clip(
        tile,
        rect(0, 0, 256, 256, linear("#FFB02E", ORANGE, "#C2183C")),
        glow(170, 60, 150, "#FFE9A0", 0.8),
        water,
        stroke("M0,196 Q64,176 128,194 T256,186", WHITE, 4),
        place(131, 128, emblem(blade="#FFC531"), scale=0.82),
    )


def pictures():
    forms = {
        "logo": logo(),
        "logo_silver": logo("silver", "#AEBBD0", "#AEBBD0"),
        "logo_gold": logo("gold", "#FFC531", "#FFB020"),
    }
    for name, body in forms.items():
        yield Picture(f"sprites/logo/{name}", 1000, 240, place(500, 120, body), 1.4, trim=True)
    yield Picture("sprites/logo/logo_mini", 256, 256, place(131, 130, emblem(), scale=0.92), 1.5)
    yield Picture("sprites/logo/app_icon", 256, 256, _app_icon())
