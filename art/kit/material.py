"""How a surface looks."""

from dataclasses import dataclass, field, replace


def linear(colour):
    """Linear RGB from "#rrggbb" (sRGB), a grey level, or three numbers that are already linear."""
    if isinstance(colour, str):
        levels = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
        return tuple(v / 12.92 if v < 0.04045 else ((v + 0.055) / 1.055) ** 2.4 for v in levels)
    if isinstance(colour, (int, float)):
        return (float(colour),) * 3
    return tuple(colour)


@dataclass(frozen=True)
class Material:
    """A glTF material. Calling it with a colour tints the vertices, which costs no draw call."""

    name: str
    colour: object = 1.0
    metallic: float = 0.0
    roughness: float = 0.6
    clearcoat: float = 0.0
    emissive: object = 0.0
    alpha: float = 1.0
    alpha_mode: str = "OPAQUE"  # or "BLEND" or "MASK"
    double_sided: bool = False
    unlit: bool = False
    texture: bytes = field(default=None, repr=False)  # a PNG or JPEG file's bytes
    tint: tuple = field(default=(1.0, 1.0, 1.0), compare=False)

    def __call__(self, colour):
        return replace(self, tint=linear(colour))

    def but(self, name, **changes):
        """A new material that differs from this one by its name and the given fields."""
        return replace(self, name=name, **changes)

    def slot(self, index, colour=None):
        """This finish as a model's numbered material slot, which the game may repaint."""
        return self.but(f"slot{index}", colour=self.colour if colour is None else colour)
