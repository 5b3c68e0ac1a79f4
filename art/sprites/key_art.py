"""The loading screen, the menu's backdrop and the pictures on its tiles."""

import random

import race_boat
import rewards
from badges import medal
from icons import icon
from scenery import CROWD_COLOURS, NIGHT, NOON, SUNSET, buoy, lake, light_tree
from style import (
    CASH,
    CHIP,
    CYAN,
    DANGER,
    GEM,
    INK,
    MUTED,
    ORANGE,
    PURPLE,
    WHITE,
    candy,
    darker,
    glow,
    polished,
    sunburst,
)
from svg import (
    Picture,
    blur,
    circle,
    clip,
    group,
    linear,
    outlined,
    path,
    place,
    radial,
    rect,
    stroke,
    text,
)

TILE = (800, 500)


def _loading():
    scene = group(
        lake(1400, 800, 430, SUNSET, (0.76, 0.72)),
        place(1030, 478, race_boat.racing(race_boat.RIVAL, "#F5B9C0", 2), scale=0.36),
        (buoy(x, 512, 0.7) for x in range(90, 1400, 250)),
        place(850, 590, race_boat.racing(shade="#F5B9C0"), scale=0.8),
    )
    return place(-40, -2, scene, rotate=-2)


def _menu():
    stripes = (
        place(x, 0, rect(0, 0, width, 720, colour), skew=20, opacity=0.1)
        for x, width, colour in ((1130, 120, CYAN), (1270, 36, CYAN), (1326, 14, ORANGE))
    )
    return group(
        lake(1280, 720, 440, NIGHT, (0.2, 0.45)),
        place(840, 580, race_boat.racing(shade="#4D86B8"), scale=0.62),
        rect(0, 0, 1280, 720, radial(INK + "90", INK + "d8", radius=0.75)),
        stripes,
    )


def _poster(colour, *subject):
    return group(
        rect(0, 0, *TILE, radial(colour, darker(colour, 0.8), at=(0.5, 0.42), radius=0.7)),
        sunburst(400, 220, opacity=0.06),
        subject,
    )


def confetti(width, height, seed=1, fallen=0):
    chance = random.Random(seed)
    return group(
        place(
            chance.uniform(0, width),
            (chance.uniform(0, height) + fallen) % height,
            rect(-6, -3, 12, 6, chance.choice(CROWD_COLOURS)),
            rotate=chance.uniform(0, 180) + fallen,
            opacity=0.8,
        )
        for _ in range(60)
    )


def workshop(width=800, height=500):
    """A garage wall with lamps, a peg board and a tool chest; the floor starts at y = 320."""
    lamp = group(
        path("M-24,44 L-170,420 H170 L24,44Z", linear("#FFE9B050", "#FFE9B000")),
        stroke("M0,0 V26", INK, 3),
        glow(0, 46, 50, "#FFE9B0"),
        path("M-34,46 Q-28,22 0,22 Q28,22 34,46Z", candy(ORANGE)),
    )
    drawers = (
        rect(8, y, 114, 16, darker(DANGER, 0.25), 2) + rect(20, y + 3, 90, 3, "#DDE5F0")
        for y in range(12, 110, 21)
    )
    # The board stays within the middle of the picture, which every card's crop keeps.
    tools = (
        icon(name, 276 + 62 * i, 130, 50, MUTED)
        for i, name in enumerate(("wrench", "piston", "propeller", "rod", "flywheel"))
    )
    return group(
        rect(0, 0, width, 320, linear("#16213A", "#2C3F63")),
        (rect(x, 0, 3, 320, INK, opacity=0.3) for x in range(0, width, 32)),
        rect(0, 236, width, 16, ORANGE),
        rect(230, 90, 340, 82, "#1A2438", 6),
        tools,
        rect(0, 320, width, height - 320, linear("#46546F", "#151D30")),
        place(30, 206, rect(0, 0, 130, 124, candy(DANGER), 5), drawers),
        place(230, 0, lamp),
        place(570, 0, lamp),
    )


def _stage_lights(colour):
    beam = path("M-14,0 L-150,520 H150 L14,0Z", linear("#ffffff70", "#ffffff00"))
    return group(
        rect(0, 0, *TILE, linear(darker(colour, 0.8), darker(colour, 0.3))),
        rect(0, 350, 800, 150, linear(darker(colour, 0.6), INK)),
        place(90, -20, beam, rotate=-28),
        place(710, -20, beam, rotate=28),
        place(400, -20, beam),
    )


