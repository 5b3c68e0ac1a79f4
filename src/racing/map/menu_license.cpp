#include "racing/map/menu_license.h"

#include "boat_model/boat_profile.h"
#include "garage/current_boat.h"
#include "garage/home/license_viewer.h"

namespace kelvara {

void menu_license::load_metadata() {
  auto& licenses = current_profile().license_group.license_list_drag;
  for (std::size_t i = 0; i < licenses.size(); ++i) {
    license_drag.at(i)->load_metadata(licenses[i], false);
  }
}

}  // namespace kelvara
