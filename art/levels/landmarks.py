"""The buildings and rocks that tell one course from another. Each faces -z."""

import numpy as np
from PIL import Image, ImageDraw

from kit import Model, arc, box, extrude, join, lathe, loft, rod, rounded, sphere, tube
from kit.palette import glow, matte
from levels.crowds import crowd
from levels.land import strata
from levels.venue import (COLOURS, CONCRETE, DARK, GLASS, STEEL, TIMBER, WHITE, flag, house,
                          outdoor, pickup)
from scenery import signs
from scenery.building import block, both_sides, corners, post, strut, truss
from scenery.noise import noise
from scenery.pictures import cutout, panel, picture

RED_ROCK = ("#8f3620", "#dd8248")
BARN_RED, SLATE = matte("#b0281f"), "#4a5260"


def crag(radius, height, material, seed, outline):
    """A rough column; `outline` gives (radius, height) shares from the foot up."""
    angles = np.linspace(0, 2 * np.pi, 23)
    sections, uvs = [], []
    for share, level in outline:
        rough = 0.55 + 0.7 * noise(np.cos(angles) * 2.5 + 9, np.sin(angles) * 2.5 + level, seed)
        sections.append(np.column_stack([np.cos(angles) * rough * share * radius,
                                         np.full_like(angles, level * height),
                                         np.sin(angles) * rough * share * radius]))
        uvs.append([(angle / np.pi, level * height / 75) for angle in angles])
    return loft(sections, material, closed=False, caps=False, smooth=25, uvs=uvs)


def buttes():
    """A butte on its scree, with two spires."""
    outline = [(1.9, -0.1), (1.05, 0.3), (0.95, 0.36), (0.88, 0.7), (0.8, 0.73), (0.78, 0.96),
               (0.6, 1), (0, 1)]
    rock = strata(RED_ROCK)
    return Model(join(crag(55, 130, rock, 1, outline), crag(15, 115, rock, 2, outline).at(x=78),
                      crag(22, 85, rock, 3, outline).at(-85, 0, 25)), reach=0)


def lighthouse():
    """A banded tower and its keeper's house on a rock."""
    tower = lathe([(4.2 - 0.3 * i, 5.4 * i) for i in range(6)],
                  lambda i, _: matte(signs.RED) if i % 2 else WHITE, 14)
    lantern = join(post(3.9, 0.5, DARK, 12), lathe([(3.8, 1.3), (3.8, 1.5)], DARK, 12),
                   post(2, 3.2, glow("#fff0b0"), 8).at(y=0.5),
                   post(0.12, 3.2, DARK, 3).at(2.05, 0.5).around(8),
                   lathe([(2.7, 3.7), (1.4, 5.2), (0, 6.4)], matte(signs.RED), 12, caps=True))
    granite, mound = strata(("#35363c", "#85807a")), [(1.25, -0.5), (1.1, 0.4), (0.8, 0.95), (0, 1)]
    rock = join(crag(21, 7, granite, 4, mound), *(
        crag(5 + i % 3, 3.5 + i * 7 % 5, granite, i, mound).at(x=20).rotated(y=33 * i)
        for i in range(11)))
    return outdoor(join(rock, tower.at(y=6.5), lantern.at(y=33.5),
                        house(7, 10, 4.5, "#f4f4f0", signs.RED).at(9, 6.6, 4)))


def town():
    """A street of clapboard houses and a steeple, 110 m long."""
    walls = ("#f4f4f0", "#b0382c", "#e8c86a", "#5f8fb5", "#f4f4f0", "#6f9a7a", "#d98a5a")
    homes = [house(9 + i % 3, 11, 6.2 + 3 * (i % 3 == 1), walls[i % 7], SLATE)
             .rotated(y=90 * (i % 3 == 2)).at(-49 + 14 * i, 0, 3 * (i % 2)) for i in range(8)]
    steeple = join(block(5, 19, 5, WHITE), post(2.2, 5, WHITE, 8).at(y=19),
                   post(2.5, 13, matte(SLATE), 8, top=0).at(y=24),
                   panel(1.6, 3, DARK).at(y=16, z=-2.55).around(4))
    church = house(11, 18, 8, "#f4f4f0", SLATE).at(z=10) + steeple
    return outdoor(join(*homes, church.at(8, 0, 18)))


