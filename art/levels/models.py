"""The race levels: their land, the pieces that stand on it, and the files that place those."""

from functools import partial

from levels import landmarks, venue
from levels.course import level_file, terrain_model
from levels.regions import LEVELS

MODELS = {build.__name__: build for build in (
    venue.grandstand, venue.stadium, venue.pits, venue.campground, venue.timing_tower,
    venue.marina, venue.billboards,
    landmarks.buttes, landmarks.lighthouse, landmarks.town, landmarks.lodge, landmarks.farm,
    landmarks.grain_elevator, landmarks.water_tower, landmarks.turbines, landmarks.stilt_houses,
    landmarks.river_boat, landmarks.skyline, landmarks.arch_bridge, landmarks.suspension_bridge,
    landmarks.balloons)}
MODELS.update({name: partial(terrain_model, courses) for name, courses in LEVELS.items()})

FILES = {f"levels/{name}.json": partial(level_file, name, courses)
         for name, courses in LEVELS.items()}
