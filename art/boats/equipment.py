"""What a cabin carries: wheel, engine beds, gearboxes, fuel cans and nitrous bottles."""

from boats.finishes import CARBON
from kit import arc, box, cylinder, extrude, join, lathe, rod, spline, torus, tube
from kit.palette import metal, satin

WHEEL_RADIUS = 0.145
GEARBOX_COLOURS = ("#c4c8ce", "#2f6fe8", "#f0b53a")
FUEL_COLOURS = ("#d8261c", "#d9dce0", "#f2c014")
NOS_COLOURS = ("#1f6fe8", "#1f6fe8", "#8a2be2")

polished = metal("#f4f5f7")  # one finish keeps each piece to one draw call


def steering_wheel():
    """Three spokes, in the xy plane."""
    ring = torus(WHEEL_RADIUS, 0.016, satin(CARBON), 18, 5)
    spoke = box((0.03, 0.006, WHEEL_RADIUS), satin("#d9dce0")).at(z=WHEEL_RADIUS / 2)
    spokes = join(spoke.rotated(y=angle) for angle in (0, 95, -95))
    return (ring + spokes + cylinder(0.035, 0.03, satin("#e01822"), 10, 0.006)).rotated(x=90)


def engine_bed(scale, drop):
    """Two rails on the floor, `drop` below the crank, with a post under each engine mount."""
    alloy, x, top = metal("#d9dce0"), 0.22 * scale, -0.03 * scale
    rail = box((0.06, 0.07, 1.15), alloy, 0.008).at(x, 0.035 - drop)
    post = extrude([(-0.1, 0.06 - drop), (0.1, 0.06 - drop), (0.035, top), (-0.035, top)], 0.03,
                   metal("#f0b53a")).rotated(y=90)
    return (rail + post.at(x, 0, 0.17 * scale) + post.at(x, 0, -0.17 * scale)).mirrored()


def gearbox(speeds):
    """A bell housing, a ribbed case for each speed, and the drop box to the shaft."""
    case, alloy = metal(GEARBOX_COLOURS[speeds - 1]), metal("#d9dce0")
    outline = [(0.165, -0.005), (0.165, 0.012), (0.15, 0.016), (0.125, 0.06), (0.085, 0.085)]
    end = 0.085
    for _ in range(speeds):
        outline += [(0.085, end + 0.04), (0.098, end + 0.044), (0.098, end + 0.056),
                    (0.085, end + 0.06)]
        end += 0.06
    barrel = lathe(outline, lambda ring, _: alloy if ring < 4 else case, 14, smooth=35)
    drop = extrude([*arc(0.1, 0, 180, 7), *arc(0.07, 180, 360, 5, (0, -0.33))], 0.07, case, 0.012)
    cap = rod((0, 0, -end - 0.06), (0, 0, -end - 0.085), 0.05, alloy, 10, 0.008)
    return barrel.rotated(x=-90) + drop.at(z=-end - 0.03) + cap


def cradle(drop):
    """A shelf for a tank, on legs that reach `drop` down to the floor."""
    alloy = metal("#d9dce0")
    legs = box((0.16, drop, 0.012), alloy).at(y=-drop / 2, z=-0.12).repeated(2, (0, 0, 0.24))
    return legs + box((0.18, 0.014, 0.34), alloy, 0.004)


def _vessel(outline, radius, colour):
    """Lying along z on its cradle, strapped down twice."""
    strap = cylinder(radius + 0.004, 0.022, polished, 14)
    upright = lathe(outline, metal(colour), 14) + strap.at(y=0.1) + strap.at(y=-0.1)
    return upright.rotated(x=90).at(y=radius)


def fuel_can(grade):
    """A spun tank with a filler cap; each grade is larger."""
    radius, half = 0.085 + 0.015 * grade, 0.16 + 0.02 * grade
    outline = [(0, -half - 0.025), (radius * 0.7, -half - 0.015), (radius, 0.012 - half),
               (radius, half - 0.012), (radius * 0.7, half + 0.015), (0, half + 0.025)]
    filler = cylinder(0.022, 0.04, polished, 8).at(y=-0.01)
    filler += cylinder(0.036, 0.016, polished, 8).at(y=0.016)
    return _vessel(outline, radius, FUEL_COLOURS[grade]) + filler.at(y=2 * radius + 0.01)


def nos_bottle(grade):
    """A gas bottle, its valve and hose forwards; each grade is larger."""
    radius, half = 0.062 + 0.016 * grade, 0.15 + 0.02 * grade
    outline = [(0, -half - 0.02), (radius * 0.8, -half - 0.015), (radius, 0.01 - half),
               (radius, half - 0.04), (radius * 0.75, half), (0.02, half + 0.03), (0, half + 0.03)]
    label = cylinder(radius + 0.001, 0.11, metal("#ff9a1a" if grade else "#f1f2ee"), 14)
    valve = rod((0, 0, half), (0, 0, half + 0.07), 0.016, polished)
    valve += cylinder(0.024, 0.012, metal(CARBON), 8).at(0, 0.026, half + 0.055)
    hose = tube(spline([(0, 0, half + 0.06), (0.03, -0.02, half + 0.11), (0.06, -0.14, half + 0.14),
                        (0.07, -0.33, half + 0.15)], 2), 0.007, polished, 4)
    fittings = label.rotated(x=90) + valve + hose
    return _vessel(outline, radius, NOS_COLOURS[grade]) + fittings.at(y=radius)