def lodge():
    """A timber clubhouse with a deck."""
    sign = panel(10, 2, signs.board("KELVARA BOAT CLUB", (512, 104), finish=cutout))
    return outdoor(join(house(12, 28, 6.5, "#a8703c", "#2f5f48").rotated(y=90).at(z=6),
                        house(11, 10, 7, "#c08a4e", "#2f5f48").at(z=1), sign.at(y=7.4, z=-4.7),
                        block(30, 0.6, 6, TIMBER).at(z=-6), crowd(28, 2, 0.8).at(y=0.6, z=-7),
                        block(1.8, 13, 1.8, CONCRETE).at(9, 0, 6), flag(signs.ORANGE, 12).at(x=-17),
                        pickup(COLOURS[1]).at(20, 0, 2)))


def silo(radius, height, material):
    """A domed silo with hoops."""
    wall = [(radius, height * i / 8) for i in range(8)]
    return lathe([*wall, *arc(radius, 0, 90, 4, (0, height))],
                 lambda i, _: STEEL if i > 7 else material if i % 2 else CONCRETE, 12)


def farm():
    """A gambrel barn with silos, a wind pump, bales and the farmhouse."""
    gambrel = np.array([(-9, 7), (-6, 13), (0, 16), (6, 13), (9, 7)], float)
    roof = extrude([*(gambrel * (1.08, 1.03)), *(gambrel[::-1] * (1.02, 0.99))], 27, matte(SLATE),
                   smooth=10)
    door = join(panel(6.6, 6, WHITE).at(y=3), panel(5.8, 5.3, BARN_RED).at(y=2.95, z=-0.06),
                panel(0.4, 7.6, WHITE).rotated(z=47).mirrored().at(y=3, z=-0.12),
                panel(2.4, 2.6, WHITE).at(y=10.5), panel(1.7, 1.9, DARK).at(y=10.5, z=-0.06))
    barn = join(extrude([(-9, 0), *gambrel, (9, 0)], 25, BARN_RED, smooth=10), roof,
                both_sides(door, 25.2), both_sides(door.scaled(0.45), 18.2).rotated(y=90))
    pump = join(strut((1.6, 0, 1.6), (0, 17, 0), 0.13, STEEL).around(4),
                box((0.8, 2.2, 0.05), WHITE).at(y=1.7).around(12, "z").at(y=17, z=-0.5))
    bale = rod((0, 0.9, -0.8), (0, 0.9, 0.8), 0.9, matte("#dcb64f"), 7)
    return outdoor(join(barn.rotated(y=35), silo(4, 22, WHITE).at(19, 0, 4), pump.at(-22, 0, -4),
                        silo(3.4, 17, matte("#35589a")).at(27, 0, 1),
                        house(9, 12, 6.2, "#f4f4f0", "#2f5f48").at(-38, 0, 4),
                        bale.repeated(5, (6, 0, -1)).at(8, 0, -14)))


def grain_elevator():
    """A row of concrete bins with a head house and a loading chute."""
    bins = post(5.5, 32, matte("#e2ddd0"), 12).repeated(5, (10.5, 0, 0)).at(x=-21)
    sign = panel(26, 6, signs.board("FARMERS CO-OP", (384, 88), "#e2ddd0", signs.RED, cutout))
    return outdoor(join(bins, block(48, 3.5, 5, STEEL).at(y=32), sign.at(y=24, z=-5.7),
                        block(10, 46, 11, CONCRETE).at(x=31), house(8, 9, 4, "#aab2bd", SLATE)
                        .at(31, 46), truss((31, 36, -5), (22, 4, -30), (0, 1.6, 0), STEEL, 10),
                        silo(6, 10, STEEL).at(-36, 0, -4)))


