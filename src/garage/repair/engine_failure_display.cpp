/*
 * Sorts the profile's computed failure chance into three bands and gives the badge that band's
 * word and colour.
 */
#include "garage/repair/engine_failure_display.h"

#include "boat_model/boat_profile.h"
#include "engine/ui/widgets/label.h"

namespace kelvara {
namespace {

constexpr float high_chance = 0.035f;
constexpr float moderate_chance = 0.015f;

struct risk {
  const char* name;
  engine::color color;
};

risk risk_of(float chance) {
  // Both limits are exclusive: a chance equal to `high_chance` reads MODERATE, and one equal to
  // `moderate_chance` reads LOW.
  if (chance > high_chance) {
    return {"HIGH", color::hex(0xFF0000)};
  }
  if (chance > moderate_chance) {
    return {"MODERATE", color::hex(0xFF8C00)};
  }
  return {"LOW", color::hex(0x00FF00)};
}

}  // namespace

void engine_failure_display::load_metadata(const boat_profile& profile) {
  const risk shown = risk_of(profile.calculated_engine_failure_chance);
  value->set_text(shown.name);
  value->look.background->fill = shown.color;
}

}  // namespace kelvara
