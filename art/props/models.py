"""Props: the things that scenes place and move. See art/places/README.md."""

from props import chest, lounge, stands, strip, timing

MODELS = {build.__name__: build for build in (
    strip.strip, strip.buoy, strip.safety_boat,
    timing.light_tree, timing.countdown_board, timing.timer_board, timing.rope_stand,
    timing.flag_pole,
    stands.boat_stand, stands.engine_stand, stands.dyno_stand,
    lounge.jukebox, lounge.tv, lounge.trophy, chest.chest)}
