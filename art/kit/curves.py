"""Paths and outlines in two or three dimensions, and small easing functions."""

import numpy as np

from kit.space import unit


def lerp(a, b, t):
    """From a at t = 0 to b at t = 1; numbers or points."""
    return np.asarray(a, float) * (1 - t) + np.asarray(b, float) * t


def smoothstep(low, high, value):
    """Eases from 0 at low to 1 at high."""
    t = np.clip((value - low) / (high - low), 0, 1)
    return t * t * (3 - 2 * t)


def steps(start, end, count):
    """Count evenly spaced values, both ends included."""
    return np.linspace(start, end, count)


def arc(radius, start, end, count, centre=(0, 0)):
    """Count 2D points from one angle to another, in degrees from the first axis."""
    angles = np.radians(steps(start, end, count))
    return np.column_stack([np.cos(angles), np.sin(angles)]) * radius + centre


def circle(radius, count=12, centre=(0, 0)):
    """A closed 2D outline; the radius may be a pair, for an ellipse."""
    return arc(np.asarray(radius), 0, 360, count + 1, centre)[:-1]


def spline(points, divisions=4, closed=False):
    """A Catmull-Rom curve through the points, which may have any number of coordinates."""
    p = np.asarray(points, float)
    ends = ([p[-1]], p[:2]) if closed else ([2 * p[0] - p[1]], [2 * p[-1] - p[-2]])
    padded = np.concatenate([ends[0], p, ends[1]])
    curve = []
    for a, b, c, d in zip(padded, padded[1:], padded[2:], padded[3:]):
        for t in np.arange(divisions) / divisions:
            curve.append(b + 0.5 * t * (c - a + t * (2 * a - 5 * b + 4 * c - d
                                                     + t * (3 * (b - c) + d - a))))
    return np.array(curve if closed else curve + [p[-1]])


def rounded(points, radius, divisions=3, closed=True):
    """The polyline with each corner replaced by a curve that starts `radius` before it."""
    p = np.asarray(points, float)
    result = []
    for i, corner in enumerate(p):
        if not closed and i in (0, len(p) - 1):
            result.append(corner)
            continue
        legs = (p[i - 1] - corner, p[(i + 1) % len(p)] - corner)
        a, b = (corner + unit(leg) * min(radius, 0.49 * np.linalg.norm(leg)) for leg in legs)
        result += [lerp(lerp(a, corner, t), lerp(corner, b, t), t)
                   for t in steps(0, 1, divisions + 1)]
    return np.array(result)


def profile(*keys):
    """A smooth function through (x, y) keys that never overshoots them; constant outside."""
    xs, ys = np.array(keys, float).T
    widths = np.diff(xs)
    slopes = np.diff(ys) / widths
    tangents = np.concatenate([slopes[:1], np.zeros(len(xs) - 2), slopes[-1:]])
    for i, (before, after) in enumerate(zip(slopes, slopes[1:])):
        if before * after > 0:
            near, far = 2 * widths[i + 1] + widths[i], widths[i + 1] + 2 * widths[i]
            tangents[i + 1] = (near + far) / (near / before + far / after)

    def value(x):
        x = np.clip(x, xs[0], xs[-1])
        i = np.minimum(np.searchsorted(xs, x, "right") - 1, len(widths) - 1)
        t = (x - xs[i]) / widths[i]
        bulge = widths[i] * t * (1 - t) * (tangents[i] * (1 - t) - tangents[i + 1] * t)
        return ys[i] + (ys[i + 1] - ys[i]) * t * t * (3 - 2 * t) + bulge

    return value
