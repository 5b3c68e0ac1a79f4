"""Every boat model by name."""

from functools import partial

from boats import cabins, drives, hulls, propellers, rider, seats, trailer, wings
from boats.cabin_lines import CAPSULE, OPEN, RUNNERBOTTOM
from boats.hull_lines import HULLS

RACE_NUMBERS = (12, 27, 33, 48, 55, 104, 117, 126, 171, 202, 218, 240, 266, 301, 399)

MODELS = {
    **{f"hull_{name}": partial(hulls.build, hull, number)
       for (name, hull), number in zip(HULLS.items(), RACE_NUMBERS, strict=True)},
    **{f"cabin_{tub.name}": partial(cabins.build, tub) for tub in (RUNNERBOTTOM, OPEN, CAPSULE)},
    "seat_open_cabin": partial(seats.build, closed=False),
    "seat_closed_cabin": partial(seats.build, closed=True),
    **{f"propulsion_{drive.__name__}{twin}": drive
       for drive in (drives.stern, drives.jet, drives.inboard) for twin in ("", "_twin")},
    "propulsion_outboard": drives.outboard,
    **{f"propeller_{count}_blade": partial(propellers.build, count) for count in (2, 3, 4)},
    "propeller_cleaver": partial(propellers.build, 4, cleaver=True),
    **{f"wing_{brand}": partial(wings.build, brand) for brand in wings.DESIGNS},
    "rider": rider.build,
    "trailer": trailer.build,
}
