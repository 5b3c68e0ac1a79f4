"""The flags that a boat can fly, and their catalogue. Each is 256 by 192."""

import base64
import json
from pathlib import Path

from brands import symbol
from decals import flames
from logo import emblem
from style import CASH, CYAN, GEM, INK, ORANGE, WHITE, sunburst
from svg import (
    Picture,
    around,
    circle,
    cut,
    element,
    group,
    linear,
    path,
    place,
    polar,
    polygon,
    rect,
    ring,
    star_points,
    stroke,
    tinted,
)

WIDTH, HEIGHT = 256, 192
CATALOGUE = Path(__file__).resolve().parents[2] / "assets/textures/flags/flags.json"
NATIONAL_FLAGS = Path("/usr/share/iso-flags-svg/country-4x3")
RED, BLUE, YELLOW = "#BF0A30", "#002868", "#FFD200"

COUNTRIES = {
    "us": "United States",
    "ar": "Argentina",
    "au": "Australia",
    "be": "Belgium",
    "br": "Brazil",
    "ca": "Canada",
    "cl": "Chile",
    "cn": "China",
    "dk": "Denmark",
    "fi": "Finland",
    "fr": "France",
    "de": "Germany",
    "gr": "Greece",
    "in": "India",
    "id": "Indonesia",
    "ie": "Ireland",
    "it": "Italy",
    "jm": "Jamaica",
    "jp": "Japan",
    "mx": "Mexico",
    "nl": "Netherlands",
    "nz": "New Zealand",
    "no": "Norway",
    "ph": "Philippines",
    "pl": "Poland",
    "pt": "Portugal",
    "za": "South Africa",
    "kr": "South Korea",
    "es": "Spain",
    "se": "Sweden",
    "ch": "Switzerland",
    "th": "Thailand",
    "tr": "Turkey",
    "ua": "Ukraine",
    "ae": "United Arab Emirates",
    "gb": "United Kingdom",
}


def _field(colour, *charges):
    return group(rect(0, 0, WIDTH, HEIGHT, colour), charges)


def _bands(*colours):
    depth = HEIGHT / len(colours)
    return group(rect(0, i * depth, WIDTH, depth + 1, colour) for i, colour in enumerate(colours))


def _star(x, y, radius, colour=WHITE):
    return place(x, y, polygon(star_points(radius, radius * 0.382), colour))


def _arizona():
    rays = (
        polygon(
            [(0, 0), polar(300, -90 + i * 180 / 13), polar(300, -90 + (i + 1) * 180 / 13)], YELLOW
        )
        for i in range(1, 13, 2)
    )
    return _field(
        RED, place(128, 96, rays), rect(0, 96, WIDTH, 96, BLUE), _star(128, 98, 52, "#CE5C17")
    )


def _new_mexico():
    rays = around(
        4,
        (
            stroke(f"M{x},-17 V{-reach}", RED, 4.5)
            for x, reach in ((-11, 48), (-3.7, 58), (3.7, 58), (11, 48))
        ),
    )
    return _field(YELLOW, place(128, 96, rays, circle(0, 0, 19, YELLOW), ring(0, 0, 19, RED, 4.5)))


def _alaska():
    plough = ((42, 72), (76, 80), (92, 98), (108, 116), (104, 142), (142, 158), (160, 138))
    return _field(
        "#0F204B", (_star(x, y, 8, "#FFB612") for x, y in plough), _star(212, 36, 14, "#FFB612")
    )


STATES = {
    "Alabama": _field(WHITE, stroke("M0,0 L256,192 M256,0 L0,192", RED, 32)),
    "Alaska": _alaska(),
    "Arizona": _arizona(),
    "Colorado": _bands(BLUE, WHITE, BLUE)
    + circle(96, 96, 32, YELLOW)
    + cut(ring(96, 96, 48, RED, 32), path("M96,96 L170,66 V126Z", "#000")),
    "New Mexico": _new_mexico(),
    "Tennessee": _field(
        "#CC0000",
        rect(228, 0, 28, HEIGHT),
        rect(232, 0, 24, HEIGHT, BLUE),
        circle(114, 96, 52),
        circle(114, 96, 48, BLUE),
        place(114, 96, around(3, _star(0, -24, 20)), rotate=-35),
    ),
    "Texas": _bands(WHITE, RED) + rect(0, 0, 86, HEIGHT, BLUE) + _star(43, 96, 32),
    "Washington DC": _field(
        WHITE,
        rect(0, 76, WIDTH, 36, "#E81B39"),
        rect(0, 132, WIDTH, 36, "#E81B39"),
        (_star(x, 42, 22, "#E81B39") for x in (64, 128, 192)),
    ),
}

NOVELTIES = {
    "Checkered": _field(
        INK, (rect(x * 32, y * 32, 32, 32) for x in range(8) for y in range(6) if (x + y) % 2)
    ),
    "Kelvara": _field("#14305E", sunburst(128, 96), place(130, 96, emblem(), scale=0.74)),
    "Pirate": _field("#111111", symbol("diehard", 128, 96, 150)),
    "Flames": _field(
        "#111111",
        (
            tinted(colour, place(-30, 96 - 50 * depth, flames(), scale=(reach, depth)))
            for colour, reach, depth in ((ORANGE, 0.48, 1.9), (GEM, 0.32, 1.3))
        ),
    ),
    "Diver Down": _field("#E0202A", stroke("M0,0 L256,192", WHITE, 40)),
    "Rainbow": _bands("#E40303", "#FF8C00", "#FFED00", "#008026", "#24408E", "#732982"),
    "Smile": _field(
        CYAN,
        circle(128, 96, 70, YELLOW),
        stroke("M106,70 v16 M150,70 v16", INK, 11),
        stroke("M88,110 Q128,160 168,110", INK, 8),
    ),
    "Venom": _field("#10301A", tinted(CASH, symbol("viper", 128, 94, 150))),
    "Halo": _field(linear("#2C8DF0", "#9FDCFF"), symbol("angel", 128, 98, 170)),
    "Inferno": _field(linear("#4A070D", "#E0401A"), symbol("devil", 128, 96, 150)),
}


def _national(code):
    data = base64.b64encode((NATIONAL_FLAGS / f"{code}.svg").read_bytes()).decode()
    return element(
        "image",
        href=f"data:image/svg+xml;base64,{data}",
        width=WIDTH,
        height=HEIGHT,
        preserveAspectRatio="none",
    )


def pictures():
    kinds = {
        "country": {title: _national(code) for code, title in COUNTRIES.items()},
        "state": STATES,
        "novelty": NOVELTIES,
    }
    catalogue = []
    for kind, flags in kinds.items():
        for title, body in flags.items():
            name = f"flag_{kind}_{title.lower().replace(' ', '_')}"
            catalogue.append({"name": name, "type": kind, "title": title})
            yield Picture(f"textures/flags/{name}", WIDTH, HEIGHT, _field(WHITE, body), 1)
    CATALOGUE.parent.mkdir(parents=True, exist_ok=True)
    CATALOGUE.write_text("[\n" + ",\n".join(f"  {json.dumps(row)}" for row in catalogue) + "\n]\n")
