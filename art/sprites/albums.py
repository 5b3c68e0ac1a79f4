"""Covers and disc labels for the jukebox's albums."""

import race_boat
from brands import symbol
from scenery import lake
from style import BRUSH, CYAN, INK, ORANGE, SCRIPT, TECH, WHITE, glow, polished, sunburst
from svg import (
    Picture,
    circle,
    clip,
    cut,
    group,
    linear,
    outlined,
    path,
    place,
    radial,
    rect,
    ring,
    stroke,
    text,
    tinted,
)

SIZE = 512


def _lake_days():
    return group(
        lake(SIZE, SIZE, 300, sun=(0.84, 0.2)),
        place(276, 396, race_boat.racing(), scale=0.42),
        place(
            256, 150, text("Lake Days", 0, 0, 104, WHITE, SCRIPT, **outlined(ORANGE, 16)), rotate=-7
        ),
        text("THE STOCK OPTIONS", 256, 474, 36, letter_spacing=5),
    )


def _snake_oil():
    return group(
        rect(0, 0, SIZE, SIZE, radial("#F2B632", "#B5481C", radius=0.75)),
        sunburst(256, 270, "#5A1C08", 0.2),
        circle(256, 282, 130, "#10301A", **outlined("#FFF1C9", 14)),
        tinted("#9BEF5A", symbol("viper", 256, 280, 190)),
        text("Snake Oil", 256, 116, 100, "#FFF1C9", BRUSH, **outlined("#3A1206", 14)),
        text("THE BIG BLOCK BRASS", 256, 474, 36, "#FFF1C9", letter_spacing=5),
    )


def _night_circuit():
    pink = "#FF3DCB"
    slats = (rect(0, 240 + i * 17, SIZE, 2 + i * 1.6, "#000") for i in range(6))
    grid = " ".join(
        [f"M{256 + i * 26},330 L{256 + i * 150},512" for i in range(-10, 11)]
        + [f"M0,{330 + 2.9 * i * i} h512" for i in range(9)]
    )
    return group(
        rect(0, 0, SIZE, 330, linear("#090A2A", "#5A1877")),
        glow(256, 280, 240, pink, 0.6),
        cut(circle(256, 270, 112, linear("#FFE45E", pink)), slats),
        path(
            "M0,330 V290 L60,250 L110,300 L140,284 L190,330 H330 L390,270 L420,290 "
            "L470,240 L512,280 V330Z",
            "#150C38",
            stroke=CYAN,
            stroke_width=1.5,
        ),
        rect(0, 330, SIZE, 182, linear("#25104D", INK)),
        stroke(grid, pink, 1.6, opacity=0.7),
        place(
            256,
            116,
            text("NIGHT CIRCUIT", 0, 0, 60, polished("silver"), TECH, **outlined(INK, 8)),
            skew=10,
        ),
        text("OVERBOOST", 256, 474, 38, CYAN, letter_spacing=10, **outlined(INK, 10)),
    )


# Album id: cover, title, the title's face and the label's colour.
ALBUMS = {
    "oem": (_lake_days, "Lake Days", SCRIPT, ORANGE),
    "viper": (_snake_oil, "Snake Oil", BRUSH, "#1E6B2E"),
    "cyber": (_night_circuit, "Night Circuit", TECH, "#6A1F9A"),
}


def _disc(album, title, face, colour):
    return clip(
        circle(256, 256, 254),
        rect(0, 0, SIZE, SIZE, colour),
        sunburst(256, 256),
        ring(256, 256, 232, WHITE, 5),
        text(title, 256, 186, 56, WHITE, face),
        text("SIDE A", 116, 270, 36),
        text("45 RPM", 396, 270, 36),
        symbol(album, 256, 380, 120),
        circle(256, 256, 18, INK, **outlined(WHITE, 8)),
    )


def pictures():
    for album, (cover, *label) in ALBUMS.items():
        yield Picture(f"sprites/albums/album_{album}", SIZE, SIZE, cover(), 1)
        yield Picture(f"sprites/albums/disc_{album}", SIZE, SIZE, _disc(album, *label), 1)