def water_tower():
    """A town's tank on legs."""
    tank = lathe([(0, 24), (5, 25.5), (7, 28), (7, 30), (7, 32), (7, 34), (0, 38)],
                 lambda i, _: matte(signs.ORANGE) if i in (3, 5) else WHITE, 16)
    leg = (strut((6, 0, 6), (4.6, 28, 4.6), 0.3, STEEL)
           + strut((6, 0, 6), (-5.3, 14, 5.3), 0.12, STEEL)
           + strut((-5.3, 14, 5.3), (4.6, 27, 4.6), 0.12, STEEL))
    return outdoor(tank + leg.around(4) + post(0.7, 25, STEEL, 6))


def turbines():
    """Three wind turbines."""
    blade = extrude([(-0.5, 0), (0.5, 0), (2.2, 7), (0.2, 36), (-0.4, 36)], 0.5, WHITE)
    return outdoor(join(
        join(post(2.2, 85, WHITE, 8, top=1.1).at(y=-15), box((3, 3, 8), WHITE, 0.6).at(y=70),
             blade.around(3, "z").rotated(z=41 * i).at(y=70, z=-4.5)).rotated(y=-65).at(x, 0, z)
        for i, (x, z) in enumerate(((-130, 0), (0, 50), (130, 10)))))


def stilt_houses():
    """Tin-roofed fishing camps standing in the shallows; the water is at y = 0."""
    walls = ("#5fa8a0", "#c9a35c", "#b5553c", "#8c7a62", "#e3dcc8")
    camp = [join(house(7, 8, 3.4, wall, "#9aa3a8" if i % 2 else "#a3603a").at(y=3.2),
                 block(10, 0.3, 12, TIMBER).at(y=2.9, z=-1), block(10, 0.12, 0.12, WHITE)
                 .at(y=4.1, z=-6.9),
                 corners(post(0.22, 5.2, TIMBER, 4).at(y=-1), 4.7, 5.8).at(z=-1),
                 crowd(9, i, 0.3).at(y=3.2, z=-6)).rotated(y=9 * i - 18)
            .at(19 * i - 38, 0, i % 2 * 3)
            for i, wall in enumerate(walls)]
    return outdoor(join(camp))


def river_boat():
    """A stern-wheeler, 50 m long, lying along x; the water is at y = 0."""
    def deck(length, y):
        outline = rounded([(-length / 2, -5), (length / 2, -5), (length / 2, 5), (-length / 2, 5)],
                          3)
        count = int(length / 3) - 1
        bay = post(0.12, 3, WHITE, 3).at(z=-4.8) + panel(1.2, 1.3, glow("#ffdf9a")).at(1.5, 1.8,
                                                                                       -3.55)
        return join(extrude(outline, 0.45, matte(signs.RED)).rotated(x=90).at(y=3),
                    block(length - 6, 3, 7, WHITE), block(length - 3, 0.7, 9.7, WHITE).at(y=0.2),
                    bay.repeated(count - 1, (3, 0, 0)).at(x=1.5 - 1.5 * count).around(2)).at(y=y)

    hull = extrude([(-22, -5.4), (18, -5.4), (27, 0), (18, 5.4), (-22, 5.4)], 2.4,
                   DARK).rotated(x=90)
    paddle = box((8.4, 0.25, 8), matte(signs.RED)).around(8, "z").at(-26, 2.8)
    funnel = lathe([(0.7, 0), (0.7, 11), (1.3, 12.5)], lambda i,
                   _: matte(signs.GOLD) if i else DARK, 8)
    return outdoor(join(hull, paddle, deck(42, 1.2), deck(38, 4.4), deck(26, 7.6),
                        block(5, 3, 5, GLASS).at(4, 10.8), block(6, 0.4, 6, WHITE).at(4, 13.8),
                        funnel.at(12, 7, 2.6), funnel.at(12, 7, -2.6),
                        flag(signs.CYAN).at(-11, 10.8),
                        crowd(16, 0, 1).at(-4, 10.8, -4)))


def facade(wall, pane, seed):
    """Twenty storeys of windows, some of them lit."""
    random = np.random.default_rng(seed)
    image = Image.new("RGB", (96, 240), wall)
    for column, row in np.ndindex(8, 20):
        colour = "#ffe9b0" if random.random() < 0.12 else pane
        ImageDraw.Draw(image).rectangle([column * 12 + 2, row * 12 + 3, column * 12 + 9,
                                         row * 12 + 9],
                                        colour)
    return picture(image, cutout)


