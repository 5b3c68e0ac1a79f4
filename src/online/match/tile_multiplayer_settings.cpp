/*
 * Builds the line that states a match's terms and puts it on the label, if there is one.
 */
#include "online/match/tile_multiplayer_settings.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/ui.h"
#include "online/match/menu_multiplayer.h"

namespace kelvara {

std::string tile_multiplayer_settings::terms(bool ranked, const std::string& license) {
  std::string licence = license == menu_multiplayer::ANY_LICENSE ? "ANY LICENSE" : license;
  // Licence names are written lower case with underscores in the room's properties.
  std::ranges::transform(licence, licence.begin(), [](unsigned char c) {
    return c == '_' ? ' ' : static_cast<char>(std::toupper(c));
  });
  return std::string(ranked ? "RANKED" : "UNRANKED") + "  |  " + licence;
}

void tile_multiplayer_settings::show(bool ranked, const std::string& license) {
  if (value != nullptr) {
    value->set_text(terms(ranked, license));
  }
}

}  // namespace kelvara
