"""The player's workshop: a brick hall with a bay under every roof truss."""

from functools import lru_cache

import numpy as np

from kit import Material, Model, Node, box, join
from kit.palette import glow, matte
from places import den, workshop
from places.bays import bay_points
from places.floors import Floor
from scenery import signs
from scenery.building import block, bunting, truss
from scenery.lamplight import Lamp, Lighting
from scenery.noise import grain
from scenery.pictures import pack, panel, picture, sheet, srgb, to_image

BAYS, BOAT_BAYS, PITCH = 8, 6, 8.0
HALF_DEPTH, HEIGHT = 11.0, 8.0
SECTIONS = range(-1, BAYS + 1)  # one spare at each end gives the camera room
EAST_END, WEST_END = 1.5 * PITCH, -(BAYS + 0.5) * PITCH
BAY_COLOURS = ("#d8232a", "#1f6fe0", "#ff6a1a", "#2f9e55", "#e8b020", "#8a4dff")
NEON = (("KELVARA", signs.ORANGE), ("SPEED SHOP", signs.CYAN), ("NITRO", "#6df24a"),
        ("FULL THROTTLE", "#ff3b47"))
GIRDER = matte("#2c3a52")


@lru_cache(maxsize=None)
def brick():
    """Two metres of brick wall, which tiles."""
    rows, columns = np.indices((512, 512))
    course = rows // 32
    along = (columns + course % 2 * 32) % 512
    tone = np.random.default_rng(1).uniform(0.72, 1.1, (16, 8))[course, along // 64]
    levels = srgb("#b8674a") * (tone * (0.8 + 0.35 * grain(512, 16, 16)))[..., None]
    levels[(rows % 32 < 3) | (along % 64 < 3)] = srgb("#8f8074")
    return picture(to_image(levels), Material("brick"), photo=True)


def wall(width):
    """Brick over a painted dado, standing on z = 0."""
    bricks = sheet(width, HEIGHT - 1.4, brick(), 0.8).at(y=HEIGHT / 2 + 0.7)
    return join(bricks.mapped(lambda x, y, z: (x / 2, -y / 2)),
                sheet(width, 1.2, matte("#33507a"), 0.6).at(y=0.6),
                sheet(width, 0.2, matte(signs.ORANGE), 0.8).at(y=1.3))


def window():
    """Factory panes with the evening behind them."""
    sky = panel(2.6, 1.5, glow).tinted(lambda p, n: "#ffe2ac" if p[1] < 0 else "#8ec7f0")
    return join(sky.at(z=-0.03), box((0.06, 1.5, 0.1), GIRDER).repeated(5, (0.65, 0, 0)).at(x=-1.3),
                box((2.66, 0.06, 0.12), GIRDER).repeated(3, (0, 0.75, 0)).at(y=-0.75))


def roller_door(number):
    """A slatted door between striped posts."""
    slat = sheet(5, 0.25, matte("#c3cad4"), 1.7).rotated(x=14).tinted(
        lambda p, n: 1.0 if p[1] > 0 else 0.55)
    guard = join(block(0.24, 0.3, 0.3, matte(signs.GOLD if i % 2 else "#25272c")).at(y=0.3 * i)
                 for i in range(5)) + block(0.2, 2.8, 0.26, GIRDER).at(y=1.5)
    return join(slat.repeated(18, (0, 0.24, 0)).at(y=0.12, z=-0.08),
                guard.at(2.6, 0, -0.1).mirrored(),
                block(5.6, 0.55, 0.6, GIRDER, 0.1).at(y=4.3, z=-0.2),
                panel(1.5, 1.5, signs.board(str(number), (128, 128))).at(y=2.6, z=-0.13))


def brand_banner(index, width=4.4):
    """A sponsor's cloth on the wall."""
    brands = list(signs.BRANDS)
    return panel(width, width / 4, signs.banner(brands[index % len(brands)])).at(z=-0.06)


def working_wall(index):
    """One bay's length of benches and stores, against a wall on z = 0."""
    colour = BAY_COLOURS[index % len(BAY_COLOURS)]
    words, light = NEON[index // 2 % len(NEON)]
    if index % 2 == 0:
        return join(workshop.workbench(colour).at(0, 0, -0.45), workshop.tool_chest(colour)
                    .at(2.5, 0, -0.4), workshop.lockers("#7f93ad").at(-2.65, 0, -0.3),
                    panel(5.4, 1.8, signs.neon(words, light)).at(y=3.5, z=-0.1),
                    workshop.life_ring().at(2.9, 2.4, -0.1),
                    workshop.propeller().at(-3, 2.9, -0.12))
    extra = workshop.drinks_machine() if index % 4 == 1 else workshop.tyres(6)
    return join(workshop.shelves(index + 1).at(-2.2, 0, -0.4), extra.at(3, 0, -0.45),
                workshop.tool_chest(colour).at(0.1, 0, -0.4),
                workshop.drum(colour).at(1.5, 0, -0.4),
                workshop.trophy_shelf().at(0.9, 2.05, -0.2), brand_banner(index).at(y=3.7))


def aisle(index):
    """Low clutter along the line between two bays, which the camera clears."""
    colour = BAY_COLOURS[index % len(BAY_COLOURS)]
    groups = [
        workshop.tool_chest(colour, tall=False).rotated(y=200).at(z=-4.2)
        + workshop.tyres(3).at(0.2, 0, -5.6) + workshop.cone().at(-0.2, 0, -2.9),
        workshop.drums(colour, signs.NAVY, signs.GOLD).rotated(y=12).at(z=-4.6)
        + workshop.compressor().rotated(y=75).at(z=-6.6),
        workshop.tyres(4).at(z=-4.4) + workshop.tyres(2).at(0.4, 0, -3.6)
        + workshop.hoist().rotated(y=150).at(z=-8.6)]
    return groups[index % len(groups)]


def roof():
    """One bay's ceiling, skylights, truss and lamps."""
    pennants = [matte(colour) for colour in (signs.ORANGE, signs.WHITE, signs.CYAN)]
    skylight = panel(3, 1.6, glow("#cfe6fa")).rotated(x=-90).at(y=HEIGHT - 0.03, z=5.5).around(2)
    return join(sheet(PITCH, 2 * HALF_DEPTH, matte("#6b7484"), 2.7).rotated(x=-90).at(y=HEIGHT),
                skylight, box((PITCH, 0.16, 0.1), GIRDER).repeated(7, (0, 0, 3)).at(y=7.9, z=-9),
                truss((4, 6.9, -HALF_DEPTH), (4, 6.9, HALF_DEPTH), (0, 0.95, 0), GIRDER, 16, 0.09),
                *(workshop.pendant(2.3).at(y=5.2, z=z) for z in (-7.6, -2.2, 2.2)),
                bunting((-4, 5.6, -10.3), (4, 5.6, -10.3), 0.7, 18, pennants, 0.45))


def walled(dressing):
    """A bay's length of wall with its column and windows, dressed."""
    column = join(block(0.45, 1, 0.4, GIRDER).at(4, y, -0.2) for y in range(int(HEIGHT)))
    return join(wall(PITCH), column, window().at(1.7, 6.1).mirrored(), dressing,
                workshop.extinguisher().at(4, 0.9, -0.52))


def section(index):
    """Everything in one bay's slice of the hall."""
    is_boat_bay = 0 <= index < BOAT_BAYS
    front = roller_door(index + 1) if is_boat_bay else working_wall(index + 3)
    parts = [walled(working_wall(index)).at(z=HALF_DEPTH).rotated(y=180),
             walled(front).at(z=HALF_DEPTH), roof()]
    if 0 <= index <= BOAT_BAYS:
        parts.append(aisle(index).at(x=PITCH / 2))
    if index in (SECTIONS[0], SECTIONS[-1]):
        end = join(wall(2 * HALF_DEPTH), working_wall(2).at(x=-5), working_wall(5).at(x=5),
                   brand_banner(0, 8).at(y=6))
        parts.append(end.at(z=PITCH / 2).rotated(y=90 if index < 0 else -90))
    corner = {BOAT_BAYS: den.jukebox_corner, BOAT_BAYS + 1: den.living_room}.get(index)
    return join(parts + ([corner()] if corner else [])).at(x=-PITCH * index)


def lighting():
    """Warm pendants, bench lights and the spill of the neon."""
    lamps = []
    for index in SECTIONS:
        x = -PITCH * index
        lamps += [Lamp((x, 5.1, z), "#ffe3b8", 1.0, 5, shaded=True) for z in (-7.6, -2.2, 2.2)]
        lamps += [Lamp((x, 3, z), "#ffdcae", 0.8, 3) for z in (-8.2, 8.8)]
        if index % 2 == 0:
            lamps.append(Lamp((x, 3.5, -10.2), NEON[index // 2 % len(NEON)][1], 0.9, 1.8))
    jukebox, lounge = -PITCH * BOAT_BAYS, -PITCH * (BOAT_BAYS + 1)
    lamps += [Lamp((jukebox, 2.8, -0.9), "#ff4fa3", 1.2, 1.6),
              Lamp((lounge, 2.9, -1.7), signs.CYAN, 0.7, 1.4),
              Lamp((lounge - 2.3, 1.7, -1.6), "#ffb35c", 1.4, 1.3)]
    return Lighting(lamps, ambient=(0.25, 0.24, 0.28))


def paint_boat_bay(floor, index):
    """A dark pad in a coloured border, with chevrons and the bay's number."""
    x = -PITCH * index
    floor.rectangle(x, 0.3, 5.6, 10.6, BAY_COLOURS[index])
    floor.rectangle(x, 0.3, 5.3, 10.3, "#e6e8ea")
    floor.rectangle(x, 0.3, 5.16, 10.16, "#566072")
    floor.rectangle(x, 6.05, 5.6, 0.5, "#25272c")
    for left in np.arange(x - 2.8, x + 2.3, 0.7):
        floor.polygon([(left, 5.8), (left + 0.35, 5.8), (left + 0.7, 6.3), (left + 0.35, 6.3)],
                      signs.GOLD)
    floor.words(f"BAY {index + 1}", x, 4.75, (2.6, 0.8), "#dfe3e8")
    floor.darken(x, 0, (1.35, 3.1), 0.3)
    floor.darken(x + 1.7 - 0.6 * index, -3.7, (0.35, 0.25), 0.25)


def painted_floor():
    """Concrete slabs, the bays, the dance floor and the rug."""
    floor = Floor((WEST_END, -HALF_DEPTH), (EAST_END, HALF_DEPTH), "#a09c96", 50, mottle=0.4)
    for x in np.arange(WEST_END, EAST_END, 4):
        floor.rectangle(x, 0, 0.03, 2 * HALF_DEPTH, "#6c6964")
    for z, width, colour in [(z, 0.03, "#6c6964") for z in (-7, -3, 1, 5, 9)] + [
            (z, 0.14, "#e0b030") for z in (-9.3, 7.6)]:
        floor.rectangle((WEST_END + EAST_END) / 2, z, EAST_END - WEST_END, width, colour)
    for index in range(BOAT_BAYS):
        paint_boat_bay(floor, index)
    jukebox, lounge = -PITCH * BOAT_BAYS, -PITCH * (BOAT_BAYS + 1)
    for i, j in np.ndindex(12, 10):
        floor.rectangle(jukebox - 3.3 + 0.6 * i, -1.5 + 0.6 * j, 0.6, 0.6,
                        "#ece8e0" if (i + j) % 2 else "#2a2a32")
    for i in range(32):
        floor.rectangle(lounge - 3.4 + 0.22 * i, 0.3, 0.19, 5.8,
                        ("#a9743f", "#96622f", "#b5824c")[i * i % 5 % 3])
    for radius, colour in ((2.1, "#e8dcc0"), (2, "#24506a"), (1.6, "#e8dcc0"), (1.5, "#c9622c"),
                           (1.1, "#24506a"), (0.7, "#e0b030")):
        floor.disc(lounge, 0.6, radius, colour)
    floor.darken(jukebox, den.JUKEBOX_Z, (0.95, 0.6), 0.6)
    floor.darken(lounge, den.TV_Z, (1.15, 0.45), 0.5)
    return floor


def garage():
    """The hall, lit, with its points."""
    sections = {f"section_{index + 1}": section(index) for index in SECTIONS}
    lamps = lighting()
    floor = Node("floor", painted_floor().shape(lamps, list(sections.values()), roughness=0.65))
    points = [Node("jukebox_point", at=(-PITCH * BOAT_BAYS, 0, den.JUKEBOX_Z),
                   rotation=(0, 180, 0)),
              Node("tv_point", at=(-PITCH * (BOAT_BAYS + 1), 0, den.TV_Z), rotation=(0, 180, 0))]
    return pack(Model(children=[floor, *lamps.bake(sections), *bay_points(BAYS, PITCH), *points],
                      reach=0))
