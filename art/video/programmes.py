"""The four channels."""

import dials
import effects
import race_boat
from dsp import curve, gate, layer, noise, series, tone
from engines import revving
from icons import icon
from key_art import confetti, workshop
from rewards import trophy
from scenery import SUNSET, buoy, lake, light_tree
from studio import HEIGHT, WIDTH, Clip, Shot, duck, ease, pop, presenter, still, sway, title
from style import CASH, CHIP, CYAN, DANGER, GEM, INK, ORANGE, PANEL, WHITE, darker, sunburst
from svg import (
    circle,
    ellipse,
    group,
    outlined,
    path,
    place,
    polygon,
    radial,
    rect,
    ring,
    star_points,
    stroke,
    text,
)

DAY = still(lake(800, 450, 210), 800, 450, 0.6)
DUSK = still(lake(800, 450, 230, SUNSET, (0.25, 0.7)), 800, 450, 0.6)
SHOP = still(workshop(800, 450), 800, 450, 0.6)


def _at_speed(livery):
    """Three drawings of a racing boat, to flick between."""
    return [
        place(
            -400,
            -130,
            still(place(1600, 520, race_boat.racing(livery, seed=seed)), 2150, 620, 0.25),
        )
        for seed in range(3)
    ]


HERO, RIVAL = _at_speed(race_boat.HERO), _at_speed(race_boat.RIVAL)


def _flicker(drawings, time):
    return drawings[int(time * 12) % len(drawings)]


def _quack():
    squawk = tone(0.16, curve(0.16, 330, 300, 230), (0.3, 0.6, 1, 1, 0.7, 0.5)) * gate(0.16) * 0.3
    return series(0.24, [squawk, squawk])


def backdrop(colour, time):
    return rect(0, 0, WIDTH, HEIGHT, radial(colour, darker(colour, 0.7), radius=0.75)) + sunburst(
        240, 135, rotate=time * 8
    )


def title_card(colour, name, first, second):
    def draw(time):
        return group(
            backdrop(colour, time),
            pop(time, 0, 240, 66, icon(name, 0, 0, 76)),
            pop(time, 0.2, 240, 166, title(first, 62), rotate=-3),
            pop(time, 0.6, 240, 216, title(second, 36, GEM), rotate=-3),
        )

    return Shot(2.5, draw, sound=0.3 * effects.whoosh(0.6, 300, 2400, 600))


def drags():
    def staged(time):
        return group(
            DAY,
            place(190, 160 + sway(time, 0.8), race_boat.afloat(race_boat.RIVAL), scale=0.2),
            place(160, 204 + sway(time, 0.6), race_boat.afloat(), scale=0.26),
            place(400, 200, light_tree(int(time / 0.75)), scale=0.85),
        )

    def running(time):
        return group(
            DAY,
            (buoy((x - time * 900) % 720 - 60, 172, 0.5) for x in (0, 240, 480)),
            place(250 + sway(time, 0.45, 60), 156, _flicker(RIVAL, time), scale=0.7),
            place(240 - sway(time, 0.45, 50), 202 + sway(time, 5), _flicker(HERO, time)),
        )

    def photo(time):
        return group(
            DAY,
            place(254, 152, RIVAL[0], scale=0.85),
            place(238, 204, HERO[0]),
            stroke("M384,126 V270", DANGER, 3),
            place(372, 180, duck(), scale=0.5),
            pop(time, 1.2, 376, 170, ring(0, 0, 30, GEM, 5)),
            place(240, 50, title("PHOTO FINISH", 40)),
            rect(0, 0, WIDTH, HEIGHT, opacity=1 - ease(time)),
        )

    def winner(time):
        return group(
            backdrop(CHIP, time),
            confetti(WIDTH, HEIGHT, fallen=time * 70),
            place(240, 84 + sway(time, 2, 2), duck(), scale=1.3),
            place(240, 220, trophy("gold"), scale=1.4),
        )

    lamps = series(0.75, [0.5 * effects.beep(note, 0.2) for note in ("C5", "C5", "C5", "C6")])
    return Clip(
        "Saturday Drags",
        "theme_race_afternoon",
        [
            title_card(ORANGE, "flag", "SATURDAY DRAGS", "LIVE FROM THE LAKE"),
            Shot(
                3,
                staged,
                "The final. Ten thousand horsepower.",
                layer(lamps, 0.6 * revving(3.4, 1100, 1500, 1200, 3000, 5000)),
            ),
            Shot(
                4,
                running,
                "Nothing on this lake can catch these two!",
                revving(4.6, 4000, 7000, 5200, 7600, 8000),
            ),
            Shot(3, photo, "The judges are checking the photo...", effects.ratchet(2, 0.07)),
            Shot(3.5, winner, "Gerald takes his third title.", _quack()),
        ],
    )


