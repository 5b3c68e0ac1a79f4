"""The lines of the three cabins, which their hulls need too. z is measured from the transom."""

from dataclasses import dataclass, replace

import numpy as np

from boats.surfaces import both_sides
from kit import lerp, profile, steps

FLOOR, SKIRT = 0.04, 0.15
DATUM = 0.3  # the height at which a tub's width is given
SIDE_SLOPE = 0.28
WALL = 0.03  # the deck's hole is this much larger than the tub's openings


@dataclass(frozen=True)
class Opening:
    """A rounded rectangle in plan."""

    half_width: float
    start: float
    end: float
    radius: float

    def distance(self, x, y, z):
        """A field: negative inside."""
        dx = abs(x) - self.half_width + self.radius
        dz = abs(z - (self.start + self.end) / 2) - (self.end - self.start) / 2 + self.radius
        outside = np.hypot(np.maximum(dx, 0), np.maximum(dz, 0))
        return outside + np.minimum(np.maximum(dx, dz), 0) - self.radius


@dataclass(frozen=True)
class Tub:
    """The coaming and cowl that stand on the deck. Its sides are flat, to carry the name."""

    name: str
    width: tuple  # (z, half width) keys
    height: tuple  # (z, height of the shoulder) keys
    crown: tuple
    corner: tuple
    openings: tuple
    seats: tuple  # the x of each, the driver's first
    hips: float  # the z of the seats
    label: float  # the z of the name

    def section(self, z):
        """(x, y) points from the left skirt over the top to the right one."""
        width, height, crown, corner = (float(profile(*keys)(z)) for keys in
                                        (self.width, self.height, self.crown, self.corner))
        def side(y):
            return np.array([max(width - SIDE_SLOPE * (y - DATUM), width * 0.3), y])
        knuckle = side(height)
        def top(share):
            return np.array([knuckle[0] * share, height + crown * (1 - share**2)])
        inner = 1 - min(corner / knuckle[0], 0.6)
        low = side(max(height - corner, lerp(SKIRT, height, 0.3)))
        bend = [lerp(lerp(top(inner), knuckle, t), lerp(knuckle, low, t), t)
                for t in steps(0, 1, 5)]
        return both_sides([*(top(share) for share in steps(0, inner, 6)[:-1]), *bend, side(SKIRT)])

    def side_at(self, z, y):
        """The x of the right side."""
        return float(profile(*self.width)(z)) - SIDE_SLOPE * (y - DATUM)

    def hatch(self, x, y, z):
        """A field that is negative where the hull's deck must be cut away."""
        return np.min([np.where((z > o.start - WALL) & (z < o.end + WALL),
                                abs(x) - o.half_width - WALL, 1) for o in self.openings], axis=0)

    def hatch_stations(self):
        """Sections just either side of each end of the hatch, which keep its corners square."""
        ends = [z for o in self.openings for z in (o.start - WALL, o.end + WALL)]
        return [z + nudge for z in ends for nudge in (-0.01, 0.01)]


ENGINE_BAY = Opening(0.51, 0.2, 1.72, 0.16)
POD_WIDTH = ((0.06, 0.5), (0.12, 0.59), (0.3, 0.63), (1.55, 0.63), (2.15, 0.5), (3.1, 0.5),
             (3.7, 0.41), (4.2, 0.22), (4.42, 0.03))

RUNNERBOTTOM = Tub(
    "runnerbottom",
    width=((0.06, 0.6), (0.12, 0.69), (0.3, 0.74), (2.85, 0.74), (3.4, 0.62), (3.9, 0.36),
           (4.15, 0.04)),
    height=((0.06, 0.3), (0.14, 0.41), (1.1, 0.43), (1.85, 0.58), (2.8, 0.58), (3.4, 0.47),
            (4.15, 0.25)),
    crown=((0.06, 0.0), (1.8, 0.03), (2.8, 0.09), (3.4, 0.07), (4.15, 0.01)),
    corner=((0.06, 0.05), (2.8, 0.05), (3.5, 0.2), (4.15, 0.1)),
    openings=(Opening(0.59, 0.2, 2.8, 0.2),), seats=(0.29, -0.29), hips=2.25, label=2.33)

OPEN = Tub(
    "tri_open", POD_WIDTH,
    height=((0.06, 0.28), (0.14, 0.4), (1.3, 0.43), (2.05, 0.63), (3.05, 0.63), (3.7, 0.48),
            (4.42, 0.2)),
    crown=((0.06, 0.0), (1.7, 0.04), (3.05, 0.08), (4.42, 0.01)),
    corner=((0.06, 0.05), (1.5, 0.05), (2.1, 0.08), (3.1, 0.08), (3.7, 0.2), (4.42, 0.1)),
    openings=(ENGINE_BAY, Opening(0.3, 2.05, 3.05, 0.2)), seats=(0,), hips=2.5, label=2.62)

CAPSULE = replace(OPEN, name="tri_capsule")
