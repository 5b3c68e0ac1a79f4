"""What every clip shares: shots, captions, and the few actors. The screen is 480 by 270."""

import base64
import io
import math
from dataclasses import dataclass
from typing import Callable

import numpy

from style import BODY, DANGER, INK, ORANGE, WHITE, candy, darker
from svg import (
    Picture,
    circle,
    element,
    ellipse,
    group,
    mirrored,
    outlined,
    path,
    place,
    rect,
    stroke,
    text,
)

WIDTH, HEIGHT = 480, 270


@dataclass
class Shot:
    """`draw` takes the seconds since the shot began; `sound` starts with the shot."""

    seconds: float
    draw: Callable[[float], str]
    caption: str = ""
    sound: numpy.ndarray | None = None


@dataclass
class Clip:
    """Shots in order, over the opening of one of the game's songs."""

    title: str
    song: str
    shots: list

    @property
    def seconds(self):
        return sum(shot.seconds for shot in self.shots)

    def frame(self, time):
        for shot in self.shots:
            if time < shot.seconds:
                return shot.draw(time) + _caption(shot.caption)
            time -= shot.seconds
        raise ValueError("the clip has ended")


def _caption(words):
    if not words:
        return ""
    return group(
        rect(0, 226, WIDTH, 34, INK, opacity=0.88),
        rect(0, 226, 8, 34, ORANGE),
        text(words, WIDTH / 2 + 4, 249, 17, WHITE, BODY),
    )


def still(body, width=WIDTH, height=HEIGHT, scale=1):
    """Renders a costly drawing once, to be shown in many frames."""
    png = io.BytesIO()
    Picture("", width, height, body, scale).render().save(png, "PNG")
    data = base64.b64encode(png.getvalue()).decode()
    return element(
        "image", href=f"data:image/png;base64,{data}", width=width * scale, height=height * scale
    )


def ease(time, start=0, seconds=0.5):
    """Runs smoothly from 0 to 1 over `seconds` after `start`."""
    share = min(1, max(0, (time - start) / seconds))
    return 1 - (1 - share) ** 3


def sway(time, hertz, reach=1):
    return reach * math.sin(time * hertz * math.tau)


def pop(time, start, x, y, *children, rotate=0):
    """Springs the children up about (x, y)."""
    size = ease(time, start, 0.35)
    return place(x, y, *children, scale=size, rotate=rotate) if size > 0 else ""


def title(words, size, colour=WHITE, y=0):
    return text(words, 0, y, size, colour, letter_spacing=1, **outlined(INK, size / 6))


def presenter(time, shirt, cap=DANGER, singed=False, talking=True):
    """A man with a cap and a moustache from the chest up; his chin is at the origin."""
    skin = "#F0B48A"
    edge = outlined(INK, 3)
    blink = 0.15 if time % 2.2 > 2.05 else 1
    eye = place(11, -41, ellipse(0, 0, 6, 7), circle(-1, 1, 3, INK), scale=(1, blink))
    mouth = 2 + (abs(sway(time, 2.6, 5)) if talking else 0)
    hat = (
        stroke("M-18,-62 l-8,-16 M-6,-66 l-2,-18 M8,-66 l4,-17 M19,-62 l10,-13", "#4A2E1A", 5)
        + place(-14, -58, rect(-10, -4, 20, 8, WHITE, 3), rotate=-20)
        if singed
        else path("M-30,-54 Q-30,-84 0,-84 Q30,-84 30,-54 L44,-50 H-30Z", candy(cap), **edge)
    )
    head = group(
        mirrored(circle(29, -36, 6, skin, **edge)),
        rect(-28, -68, 56, 70, skin, 24, **edge),
        mirrored(eye),
        ellipse(0, -12, 8, mouth, "#6A1620"),
        mirrored(path("M0,-27 Q16,-29 22,-14 Q8,-14 0,-19Z", "#4A2E1A")),
        ellipse(0, -30, 6, 5, darker(skin, 0.15)),
        hat,
    )
    return group(
        path("M-58,150 V44 Q-58,4 -14,0 H14 Q58,4 58,44 V150Z", candy(shirt), **edge),
        path("M-16,0 L0,24 L16,0Z", skin, **edge),
        rect(18, 38, 26, 12, WHITE, 3),
        stroke("M-38,56 V150 M38,56 V150", INK, 2, opacity=0.5),
        place(0, 4, head, rotate=sway(time, 0.7, 4) if talking else 0),
    )


def duck():
    """Afloat on the origin, about 60 long, facing right."""
    edge = outlined(INK, 2.5)
    return group(
        ellipse(0, 1, 36, 3, opacity=0.6),
        path("M-32,-24 Q-14,-14 6,-20 Q30,-20 24,0 H-18 Q-30,-8 -32,-24Z", "#FFD83A", **edge),
        path("M24,-36 L40,-32 L24,-26Z", ORANGE, **edge),
        circle(15, -32, 12, "#FFD83A", **edge),
        circle(19, -35, 2.2, INK),
        stroke("M-14,-11 Q-2,-2 8,-12", "#D9A410", 2.5),
    )
