"""The finishes that boat parts share, and how decals lie on them."""

from kit.palette import chrome, paint, satin

# A full clear coat mirrors so much sky on a low deck that the colour turns pastel.
gelcoat = paint.but("gelcoat", metallic=0.5, roughness=0.24, clearcoat=0.5)
bright = chrome.but("bright", metallic=0.95, roughness=0.12)
trim = satin.but("trim", roughness=0.6)

GRAPHITE, PEARL, CARBON = "#2b3444", "#f1f2ee", "#25272c"

DECAL_SCALE, DECAL_OFFSET_X = 1.5, -0.35


def decal_uv(along, across):
    """Where an unadjusted decal's picture lands. The game scales it from the bottom left."""
    return (along - DECAL_OFFSET_X) / DECAL_SCALE, 1 - (1 - across) / DECAL_SCALE
