"""The design of every level: its courses, in the order of their spawn points."""

from dataclasses import replace

from levels.course import EAST, MIDDLE, WEST, Course, Piece
from levels.land import Land
from levels.landmarks import RED_ROCK
from levels.planting import Planting

LAKELAND = Land(hills=95)
ALPINE = Land(hills=70, hills_to=300, peaks=330, beach="#a8a296", far=("#1c4030", "#35643a"))
SWAMP = Land(half_width=58, hills=9, bays=30, beach="#6b5f3c", grass=("#4a6e28", "#8a9c3c"))
COAST = Land(hills=14, open_sea=True, beach="#f5e6b8", grass=("#e8d8a4", "#8fb544"))
AUTUMN = Land(hills=125, hills_to=420, beach="#a09684", grass=("#6f8a30", "#b5a440"),
              far=("#9a4a1c", "#a8862c"))
PRAIRIE = Land(hills=48, hills_from=52, hills_to=380, grass=("#62992f", "#a8bd45"),
               far=("#5f9a30", "#e8c352"), fields=True)
CITY = Land(hills=12, bays=12, half_width=54, beach="#a9a69e")
DESERT = Land(hills=16, beach="#e8bc84", grass=("#d08c52", "#e8b074"), far=("#c2703c", "#dc9a5c"),
              rock=RED_ROCK)
CANYON = replace(DESERT, cliffs=85, cliff_cover=2, bays=25)

MIXED_WOOD = Planting(("oak", "lime", "pine"))
PINES = Planting(("pine",), shrubs=("bush",), shrub_count=80)
BAYOU = Planting(("cypress",), 420, -3, ("cypress", "oak"), 150, ("reeds", "bush"), 220)
PALMS = Planting(("palm",), 300, groves=("palm", "oak"), grove_count=110, shrubs=("bush",))
FALL = Planting(("red_maple", "orange_maple", "birch", "pine"), 360, grove_count=300)
HEDGEROWS = Planting(("oak", "poplar", "lime"), 130, grove_count=45)
SCRUB = Planting(("saguaro",), 130, grove_count=0, shrubs=("sage",), shrub_count=260)


def meeting(side):
    """A regional race meeting with its main stand on one side."""
    return (Piece("grandstand", side, 30, turn=8), Piece("timing_tower", -side, 22, 11),
            Piece("pits", -side, -50), Piece("campground", side, -55),
            Piece("marina", -side, 62, -1), Piece("campground", -side, 135),
            Piece("pits", side, 120), Piece("billboards", EAST, 250, 12),
            Piece("grandstand", -side, 395, turn=8), Piece("campground", side, 385))


STADIUM = (*(Piece("stadium", side, z, 9) for side in (EAST, WEST) for z in (75, 190, 385)),
           Piece("timing_tower", WEST, 8, 11), Piece("grandstand", EAST, -10),
           Piece("pits", WEST, -62), Piece("pits", EAST, -90), Piece("billboards", EAST, 288, 12),
           Piece("campground", WEST, 288), Piece("balloons", WEST, 640, 40))


def course(seed, land, planting, *landmarks, venue=None):
    """A course; the seed shapes its shore and picks the side for its main stand."""
    venue = venue or meeting(EAST if seed % 2 else WEST)
    return Course(replace(land, seed=seed), planting, (*venue, *landmarks))