def skyline():
    """A city centre, 420 m wide."""
    random = np.random.default_rng(12)
    looks = [("#d8d2c4", "#4a6480"), ("#47688c", "#8fbbe0"), ("#a8644a", "#39424f"),
             ("#8f9cab", "#2f4a68")]
    towers = []
    for index in range(24):
        x, width = -210 + 18 * index, random.uniform(24, 36)
        height = random.uniform(0.45, 1) * (175 - 0.55 * abs(x))
        wall, pane = looks[index % 4]
        face = panel(width, height, facade(wall, pane, index % 4)).at(y=height / 2, z=-width / 2)
        crown = join(block(width + 1, 2, width + 1, matte(wall)),
                     block(width * 0.55, height * 0.08, width * 0.55, matte(wall)),
                     post(1.2, height * 0.3 * (index % 5 == 2) + 1, STEEL, 4, top=0))
        towers.append((face.around(4) + crown.at(y=height)).at(x, -4, index % 3 * 42))
    return outdoor(join(towers))


def arch_bridge():
    """A steel arch over the whole course, along x; the water is at y = 0."""
    steel, deck = matte("#c8452c"), 30
    curve = [(x, 62 * (1 - (x / 105) ** 2)) for x in np.linspace(-108, 108, 19)]
    rib = join(tube([(x, y, 0) for x, y in curve], 1.5, steel, 4),
               tube([(x, y * 0.95 + 9, 0) for x, y in curve], 0.9, steel, 4),
               *(strut((x, y * 0.95 + 9, 0), (x, min(deck, y), 0), 0.4, steel) for x, y in curve),
               *(strut((a, u, 0), (b, v * 0.95 + 9, 0), 0.35, steel)
                 for (a, u), (b, v) in zip(curve, curve[1:])))
    piers = block(5, deck + 3, 12, CONCRETE).repeated(5, (44, 0, 0)).at(112, -3)
    sign = both_sides(panel(36, 9, signs.outdoor_banner(0)), 18).at(y=deck + 1.5)
    return outdoor(join(rib.at(z=7).around(2), block(640, 3, 15, CONCRETE).at(y=deck),
                        piers.mirrored(), sign))


def suspension_bridge():
    """A suspension bridge over the whole course, along x; the water is at y = 0."""
    steel, deck, span = matte("#4f8f86"), 26, 95
    cable = [(x, deck + 5 + 52 * (x / span) ** 2) for x in np.linspace(0, span, 9)]
    cable += [(span + 22 * i, deck + 57 * (1 - i / 6) ** 1.4) for i in range(1, 7)]
    half = join(tube([(x, y, 0) for x, y in cable], 0.7, steel, 4),
                *(strut((x, y + 0.1, 0), (x, deck - 1, 0), 0.22, steel) for x, y in cable),
                block(5, 88, 3.5, steel).at(span, -2), block(10, 8, 9, CONCRETE).at(span, -2))
    braces = block(3, 4, 16, steel).repeated(3, (0, 18, 0)).at(span, 44)
    return outdoor(join((half.at(z=8) + half.at(z=-8) + braces).mirrored(),
                        block(700, 3.5, 15, steel).at(y=deck - 2),
                        both_sides(panel(32, 8, signs.outdoor_banner(4)), 18).at(y=deck)))


def balloons():
    """Three hot-air balloons."""
    outline = [(1.6, 4), (5.5, 10), *arc(9, -20, 90, 6, (0, 17))]
    return outdoor(join(
        join(lathe(outline, lambda _, j, pair=pair: matte(pair[j % 2]), 14),
             block(1.8, 1.4, 1.8, TIMBER), strut((0.8, 1.4, 0), (1.6, 4, 0), 0.08, DARK).around(3),
             sphere(0.6, glow("#ffb347"), 4).at(y=3)).at(*place)
        for pair, place in (((signs.RED, signs.GOLD), (0, 70, 0)),
                            (("#2a6fdb", signs.WHITE), (110, 115, 60)),
                            ((signs.ORANGE, "#7a3df0"), (-90, 95, 110)))))
