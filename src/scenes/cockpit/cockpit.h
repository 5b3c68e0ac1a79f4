#pragma once

#include "framework/prelude.h"

namespace kelvara {

class controls_boat;
class table_weather;
struct stage;

/// The race's cockpit, the dyno's controls and the card that opens a race.
void build_cockpit(stage& stage);

// Its parts.
void build_race_strip(controls_boat& cockpit, ui::element& rig);
void build_dials(controls_boat& cockpit, ui::element& rig);
void build_controls(controls_boat& cockpit, scene_object& world);
void build_intro_card(stage& stage);
table_weather& add_weather_table(ui::element& parent);

}  // namespace kelvara
