"""Rotations, with the game's conventions."""

import numpy as np


def unit(vectors):
    """The vectors (last axis) scaled to length one; zero stays zero."""
    vectors = np.asarray(vectors, float)
    return vectors / np.maximum(np.linalg.norm(vectors, axis=-1, keepdims=True), 1e-20)


def rotation(x=0.0, y=0.0, z=0.0):
    """The matrix of Euler degrees: z first, then x (nose down), then y (turn right)."""
    (cx, cy, cz), (sx, sy, sz) = np.cos(np.radians([x, y, z])), np.sin(np.radians([x, y, z]))
    return (np.array([[cy, 0, sy], [0, 1, 0], [-sy, 0, cy]])
            @ np.array([[1, 0, 0], [0, cx, -sx], [0, sx, cx]])
            @ np.array([[cz, -sz, 0], [sz, cz, 0], [0, 0, 1]]))


def facing(direction):
    """The matrix that turns +z to the direction and keeps +y as upright as it can."""
    forward = unit(direction)
    up = (0, 1, 0) if abs(forward[1]) < 0.999 else (0, 0, -1)
    right = unit(np.cross(up, forward))
    return np.column_stack([right, np.cross(forward, right), forward])
