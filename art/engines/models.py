"""Every engine model by name."""

from functools import partial

from engines import belts, blower, bottom_end, exhausts, top_end, turbos
from engines.brands import BRANDS
from engines.layout import LAYOUTS, SIDES, pivots


def _shared():
    yield "head", belts.crank_pulley
    yield "auxillary_head", belts.pump_pulley
    yield "belt_crank", belts.pump_belt
    yield "belt_camshaft_L", partial(belts.cam_belt, -1)
    yield "belt_camshaft_R", partial(belts.cam_belt, 1)
    yield "turbo_receiver", partial(turbos.dump_pipe, twin=False)
    yield "turbo_receiver_twin", partial(turbos.dump_pipe, twin=True)


def _by_brand(brand):
    yield "piston", partial(bottom_end.piston, brand)
    yield "rod", partial(bottom_end.connecting_rod, brand)
    yield "flywheel", partial(bottom_end.flywheel, brand)
    yield "valve", partial(top_end.valves, brand)
    yield "spark_plug", partial(top_end.spark_plug, brand)
    yield "ram", partial(blower.ram, brand)
    for slot in turbos.MOUNTINGS:
        yield slot, partial(turbos.turbocharger, brand, slot)


def _by_layout(layout):
    yield "oil_pan", partial(bottom_end.oil_pan, layout)
    yield "intercooler", partial(blower.manifold, layout)
    yield "camshaft", partial(top_end.camshaft, layout)
    yield "camshaft_cap", partial(top_end.camshaft_caps, layout)
    yield "camshaft_fastener", partial(top_end.camshaft_fasteners, layout)
    yield "lobe_oem", partial(top_end.lobes, layout, racing=False)
    yield "lobe_vtec", partial(top_end.lobes, layout, racing=True)
    for side in SIDES:
        yield f"cylinder_head_{side}", partial(top_end.cylinder_head, layout, side)
    for kind in ("single", "twin"):
        yield f"turbo_{kind}_intake", partial(turbos.intake, layout, kind)
        for side in SIDES:
            yield f"turbo_{kind}_exhaust_{side}", partial(turbos.feed, layout, kind, side)


def _by_layout_and_brand(layout, brand):
    yield "block", partial(bottom_end.block, layout, brand)
    yield "crank", partial(bottom_end.crank, layout, brand)
    yield "cylinder_head_cap", partial(top_end.cam_cover, layout, brand)
    yield "supercharger", partial(blower.supercharger, layout, brand)
    for side in SIDES:
        yield f"exhaust_single_{side}", partial(exhausts.zoomies, layout, brand, side)
        yield f"exhaust_combined_{side}", partial(exhausts.collector, layout, brand, side)


MODELS = {
    **{layout.name: partial(pivots, layout) for layout in LAYOUTS},
    **dict(_shared()),
    **{f"{name}_{brand.name}": build for brand in BRANDS for name, build in _by_brand(brand)},
    **{f"{layout.name}_{name}": build for layout in LAYOUTS for name, build in _by_layout(layout)},
    **{f"{layout.name}_{name}_{brand.name}": build for layout in LAYOUTS for brand in BRANDS
       for name, build in _by_layout_and_brand(layout, brand)},
}
