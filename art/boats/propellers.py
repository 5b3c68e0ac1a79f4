"""Propellers, with a morph for each thing that can be tuned. +z points aft."""

from dataclasses import dataclass, replace

import numpy as np

from boats.finishes import bright
from kit import Model, lathe, mesh, profile, steps

HUB = 0.036
SPANS, CHORDS = 9, 6


@dataclass(frozen=True)
class Blade:
    """A patch of a helicoid."""

    cleaver: bool
    radius: float = 0.15
    rake: float = 0.015  # how far aft the tip leans
    skew: float = 0.25  # how far the tip trails, in radians
    pitch: float = 0.05  # advance for each radian

    def point(self, span, chord):
        """Span runs from 0 at the hub to 1 at the tip, chord from 0 to 1 across."""
        if self.cleaver:
            angle = (chord - 1) * profile((0, 1.15), (0.55, 0.85), (1, 0.1))(span) + 0.5
        else:
            angle = (chord - 0.5) * profile((0, 1.0), (0.5, 1.2), (0.85, 0.8), (1, 0.25))(span)
        radius = HUB * 0.8 + (self.radius - HUB * 0.8) * span
        radius *= 1 - 0.25 * span**4 * (chord - 0.5) ** 2
        turned = angle + self.skew * span**2
        return radius * np.sin(turned), radius * np.cos(turned), (
            self.pitch * angle + self.rake * span + 0.008 * chord**4)


def _blades(blade, count, material):
    """Built with smoothing wide open, so that every morph has the same vertices."""
    spans = np.sin(steps(0, np.pi / 2 * 0.98, SPANS))
    points = [blade.point(span, chord) for span in spans for chord in steps(0, 1, CHORDS)]
    faces = [(i, i + 1, i + CHORDS + 1, i + CHORDS)
             for i in range(len(points) - CHORDS) if (i + 1) % CHORDS]
    face = mesh(points, faces, material, smooth=180)
    return (face + face.inside_out()).around(count, "z")


def build(count, cleaver=False):
    """A propeller of that many blades."""
    material, blade = bright.slot(0), Blade(cleaver)
    hub = lathe([(0, -0.06), (HUB + 0.006, -0.06), (HUB, 0.04), (0.02, 0.055), (0.016, 0.08),
                 (0, 0.1)], material, 14, smooth=32).rotated(x=90)
    def shape(**changes):
        return hub + _blades(replace(blade, **changes), count, material)
    morphs = {"diameter": shape(radius=0.18), "rake": shape(rake=0.05), "skew": shape(skew=0.5),
              "pitch": shape(pitch=0.075)}
    return Model(shape(), morphs=morphs, reach=0)
