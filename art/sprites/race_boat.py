"""A blown drag hydroplane in profile, with its flames and spray.

The boat is 1000 units long, bow to the right, with the origin amidships on the waterline.
"""

import random

from decals import flames
from style import (
    CHIP,
    CYAN,
    GEM,
    INK,
    ORANGE,
    RACE,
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
    blur,
    circle,
    clip,
    element,
    ellipse,
    filtered,
    group,
    linear,
    outlined,
    path,
    place,
    rect,
    stroke,
    text,
    tinted,
)

HULL = "M-450,-4 L-454,-66 C-300,-78 -100,-88 60,-84 C220,-80 380,-62 478,-38 L240,4Z"
SPONSON = "M-60,-36 C60,-66 300,-62 506,-26 C450,0 300,22 110,26 L20,24 C0,4 -24,-18 -60,-36Z"
CAPSULE = "M-124,-78 C-122,-132 -104,-160 -58,-162 C30,-164 140,-120 250,-68Z"
PIPES = (-312, -272, -232, -192)

# Paint, trim and number.
HERO = (ORANGE, GEM, "27")
RIVAL = (CHIP, WHITE, "88")


def blown_engine():
    """A supercharged V8 with its scoop and headers, standing on y = -70."""
    edge = outlined(INK, 3)
    ribs = (rect(-304, y, 128, 2.5, INK, opacity=0.45) for y in range(-172, -144, 7))
    scoop = "M-296,-186 C-296,-212 -270,-222 -230,-224 L-140,-230 V-192 L-190,-186Z"
    header = "M0,-104 Q-4,-86 -22,-94 L-58,-134"
    return group(
        rect(-336, -116, 178, 50, polished("steel"), 6, **edge),
        rect(-310, -180, 140, 42, polished("silver"), 10, **edge),
        ribs,
        path(scoop, polished("silver"), **edge),
        ellipse(-140, -211, 7, 19, "#C2182B", **edge),
        rect(-332, -142, 170, 30, candy("#3B4660"), 9, **edge),
        (circle(x + 4, -127, 4, polished("gold")) for x in PIPES),
        rect(-162, -178, 15, 106, "#1B2130", 6, **edge),
        rect(-166, -174, 23, 28, polished("silver"), 4, **edge),
        (
            place(
                x + 14,
                0,
                stroke(header, INK, 21, "butt"),
                stroke(header, "#9AA8BF", 16, "butt"),
                place(-2, 2, stroke(header, WHITE, 5, "butt")),
            )
            for x in PIPES
        ),
    )


def _header_flames(chance):
    for x in PIPES:
        tongue = path(
            "M0,-8 C40,-22 80,-12 130,0 C80,12 40,22 0,8Z",
            linear("#CFE9FF", (0.2, "#FFF3B0"), (0.55, "#FF9A1F"), "#FF3B1A00", to=(1, 0)),
        )
        yield place(
            x - 44,
            -134,
            glow(46, 0, 64, ORANGE, 0.5),
            tongue,
            rotate=-138,
            scale=chance.uniform(0.8, 1.15),
        )


def _wing(paint):
    plate = "M-548,-272 L-400,-250 Q-388,-234 -404,-222 L-530,-212Z"
    return group(
        stroke("M-440,-66 L-488,-226 M-372,-70 L-440,-226 M-440,-66 L-440,-226", INK, 10),
        stroke("M-440,-66 L-488,-226 M-372,-70 L-440,-226", "#C3CEDD", 5),
        path(plate, candy(paint), **outlined(INK, 4)),
        stroke("M-536,-254 L-410,-240", WHITE, 5),
    )


def boat(livery=HERO, burning=False, seed=0):
    paint, trim, number = livery
    edge = outlined(INK, 4)
    window = "M-24,-148 C40,-142 116,-114 172,-88 L16,-94 C-8,-102 -22,-122 -24,-148Z"
    gloss = linear("#ffffff90", "#ffffff00")
    return group(
        _wing(paint),
        stroke("M-452,-20 L-476,-16 L-484,34", "#5B6A83", 9),
        blown_engine(),
        path(CAPSULE, candy(paint), **edge),
        clip(path(CAPSULE), stroke("M-130,-120 Q-90,-160 -20,-156 Q100,-140 250,-66", trim, 9)),
        path(window, linear(lighter(CYAN), "#14508C", INK, to=(0.3, 1)), **edge),
        stroke("M0,-136 Q60,-128 110,-106", WHITE, 4, opacity=0.7),
        text(number, -72, -96, 48, WHITE, RACE, **outlined(INK, 6)),
        path(HULL, candy(paint), **edge),
        clip(
            path(HULL),
            path("M-460,-22 Q0,-34 480,-30 V30 H-460Z", darker(paint, 0.8)),
            stroke("M-460,-24 Q0,-36 480,-32", trim, 5),
            path("M-460,-70 C-100,-98 220,-88 480,-42 C220,-66 -100,-70 -460,-54Z", gloss),
        ),
        text("KELVARA", -270, -36, 36, WHITE, RACE, letter_spacing=5, **outlined(darker(paint), 4)),
        path(SPONSON, candy(paint), **edge),
        clip(
            path(SPONSON),
            tinted(trim, place(520, -60, flames(), scale=(-0.88, 0.8))),
            path("M0,10 Q300,8 510,-26 V40 H0Z", darker(paint, 0.8)),
            stroke("M-30,-38 C80,-58 300,-54 480,-28", WHITE, 5, opacity=0.65),
        ),
        sparkle(-150, -228, 20),
        _header_flames(random.Random(seed)) if burning else "",
    )


