"""Turbochargers and their plumbing."""

import numpy as np

from engines import layout as size
from engines.brands import DARK, anodised, cast, polished
from engines.exhausts import open_pipe
from engines.hardware import along_z, disc, fitted, part
from kit import Node, box, lathe, mesh, spline, steps, tube
from kit.space import rotation

# A turbo is modelled with its compressor towards +z, as the right one of a pair.
COMPRESSOR_Z, TURBINE_Z = 0.06, -0.07
AIR_OUTLET = np.array([-0.11, 0.078, COMPRESSOR_Z])
GAS_INLET = np.array([0.068, -0.1, TURBINE_Z])
GAS_OUTLET = np.array([0, 0, TURBINE_Z - 0.07])
SINGLE = rotation(y=90) * 1.3
MOUNTINGS = {"turbocharger": SINGLE, "turbocharger_twin_right": np.eye(3),
             "turbocharger_twin_left": np.diag([-1.0, 1, 1])}

hot_steel = cast.but("hot_steel", colour="#9c8873", roughness=0.4)


def turbocharger(brand, slot):
    """Two scrolls back to back, a fan in each."""
    hot, cold = hot_steel.slot(0), anodised.slot(1, brand.colour)
    bell = lathe([(0.075, 0.03), (0.075, 0.085), (0.052, 0.105), (0.052, 0.135), (0.064, 0.155),
                  (0.056, 0.155), (0.046, 0.135), (0.046, 0.1), (0, 0.1)],
                 lambda ring, _: cold(DARK) if ring >= 6 else cold, 14)
    shape = along_z(bell) + _scroll(0.078, 0.036, 0.11, cold).at(z=COMPRESSOR_Z)
    shape += _scroll(0.068, 0.034, 0.1, hot).flipped().rotated(z=-90).at(z=TURBINE_Z)
    shape += disc(0.062, TURBINE_Z - 0.035, TURBINE_Z + 0.03, hot, 10)
    shape += disc(0.03, -0.05, 0.04, hot(0.4), 8)
    matrix = MOUNTINGS[slot]
    scale = abs(np.linalg.det(matrix)) ** (1 / 3)
    turn = (0, 0 if slot == "turbocharger" else -90, 0)
    fans = [Node(name, _fan(material).scaled(scale * sign), matrix @ (0, 0, z), turn)
            for name, material, z, sign in (
                ("fan_hot", hot_steel.slot(2), TURBINE_Z - 0.036, -1),
                ("fan_cold", polished.slot(3, brand.accent), 0.115, 1))]
    return part(shape.transformed(matrix), fans)


def _scroll(radius, thickness, outlet, material):
    """A widening spiral that leaves from its top towards -x."""
    grow = steps(0, 1, 13)
    angles = np.radians(90 - 340 * (1 - grow))
    path = np.column_stack([np.cos(angles), np.sin(angles), 0 * grow])
    path *= (radius * (0.8 + 0.2 * grow))[:, None]
    radii = thickness * (0.5 + 0.5 * grow)
    return tube([*path, (-outlet, radius, 0)], [*radii, thickness], material, 8)


def _fan(material):
    corners = [(0.018, 0.008, 0), (0.014, 0.043, -0.012), (0, 0.041, 0.016), (0, 0.008, 0.008)]
    blade = mesh(corners, [(0, 1, 2, 3)], material)
    nose = lathe([(0.012, 0), (0.01, 0.018), (0, 0.03)], material, 6).rotated(z=-90)
    return (blade + blade.inside_out()).around(8, "x") + nose


def _port(layout, slot, port):
    return layout.anchor(slot) + MOUNTINGS[slot] @ port


def feed(layout, kind, side):
    """A log across the exhaust ports, rising behind the head to a turbine."""
    slot = "turbocharger" if kind == "single" else f"turbocharger_twin_{side}"
    inlet, x = _port(layout, slot, GAS_INLET), 0.3 * size.SIDES[side]
    rear = -layout.front
    rise = [(x, 0.1, rear + 0.08), (x, 0.105, rear - 0.03),
            ((x + inlet[0]) / 2, 0.2, inlet[2] * 0.85 + rear * 0.15),
            inlet - (0, 0.06, 0), inlet + (0, 0.01, 0)]
    path = [(x, 0.1, layout.bores[-1] + 0.05), *spline(rise, 3)]
    return fitted(tube(path, 0.033, hot_steel.slot(0)), layout, f"turbo_{kind}_exhaust_{side}")


def intake(layout, kind):
    """A plenum over the stacks, and a charge pipe from each compressor."""
    body, coupler = polished.slot(0), anodised.slot(1, "#2f6fe8")
    length = layout.length - 0.1
    shape = box((0.2, 0.15, length), body, 0.028).at(y=size.MANIFOLD_TOP + 0.07)
    shape += box((0.008, 0.012, length - 0.08), coupler).at(-0.045, 0.48).repeated(4, (0.03, 0, 0))
    if kind == "single":
        start, heading = _port(layout, "turbocharger", AIR_OUTLET), np.array([0, 0, 1.0])
        path = [start, start + heading * 0.07, (0.04, 0.57, start[2] + 0.17),
                (0, 0.46, start[2] + 0.22)]
        shape += _charge_pipe(path, heading, 0.045, body, coupler)
    else:
        start = _port(layout, "turbocharger_twin_right", AIR_OUTLET)
        heading = np.array([-1.0, 0, 0])
        path = [start, start + heading * 0.07, (0.08, 0.48, start[2] - 0.01),
                (0.05, 0.42, start[2] + 0.06), (0.05, 0.41, start[2] + 0.15)]
        shape += _charge_pipe(path, heading, 0.035, body, coupler).mirrored()
    return fitted(shape, layout, f"turbo_{kind}_intake")


def _charge_pipe(path, heading, radius, body, coupler):
    ends = [path[0] - heading * 0.015, path[0] + heading * 0.035]
    sleeve = tube(ends, radius + 0.006, coupler, 10)
    return tube(spline(path, 3), radius, body, 10, caps=False) + sleeve


def dump_pipe(twin):
    """From each turbine, up into the open air."""
    bend = [(0, 0, 0.02), (0, 0, -0.02), (0, 0.03, -0.08), (0, 0.11, -0.13), (0, 0.2, -0.16)]
    pipe = open_pipe(spline(bend, 2) + GAS_OUTLET, 0.046, polished.slot(0), 12)
    return part(pipe.at(0.36).mirrored() if twin else pipe.transformed(SINGLE))
