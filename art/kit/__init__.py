"""The modelling kit. Everything is in game space: metres, y up, +z forward, +x right."""

from kit import palette
from kit.curves import arc, circle, lerp, profile, rounded, smoothstep, spline, steps
from kit.lettering import text
from kit.material import Material, linear
from kit.model import Model, Node
from kit.shape import Shape, join, mesh
from kit.solids import box, cylinder, extrude, lathe, loft, rod, sphere, torus, tube

__all__ = [
    "Material", "Model", "Node", "Shape", "arc", "box", "circle", "cylinder", "extrude", "join",
    "lathe", "lerp", "linear", "loft", "mesh", "palette", "profile", "rod", "rounded",
    "smoothstep", "sphere", "spline", "steps", "text", "torus", "tube",
]
