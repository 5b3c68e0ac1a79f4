"""Pictures that explain a drag race: the help slides and the hints of the first race."""

import dials
import race_boat
from badges import badge
from icons import icon
from rewards import trophy
from scenery import SUNSET, buoy, lake, light_tree, timer_board
from style import (
    CASH,
    CYAN,
    DANGER,
    GEM,
    INK,
    MUTED,
    ORANGE,
    PANEL,
    WHITE,
    candy,
    glow,
    polished,
    sunburst,
)
from svg import (
    Picture,
    arc,
    blur,
    circle,
    clip,
    group,
    linear,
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

WIDTH, HEIGHT = 800, 400


def _label(words, x, y, colour=INK, size=30):
    """A slanted tag centred on (x, y)."""
    width = len(words) * size * 0.42 + 30
    return place(
        x,
        y,
        place(
            0,
            0,
            rect(
                -width / 2, -size * 0.68, width, size * 1.36, colour, 5, **outlined("#00000040", 4)
            ),
            skew=12,
        ),
        text(words, 0, size * 0.35, size, letter_spacing=1),
    )


def _arrow(x, y, length, colour=WHITE):
    return place(
        x,
        y,
        path(
            f"M0,-6 H{length - 22} V-16 L{length},0 L{length - 22},16 V6 H0Z",
            colour,
            **outlined(INK, 4),
        ),
    )


def _backdrop(colour):
    return rect(0, 0, WIDTH, HEIGHT, radial(colour, PANEL, radius=0.75)) + sunburst(
        400, 200, opacity=0.03
    )


def _pedal(x, y):
    grip = (rect(-30, top, 60, 8, INK, 4) for top in range(-54, 50, 20))
    return place(
        x,
        y,
        ring(0, 0, 92, ORANGE, 6),
        circle(0, 0, 86, INK, opacity=0.6),
        rect(-42, -68, 84, 136, polished("silver", (0.6, 1)), 14, **outlined(INK, 4)),
        grip,
        icon("touch", 29, 49, 104, INK),
        icon("touch", 26, 46, 100, GEM),
    )


def _stage(height):
    return group(
        lake(WIDTH, height, 170, sun=(0.2, 0.3), tower=False),
        stroke("M486,190 V130 M560,330 V200", "#DDE5F0", 7),
        place(220, 280, race_boat.afloat(), scale=0.38),
        stroke("M486,134 Q505,215 560,206", INK, 8),
        stroke("M486,134 Q505,215 560,206", GEM, 5),
        buoy(486, 204, 0.7),
        buoy(560, 342, 1.2),
        _arrow(424, 268, 84),
        _label("ROPE", 486, 98),
        _pedal(686, height - 112),
        _label("TAP AND HOLD", 686, height - 236, ORANGE),
    )


def _beam(height):
    wall = "M560,190 L680,356 V250 L560,140Z"
    return group(
        lake(WIDTH, height, 170, sun=(0.14, 0.3), tower=False),
        place(738, 262, light_tree(3), scale=1.05),
        place(360, 290, race_boat.racing(), scale=0.4),
        path(wall, linear(DANGER + "20", DANGER + "c0")),
        blur(6, stroke("M560,190 L680,356", DANGER, 16)),
        stroke("M560,190 L680,356", "#FFD9DC", 4),
        buoy(560, 194, 0.7, DANGER),
        buoy(680, 364, 1.2, DANGER),
        timer_board(400, 62, "0.000", CASH, 1.15),
        _label("CROSS THE BEAM AT ZERO", 400, height - 44, ORANGE),
    )


def _shift():
    dial = place(
        250,
        200,
        dials.face("oem"),
        stroke(arc(103, 66, 110), DANGER, 11, "butt", opacity=0.8),
        place(0, 0, dials.needle(), rotate=60),
        scale=1.3,
    )
    gears = (
        place(
            520 + 84 * i,
            250,
            circle(
                0,
                0,
                34,
                candy(ORANGE) if i == 1 else INK,
                **outlined(WHITE if i == 1 else MUTED, 5),
            ),
            text(str(i + 1), 0, 16, 46),
        )
        for i in range(3)
    )
    return group(
        _backdrop("#1E4A7A"),
        dial,
        glow(604, 84, 80, GEM),
        circle(604, 84, 26, radial(WHITE, GEM), **outlined(INK, 8)),
        gears,
        _label("SHIFT BEFORE THE RED", 604, 160, ORANGE),
        _arrow(520, 320, 170),
    )


def _checkers(x, y, columns, rows, size):
    return rect(x, y, columns * size, rows * size, INK) + group(
        rect(x + column * size, y + row * size, size, size)
        for column in range(columns)
        for row in range(rows)
        if (column + row) % 2
    )


def _finish():
    splits = ((60, 60), (660, 270), (1000, 490), (1320, 700))
    return group(
        lake(WIDTH, HEIGHT, 150, SUNSET, (0.5, 0.75), tower=False),
        place(660, 152, _checkers(0, 0, 3, 13, 15), skew=-14, opacity=0.9),
        place(380, 206, race_boat.racing(race_boat.RIVAL, seed=2), scale=0.24),
        (buoy(x, 236, 0.55) for x in range(30, 660, 100)),
        place(540, 300, race_boat.racing(), scale=0.34),
        rect(0, 344, WIDTH, 56, INK, opacity=0.85),
        stroke("M60,358 H700", CYAN, 3),
        (circle(x, 358, 6, CYAN) + text(f"{feet} FT", x, 390, 26) for feet, x in splits),
        timer_board(660, 56, "5.214", GEM),
    )


def _breakout():
    runs = (
        ("7.912", DANGER, "circle_x", "BREAKOUT"),
        ("8.004", CASH, "circle_check", "WINNER"),
        ("8.260", GEM, "time", "TOO SLOW"),
    )
    return group(
        _backdrop("#1E4A7A"),
        _label("TARGET TIME  8.000", 400, 56, ORANGE, 38),
        (
            place(
                150 + 250 * i,
                0,
                icon(name, 0, 164, 92, colour),
                timer_board(0, 260, reading, colour),
                text(verdict, 0, 350, 42, colour),
            )
            for i, (reading, colour, name, verdict) in enumerate(runs)
        ),
    )


def _upgrade():
    parts = (("piston", 76, 90), ("turbo", 76, 200), ("propeller", 76, 310))
    curve = "M540,300 C600,290 620,{0} 690,{1} S750,{2} 760,{3}"
    return group(
        _backdrop("#1E4A7A"),
        glow(310, 200, 200, CYAN, 0.35),
        (circle(x, y, 42, INK, **outlined(CYAN, 5)) + icon(name, x, y, 54) for name, x, y in parts),
        place(684, 420, race_boat.blown_engine(), scale=1.45),
        rect(520, 70, 256, 260, INK, 12),
        (stroke(f"M540,{y} H760", MUTED, 1, opacity=0.3) for y in range(100, 301, 40)),
        stroke(curve.format(240, 222, 220, 230), MUTED, 5),
        stroke(curve.format(150, 120, 116, 130), ORANGE, 7),
        _label("MORE POWER", 648, 70, ORANGE),
    )


def _career():
    stars = (
        place(304 + 64 * i, 350, polygon(star_points(28, 13), polished("gold"), **outlined(INK, 4)))
        for i in range(4)
    )
    return group(
        _backdrop("#4A2E8A"),
        place(120, 190, badge("points"), scale=1.5),
        _arrow(222, 190, 50),
        place(400, 180, badge("championship"), scale=2),
        _arrow(536, 190, 50),
        glow(684, 180, 130, GEM, 0.5),
        place(684, 286, trophy("gold"), scale=1.9),
        stars,
    )


def _framed(name, body, height=HEIGHT, scale=2):
    return Picture(
        f"sprites/help/{name}", WIDTH, height, clip(rect(0, 0, WIDTH, height, rx=16), body), scale
    )


def pictures():
    yield _framed("screen_throttle", _stage(450), 450, 1.2)
    yield _framed("screen_beam", _beam(450), 450, 1.2)
    slides = {
        "stage": _stage(HEIGHT),
        "launch": _beam(HEIGHT),
        "shift": _shift(),
        "finish": _finish(),
        "breakout": _breakout(),
        "upgrade": _upgrade(),
        "career": _career(),
    }
    for name, body in slides.items():
        yield _framed(f"help_{name}", body)
