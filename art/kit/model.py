"""Models: trees of named nodes."""

import numpy as np

from kit.shape import Shape, join
from kit.space import rotation as euler


class Node:
    """A named place, with or without a shape. Without one it is an attachment point.

    `morphs` maps names to shapes built exactly like `shape`, with the vertices moved. A `loose`
    node moves or may be hidden, so it casts no baked shade on the rest.
    """

    def __init__(self, name, shape=None, at=(0, 0, 0), rotation=(0, 0, 0), scale=1.0, children=(),
                 morphs=None, loose=False):
        self.name = name
        self.shape = (shape or Shape()).merged()
        self.position = np.array(at, float)
        self.rotation = euler(*rotation)
        self.scale = np.broadcast_to(scale, 3).astype(float)
        self.children = list(children)
        self.morphs = {key: morph.merged() for key, morph in (morphs or {}).items()}
        self.loose = loose

    def add(self, *arguments, **options):
        """Adds a child made from Node's arguments, and returns it."""
        self.children.append(Node(*arguments, **options))
        return self.children[-1]

    def walk(self):
        """This node and all below it."""
        yield self
        for child in self.children:
            yield from child.walk()

    def place(self, shape):
        """Takes a shape from this node's space into its parent's."""
        return shape.transformed(self.rotation * self.scale).at(*self.position)

    def flattened(self):
        """Everything at and below this node as one shape, in the parent's space."""
        return self.place(self.shape + join(child.flattened() for child in self.children))


class Model(Node):
    """The root of one .glb file; the baker gives it the file's name.

    Occlusion is baked from whatever lies within `reach` metres (0: none), darkening by at most
    `shade`. `ground` is the height of a floor, and `occluder` a shape, that only cast shade.
    """

    def __init__(self, shape=None, children=(), reach=0.4, shade=0.75, ground=None, occluder=None,
                 rays=24, morphs=None):
        super().__init__("model", shape, children=children, morphs=morphs)
        self.reach, self.shade, self.rays = reach, shade, rays
        self.ground, self.occluder = ground, occluder or Shape()
