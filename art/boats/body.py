"""A lofted body with a bottom, two flanks and a deck: a whole hull, or one sponson."""

from dataclasses import dataclass
from functools import cache

import numpy as np

from boats.finishes import bright
from boats.surfaces import both_sides, sheet
from kit import Shape, lerp, mesh, profile, smoothstep, steps, tube

KEEL = -0.14
STATION_SPACING = 0.26
BURIED = 0.012

# Bottom shapes: share of the way from keel to chine, and metres above the straight line.
PLAIN = ((0, 0), (0.5, 0), (1, 0))
STRAKED = ((0, 0), (0.4, 0), (0.48, -0.022), (0.485, 0), (0.9, 0), (1, -0.025))
RUNNERS = ((0, 0), (0.3, 0), (0.31, 0.035), (0.68, 0.035), (0.69, -0.035), (1, -0.03))


@cache
def _curve(keys):
    return profile(*keys)


@dataclass(frozen=True)
class Body:
    """Lines along z, measured from the transom. Each is a number or a tuple of (z, value) keys."""

    end: float
    beam: object  # half the width at the sheer, before the nose draws it in
    sheer: object  # the height of the deck's edge
    crown: object  # how far the deck's middle stands above its edge
    start: float = 0.0
    centre: object = 0.0  # a body off the centre line comes as a pair
    keel: object = KEEL
    deadrise: float = 0.03  # the chine's height above the keel
    bottom: tuple = PLAIN
    rocker: float = 2.4  # the length over which the bottom sweeps up to the bow
    nose: tuple = (2.5, 2.2, 0.9)  # length, fullness, and 1 for a point down to 0 for a square end
    fork: float = 0.0  # how far the outer edges of a square end reach ahead of its middle
    tuck: float = 0.86  # the chine's width as a share of the sheer's
    shoulder: float = 2.4  # 2 for an arched deck, more for a flat one with rounded edges
    fender: object = 0.0  # the height of a ridge along each side of the deck
    step: float = None  # aft of here the bottom is cut away

    def line(self, name, z):
        """The value of one of the lines."""
        keys = getattr(self, name)
        return float(_curve(keys)(z)) if isinstance(keys, tuple) else keys

    def fullness(self, z):
        """What share of its width the nose leaves."""
        length, power, point = self.nose
        return max(1 - self._run(z, length) ** power, 1e-4) ** point

    def deck_height(self, z, share):
        """At a share of the way from the middle of the deck to its edge."""
        arch = max(1 - share**self.shoulder, 0) ** 0.72
        ridge = np.exp(-((share - 0.8) / 0.17) ** 2) * smoothstep(1, 0.88, share)
        rise = self.line("crown", z) * arch + self.line("fender", z) * ridge
        return self.line("sheer", z) + rise * self.fullness(z) ** 0.6

    def underside(self, z):
        """The heights of the keel and of the chine."""
        keel, top = self.line("keel", z), self.line("sheer", z)
        chine = lerp(keel + self.deadrise, top - 0.025, self._run(z, self.rocker * 1.15) ** 2.1)
        keel = lerp(keel, top - 0.035, self._run(z, self.rocker) ** 2.8)
        if self.step is not None and z < self.step:
            lift = 0.12 + 0.1 * (self.step - z)
            return min(keel + lift, top - 0.06), min(chine + lift, top - 0.04)
        return float(keel), float(chine)

    def section(self, z):
        """The right half at z: bottom (keel outwards), flank (downwards) and deck (outwards)."""
        beam, sheer = self.line("beam", z) * self.fullness(z), self.line("sheer", z)
        keel, chine = self.underside(z)
        width, relief = beam * self.tuck, 1 - self._run(z, self.rocker) ** 2
        bottom = [(width * share, lerp(keel, chine, share) + lift * relief)
                  for share, lift in self.bottom]
        flank = [(lerp(beam, width, t**1.6), lerp(sheer, bottom[-1][1], t)) for t in steps(0, 1, 4)]
        shares = np.sin(steps(0, np.pi / 2, 6 if self.is_pair else 12))
        return bottom, flank, [(beam * share, self.deck_height(z, share)) for share in shares]

    def flank_point(self, z, y):
        """The point of the right flank at a height."""
        xs, ys = np.array(self.section(z)[1][::-1]).T
        return np.array([np.interp(y, ys, xs) + self.line("centre", z), y, z])

    def encloses(self, x, y, z):
        """Whether a point lies well inside the body, or its mirror image."""
        if not self.start + BURIED < z < self.end - BURIED:
            return False
        share = abs(abs(x) - self.line("centre", z)) / (self.line("beam", z) * self.fullness(z))
        return (share < self.tuck
                and max(self.underside(z)) + BURIED < y < self.deck_height(z, share) - BURIED)

    @property
    def is_pair(self):
        """Whether the body has a mirror image on the left."""
        return self.centre != 0.0

    def stations(self, extra=()):
        """Where sections are taken: evenly, closer towards the tip, and at each extra z."""
        count = int((self.end - self.start) / STATION_SPACING)
        even = steps(self.start, self.end - 0.2, count)
        extra = [*extra, *([] if self.step is None else [self.step - 0.004, self.step + 0.004])]
        even = [z for z in even if z == self.start or all(abs(z - e) > 0.06 for e in extra)]
        return sorted([*even, *extra, *(self.end - np.array([0.11, 0.05, 0.015, 0]))])

    def _run(self, z, length):
        return float(np.clip(1 - (self.end - z) / length, 0, 1))


