"""The cockpit's controls and gauges. See art/places/README.md."""

from cockpit import controls

MODELS = {build.__name__: build for build in (
    controls.pedal, controls.throttle, controls.shifter, controls.nos_knob, controls.nos_switch,
    controls.nos_canister, controls.horn, controls.steer_left, controls.steer_right,
    controls.wheel, controls.parachute, controls.dial, controls.shift_light)}
MODELS["dyno_throttle"] = controls.throttle
