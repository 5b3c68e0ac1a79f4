/*
 * Shows the current boat's licences in three groups behind a page that chooses between them.
 * Loading fills all three groups at once, so the toggles only switch which one is visible.
 */
#include "racing/map/menu_license.h"

#include <span>

#include "boat_model/boat_profile.h"
#include "garage/current_boat.h"
#include "garage/home/license_viewer.h"

namespace kelvara {
namespace {

// Tiles and licences match by position. `at` throws if there are more licences than tiles.
void load_tiles(const std::vector<license_viewer*>& tiles, std::span<license> licenses) {
  for (std::size_t i = 0; i < licenses.size(); ++i) {
    tiles.at(i)->load_metadata(licenses[i], false);
  }
}

}  // namespace

void menu_license::load_metadata() {
  show_only(group_type);
  // Taken by reference, so the viewers are handed the profile's own licences and not copies.
  license_group& licenses = current_profile().license_group;
  load_tiles(license_drag, licenses.license_list_drag);
  load_tiles(license_jetsprint, licenses.license_list_jetsprint);
  load_tiles(license_circuit, licenses.license_list_circuit);
}

void menu_license::toggle_drag() {
  show_only(group_drag);
}

void menu_license::toggle_jetsprint() {
  show_only(group_jetsprint);
}

void menu_license::toggle_circuit() {
  show_only(group_circuit);
}

// Exactly one group stays active; the one passed must be among these four, or all would be hidden.
void menu_license::show_only(scene_object* group) {
  for (scene_object* each : {group_type, group_drag, group_jetsprint, group_circuit}) {
    each->set_active(each == group);
  }
}

}  // namespace kelvara
