#include <array>

#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "engine/ui/widgets/label.h"
#include "garage/current_boat.h"
#include "racing/events/race_career.h"
#include "racing/race/race_manager.h"
#include "racing/strip/timer.h"
#include "scenes/career/career.h"
#include "scenes/theme/theme.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

std::string_view distance_of(race_length length) {
  return length == race_length::drag_1000 ? "1,000 feet" : "Quarter mile";
}

std::string_view rules_of(race_mode mode) {
  switch (mode) {
    case race_mode::drag_indexed:
      return "Close to the index";
    case race_mode::drag_bracket:
      return "Run your dial-in";
    default:
      return "First to the line";
  }
}

std::string run_time(float seconds) {
  return seconds > 0 ? board_time(seconds) : "No run yet";
}

/// A ladder meets a new rival each round, and a test run meets none.
bool one_rival(const race_career& career) {
  const race_event& event = *career.current_event;
  return !event.has_ladder() && !event.is_solo() && career.racer_rival != nullptr;
}

/// The boat that the rival brings to the player's class, as the race will load it.
const boat_profile* boat_of_rival(const race_career& career) {
  constexpr std::array class_boats{&racer::boat_profile_pwc, &racer::boat_profile_elm,
                                   &racer::boat_profile_pro, &racer::boat_profile_sx};
  const auto index =
      static_cast<std::size_t>(current_profile().license_group.current_license().classification);
  const racer& rival = *career.racer_rival;
  const auto& boat = index < class_boats.size() ? rival.*class_boats[index] : rival.boat_profile;
  return boat != nullptr && !boat->custom_profile.name.empty() ? boat.get() : nullptr;
}

/// After a round, the boat that the rival's lane carried: in a two-player race the other player's.
std::string raced_rival_boat_name() {
  const RaceManager* race = RaceManager::instance;
  const boat* rival = race != nullptr ? race->boat_rival : nullptr;
  const bool raced =
      rival != nullptr && rival->profile != nullptr && (race->networked || one_rival(*race));
  return raced ? rival->profile->get_string() : std::string{};
}

/// Keeps the lines in step with the event at hand; each is set only when it reads differently.
class round_facts : public component {
 public:
  void on_update() override {
    const race_career& career = *race_career::current;
    const race_event& event = *career.current_event;
    if (round != nullptr) {
      // The event names the line and its stage is the value: both whole, on the one line.
      round->title->set_text(engine::to_upper(event.title()));
      round->value->set_text(std::string{event.stage_title()});
    }
    distance->value->set_text(std::string{distance_of(career.race_length)});
    rules->value->set_text(std::string{rules_of(career.race_mode)});
    if (rival_boat != nullptr) {
      const std::string boat = raced_rival_boat_name();
      rival_boat->show(!boat.empty());
      rival_boat->value->set_text(boat);
    }
    if (last_run != nullptr) {
      const boat_profile& own = current_profile();
      last_run->value->set_text(run_time(career.race_length == race_length::drag_1000
                                             ? own.time_recent_1000
                                             : own.time_recent_quarter));
    }
  }

  theme::stat_view* round = nullptr;
  theme::stat_view* distance = nullptr;
  theme::stat_view* rules = nullptr;
  theme::stat_view* rival_boat = nullptr;
  theme::stat_view* last_run = nullptr;
};

theme::stat_view& fact(ui::parent parent, std::string title) {
  auto& line = theme::value_row(parent, std::move(title));
  line.value->set_style(theme::styles::strong).plain();
  return line;
}

}  // namespace

std::string rival_boat_name() {
  const race_career& career = *race_career::current;
  const boat_profile* boat = one_rival(career) ? boat_of_rival(career) : nullptr;
  return boat != nullptr ? boat->get_string() : std::string{};
}

ui::element& add_round_facts(ui::parent parent, round_facts_for shown) {
  auto& lines = theme::column(parent, 0).named("round_facts");
  auto& facts = lines.object().add<round_facts>();
  if (shown == round_facts_for::result) {
    facts.round = &fact(lines, "ROUND");
  }
  facts.distance = &fact(lines, "DISTANCE");
  facts.rules = &fact(lines, "RULES");
  if (shown == round_facts_for::board) {
    // The rival's boat stands under the rival's portrait there.
    facts.last_run = &fact(lines, "YOUR LAST RUN");
  } else {
    facts.rival_boat = &fact(lines, "RIVAL'S BOAT");
  }
  return lines;
}

}  // namespace kelvara