def _journal():
    rows = (
        rect(-110, y, 70, 9, MUTED, 4) + text(time, 110, y + 13, 30, INK, anchor="end")
        for y, time in ((-60, "0.042"), (-20, "1.108"), (20, "3.377"), (60, "5.214"))
    )
    slip = group(
        rect(-135, -165, 270, 330, "#F7F3E8", 6, **outlined("#00000040", 8)),
        text("TIMESLIP", 0, -104, 52, INK),
        rect(-110, -88, 220, 4, ORANGE),
        rows,
        text("WINNER", 0, 136, 48, darker(CASH, 0.25)),
    )
    return _poster(
        "#1F9AB5",
        place(290, 250, slip, rotate=-14, scale=0.85, opacity=0.75),
        place(430, 235, slip, rotate=7),
    )


def _podium():
    steps = ((220, 110, "silver", 2), (580, 80, "bronze", 3), (400, 160, "gold", 1))
    return _poster(
        CHIP,
        confetti(*TILE),
        (
            rect(
                x - 90,
                430 - rise,
                180,
                70 + rise,
                linear("#F4F7FB", "#6F82A5"),
                6,
                **outlined(INK, 4),
            )
            + place(x, 330 - rise, medal(metal, number), scale=1.55)
            for x, rise, metal, number in steps
        ),
    )


def _tiles():
    sale_tag = place(650, 130, icon("sell", 0, 0, 130, GEM), text("$", 6, 26, 56, INK))
    return {
        "race": group(lake(*TILE, 230), place(430, 350, race_boat.racing(), scale=0.58)),
        "garage": group(workshop(), place(410, 345, race_boat.on_stand(), scale=0.62)),
        "multiplayer": group(
            lake(*TILE, 190, SUNSET, (0.5, 0.7)),
            place(480, 256, race_boat.racing(race_boat.RIVAL, seed=2), scale=0.4),
            place(400, 380, race_boat.racing(), scale=0.54),
        ),
        "store": _poster(
            PURPLE,
            place(400, 360, rewards.chest(*rewards.CHESTS["elite"]), scale=3),
            place(200, 400, rewards.gem_pile(3), scale=1.6),
            place(610, 400, rewards.cash_stack(), scale=1.7),
        ),
        "achievements": _poster(
            "#E8801A",
            confetti(*TILE),
            place(220, 390, rewards.trophy("silver"), scale=2),
            place(580, 390, rewards.trophy("bronze"), scale=2),
            place(400, 400, rewards.trophy("gold"), scale=3.2),
        ),
        "journal": _journal(),
        "leaderboard": _podium(),
        "help": group(
            blur(3, lake(840, 540, 300, NOON), transform="translate(-20,-20)"),
            place(310, 440, light_tree(3), scale=2),
            circle(540, 200, 84, WHITE),
            icon("help", 540, 200, 190, ORANGE),
        ),
        "boat_show": group(
            _stage_lights(PURPLE),
            confetti(*TILE, 4),
            place(400, 320, race_boat.on_stand((DANGER, WHITE, "1")), scale=0.6),
        ),
        "dealership": group(
            _stage_lights(CHIP),
            sale_tag,
            place(400, 320, race_boat.on_stand((CASH, WHITE, "5")), scale=0.6),
        ),
    }


def _class_tiles():
    """The dealership's four classes: each faster, later in the day and wetter than the last."""
    classes = {
        "river_racer": (NOON, race_boat.afloat((CASH, WHITE, "7"))),
        "modifier_eliminator": (NOON, race_boat.racing((GEM, INK, "12"), seed=3)),
        "pro_modified": (SUNSET, race_boat.racing((CHIP, WHITE, "44"), seed=4)),
        "sorvex_hydro": (NIGHT, race_boat.racing((DANGER, INK, "1"), seed=5)),
    }
    for name, (light, boat) in classes.items():
        body = group(lake(520, 420, 200, light), place(270, 310, boat, scale=0.44))
        yield Picture(f"sprites/key_art/class_{name}", 520, 420, body, 1)


def skiffwell():
    """The icon of a gentle sailing game, 128 units square."""
    return clip(
        rect(0, 0, 128, 128, rx=26),
        rect(0, 0, 128, 128, linear("#FFD9A0", "#2FB7C9")),
        circle(96, 34, 15, "#FFF6D8"),
        path("M62,16 Q92,48 94,80 H62Z M57,28 V80 H28Z"),
        path("M22,85 H104 Q96,104 78,104 H40 Q28,100 22,85Z", polished("bronze")),
        path("M0,102 q16,-10 32,0 t32,0 t32,0 t32,0 V128 H0Z", "#0F6F96"),
    )


def pictures():
    yield Picture("sprites/key_art/art_loading", 1280, 720, _loading(), 1.5)
    yield Picture("sprites/key_art/art_menu", 1280, 720, _menu(), 1.5)
    for name, body in _tiles().items():
        yield Picture(f"sprites/key_art/tile_{name}", *TILE, body, 1)
    yield from _class_tiles()
    yield Picture("sprites/key_art/promo_skiffwell", 128, 128, skiffwell())
