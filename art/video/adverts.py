"""The commercial breaks."""

import effects
import race_boat
from brands import mark, symbol
from dsp import layer, series
from programmes import DAY, backdrop
from studio import Clip, Shot, ease, pop, presenter, sway, title
from style import BRUSH, CASH, DANGER, GEM, INK, WHITE, sparkle
from svg import clip, group, linear, outlined, path, place, polygon, rect, ring, star_points, text


def _bottle():
    glass = linear("#1E6B2E", "#7CE05A", "#14481F", to=(1, 0))
    return group(
        path(
            "M-42,90 V-20 Q-42,-44 -13,-54 V-80 H13 V-54 Q42,-44 42,-20 V90Z",
            glass,
            **outlined(INK, 5)
        ),
        rect(-17, -94, 34, 18, GEM, 3, **outlined(INK, 4)),
        rect(-42, -8, 84, 84, INK),
        symbol("viper", 0, 22, 50),
        text("Snake Oil", 0, 67, 18, GEM, BRUSH),
        sparkle(-24, -32, 14),
    )


def snake_oil():
    claims = ("ADDS 900 HORSEPOWER*", "CURES RED LIGHTS*", "GREAT ON PANCAKES*")

    def pitch(time):
        lines = (
            pop(time, 0.6 + i * 1.3, 316, 72 + i * 56, title(claim, 34), rotate=-3)
            for i, claim in enumerate(claims)
        )
        return group(
            backdrop("#2E8A3A", time),
            lines,
            pop(time, 0, 92, 130, _bottle(), rotate=sway(time, 0.5, 7)),
        )

    def sign_off(time):
        return group(
            backdrop("#2E8A3A", time),
            place(146, 96, mark("viper"), scale=0.74),
            pop(time, 0.3, 240, 190, title("IT HAS BITE", 44, GEM)),
        )

    dings = series(1.3, [0.6 * effects.chime(notes) for notes in ("C5 E5", "E5 G5", "G5 C6")])
    return Clip(
        "Viper Snake Oil",
        "theme_garage_viper",
        [
            Shot(5, pitch, sound=layer((0.6, dings))),
            Shot(3, sign_off, "*It does not, it does not, and please do not."),
        ],
    )


def used_boats():
    def lot(sunk, price):
        def draw(time):
            depth = sunk + time * 5
            wreck = clip(
                rect(0, 0, 480, 196),
                place(
                    300,
                    186 + depth,
                    race_boat.boat((CASH, WHITE, "13")),
                    scale=0.3,
                    rotate=-depth * 0.7,
                ),
            )
            bubbles = (
                ring(200 + i * 22, 196 - (time * 26 + i * 11) % 30, 2 + i % 3, WHITE, 1.5)
                for i in range(6)
            )
            tag = pop(
                time,
                0.2,
                396,
                62,
                polygon(star_points(58, 46, 14), DANGER, **outlined(WHITE, 5)),
                text(price, 0, 12, 34),
                rotate=10,
            )
            return group(
                DAY, wreck, bubbles, tag, place(70, 140, presenter(time, GEM, WHITE), scale=0.9)
            )

        return draw

    def sign_off(time):
        return group(
            backdrop(DANGER, time),
            pop(time, 0, 240, 110, title("HONEST HANK'S", 70)),
            place(
                240,
                176 + 20 * (1 - ease(time, 0.4)),
                title("USED BOATS", 48, GEM),
                opacity=ease(time, 0.4),
            ),
        )

    till = layer((0.2, 0.5 * effects.chime("E7 C7", 0.012, 0.9)), (0.25, effects.coins(0.3, 7)))
    return Clip(
        "Honest Hank's Used Boats",
        "theme_world_viper",
        [
            Shot(2.5, lot(0, "$9,999"), "One careful owner!", till),
            Shot(2.5, lot(12.5, "$4,999"), "A low, sporty stance!", till),
            Shot(2.5, lot(25, "$49"), "Now with indoor pool!", till),
            Shot(2.5, sign_off, "Our prices are not all that's sinking."),
        ],
    )