LEVELS = {
    "home": (
        course(1, LAKELAND, MIXED_WOOD, Piece("lodge", WEST, 225, 18, 30, 1.3),
               Piece("balloons", EAST, 520, 30), Piece("water_tower", WEST, 520, 40)),
        course(2, replace(ALPINE, peaks=200), PINES, Piece("lodge", WEST, 235, 18, 30, 1.3))),
    "terrain_speedway": (
        course(3, replace(COAST, open_sea=False), PALMS, Piece("skyline", EAST, 1150, 240, 65, 1.2),
               venue=STADIUM),
        course(4, AUTUMN, FALL, Piece("suspension_bridge", MIDDLE, 900), venue=STADIUM),
        course(5, PRAIRIE, HEDGEROWS, Piece("turbines", EAST, 800, 110),
               Piece("water_tower", WEST, 520, 30), venue=STADIUM),
        course(6, DESERT, replace(SCRUB, trees=("palm", "saguaro")),
               Piece("buttes", EAST, 900, 190, 70, 1.3), Piece("buttes", WEST, 1250, 170, 50, 1.6),
               venue=STADIUM)),
    "terrain_south": (
        course(7, SWAMP, BAYOU, Piece("stilt_houses", WEST, 250, 4)),
        course(8, SWAMP, BAYOU, Piece("stilt_houses", WEST, 240, 3, scale=1.2),
               Piece("stilt_houses", EAST, 520, 3, scale=1.2), Piece("water_tower", EAST, 320, 35),
               Piece("stilt_houses", WEST, 640, 2, scale=1.2)),
        course(9, COAST, PALMS, Piece("skyline", WEST, 720, 120, 45, 0.7),
               Piece("lighthouse", EAST, 600, 28), Piece("marina", WEST, 240, -1)),
        course(10, replace(SWAMP, hills=30),
               replace(BAYOU, trees=("oak", "cypress")),
               Piece("river_boat", WEST, 215, -4, scale=1.3), Piece("town", WEST, 290, 20),
               Piece("arch_bridge", MIDDLE, 760)),
        course(11, replace(SWAMP, open_sea=True, grass=("#8a9c3c", "#c2bd5c")),
               Planting(("cypress", "palm"), 90, 0, None, 40, ("reeds",), 620),
               Piece("stilt_houses", WEST, 260, 4), Piece("balloons", WEST, 480, 20))),
    "terrain_north_east": (
        course(12, AUTUMN, FALL, Piece("lodge", WEST, 240, 18, 30, 1.3),
               Piece("balloons", WEST, 560, 30)),
        course(13, replace(AUTUMN, open_sea=True, hills=55), replace(FALL, grove_count=160),
               Piece("lighthouse", WEST, 235, 44, 30, 1.35), Piece("town", EAST, 560, 16)),
        course(14, replace(AUTUMN, hills=80, bays=15), FALL, Piece("town", WEST, 260, 16, 0, 1.25),
               Piece("town", EAST, 540, 16, 0, 1.25), Piece("marina", WEST, 250, -1),
               Piece("lighthouse", WEST, 720, 25)),
        course(15, replace(ALPINE, peaks=210), replace(PINES, trees=("pine", "birch")),
               Piece("lodge", WEST, 240, 18, 30, 1.3)),
        course(16, CITY, replace(FALL, tree_count=200, grove_count=60),
               Piece("suspension_bridge", MIDDLE, 620), Piece("skyline", WEST, 900, 190, 50, 1.2),
               Piece("skyline", EAST, 1150, 170, 60), Piece("town", WEST, 260, 18))),
    "terrain_mid_west": (
        course(17, PRAIRIE, HEDGEROWS, Piece("farm", WEST, 255, 34, 20, 1.3),
               Piece("farm", EAST, 560, 36, 20, 1.3), Piece("water_tower", EAST, 310, 40)),
        course(18, replace(PRAIRIE, hills=25), HEDGEROWS,
               Piece("grain_elevator", WEST, 260, 34, 20), Piece("arch_bridge", MIDDLE, 820),
               Piece("grain_elevator", EAST, 580, 34, 20), Piece("river_boat", WEST, 520, -2)),
        course(19, PRAIRIE, HEDGEROWS, Piece("turbines", WEST, 420, 90),
               Piece("turbines", EAST, 560, 80), Piece("turbines", WEST, 950, 110),
               Piece("farm", WEST, 255, 26, 20)),
        course(20, replace(CITY, open_sea=True), replace(HEDGEROWS, tree_count=240),
               Piece("skyline", EAST, 620, 150, 25, 1.25), Piece("lighthouse", WEST, 620, 24),
               Piece("marina", WEST, 250, -1)),
        course(21, replace(LAKELAND, hills=60, bays=70),
               replace(MIXED_WOOD, trees=("pine", "birch", "oak")),
               Piece("lodge", WEST, 240, 18, 30, 1.3), Piece("balloons", EAST, 480, 20))),
    "terrain_west": (
        course(22, CANYON, SCRUB),
        course(23, replace(DESERT, cliffs=60, cliffs_from=170, cliff_cover=0.55), SCRUB,
               Piece("buttes", WEST, 520, 150, 60), Piece("buttes", EAST, 850, 150, 70, 1.3),
               Piece("balloons", WEST, 420, 0)),
        course(24,
               replace(DESERT, hills=50, peaks=170, grass=("#dca468", "#8fa844"), rock=RED_ROCK),
               replace(SCRUB, trees=("palm",), tree_count=300), Piece("water_tower", WEST, 250, 25),
               Piece("buttes", EAST, 1000, 170, 60)),
        course(25, ALPINE, PINES, Piece("lodge", WEST, 240, 18, 30, 1.3)),
        course(26, replace(CANYON, cliffs=60), SCRUB,
               Piece("arch_bridge", MIDDLE, 560, scale=1.15))),
}
