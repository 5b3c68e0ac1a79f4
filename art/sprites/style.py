"""The colours, metals and type faces that all of the 2D art shares."""

from svg import circle, group, linear, mix, path, place, polygon, radial, around

BLACK, WHITE = "#000000", "#ffffff"
INK = "#0B1220"
PANEL = "#141E33"
TEXT = "#F4F7FB"
MUTED = "#93A1B8"
ORANGE = "#FF6A1A"
CYAN = "#22C7E8"
CASH = "#46D37B"
GEM = "#FFC531"
CHIP = "#3D8BFF"
DANGER = "#FF3B47"
PURPLE = "#9B5CFF"

TITLE = "font-family:'Bebas Neue';font-weight:700"
BODY = "font-family:Inter;font-weight:700"
RACE = "font-family:Inter;font-weight:900;font-style:italic"
DIGITS = "font-family:'DSEG7 Classic';font-weight:700"
SCRIPT = "font-family:'Lobster Two';font-weight:700;font-style:italic"
BRUSH = "font-family:'Kaushan Script'"
HEAVY = "font-family:Inter;font-weight:900"
TECH = "font-family:Play;font-weight:700"
UNCIAL = "font-family:Berenika;font-weight:700"

# Highlight, body and shadow of each metal.
METALS = {
    "gold": ("#FFF4B8", "#FFC531", "#A8600A"),
    "silver": ("#FFFFFF", "#C3CEDD", "#5B6A83"),
    "bronze": ("#FFD9B0", "#D9853F", "#743812"),
    "steel": ("#8D9AB0", "#3E4A60", "#161D2B"),
}


def lighter(colour, share=0.35):
    return mix(colour, WHITE, share)


def darker(colour, share=0.35):
    return mix(colour, INK, share)


def polished(metal, to=(0, 1)):
    """A mirror finish, with the horizon reflected across its middle."""
    light, body, dark = METALS[metal]
    return linear(
        (0, light),
        (0.46, mix(light, body, 0.8)),
        (0.54, mix(body, dark, 0.7)),
        (0.8, body),
        (1, light),
        to=to,
    )


def turned(metal):
    """The finish of an upright cylinder or cup, lit from the left."""
    light, body, dark = METALS[metal]
    return linear((0, body), (0.22, light), (0.5, body), (0.85, dark), (1, body), to=(1, 0))


def candy(colour):
    """Glossy paint, lit from above."""
    return linear(lighter(colour, 0.3), colour, darker(colour, 0.45))


def glow(x, y, radius, colour, strength=1):
    fade = radial(colour, colour + "90", colour + "40", colour + "10", colour + "00")
    return circle(x, y, radius, fade, opacity=strength)


def sparkle(x, y, size):
    """A four-pointed glint."""
    points = path("M0,-1 Q.1,-.1 1,0 Q.1,.1 0,1 Q-.1,.1 -1,0 Q-.1,-.1 0,-1Z")
    return group(glow(x, y, size * 0.7, WHITE, 0.7), place(x, y, points, scale=size))


def sunburst(x, y, colour=WHITE, opacity=0.08, rotate=0):
    """Poster rays that run off any picture."""
    ray = polygon([(0, 0), (-160, -1800), (160, -1800)], colour)
    return place(x, y, around(18, ray), rotate=rotate, opacity=opacity)
