"""The part makers and sponsors: a white symbol and a wordmark for each."""

from style import BLACK, BRUSH, HEAVY, RACE, SCRIPT, TECH, TITLE, UNCIAL, WHITE
from svg import (
    Picture,
    circle,
    cut,
    ellipse,
    group,
    mirrored,
    outlined,
    path,
    place,
    polar,
    polygon,
    rect,
    ring,
    star_points,
    stroke,
    text,
)


def _hexagon(radius, turn=0):
    return [polar(radius, turn + angle) for angle in range(0, 360, 60)]


def _skull():
    spanner = cut(
        rect(-4, -46, 8, 92) + circle(0, -49, 10) + circle(0, 49, 10),
        rect(-4, -62, 8, 14, BLACK),
        rect(-4, 48, 8, 14, BLACK),
    )
    outline = (
        "M0,-36 C20,-36 29,-22 29,-6 C29,4 24,8 25,15 L16,20 V32 H-16 V20 L-25,15 "
        "C-24,8 -29,4 -29,-6 C-29,-22 -20,-36 0,-36Z"
    )
    face = mirrored(
        path("M4,-2 L21,-11 Q24,6 12,6 Q6,6 4,-2Z M0,7 L5,17 H0Z", BLACK),
        rect(4, 23, 2.5, 10, BLACK),
    )
    return cut(
        mirrored(place(0, 0, spanner, rotate=48)), path(outline, BLACK, **outlined(BLACK, 8))
    ) + cut(path(outline), face)


def _snake():
    head = path(
        "M-.2,-44 L20,-40 L42,-18 L36,4 L25,12 L20,36 L14,10 L-.2,15Z "
        "M35,12 L27,38 L10,48 H-.2 V41 H8 L22,41 L28,17Z"
    )
    marks = path("M9,-9 L33,-23 L28,-8 L15,-5Z M3,5 L8,1 L8,6Z M0,-22 L13,-35 L0,-29Z", BLACK)
    return cut(mirrored(head), mirrored(marks)) + stroke("M0,17 V28 L-4,35 M0,28 L4,35", width=2.6)


def _crown():
    band = mirrored(
        path("M-.2,-32 L13,2 L24,-18 L28,4 L44,-12 L34,24 H-.2Z"),
        circle(24, -24, 4.5),
        circle(45, -18, 4.5),
    )
    return (
        cut(band, polygon([(0, 0), (6, 10), (0, 20), (-6, 10)], BLACK))
        + place(0, -39, polygon(star_points(10, 4)))
        + rect(-34, 29, 68, 8, rx=2)
    )


def _circuit():
    traces = [
        stroke("M44,-14 H22 L13,-23 H-8 L-22,-12 V12 L-8,23 H13 L22,14 H44", BLACK, 6.5),
        stroke("M2,0 H46", BLACK, 5),
        circle(0, 0, 9, BLACK),
        circle(0, 0, 3.5, WHITE),
    ]
    return cut(polygon(_hexagon(48)), traces)


def _wings():
    feathers = path(
        "M4,34 C2,8 12,-8 50,-26 C48,-12 38,-4 26,2 L46,-4 C43,8 34,13 23,16 L38,14 "
        "C33,25 24,27 16,28Z"
    )
    return mirrored(feathers) + ellipse(0, -28, 20, 7, "none", stroke=WHITE, stroke_width=5)


def _horned_head():
    head = path("M-.2,-20 Q12,-20 18,-16 Q32,-24 30,-48 Q50,-22 31,0 Q32,22 14,33 L-.2,50Z")
    face = path("M5,4 L24,-7 Q22,9 5,4Z M-.2,21 Q12,20 21,13 Q14,30 -.2,31Z", BLACK)
    return cut(mirrored(head), mirrored(face))


def _globe():
    lines = [
        ellipse(0, 0, 17, 38, "none", stroke=BLACK, stroke_width=3.5),
        stroke("M-38,0 H38 M-30,-23 Q0,-13 30,-23 M-30,23 Q0,13 30,23", BLACK, 3.5),
    ]
    return cut(circle(0, 0, 37), lines) + ring(0, 0, 44, width=4)


def _twin_cams():
    lobe = cut(
        path("M-19,-6 L-7,-48 Q0,-62 7,-48 L19,-6 A20,20 0 1 1 -19,-6Z"), circle(0, 0, 8, BLACK)
    )
    gap = stroke("M19,-6 L7,-48 M-19,-6 L-7,-48", BLACK, 9) + circle(0, 0, 24, BLACK)
    return place(
        0,
        20,
        cut(place(0, 0, lobe, rotate=-36), place(0, 0, gap, rotate=36)),
        place(0, 0, lobe, rotate=36),
        scale=1.15,
    )


# Brand id: symbol (100 units square, about the origin), wordmark, face, size, letter spacing.
BRANDS = {
    "oem": (
        cut(polygon(_hexagon(48, 30)), ring(0, 0, 27, BLACK, 4), circle(0, 0, 16, BLACK)),
        "OEM",
        RACE,
        84,
        2,
    ),
    "diehard": (_skull(), "DIEHARD", HEAVY, 76, -2),
    "viper": (_snake(), "VIPER", RACE, 82, 0),
    "excelsior": (_crown(), "Excelsior", SCRIPT, 88, 0),
    "cyber": (_circuit(), "CYBER", TECH, 84, 5),
    "angel": (_wings(), "Angel", BRUSH, 84, 0),
    "devil": (_horned_head(), "DEVIL", UNCIAL, 76, 0),
    "global": (_globe(), "GLOBAL", TITLE, 88, 8),
    "vtec": (_twin_cams(), "V-TEC", TECH, 84, 0),
    # The sponsor tier of a racer who has no sponsor.
    "free": (cut(circle(0, 0, 46), polygon(star_points(36, 14), BLACK)), "PRIVATEER", TITLE, 88, 3),
}


def symbol(brand, x, y, size):
    return place(x, y, BRANDS[brand][0], scale=size / 100)


def mark(brand):
    """The symbol about the origin, with the wordmark to its right."""
    shape, words, face, size, spacing = BRANDS[brand]
    return group(
        shape, text(words, 62, 29, size, font=face, anchor="start", letter_spacing=spacing)
    )


def pictures():
    for brand in BRANDS:
        yield Picture(
            f"sprites/brands/symbol_{brand}", 108, 108, symbol(brand, 54, 54, 100), 256 / 108
        )
        yield Picture(
            f"sprites/brands/brand_{brand}", 640, 140, place(60, 64, mark(brand)), 1.5, trim=True
        )
