"""The rooms and the globe. See README.md."""

from places import garage, globe, halls

MODELS = {build.__name__: build for build in (
    garage.garage, halls.showroom, halls.studio, halls.chest_stage, globe.globe)}
