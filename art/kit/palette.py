"""The shared finishes. Most are white, to be tinted: `matte("#c0392b")`."""

from kit.material import Material

matte = Material("matte", roughness=0.85)
satin = Material("satin", roughness=0.45)
paint = Material("paint", roughness=0.32, clearcoat=1.0)
metal = Material("metal", metallic=0.85, roughness=0.38)
chrome = Material("chrome", colour=0.92, metallic=1.0, roughness=0.16)
glow = Material("glow", unlit=True)
foliage = Material("foliage", roughness=0.9, double_sided=True)
glass = Material("glass", colour="#27485e", roughness=0.06, alpha=0.5, alpha_mode="BLEND",
                 double_sided=True)

rubber = matte("#1d1f23")
steel = metal("#9aa0a8")
aluminium = metal("#d9dce0")