@dataclass(frozen=True)
class Skin:
    """A body's surfaces. Their u is z, and v runs from 0 to 1 across the deck or down a flank."""

    deck: Shape
    flanks: Shape
    bottom: Shape
    ends: Shape
    rail: Shape


def skin(body, material, extra_stations=()):
    """Lofts the body, or the right one of a pair."""
    stations = body.stations(extra_stations)
    bottoms, flanks, decks = zip(*map(body.section, stations))

    def grid(sections):
        return np.array([[_place(body, x, y, z) for x, y in section]
                         for section, z in zip(sections, stations)])

    def surface(points, across, smooth=45):
        return sheet(points, material, [[(z, v) for v in across] for z in stations], smooth)

    deck = grid(map(both_sides, decks))
    bottom = grid(both_sides(half)[::-1] for half in bottoms)
    right, left = grid(flanks), grid(np.array(flank)[::-1] * (-1, 1) for flank in flanks)
    across = abs(both_sides(decks[0])[:, 0])
    down = steps(0, 1, right.shape[1])
    outline = np.concatenate([deck, right[:, 1:-1], bottom, left[:, 1:-1]], axis=1)
    corners = range(outline.shape[1])
    return Skin(
        deck=surface(deck, across / across.max()),
        flanks=surface(right, down) + surface(left, down[::-1]),
        bottom=surface(bottom, np.zeros(bottom.shape[1]), smooth=28),
        ends=mesh(outline[0], [corners], material) + _front(body, deck[-1], bottom[-1], material),
        rail=_rail(body, deck))


def _place(body, x, y, z):
    reach = body.fork * (x / body.line("beam", z)) ** 2 * smoothstep(body.end - 2, body.end, z)
    return x + body.line("centre", z), y, z + reach


def _front(body, deck, bottom, material):
    """The rounded leading edge of a square end."""
    if body.nose[2] > 0:
        return Shape()
    return tube(deck - (0, 0.018, 0), 0.024, material, 6)


def _rail(body, deck):
    """A rubbing strip around the sheer, and over the top of the transom."""
    edge = np.concatenate([deck[:, 0], deck[::-1, -1]])
    if body.nose[2] == 0:
        edge = deck[deck[:, -1, 2] < body.end - 1, -1]
    apart = np.linalg.norm(np.diff(edge, axis=0, prepend=[(9, 9, 9)]), axis=1) > 0.02
    rail = tube(edge[apart], 0.015, bright.slot(3), 4, smooth=100)
    rail = rail.mirrored() if body.nose[2] == 0 else rail
    return rail + tube(deck[0], 0.013, bright.slot(3), 4, smooth=100)
