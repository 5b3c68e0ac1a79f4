"""The driver: helmet, life jacket and race suit, jointed at the waist, neck and arms."""

import numpy as np

from boats.finishes import CARBON, PEARL, gelcoat, trim
from kit import Model, Node, arc, box, circle, lathe, loft, sphere, spline, tube
from kit.cutting import bands, split
from kit.space import facing, unit

UPPER_ARM, FOREARM = 0.30, 0.29
SHOULDER = np.array([0.19, 0.45, 0])
RESTING_GRIP = np.array([0.145, 0.27, 0.44])  # in the torso's space
POSES = {"runnerbottom": -14, "tri_open": -15, "tri_capsule": -16}  # the torso's lean

suit, helmet = trim("#1f3f8f"), gelcoat(PEARL)
kit_black, jacket, white = trim(CARBON), trim("#ff6a1a"), trim(PEARL)


def build():
    """Seated, with the legs stretched towards the pedals."""
    torso = Node("torso", _torso(), rotation=(POSES["tri_open"], 0, 0), loose=True, children=[
        Node("head", _head(), (0, 0.54, 0.01), (12, 0, 0), loose=True), _arm("left", -1),
        _arm("right", 1)])
    poses = [Node(f"pose_{name}", rotation=(lean, 0, 0)) for name, lean in POSES.items()]
    return Model(_legs(), [torso, *poses], reach=0.12, shade=0.5)


def _legs():
    path = spline([(0.08, 0.01, -0.05), (0.1, 0.07, 0.2), (0.11, 0.13, 0.42), (0.1, 0.04, 0.62),
                   (0.09, -0.06, 0.8)], 2)
    leg = tube(path, np.linspace(0.09, 0.048, len(path)), suit)
    boot = box((0.09, 0.22, 0.09), kit_black, 0.025).rotated(x=20).at(0.09, -0.01, 0.84)
    return (leg + boot).mirrored()


def _torso():
    levels = ((-0.06, 0.12, 0.08), (0.0, 0.17, 0.11), (0.12, 0.16, 0.105), (0.14, 0.175, 0.125),
              (0.3, 0.19, 0.135), (0.42, 0.2, 0.12), (0.49, 0.16, 0.085), (0.52, 0.07, 0.06))
    sections = [[(x, y, z) for x, z in circle((width, depth), 14)] for y, width, depth in levels]
    lower, vest = split(loft(sections, suit, smooth=60), lambda x, y, z: y, 0.125)
    vest = bands(vest, lambda x, y, z: abs(x), (0.06, 0.11), (jacket, kit_black, jacket))
    buckle = box((0.2, 0.03, 0.02), white, 0.005).at(0, 0.3, 0.125)
    collar = lathe([(0.09, 0.49), (0.115, 0.52), (0.1, 0.55), (0.05, 0.56)], kit_black, 12)
    return lower + vest + buckle + collar


def _head():
    """A full-face helmet above the neck joint."""
    # Each ring is (radius, y, how far the chin bar juts).
    rings = [(0.09, -0.125, 0.03), (0.113, -0.11, 0.045), (0.123, -0.075, 0.036),
             (0.128, -0.04, 0.012), *((radius, y, 0) for radius, y in arc(0.13, 0, 90, 7))]
    shell = loft([[(0.96 * radius * x, y, 1.1 * radius * z + jut * max(z, 0) ** 2)
                   for x, z in circle(1, 20)] for radius, y, jut in rings], helmet, smooth=70)
    def visor(x, y, z):
        return np.maximum(abs(y + 0.002) - 0.04, (0.03 - z) * 0.5)
    def stripe(x, y, z):
        return abs(x)
    screen, rest = split(shell, visor)
    seal, rest = split(rest, visor, 0.008)
    shape = screen.made_of(gelcoat("#10161f")) + seal.made_of(gelcoat(CARBON))
    shape += bands(rest, stripe, (0.028, 0.04), (gelcoat("#ff6a1a"), gelcoat(CARBON), helmet))
    return shape.at(0, 0.125, 0.015)


def _limb(length, start, end, material):
    outline = [(0, -start), (start * 0.75, -start * 0.65), (start, 0), (start * 0.95, length * 0.4),
               (end, length), (0, length + end * 0.8)]
    return lathe(outline, material, 8, smooth=75).rotated(x=90)


def _arm(side, sign):
    shoulder, grip = SHOULDER * (sign, 1, 1), RESTING_GRIP * (sign, 1, 1)
    reach, direction = np.linalg.norm(grip - shoulder), unit(grip - shoulder)
    along = (UPPER_ARM**2 - FOREARM**2 + reach**2) / (2 * reach)
    outwards = unit(np.cross(direction, np.cross((sign * 0.4, -1, 0), direction)))
    elbow = shoulder + direction * along + outwards * np.sqrt(UPPER_ARM**2 - along**2)

    glove = sphere(0.043, kit_black, 8).scaled(0.85, 1.1, 1.2)
    sleeve = _limb(FOREARM - 0.09, 0.048, 0.038, suit)
    sleeve += tube([(0, 0, FOREARM - 0.11), (0, 0, FOREARM - 0.03)], (0.046, 0.032), kit_black)
    forearm = Node(f"forearm_{side}", sleeve, (0, 0, UPPER_ARM), loose=True,
                   children=[Node(f"hand_{side}", glove, (0, 0, FOREARM))])
    upper = Node(f"upper_arm_{side}", _limb(UPPER_ARM, 0.062, 0.047, suit), shoulder, loose=True,
                 children=[forearm])
    upper.rotation = facing(elbow - shoulder)
    forearm.rotation = upper.rotation.T @ facing(grip - elbow)
    return upper
