"""The dimensions of a 90-degree vee engine, and the pivots of its slots."""

from dataclasses import dataclass

import numpy as np

from kit import Model, Node
from kit.space import rotation

BANK_ANGLE = 45
BORE_PITCH = 0.135
DECK, HEAD_TOP = 0.24, 0.33  # from the crank, along a cylinder
HEAD_HALF_WIDTH = 0.095
CAM_OFFSETS = (-0.05, 0.05)
CRANK_THROW = 0.042
MOVING_SCALE = 2.0  # of the piston and rod pivots
ROD_LENGTH = 0.07880055 * MOVING_SCALE
ROD_STAGGER = 0.012
MANIFOLD_TOP, BLOWER_TOP = 0.33, 0.54
PUMP = (-0.19, -0.03)
SIDES = {"left": -1, "right": 1}


def on_bank(across, along, z=0.0, side=1):
    """A point given outwards across a bank and along its cylinders, in engine space."""
    return rotation(z=-BANK_ANGLE) @ (across, along, z) * (side, 1, 1)


def banked(shape):
    """A shape modelled around an upright cylinder, leaned onto the right bank."""
    return shape.rotated(z=-BANK_ANGLE)


@dataclass(frozen=True)
class Layout:
    """One engine length. Its crank has a pin for each pair of cylinders."""

    name: str
    pin_angles: tuple

    @property
    def bores(self):
        """The z of each pair of cylinders, rear first."""
        count = len(self.pin_angles)
        return (np.arange(count) - (count - 1) / 2) * BORE_PITCH

    @property
    def length(self):
        """Of the block."""
        return len(self.pin_angles) * BORE_PITCH + 0.05

    @property
    def front(self):
        """The z of the block's front face; the rear face is at minus this."""
        return self.length / 2

    def anchor(self, slot):
        """Where a slot with one unturned pivot has it: near the part, for cameras to aim at."""
        front = self.front
        return np.array({
            "block": (0, 0.08, 0), "intercooler": (0, 0.3, 0), "ram": (0, BLOWER_TOP, 0),
            "cylinder_head_left": on_bank(0, 0.29, side=-1),
            "cylinder_head_right": on_bank(0, 0.29),
            "flywheel": (0, 0, -front - 0.03), "head": (0, 0, front),
            "auxillary_head": (*PUMP, front), "belt_crank": (0, 0, front),
            "belt_camshaft_L": (0, 0, front), "belt_camshaft_R": (0, 0, front),
            "turbocharger": (0, 0.52, -front - 0.2), "turbo_receiver": (0, 0.52, -front - 0.2),
            "turbocharger_twin_left": (-0.36, 0.47, -front - 0.13),
            "turbocharger_twin_right": (0.36, 0.47, -front - 0.13),
            "turbo_receiver_twin": (0, 0.47, -front - 0.13),
        }.get(slot, (0, 0, 0)), float)


LAYOUTS = (Layout("v6", (0, 120, 240)), Layout("v8", (0, 90, 270, 180)))

SINGLE_SLOTS = (
    "block", "head", "auxillary_head", "oil_pan", "supercharger", "intercooler", "ram",
    "belt_crank", "belt_camshaft_L", "belt_camshaft_R", "turbocharger", "turbo_receiver",
    "turbo_receiver_twin", "turbo_single_intake", "turbo_twin_intake",
    *(f"{slot}_{side}" for side in SIDES for slot in (
        "cylinder_head", "exhaust_single", "exhaust_combined", "turbocharger_twin",
        "turbo_single_exhaust", "turbo_twin_exhaust")))


def pivots(layout):
    """The layout's model: nothing but the pivots of every slot."""
    model = Model(reach=0)
    for slot in SINGLE_SLOTS:
        model.add(f"pivot_{slot}_0", at=layout.anchor(slot))
    model.add("transmission_pivot", at=(0, 0, -layout.front - 0.06))
    flywheel = model.add("pivot_flywheel_0", at=layout.anchor("flywheel"))
    flywheel.add("pivot_crank_0", at=-flywheel.position)
    for bank, side in enumerate(SIDES.values()):
        _add_head_pivots(model, bank, side)
    for pair, (z, angle) in enumerate(zip(layout.bores, layout.pin_angles)):
        for bank, side in enumerate(SIDES.values()):
            _add_cylinder_pivots(model, flywheel, 2 * pair + bank, z, angle, side)
    return model


def _add_head_pivots(model, bank, side):
    turn = (0, 0 if side > 0 else 180, -BANK_ANGLE)
    for slot in ("cylinder_head_cap", "camshaft_cap", "camshaft_fastener"):
        model.add(f"pivot_{slot}_{bank}", at=on_bank(0, HEAD_TOP, side=side), rotation=turn)
    for index, across in enumerate(CAM_OFFSETS, start=2 * bank):
        model.add(f"pivot_camshaft_{index}", at=on_bank(across, HEAD_TOP, side=side),
                  children=[Node(f"pivot_lobe_{index}")])


def _add_cylinder_pivots(model, flywheel, index, z, pin_angle, side):
    lean = (0, 0, -BANK_ANGLE * side)
    for slot in ("valve", "spark_plug"):
        model.add(f"pivot_{slot}_{index}", at=on_bank(0, DECK, z, side), rotation=lean)
    z += ROD_STAGGER * side
    model.add(f"pivot_piston_{index}", at=(0, 0, z), rotation=lean, scale=MOVING_SCALE)
    pin = rotation(z=pin_angle) @ (0, CRANK_THROW, z)
    flywheel.add(f"pivot_rod_{index}", at=pin - flywheel.position, scale=MOVING_SCALE)
