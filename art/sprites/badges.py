"""Enamel badges for the kinds of event, medals and the racer's portrait."""

from icons import icon
from style import (
    CHIP,
    CYAN,
    DANGER,
    INK,
    METALS,
    ORANGE,
    PANEL,
    PURPLE,
    WHITE,
    candy,
    darker,
    polished,
    sparkle,
)
from svg import (
    Picture,
    circle,
    clip,
    ellipse,
    group,
    linear,
    mirrored,
    outlined,
    path,
    place,
    polar,
    rect,
    ring,
    stroke,
    text,
)

SHIELD = "M0,-52 Q20,-42 40,-42 V0 Q40,34 0,54 Q-40,34 -40,0 V-42 Q-20,-42 0,-52Z"

# Kind: icon, enamel, metal, ribbon text.
BADGES = {
    "points": ("star", CHIP, "silver", "POINTS"),
    "rival": ("rival", DANGER, "silver", "RIVAL"),
    "time_trial": ("timer", darker(CYAN, 0.15), "silver", "TIME TRIAL"),
    "championship": ("trophy", PURPLE, "gold", "CHAMPIONSHIP"),
}


def _laurel(metal):
    leaf = path("M0,0 Q-7,-8 0,-18 Q7,-8 0,0Z", METALS[metal][1], **outlined(METALS[metal][2], 1.5))
    return mirrored(
        place(*polar(49, bearing), place(0, 0, leaf, rotate=38), leaf, rotate=bearing - 90)
        for bearing in range(66, 126, 14)
    )


def badge(kind):
    """A badge about 128 units square, about the origin."""
    name, enamel, metal, legend = BADGES[kind]
    face = place(
        0,
        0,
        path(SHIELD, candy(enamel), **outlined(INK, 3)),
        clip(path(SHIELD), path("M-50,-60 H50 V-30 Q0,-6 -50,4Z", opacity=0.16)),
        scale=0.86,
    )
    ribbon = group(
        mirrored(path("M40,26 H60 L54,35 L60,44 H40Z", darker(ORANGE), **outlined(INK, 3))),
        rect(-48, 20, 96, 19, candy(ORANGE), 2, **outlined(INK, 3)),
        text(legend, 0, 35.5, 17, letter_spacing=0.6),
    )
    return group(
        _laurel(metal),
        path(SHIELD, polished(metal, to=(0.5, 1)), **outlined(INK, 4)),
        face,
        icon(name, 0, -8, 48, darker(enamel, 0.6)),
        icon(name, 0, -10, 48),
        ribbon,
        sparkle(-36, -41, 9),
    )


def medal(metal, place_number):
    light, body, dark = METALS[metal]
    strap = path("M10,-60 H36 L10,-8 H-14Z", CHIP, **outlined(INK, 3)) + stroke(
        "M23,-60 L-2,-8", WHITE, 6, "butt"
    )
    return group(
        mirrored(strap),
        circle(0, 20, 38, polished(metal, (0.6, 1)), **outlined(INK, 4)),
        circle(0, 20, 30, linear(dark, body, light, to=(0.7, 1))),
        ring(0, 20, 30, dark, 1),
        text(str(place_number), 0, 37, 48, light, **outlined(dark, 4)),
    )


def helmet(colour=ORANGE):
    """A full-face helmet in profile, about 100 across, facing right."""
    shell = "M-44,8 C-50,-28 -26,-46 2,-46 C30,-46 44,-26 46,-4 L52,26 Q40,44 14,42 L-34,30Z"
    stripe = stroke("M-50,0 Q-20,-40 40,-30", WHITE, 7) + stroke("M-46,22 Q0,22 50,38", INK, 9)
    visor = path(
        "M-6,-14 Q20,-22 45,-16 L49,12 Q18,18 0,6 Q-10,-2 -6,-14Z",
        linear(CYAN, "#123A66", INK),
        **outlined(INK, 4),
    )
    return group(
        path(shell, candy(colour), **outlined(INK, 4)),
        clip(path(shell), stripe),
        visor,
        stroke("M8,-12 Q24,-16 38,-12", WHITE, 2.5, opacity=0.7),
        circle(-10, -5, 5, polished("silver"), **outlined(INK, 2)),
    )


def _portrait(colour):
    return group(
        rect(0, 0, 128, 128, linear(darker(colour, 0.55), PANEL)),
        rect(36, 80, 44, 30, INK),
        ellipse(58, 136, 58, 38, candy(darker(colour, 0.3))),
        place(62, 60, helmet(colour), scale=0.92),
    )


def pictures():
    for kind in BADGES:
        yield Picture(
            f"sprites/badges/badge_{kind}", 136, 136, place(68, 68, badge(kind)), 384 / 136
        )
    for number, metal in enumerate(("gold", "silver", "bronze"), 1):
        yield Picture(
            f"sprites/badges/medal_{metal}", 128, 128, place(64, 64, medal(metal, number))
        )
    yield Picture("sprites/badges/portrait_player", 128, 128, _portrait(ORANGE))
    yield Picture("sprites/badges/portrait_rival", 128, 128, _portrait(CHIP))