def wrenching():
    def bench(time, boost, shake):
        engine = place(
            462 + sway(time, 5.3, shake),
            262 + sway(time, 4.1, shake),
            race_boat.blown_engine(),
            scale=0.75,
        )
        dial = place(
            420,
            62,
            dials.face("oem", "odometer_boost_"),
            place(0, 0, dials.needle(), rotate=boost + sway(time, 5, shake)),
            scale=0.4,
        )
        return group(
            SHOP,
            rect(196, 208, 170, 62, PANEL),
            engine,
            dial,
            place(100, 130, presenter(time, CHIP)),
        )

    def blast(time):
        flashes = (
            place(
                280,
                150,
                polygon(star_points(size, size * 0.6, 11), colour),
                scale=0.2 + ease(time),
                rotate=time * 20,
            )
            for size, colour in ((330, DANGER), (230, ORANGE), (140, GEM))
        )
        return group(SHOP, flashes, pop(time, 0.1, 270, 180, title("KA-BLAM", 84), rotate=-8))

    def aftermath(time):
        smoke = (
            circle(
                280 + sway(time + i, 0.3, 16),
                200 - rise,
                10 + rise / 5,
                "#777C86",
                opacity=0.7 - rise / 300,
            )
            for i in range(7)
            for rise in [(time * 50 + i * 30) % 210]
        )
        return group(
            SHOP,
            rect(0, 0, WIDTH, HEIGHT, INK, opacity=0.3),
            smoke,
            rect(196, 208, 170, 62, PANEL),
            icon("piston", 290, -30 + 220 * ease(time, 1, 0.3), 44),
            place(100, 130, presenter(time, darker(CHIP), singed=True, talking=False)),
        )

    return Clip(
        "Wrenching With Dale",
        "theme_garage_oem",
        [
            title_card(CHIP, "wrench", "WRENCHING", "WITH DALE"),
            Shot(
                3,
                lambda t: bench(t, -50, 0.6),
                "The manual says eight pounds of boost.",
                0.6 * revving(3.6, 1100, 1200, 1100, 1200),
            ),
            Shot(
                3.5,
                lambda t: bench(t, -50 + t * 62, 1 + t),
                "The manual was written by cowards.",
                revving(4, 1200, 3000, 5500, 8000, 9500),
            ),
            Shot(1.25, blast, sound=1.4 * effects.explosion()),
            Shot(4, aftermath, "Next week: fitting a skylight.", layer((1.2, effects.clank(700)))),
        ],
    )


def weather():
    days = (("FRI", "sun", GEM), ("SAT", "rainy", CYAN), ("SUN", "wind", WHITE))

    def forecast(verdicts):
        def draw(time):
            cards = (
                place(
                    216 + 102 * i,
                    112,
                    rect(-46, -84, 92, 176, PANEL, 8),
                    text(day, 0, -50, 30),
                    icon(name, 0, -4 + sway(time + i, 0.6, 3), 62, colour),
                    pop(
                        time,
                        0.4 if i == verdicts - 1 else -1,
                        0,
                        68,
                        title("RACE", 32, CASH),
                        rotate=-8,
                    )
                    if i < verdicts
                    else "",
                )
                for i, (day, name, colour) in enumerate(days)
            )
            gale = time * 130 if verdicts == 3 and time > 1 else 130
            return group(
                backdrop("#1F7AC0", 0),
                cards,
                place(214 - gale, 126, presenter(time, "#7A4BC9", CASH), rotate=(130 - gale) / 6),
            )

        return draw

    ding = layer((0.4, 0.5 * effects.chime("G5 C6")))
    return Clip(
        "Lake Weather",
        "theme_shop_viper",
        [
            title_card("#1F9AB5", "sun", "LAKE WEATHER", "YOUR WEEKEND OUTLOOK"),
            Shot(3, forecast(1), "Friday: sunshine. Perfect for racing.", ding),
            Shot(3, forecast(2), "Saturday: rain. The lake was wet anyway.", ding),
            Shot(
                3.5,
                forecast(3),
                "Sunday: a hurricane. We call it a tailwind.",
                layer(ding, (0.6, 0.5 * effects.whoosh(2.8, 300, 900, 1500, 500))),
            ),
        ],
    )


def fishing():
    def pond(time, swell=1, hooked=False):
        skiff = group(
            place(-10, -52, presenter(time, "#4E7A3A", GEM, talking=False), scale=0.36),
            stroke("M4,-26 Q50,-84 104,-76 V8", WHITE, 1.5),
            circle(104, 8, 4, DANGER),
            path("M-70,-18 H74 Q60,12 34,12 H-62Z", "#A9683A", **outlined(INK, 3)),
        )
        bass = group(
            ellipse(0, 0, 24, 12, CASH, **outlined(INK, 2.5)),
            circle(14, -3, 2.2, INK),
            path("M-20,0 L-38,-13 V13Z", CASH, **outlined(INK, 2.5)),
        )
        catch = place(34, -30 - 200 * (1 - ease(time, 0.3, 0.6)), bass, rotate=sway(time, 3, 16))
        return place(
            190,
            200 + sway(time, 0.7, 2 * swell),
            catch if hooked else "",
            skiff,
            rotate=sway(time, 0.9, swell),
        )

    def fly_by(time):
        return group(
            DUSK,
            place(-150 + time * 560, 172, _flicker(HERO, time)),
            pond(time, 1 + 9 * ease(time, 0.7)),
        )

    return Clip(
        "The Quiet Angler",
        "theme_shop_oem",
        [
            title_card("#3E8A4E", "water", "THE QUIET ANGLER", "EPISODE 412"),
            Shot(
                3,
                lambda t: DUSK + pond(t),
                "Hour nine. Not a nibble.",
                0.02 * noise(3, 300, 1500) * gate(3),
            ),
            Shot(3, lambda t: DUSK + pond(t), "The secret is absolute silence."),
            Shot(2, fly_by, sound=1.5 * revving(2.4, 8200, 8200, 5600, 5200, 5000)),
            Shot(
                4,
                lambda t: DUSK + pond(t, 1 + 9 * (1 - ease(t, 0, 3)), True),
                "It still counts.",
                layer((0.7, effects.thump(140))),
            ),
        ],
    )
