"""The rooms made for showing things off: the boat show, the studio and the chest's vault."""

import numpy as np

from kit import Model, Node, box, join, lathe, sphere, spline, torus, tube
from kit.palette import glow, matte, metal, satin
from places import den, workshop
from places.bays import bay_points
from places.floors import Floor
from props.lounge import cup
from scenery import signs
from scenery.building import block, truss
from scenery.lamplight import Lamp, Lighting
from scenery.pictures import backlit, pack, panel, sheet

SHOW_BAYS, SHOW_PITCH, SHOW_HALF_DEPTH, SHOW_HEIGHT = 10, 9.0, 11.0, 8.0
STUDIO_RADIUS, STUDIO_SIDES, STAND_X = 16.0, 16, 7.0
BRANDS = list(signs.BRANDS)
RIGGING, BRASS = matte("#9aa4b5"), matte("#f0bf4c")


def lit_banner(index, width):
    """A sponsor's light box."""
    face = signs.banner(BRANDS[index % len(BRANDS)], backlit)
    return box((width + 0.2, width / 4 + 0.2, 0.2), workshop.BLACK) + panel(
        width, width / 4, face).at(z=-0.11)


def spotlight():
    """A stage lamp pointing down."""
    return (lathe([(0.24, 0), (0.2, 0.45), (0, 0.55)], workshop.BLACK, 8)
            + lathe([(0, -0.03), (0.22, 0)], glow("#fff6e0"), 8))


def curtain(width, colour):
    """Floor-to-ceiling folds, on z = 0."""
    def pleated(patch):
        fold = np.cos(patch.positions[:, :1] * 2 * np.pi / 0.6)
        return dict(positions=patch.positions + fold * (0, 0, 0.1) - (0, 0, 0.1),
                    colours=patch.colours * (0.7 - 0.3 * fold))

    cloth = sheet(width, 1.5, matte(colour), 0.3).scaled(1, SHOW_HEIGHT / 1.5, 1)
    return cloth.at(y=SHOW_HEIGHT / 2).changed(pleated)


def rope_barrier(length, posts):
    """Brass posts with red rope between them, along z."""
    step = length / (posts - 1)
    stanchion = (lathe([(0.17, 0), (0.025, 0.06), (0.025, 0.9)], BRASS, 8)
                 + sphere(0.055, BRASS, 6).at(y=0.94))
    rope = tube(spline([(0, 0.86, 0), (0, 0.6, step / 2), (0, 0.86, step)], 3), 0.025,
                matte("#c4142f"), 4)
    return stanchion.repeated(posts, (0, 0, step)) + rope.repeated(posts - 1, (0, 0, step))


