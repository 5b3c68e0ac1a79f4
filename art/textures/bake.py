"""Bakes the particle, sky and water textures."""

import particles
import sky
import water

for script in (particles, sky, water):
    script.main()
