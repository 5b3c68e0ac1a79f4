/*
 * Fills one repair row from the boat's profile; the buttons, pointer and price show only while the
 * condition is below 1.
 */
#include "garage/repair/repair_category.h"

#include "boat_model/boat_profile.h"
#include "engine/ui/widgets/label.h"
#include "framework/widgets/guage.h"
#include "framework/widgets/pointer.h"
#include "simulation/boat/boat.h"

namespace kelvara {

void repair_category::load_metadata(const boat& model) {
  const boat_profile& profile = *model.profile;
  // A setup that holds no nitrous shots has no use for the nitrous row.
  object().set_active(item != wear_item::nos || profile.engine_profile().nos_shot_total != 0);

  const float condition = condition_of(item, profile);
  guage->set_target_primary(condition);
  // Rounded down, so 0.999 reads 99% and a row that still offers a repair does not claim 100%.
  guage->value->set_text(fmt::format("{}%", static_cast<int>(condition * 100)));
  buttons->show(condition < 1);
  pointer->object().set_active(condition < 1);
  pointer->set_target(&place_of(item, model));
  if (repair_value != nullptr) {
    const int price = list_prices ? list_price(item, profile) : repair_price(item, profile);
    repair_value->set_text(fmt::format("${}", price));
    repair_value->object().set_active(condition < 1);
  }
}

}  // namespace kelvara
