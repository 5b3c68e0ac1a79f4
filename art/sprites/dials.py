"""Dial faces in seven skins. Every scale runs from -110 to +110 degrees, 0 being upright."""

from dataclasses import dataclass

from brands import symbol
from style import (
    BLACK,
    BODY,
    CYAN,
    DANGER,
    GEM,
    HEAVY,
    INK,
    ORANGE,
    RACE,
    SCRIPT,
    TECH,
    TITLE,
    UNCIAL,
    WHITE,
    polished,
)
from svg import (
    Picture,
    arc,
    around,
    circle,
    clip,
    group,
    linear,
    mix,
    outlined,
    path,
    place,
    polar,
    radial,
    rect,
    ring,
    stroke,
    text,
    tinted,
)

SWEEP = 110
FACE_RADIUS = 114


@dataclass
class Skin:
    """One maker's look: colours, bezel metal, numeral face and the pattern on the dial."""

    face: str
    marks: str
    accent: str
    bezel: str
    font: str
    numeral_size: int
    pattern: str = ""


def _weave():
    return group(
        rect(x, y, 8, 4, WHITE, opacity=0.06)
        for y in range(-116, 116, 4)
        for x in range(-128 + y % 16, 120, 16)
    )


def _scales():
    return group(
        ring(x + (y // 12 % 2) * 9, y, 9, "#7CFF4F", 0.8, opacity=0.12)
        for y in range(-120, 130, 12)
        for x in range(-126, 126, 18)
    )


def _grid():
    return stroke(
        " ".join(f"M{at},-120 v240 M-120,{at} h240" for at in range(-120, 121, 15)),
        CYAN,
        0.6,
        opacity=0.2,
    )


SKINS = {
    "oem": Skin("#182236", WHITE, ORANGE, "silver", TITLE, 32),
    "diehard": Skin("#22262B", "#F2EFE6", GEM, "steel", HEAVY, 23, _weave()),
    "viper": Skin("#0C2412", "#E9FFDD", "#7CFF4F", "steel", RACE, 24, _scales()),
    "excelsior": Skin(
        "#F6EBD0",
        "#2B1D0E",
        "#A8600A",
        "gold",
        SCRIPT,
        28,
        around(36, ring(0, 26, 26, "#A8600A", 0.4, opacity=0.2)),
    ),
    "angel": Skin(
        "#F4F9FF",
        "#17335E",
        "#2C8DF0",
        "silver",
        BODY,
        24,
        around(24, path("M0,0 L-7,-114 H7Z", "#2C8DF0", opacity=0.07)),
    ),
    "devil": Skin(
        "#4A070D",
        "#FFE9D0",
        "#FF4A2A",
        "bronze",
        UNCIAL,
        23,
        around(
            12,
            path(
                "M-26,116 Q-24,84 -4,74 Q8,64 2,46 Q26,70 12,90 Q26,100 26,116Z",
                "#FF4A2A",
                opacity=0.2,
            ),
        ),
    ),
    "cyber": Skin("#0A0F2A", "#B9F6FF", "#FF3DCB", "steel", TECH, 26, _grid()),
}

# Sprite prefix: numerals, minor ticks between two of them, caption, unit, pixels across.
SCALES = {
    "odometer_rpm_": ([str(n) for n in range(11)], 4, "RPM", "x 1000", 512),
    "odometer_boost_": ([str(n) for n in range(0, 31, 5)], 5, "BOOST", "PSI", 320),
    "odometer_": (["E", "½", "F"], 4, "NITROUS", "", 320),
}


def _ticks(skin, numerals, minors):
    steps = (len(numerals) - 1) * minors
    for step in range(steps + 1):
        bearing = -SWEEP + 2 * SWEEP * step / steps
        major = step % minors == 0
        tick = (
            rect(-1.7, -107, 3.4, 14, skin.marks) if major else rect(-0.7, -107, 1.4, 7, skin.marks)
        )
        yield place(0, 0, tick, rotate=bearing)
        if major:
            x, y = polar(76, bearing)
            size = skin.numeral_size * (0.92 if len(numerals) > 7 else 1.05)
            yield text(numerals[step // minors], x, y + size * 0.35, size, skin.marks, skin.font)


def face(brand, prefix="odometer_rpm_"):
    """A dial without its needle, 256 units across, about the origin."""
    skin = SKINS[brand]
    numerals, minors, caption, unit, _ = SCALES[prefix]
    shade = radial(mix(skin.face, WHITE, 0.08), (0.75, skin.face), (1, mix(skin.face, BLACK, 0.35)))
    return group(
        circle(0, 0, 127, INK),
        circle(0, 0, 125, polished(skin.bezel, (0.4, 1))),
        circle(0, 0, 117, INK),
        circle(0, 0, FACE_RADIUS, shade),
        clip(circle(0, 0, FACE_RADIUS), skin.pattern),
        stroke(arc(110, -SWEEP, SWEEP), skin.accent, 3.5, "butt"),
        _ticks(skin, numerals, minors),
        tinted(skin.accent, symbol(brand, 0, -36, 28)),
        text(caption, 0, 80, 26, skin.marks, letter_spacing=2),
        text(unit, 0, 98, 14, skin.accent, BODY),
    )


def needle():
    """An upright needle and its hub, about the dial's centre."""
    return group(
        path(
            "M-4.5,22 L-1.2,-102 H1.2 L4.5,22Z",
            linear("#FF9A4A", DANGER, to=(1, 0)),
            **outlined("#00000070", 2),
        ),
        circle(0, 0, 14, polished("steel"), **outlined(INK, 2)),
        circle(0, 0, 6, polished("silver")),
    )


def pictures():
    def dial(name, body, pixels=512):
        return Picture(f"sprites/dials/{name}", 256, 256, place(128, 128, body), pixels / 256)

    for brand in SKINS:
        for prefix, scale in SCALES.items():
            yield dial(prefix + brand, face(brand, prefix), scale[-1])
    yield dial("dial_needle", needle())
    yield dial("dial_arc", ring(0, 0, 103, WHITE, 11))
    yield dial("dial_marker", path("M-7,-124 H7 L0,-104Z", **outlined(INK, 2)))