def _frothed(*children, grain=0.035, seed=0):
    """Tears smooth shapes into foam."""
    primitives = element(
        "feTurbulence", type="fractalNoise", baseFrequency=grain, numOctaves=4, seed=seed
    ) + element(
        "feDisplacementMap",
        in_="SourceGraphic",
        scale=46,
        xChannelSelector="R",
        yChannelSelector="G",
    )
    return filtered(primitives, *children)


def rooster_tail(length=1100, height=430, shade="#A9DDF5", seed=0):
    """The plume that rises from the origin and falls away to the left."""
    chance = random.Random(seed)

    def jet(rise):
        return f"M0,0 Q{-length * 0.42},{-height * rise * 1.7} {-length},{-height * rise * 0.62}"

    body = path(f"{jet(0.92)} V10Z", linear(shade + "00", shade + "c0", WHITE, to=(1, 0)))
    fading = linear("#ffffff00", (0.45, "#ffffffb0"), WHITE, to=(1, 0))
    jets = [
        stroke(jet(chance.uniform(0.08, 1)), fading, chance.uniform(4, 22), opacity=0.8)
        for _ in range(26)
    ]
    drops = []
    for _ in range(520):
        along, rise = chance.random(), chance.uniform(0.6, 1.25)
        x = -length * along * (0.84 + 0.16 * along)
        y = -height * rise * along * (3.4 - 2.78 * along)
        drops.append(circle(x, y, chance.uniform(1, 4.4), opacity=chance.random() * (1.2 - along)))
    return group(blur(14, body), _frothed(jets, seed=seed), drops)


def _foam(seed):
    chance = random.Random(seed)
    sheets = [
        path(
            f"M{x},{y} Q{x - 200},{y - rise} {x - 620},{y - rise * 0.5} V{y + 14}Z",
            linear("#ffffff00", "#ffffffe0", WHITE, to=(1, 0)),
        )
        for x, y, rise in ((190, 34, 40), (-380, 30, 110))
    ]
    streaks = [
        ellipse(
            chance.uniform(-1500, 0),
            chance.uniform(26, 70),
            chance.uniform(80, 260),
            chance.uniform(2, 7),
            opacity=0.6,
        )
        for _ in range(26)
    ]
    return _frothed(sheets, streaks, grain="0.012 0.07", seed=seed)


def racing(livery=HERO, shade="#A9DDF5", seed=0):
    """The boat at full noise."""
    return group(
        blur(12, ellipse(20, 44, 500, 22, INK, opacity=0.45)),
        place(-470, 24, rooster_tail(shade=shade, seed=seed)),
        place(0, -6, boat(livery, True, seed), rotate=-2.5),
        _foam(seed),
    )


def afloat(livery=HERO):
    """The boat at rest, low in the water."""
    return group(
        place(0, 14, boat(livery), scale=(1, -0.4), opacity=0.22),
        clip(rect(-600, -300, 1200, 308), boat(livery)),
        stroke("M-490,8 H430 M-400,24 H-160 M40,26 H300", WHITE, 5, opacity=0.6),
    )


def on_stand(livery=HERO):
    """The boat on a trailer whose wheels stand on y = 110."""
    wheel = group(
        circle(0, 0, 44, "#10141D"),
        circle(0, 0, 27, turned("silver")),
        circle(0, 0, 9, polished("steel")),
    )
    return group(
        blur(10, ellipse(0, 112, 540, 16, "#000", opacity=0.6)),
        stroke("M-400,40 V0 M-60,40 V0 M300,40 V0 M520,44 V106", "#5B6A83", 12),
        boat(livery),
        rect(-440, 34, 1020, 16, polished("silver"), 5, **outlined(INK, 3)),
        place(-250, 66, wheel),
        place(-150, 66, wheel),
        stroke("M-304,52 Q-300,12 -256,12 H-144 Q-100,12 -96,52", livery[0], 11),
    )
