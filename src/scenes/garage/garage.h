#pragma once

#include "scenes/stage.h"

namespace kelvara {

class license_viewer;
class menu_prep;
class menu_tv;

/// Builds the garage, the showroom and the studio, with their panels.
void build_garage(stage& stage);

/// A licence's tile.
license_viewer& build_license_tile(scene_object& parent);

// One for each place or screen.
void build_halls(stage& stage);
void build_studio(stage& stage);
void build_jukebox(stage& stage, scene_object& place);
menu_tv& build_tv(stage& stage, scene_object& place);
void build_garage_panel(stage& stage, menu_tv& tv);
void build_studio_panels(stage& stage);
/// The dealership's choice of class, family by family.
void build_class_chooser(menu_prep& menu);
void build_editor(stage& stage);

}  // namespace kelvara
