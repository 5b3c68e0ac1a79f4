"""What a race meeting brings to a shore. Each piece faces -z, towards the water."""

import numpy as np

from kit import Model, box, extrude, join, lathe, rod
from kit.palette import glow, matte
from levels.crowds import crowd
from props.strip import launch
from scenery import signs
from scenery.building import block, both_sides, corners, gable_roof, post, strut, truss, two_faced
from scenery.pictures import cutout, pack, panel

WHITE, STEEL, CONCRETE = matte("#f4f4f0"), matte("#aab2bd"), matte("#b9b6ae")
DARK, GLASS, TIMBER = matte("#252a33"), matte("#2c5a80"), matte("#9a7650")
COLOURS = ("#e0303a", "#2a6fdb", "#f4f4f0", "#ff7a26", "#ffd23f", "#2fb56a", "#32c8e6")


def outdoor(shape):
    """A piece of scenery, darker towards the ground and underneath, in at most three draw calls."""
    def grounded(patch):
        if patch.material.unlit or patch.material.texture:
            return {}
        height, upward = patch.positions[:, 1:2], patch.normals[:, 1:2]
        shade = np.clip(0.72 + 0.14 * height, 0.72, 1) * np.clip(1 + 0.3 * upward, 0, 1)
        return dict(material=matte, colours=patch.colours * shade)

    return pack(Model(shape.changed(grounded), reach=0))


def flag(colour, height=7):
    """A streaming flag on a pole."""
    wave = [(0, 0), (0.9, 0.3), (1.8, -0.2), (2.6, 0.15)]
    cloth = join(two_faced([(a, height - a * 0.1, u), (b, height - b * 0.1, v),
                            (b, height - 1.5 - b * 0.1, v), (a, height - 1.5 - a * 0.1, u)],
                           matte(colour)) for (a, u), (b, v) in zip(wave, wave[1:]))
    return post(0.08, height, WHITE, 3) + cloth


def floodlight():
    """A mast with a bank of lamps."""
    lamps = panel(0.9, 0.8, glow("#fff8e0")).repeated(4, (1.1, 0, 0)).repeated(2, (0, 1, 0))
    head = box((4.7, 2.3, 0.5), DARK) + lamps.at(-1.65, -0.5, -0.3)
    return post(0.35, 21, STEEL, 5, top=0.18) + head.rotated(x=-18).at(y=21.5, z=-0.3)


