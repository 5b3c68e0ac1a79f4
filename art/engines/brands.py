"""What tells one maker's parts from another's."""

from dataclasses import dataclass

from kit import Material
from kit.palette import chrome, metal, paint

anodised = Material("anodised", metallic=0.75, roughness=0.22)
polished = chrome.but("polished", colour=0.98, metallic=0.97, roughness=0.1)
cast = metal.but("cast", colour="#8f949d", metallic=0.7, roughness=0.48)
DARK = "#2a2c31"


@dataclass(frozen=True)
class Brand:
    """Colours, and the few shapes that vary."""

    name: str
    colour: str  # anodised covers and cases
    accent: str  # butterflies, fittings, fans
    block: Material
    pipe: str
    scorch: str  # the heat tint at a pipe's end
    fins: int  # along a cam cover
    scoop: tuple  # butterflies, their radius, the mouth's height


def _painted(colour):
    return paint.but("block", colour=colour, clearcoat=0.0)


BRANDS = (
    Brand("oem", "#d5d8dd", "#e0392b", _painted("#e4561b"), "#e2e4e8", "#d6c2a4", 4,
          (2, 0.046, 0.11)),
    Brand("diehard", "#f2b01e", "#f2b01e", _painted("#4a4f58"), "#b8bcc4", "#b8946f", 2,
          (3, 0.040, 0.11)),
    Brand("viper", "#39c24a", "#39c24a", cast, "#f2f3f5", "#d9b46a", 2, (3, 0.046, 0.13)),
    Brand("excelsior", "#2f6fe8", "#f0b53a", polished, "#f2f3f5", "#5f7fe0", 4, (3, 0.050, 0.15)),
    Brand("cyber", "#9a4df0", "#22d3ee", _painted("#343946"), "#b9c0d0", "#9a5fe0", 0,
          (4, 0.038, 0.18)),
    Brand("angel", "#f5cd6b", "#4db8ff", _painted("#f2f2ee"), "#f7dd9a", "#ffffff", 2,
          (3, 0.052, 0.19)),
    Brand("devil", "#e01822", "#e01822", _painted("#33343a"), "#dfe1e5", "#e0653a", 4,
          (3, 0.056, 0.20)),
)
