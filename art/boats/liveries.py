"""Where a hull's second and third colours go.

Each livery is a field over the plan, in metres: below zero is the primary colour, then comes a
pinstripe, then the secondary. They keep to the edges, since decals show only on the primary.
"""

import numpy as np


def chevron(length):
    """An arrowhead on the nose, its barbs trailing aft."""
    return lambda x, y, z: (z - (length - 1.25) + 1.5 * abs(x)) * 0.4 - 0.1 * abs(x)


def tips(length):
    """The ends of the sponsons, cut on a slant."""
    return lambda x, y, z: (z - (length - 2.75) - 1.8 * abs(x)) * 0.4


def spear(length):
    """A panel down the foredeck that narrows to the bow."""
    return lambda x, y, z: 0.4 * (1 - np.clip(z / (length - 0.15), 0, 2) ** 5) - abs(x)


def stripes(length):
    """One broad racing stripe."""
    return lambda x, y, z: 0.24 - 0.08 * z / length - abs(x)


def scallops(length):
    """A nose cap that runs out into three points."""
    return lambda x, y, z: (z - (length - 1.75) - 0.9 * abs(np.sin(x * 4.6))) * 0.3
