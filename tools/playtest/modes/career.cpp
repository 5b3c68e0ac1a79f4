#include "boat_model/boat_profile.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "playtest/driver/campaigner.h"
#include "playtest/mode.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara::playtest {
namespace {

constexpr std::array<const char*, drag_class_count> dealer_classes{
    "river_racer", "modifier_eliminator", "pro_modified", "sorvex_hydro"};
constexpr int most_races = 400;
/// Kept back for fees and repairs, as a share of a boat's price.
constexpr float reserve = 0.1f;

int stars() {
  return current_profile().license_group.current_license().stars;
}

bool can_afford(std::size_t drag_class) {
  const auto& models = DataManager::instance->dealership_list;
  const auto first =
      std::ranges::find(models, static_cast<boat_classification>(drag_class),
                        [](const auto& model) { return model.profiles.front()->classification; });
  const auto price = static_cast<float>(first->profiles.front()->payout.cash);
  return static_cast<float>(zu::core->save->cash) >= price * (1 + reserve);
}

// A winning streak makes the computer quicker than a lightly built boat, so it cools off first.
void race(campaigner& champion, const std::string& pin) {
  if (champion.races > most_races) {
    throw stuck{"The career is taking too many races"};
  }
  while (zu::core->save->heat_level > 0) {
    champion.sit_one_out();
  }
  champion.repair();
  champion.race_event(pin);
  champion.claim_achievements();
}

}  // namespace

void play_career(trial& run) {
  campaigner champion{run.player};
  run.report["stars"] = std::array<int, drag_class_count>{};
  // For each class, the number of races run when each of its stars was won.
  run.report["races_per_star"] = json::array();
  champion.start_out();

  for (std::size_t drag_class = 0; drag_class < dealer_classes.size(); ++drag_class) {
    if (drag_class > 0) {
      champion.buy_boat(dealer_classes[drag_class]);
    }
    champion.upgrade();
    const bool last_class = drag_class + 1 == dealer_classes.size();
    run.report["races_per_star"].push_back(json::array());
    while (stars() < license::max_stars) {
      // The map always offers a points event until the last star, so that is when to save up.
      const bool saving_up =
          !last_class && stars() == license::max_stars - 1 && !can_afford(drag_class + 1);
      race(champion, saving_up ? "pin_points" : "pin_championship");
      // Looked up afresh each time: adding a key to the ordered report moves its values.
      json& star_races = run.report["races_per_star"][drag_class];
      if (static_cast<int>(star_races.size()) < stars()) {
        star_races.push_back(champion.races);
      }
      run.report["stars"][drag_class] = stars();
      run.report["races"] = champion.races;
    }
  }
}

}  // namespace kelvara::playtest
