"""One wing for each maker. The origin is the middle of the leading edge, 1.4 m above the water."""

from boats.finishes import CARBON, GRAPHITE, PEARL, gelcoat
from boats.surfaces import foil
from kit import Model, extrude, join, rod, rounded, spline

FOOT = (0.56, -1.1, 0.3)  # on the coaming of every cabin
ANGLE = 0.16


def _plane(half, material, thickness=0.1):
    """A whole wing from the stations of its right half, the centre's first."""
    left = [(-x, y, z, chord) for x, y, z, chord in half[:0:-1]]
    return foil([*left, *half], material, thickness, camber=ANGLE)


def _end_plates(x, outline, material, radius=0.04):
    """From (distance aft, y) points."""
    plate = extrude(rounded(outline, radius, 2), 0.016, material, 0.004)
    return plate.rotated(y=90).at(x).mirrored()


def _pylons(x, y, material, chord=0.2):
    return foil([(*FOOT, chord * 1.3), (x, y, -0.08, chord)], material, 0.14).mirrored()


def _struts(x, y, material):
    foot = (FOOT[0], FOOT[1], 0.1)
    return join(rod(FOOT, (x, y, -0.08), 0.014, material),
                rod(foot, (x, y + 0.03, -0.3), 0.014, material),
                rod(foot, (-x * 0.98, y, -0.2), 0.007, material, 5)).mirrored()


def _oem(first, second, third):
    return (_plane([(0, -0.2, 0, 0.36), (0.68, -0.2, 0, 0.36)], first) + _struts(0.5, -0.2, third)
            + _end_plates(0.68, [(-0.02, -0.25), (0.38, -0.25), (0.4, -0.09), (0.06, -0.13)],
                          second))


def _diehard(first, second, third):
    return (_plane([(0, 0, 0, 0.48), (0.8, 0, 0, 0.48)], first) + _struts(0.52, 0, third)
            + _end_plates(0.8, [(-0.04, -0.14), (0.54, -0.14), (0.54, 0.2), (-0.04, 0.1)],
                          second, 0.02))


def _viper(first, second, third):
    half = spline([(0, 0, 0.1, 0.52), (0.45, 0, 0, 0.44), (0.85, -0.03, -0.12, 0.34)], 2)
    fangs = foil([(0.84, -0.02, -0.11, 0.36), (0.93, -0.1, -0.14, 0.3), (0.96, -0.36, -0.06, 0.06)],
                 second)
    return _plane(half, first) + fangs.mirrored() + _pylons(0.42, 0, third)


def _excelsior(first, second, third):
    return (_plane([(0, 0, 0.02, 0.42), (0.86, 0, 0.02, 0.42)], first)
            + _plane([(0, 0.11, -0.34, 0.22), (0.86, 0.11, -0.34, 0.22)], third)
            + _end_plates(0.86, [(-0.08, -0.08), (0.4, -0.16), (0.64, 0.02), (0.64, 0.26),
                                 (0.2, 0.16)], second) + _pylons(0.5, 0, third))


def _angel(first, second, third):
    half = spline([(0, -0.08, 0.04, 0.4), (0.4, -0.02, 0.06, 0.46), (0.8, 0.12, -0.04, 0.36),
                   (1.08, 0.36, -0.3, 0.08)], 3)
    feathers = join(foil([(x, y, -0.3, 0.09), (x + 0.16, y + 0.05, -0.33, 0.24),
                          (x + 0.36, y + 0.16, -0.66, 0.04)], second, 0.07)
                    for x, y in ((0.14, -0.02), (0.38, 0.03), (0.6, 0.09)))
    return _plane(half, first) + feathers.mirrored() + _pylons(0.36, -0.02, third)


def _devil(first, second, third):
    half = [(0, 0, -0.12, 0.5), (0.25, 0.01, -0.04, 0.36), (0.5, 0.02, 0.04, 0.58),
            (0.68, 0.03, 0.08, 0.42), (0.86, 0.04, 0.12, 0.62)]
    horn = foil(spline([(0.84, -0.06, 0.14, 0.64), (0.95, 0.12, 0.08, 0.4), (0.97, 0.3, 0.1, 0.2),
                        (0.9, 0.46, 0.22, 0.03)], 2), second, 0.11)
    return _plane(half, first, 0.08) + horn.mirrored() + _pylons(0.5, 0.02, third)


def _cyber(first, second, third):
    hoop = rounded([(*FOOT, 0.3), (0.95, -0.2, 0, 0.4), (0.75, 0.1, -0.1, 0.42),
                    (0, 0.1, 0.04, 0.42)], 0.07, 2, closed=False)[::-1]
    blade = _plane([(0, -0.14, -0.06, 0.24), (0.9, -0.14, -0.12, 0.2)], second)
    tips = foil([(0.9, -0.17, -0.03, 0.34), (1.16, -0.1, -0.3, 0.12)], third)
    return _plane(hoop, first, 0.09) + blade + tips.mirrored()


DESIGNS = {"oem": _oem, "diehard": _diehard, "viper": _viper, "excelsior": _excelsior,
           "angel": _angel, "devil": _devil, "cyber": _cyber}


def build(brand):
    """The maker's wing."""
    paints = (gelcoat.slot(i, colour) for i, colour in enumerate((GRAPHITE, PEARL, CARBON)))
    return Model(DESIGNS[brand](*paints), reach=0)