def show_wall(index):
    """One bay's length of curtain, with a sponsor, a cup and palms."""
    plinth = block(0.9, 1.1, 0.9, matte(signs.WHITE), 0.03) + cup(BRASS, 12).scaled(2).at(y=1.1)
    sign = (lit_banner(index // 2, 5.6) if index % 2
            else panel(7.2, 2.4, signs.neon("BOAT SHOW", signs.GOLD)))
    return join(curtain(SHOW_PITCH, "#27409a"), sign.at(y=3.7, z=-0.4), plinth.at(z=-0.9),
                den.plant().scaled(1.5).at(2.4, 0, -1).mirrored(),
                block(0.6, SHOW_HEIGHT, 0.5, matte("#1a2033")).at(SHOW_PITCH / 2, 0, -0.3),
                block(0.12, 6, 0.1, glow("#ffd98a")).at(SHOW_PITCH / 2, 0.5, -0.56))


def show_section(index):
    """One bay's slice of the hall."""
    walls = show_wall(index).at(z=SHOW_HALF_DEPTH).around(2)
    ceiling = sheet(SHOW_PITCH, 2 * SHOW_HALF_DEPTH, matte("#2a3350"), 5).rotated(x=-90)
    rig = join(truss((-4.5, 7, 4), (4.5, 7, 4), (0, 0.5, 0), RIGGING, 12),
               spotlight().rotated(x=25).repeated(3, (3, 0, 0)).at(-3, 6.5, 3.8))
    parts = [walls, ceiling.at(y=SHOW_HEIGHT), rig.around(2)]
    if 0 <= index <= SHOW_BAYS:
        parts.append(rope_barrier(6, 4).at(SHOW_PITCH / 2, 0, -7))
    if index in (-1, SHOW_BAYS):
        end = curtain(22.2, "#27409a") + lit_banner(0, 10).at(y=4, z=-0.4)
        parts.append(end.at(z=SHOW_PITCH / 2).rotated(y=90 if index < 0 else -90))
    return join(parts).at(x=-SHOW_PITCH * index)


def showroom():
    """Ten spotlit stands down a curtained hall."""
    sections = {f"section_{i + 1}": show_section(i) for i in range(-1, SHOW_BAYS + 1)}
    west, east = -(SHOW_BAYS + 0.5) * SHOW_PITCH, 1.5 * SHOW_PITCH
    floor = Floor((west, -SHOW_HALF_DEPTH), (east, SHOW_HALF_DEPTH), "#39435f", 42, mottle=0.3)
    floor.rectangle((west + east) / 2, 7.3, east - west, 3.2, signs.GOLD)
    floor.rectangle((west + east) / 2, 7.3, east - west, 3.0, "#b01830")
    lamps = []
    for index in range(-1, SHOW_BAYS + 1):
        x = -SHOW_PITCH * index
        lamps += [Lamp((x, 5, 0), "#fff1dc", 1.3, 5.5, shaded=True),
                  *(Lamp((x, 1.2, z), "#c9b8ff", 1.5, 2.8) for z in (-8.8, 8.8))]
    for index in range(SHOW_BAYS):
        x = -SHOW_PITCH * index
        for radius, colour in ((4.3, signs.GOLD), (4.2, "#161c2e"), (4, "#b9c0cf"),
                               (3.5, "#8f98ad"), (3.45, "#b9c0cf")):
            floor.disc(x, 0, radius, colour)
        floor.words(f"No. {index + 1}", x, 5, (2, 0.7), signs.GOLD)
        floor.darken(x, 0, (1.35, 3.1), 0.35)
    lighting = Lighting(lamps, ambient=(0.22, 0.22, 0.3))
    ground = Node("floor", floor.shape(lighting, list(sections.values()), roughness=0.28))
    return pack(Model(children=[ground, *lighting.bake(sections, reach=0.25),
                                *bay_points(SHOW_BAYS, SHOW_PITCH)], reach=0))


def studio_wall(index):
    """One facet of the round room, on z = 0."""
    width = 2 * STUDIO_RADIUS * np.tan(np.pi / STUDIO_SIDES)
    cladding = sheet(width - 0.5, 1.4, matte("#5a6d92"), 0.8).repeated(6, (0, 1.46, 0))
    furniture = (workshop.workbench(signs.ORANGE),
                 workshop.tool_chest(signs.ORANGE).at(x=0.75).mirrored(),
                 workshop.shelves(index) + workshop.tyres(4).at(x=2),
                 workshop.lockers("#c9ced6").at(x=-0.8)
                 + workshop.drums(signs.CYAN, signs.ORANGE, signs.NAVY).at(1.4, 0, -0.3))[index % 4]
    upper = (lit_banner(index // 2, 4.6) if index % 2 == 0
             else box((4.4, 0.14, 0.1), glow("#eaf6ff")).repeated(3, (0, 0.4, 0)).at(y=-0.4))
    return join(panel(width + 0.1, 9, workshop.BLACK).at(y=4.5, z=0.05), cladding.at(y=0.9),
                block(0.1, 9, 0.1, glow(signs.CYAN)).at(width / 2, 0, -0.08),
                block(width, 0.06, 0.06, glow(signs.ORANGE)).at(y=0.1, z=-0.05),
                upper.at(y=3.9, z=-0.12), furniture.at(z=-0.55))


def studio():
    """A round, cool-lit room with a marked pad for each stand."""
    turn = 360 / STUDIO_SIDES
    facets = [studio_wall(i).at(z=STUDIO_RADIUS).rotated(y=turn * i) for i in range(STUDIO_SIDES)]
    sections = {f"wall_{i}": join(facets[4 * i:4 * i + 4]) for i in range(STUDIO_SIDES // 4)}
    sections["ceiling"] = join(sheet(34, 34, matte("#39455f"), 6).rotated(x=-90).at(y=9),
                               torus(5, 0.16, glow("#f4faff"), 40, 4).at(y=7.6),
                               torus(11, 0.1, glow(signs.CYAN), 48, 4).at(y=8.4),
                               spotlight().at(y=8.4, z=8).around(12))
    lamps = [Lamp((0, 6, 0), "#ffffff", 1.1, 6.5, shaded=True),
             *(Lamp((x, 3.5, 0), "#ffffff", 0.7, 3.5, shaded=True) for x in (-STAND_X, STAND_X)),
             *(Lamp((13.4 * np.sin(a), 3, 13.4 * np.cos(a)), "#d6ecff", 0.9, 3)
               for a in np.radians(turn * np.arange(STUDIO_SIDES)))]
    lighting = Lighting(lamps, ambient=(0.17, 0.2, 0.27))
    floor = Floor((-16.5, -16.5), (16.5, 16.5), "#5b6780", 62, mottle=0.18)
    for line in np.arange(-16.5, 16.5, 1.5):
        floor.rectangle(line, 0, 0.02, 33, "#414b60")
        floor.rectangle(0, line, 33, 0.02, "#414b60")
    for x, radius, accent in ((0, 4.6, signs.ORANGE), (-STAND_X, 1.8, signs.CYAN),
                              (STAND_X, 2.2, signs.CYAN)):
        for inset, colour in ((0, "#1a2132"), (0.08, accent), (0.2, "#1a2132"), (0.3, "#8d97ab"),
                              (0.75, "#737e94"), (0.78, "#8d97ab")):
            floor.disc(x, 0, radius - inset, colour)
        floor.darken(x, 0, (1.3, 2.9) if x == 0 else (0.7, 0.9), 0.35)
    floor.words("KELVARA", 0, 5.6, (5, 0.9), "#aab4c6", signs.RACING_FONT)
    points = [Node("boat_stand_point"), Node("engine_stand_point", at=(-STAND_X, 0, 0)),
              Node("dyno_stand_point", at=(STAND_X, 0, 0)),
              Node("camera_point", at=(4, 2.8, 6.5), rotation=(13, 211.6, 0))]
    ground = Node("floor", floor.shape(lighting, facets, roughness=0.3))
    return pack(Model(children=[ground, *lighting.bake(sections), *points], reach=0))


def sunburst(radius, rays=24):
    """A disc of rays that fade from blue to the interface's ink."""
    disc = lathe([(radius * share, -0.1 * share) for share in (1, 0.45, 0.25, 0.1, 0)],
                 lambda _, j: glow(1.0 if j % 2 else 0.62), 2 * rays)
    return disc.tinted(lambda p, n: np.array((0.004, 0.008, 0.025)) + np.array((0.06, 0.25, 0.7))
                       * np.exp(-np.hypot(p[0], p[2]) / (radius * 0.13)))


def chest_stage():
    """A stepped podium before a burst of rays."""
    steps = lathe([(1.7, 0), (1.7, 0.1), (1.66, 0.14), (1.3, 0.14), (1.3, 0.26), (1.26, 0.3),
                   (0.85, 0.3), (0.5, 0.3), (0, 0.3)], satin("#2b3d6b"), 48, smooth=30)
    podium = join(steps.tinted(lambda p, n: 0.15 if np.hypot(p[0], p[2]) < 0.6 else 1.0),
                  torus(1.29, 0.022, metal("#ffcf5c"), 48).at(y=0.29),
                  torus(1.7, 0.018, glow(signs.CYAN), 48).at(y=0.1))
    backdrop = sunburst(22).rotated(x=-76).at(y=-0.55, z=5.5)
    return Model(podium + backdrop, [Node("chest_point", at=(0, 0.3, 0)),
                                     Node("camera_point", at=(0, 1.9, -4.2), rotation=(14, 0, 0))],
                 reach=0)