def tiers(length, rows, seat_colour):
    """Stepped seating, full of people. Each row climbs 0.8 m and goes back 1.2 m."""
    profile = [(1.2 * (i + step), 1.6 + 0.8 * i) for i in range(rows) for step in (0, 1)]
    steps = extrude([(0, 0), *profile, (1.2 * rows, 0)], length, matte(seat_colour)).rotated(y=-90)
    people = join(crowd(length - 1, i * 5 + i // 2, shade=1 - 0.025 * i)
                  .at(0.3 * (i % 2), 1.2 + 0.8 * i, 1.2 * i + 0.6) for i in range(rows))
    return steps + people


def banners(length, first, height=2.0):
    """Sponsors' banners end to end along x, standing on y = 0."""
    count = round(length / (4 * height))
    width = length / count
    return join(panel(width - 0.15, height, signs.outdoor_banner(first + i))
                .at(width * (i + 0.5) - length / 2, height / 2) for i in range(count))


def roofed_stand(length, rows, roof_colour):
    """Seating under a striped, cantilevered roof."""
    depth, top, bays = 1.2 * rows, 0.8 * rows + 6.5, round(length / 8)
    roof = join(box((length / bays, 0.3, depth), WHITE if i % 2 else matte(roof_colour))
                .at(x=length / bays * (i + 0.5) - length / 2) for i in range(bays))
    frame = (strut((0, 0, depth), (0, top - 1, depth), 0.3, WHITE)
             + strut((0, top - 5, depth), (0, top - 0.2, depth * 0.35), 0.2, WHITE))
    end = panel(depth * 0.6, depth * 0.15, signs.outdoor_banner(0)).rotated(y=-90)
    flags = join(flag(COLOURS[i % 7], 4.5).at(length * (i / bays - 0.5), top + 0.5, 1.5)
                 for i in range(0, bays + 1, 2))
    return join(tiers(length, rows, "#66738c"), banners(length, 1).at(y=0.2, z=-0.1),
                roof.rotated(x=7).at(y=top, z=depth / 2 + 1), flags,
                banners(length, 4).at(y=top - 0.4, z=0.9),
                frame.repeated(bays // 2 + 1, (length / (bays // 2), 0, 0)).at(x=-length / 2),
                end.at(length / 2 + 0.1, depth * 0.16, depth * 0.62),
                end.rotated(y=180).at(-length / 2 - 0.1, depth * 0.16, depth * 0.62))


def grandstand():
    """The main stand of a regional meeting, 48 m long."""
    return outdoor(roofed_stand(48, 10, signs.ORANGE) + floodlight().at(28, 0, 6))


def stadium():
    """A championship stand, 96 m long."""
    return outdoor(roofed_stand(96, 20, "#1b49b8") + floodlight().scaled(1.45).at(52, 0, 8))


def gazebo(colour):
    """A pop-up canopy."""
    canopy = lathe([(2.9, 2.3), (2.9, 2.7), (0.9, 3.5), (0, 4.3)], matte(colour), 4, smooth=10)
    return canopy.rotated(y=45) + corners(post(0.06, 2.4, WHITE, 3), 1.95, 1.95)


def marquee(colour):
    """A striped big top."""
    return lathe([(6, 0), (6, 3), (6.5, 3), (2.2, 5.6), (0, 8.5)],
                 lambda _, j: WHITE if j % 2 else matte(colour), 14) + flag(colour, 3).at(y=8)


def wheels(x, z):
    """Two axles across z."""
    return rod((x, 0.42, -z), (x, 0.42, z), 0.42, DARK, 6).mirrored()


def camper(colour):
    """A motor home, side on."""
    body = extrude([(-4, 0.5), (4, 0.5), (4, 1.5), (3.1, 1.7), (2.6, 2.4), (3.5, 2.6), (3.2, 3.3),
                    (-4, 3.3)], 2.4, WHITE)
    side = (panel(1.2, 0.7, GLASS).repeated(3, (2, 0, 0)).at(-2.6, 2.3)
            + panel(7.6, 0.45, matte(colour)).at(y=1.3))
    awning = box((4.6, 0.06, 2.4), matte(colour)).rotated(x=-10).at(-0.8, 2.85, -2.3)
    return join(body, side.at(z=-1.23), wheels(2.5, 1.25), awning)


def pickup(colour):
    """A pickup truck, side on."""
    body = extrude([(-2.7, 0.4), (2.7, 0.4), (2.7, 1.15), (-2.7, 1.25)], 1.9, matte(colour))
    cab = extrude([(-0.7, 1.15), (1.5, 1.15), (0.8, 1.85), (-0.6, 1.85)], 1.75, GLASS)
    return join(body, cab, block(1.5, 0.08, 1.8, matte(colour)).at(0.1, 1.85), wheels(1.7, 1))


def transporter(brand):
    """A team's articulated lorry, side on."""
    colour = matte(list(signs.BRANDS.values())[brand][0])
    cab = extrude([(6.4, 0.5), (11, 0.5), (11, 2), (9.2, 2.2), (8.8, 3.3), (6.4, 3.9)], 2.4, colour)
    return join(block(12.4, 3.2, 2.5, WHITE).at(y=0.9), cab, wheels(4.5, 1.25),
                wheels(1.3, 1.25).at(x=8.7), box((1.1, 0.7, 2.46), GLASS).at(8.3, 2.7),
                panel(12, 3, signs.outdoor_banner(brand)).at(y=2.5, z=-1.3))


def waterfront(length, first):
    """A fence of banners with people leaning on it."""
    return join(banners(length, first, 1.6), block(length, 1.55, 0.1, STEEL).at(z=0.12),
                crowd(length, first, 1.5).at(y=0.55, z=1),
                crowd(length, first + 4, 0.7).at(y=0.6, z=3))


def pits():
    """Teams' lorries and canopies behind the fence, 96 m long."""
    parts = [waterfront(96, 0), floodlight().at(0, 0, 14), marquee(signs.RED).at(40, 0, 20)]
    parts += [transporter(i + 1).rotated(y=-20).at(x, 0, 18) for i, x in enumerate((-38, -16, 14))]
    parts += [gazebo(COLOURS[i % 7]).at(-43 + 10.7 * i, 0, 7 + i % 2 * 2) for i in range(9)]
    parts += [flag(COLOURS[i]).at(-40 + 16 * i, 0, 2) for i in range(6)]
    return outdoor(join(parts))


def campground():
    """Spectators' campers and a small open stand behind the fence, 96 m long."""
    parts = [waterfront(96, 3), tiers(24, 6, "#9aa6b8").at(28, 0, 5), floodlight().at(10, 0, 12)]
    parts += [camper(COLOURS[i]).rotated(y=25 * i - 50).at(x, 0, 14 + i % 2 * 6)
              for i, x in ((0, -40), (1, -26), (3, -6))]
    parts += [pickup(COLOURS[i]).rotated(y=50 * i).at(x, 0, 8) for i, x in ((0, -32), (1, -14))]
    parts += [gazebo(COLOURS[i + 3]).at(x, 0, 6.5) for i, x in enumerate((-44, -22, 3))]
    parts += [flag(COLOURS[6 - i]).at(-36 + 24 * i, 0, 2) for i in range(4)]
    return outdoor(join(parts))


def timing_tower():
    """Race control: glazed storeys on a concrete stem."""
    def storey(width):
        glazing = lathe([(width * 0.66, 0.9), (width * 0.72, 3.1)], glow("#7fb4d6"), 4, smooth=10)
        mullions = strut((0, 0.9, -width * 0.47), (0, 3.1, -width * 0.52), 0.1, DARK)
        return join(block(width, 1, width, WHITE), block(width + 1.6, 0.4, width + 1.6,
                                                         matte(signs.ORANGE)).at(y=3.1),
                    glazing.rotated(y=45).tinted(lambda p, n: 0.25 if p[1] > 2 else 0.8),
                    mullions.repeated(5, (width * 0.235, 0, 0)).at(x=-width * 0.47).around(4))

    stairs = truss((3.6, 0, 0), (3.6, 9, 0), (2, 0, 0), STEEL, 4)
    sign = both_sides(panel(10, 2.5, signs.outdoor_banner(0)), 10.2).at(y=17.4)
    control = panel(5, 2, signs.board("RACE CONTROL", (256, 104), finish=cutout)).at(y=6.5, z=-3.05)
    return outdoor(join(block(6, 9, 6, CONCRETE), stairs, control.around(4), storey(9).at(y=9),
                        storey(10).at(y=12.5), block(10, 2.7, 10, DARK).at(y=16), sign,
                        sign.rotated(y=90), flag(signs.WHITE, 6).at(3, 18.7),
                        post(0.1, 9, STEEL, 3).at(-3, 18.7), floodlight().at(12, 0, 2)))


def marina():
    """A jetty along the water's edge, with boats tied up; the water is at y = 0."""
    piles = post(0.16, 2.2, TIMBER, 4).repeated(9, (5, 0, 0)).at(-20, -0.4, -1.1)
    boats = join(launch(COLOURS[i]).rotated(y=90 + 180 * (i % 2)).at(-15 + 10 * i, 0, -2.6)
                 for i in range(4))
    return outdoor(join(block(42, 0.25, 2.2, TIMBER).at(y=0.8), piles, boats,
                        block(2, 0.25, 8, TIMBER).at(y=0.8, z=4), crowd(32, 1, 0.6).at(y=1.05)))


def billboards():
    """Three big hoardings in echelon, turned towards the start, for a bank on the right."""
    def hoarding(brand):
        return join(block(16.6, 4.6, 0.3, DARK).at(y=3), post(0.25, 3, STEEL, 4).at(x=5).mirrored(),
                    both_sides(panel(16, 4, signs.outdoor_banner(brand)), 0.5).at(y=5.3))

    return outdoor(join(hoarding(2 * i + 1).rotated(y=-60).at(x=34 * (i - 1)) for i in range(3)))


def house(width, depth, height, wall, roof):
    """A gabled house whose ridge runs along z, with lit and dark windows."""
    rise = width * 0.36
    body = extrude([(-width / 2, 0), (width / 2, 0), (width / 2, height), (0, height + rise),
                    (-width / 2, height)], depth, matte(wall), smooth=10)

    def windows(length, offset):
        count = max(1, int(length / 3))
        return join(panel(1.4, 1.7, WHITE).at(x, y, -offset - 0.05)
                    + panel(1, 1.3, glow("#ffdf9a") if (i + y) % 3 < 1 else GLASS)
                    .at(x, y, -offset - 0.12)
                    for i, x in enumerate((np.arange(count) - (count - 1) / 2) * 3)
                    for y in np.arange(1.8, height, 3)).around(2)

    return join(body,
                gable_roof(width + 1.4, rise * (1 + 1.4 / width), depth + 1, matte(roof), 0.35)
                .at(y=height - 0.5), windows(width, depth / 2),
                windows(depth, width / 2).rotated(y=90))
