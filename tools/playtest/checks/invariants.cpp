#include "playtest/checks/invariants.h"

#include <fmt/format.h>

#include "engine/core/save_folder.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/pools/object_pooler.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/home/garage.h"
#include "racing/events/menu_event.h"
#include "saves/data_manager.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"

namespace kelvara::playtest {
namespace {

/// Escapes before a screen counts as one that cannot be left. The deepest screen, a tuning page
/// in the workshop, is five steps from the garage.
constexpr int most_escapes = 12;
/// Long enough for a curtain to close and open again.
constexpr float escape_settle_seconds = 1.2f;
/// Instances of one pooled template. Every bay, rival and showroom boat together need far fewer;
/// more means that instances are taken and never given back.
constexpr std::size_t most_pooled = 96;

constexpr std::string_view boat_prefix = "boat_";
constexpr std::string_view boat_suffix = ".pb";

std::string_view page_name(zu_menu_state page) {
  switch (page) {
    case zu_menu_state::loot:
      return "loot";
    case zu_menu_state::main_menu_home:
      return "home";
    case zu_menu_state::main_menu_store:
      return "store";
    case zu_menu_state::main_menu_journal:
      return "journal";
    case zu_menu_state::main_menu_multiplayer:
      return "multiplayer";
    case zu_menu_state::main_menu_achievements:
      return "achievements";
    case zu_menu_state::main_menu_settings:
      return "settings";
    case zu_menu_state::main_menu_help_menu:
      return "help";
    case zu_menu_state::purchase_chest:
      return "chest";
    case zu_menu_state::purchase_earn:
      return "earn";
    case zu_menu_state::purchase_blue_chip:
      return "blue_chip";
    case zu_menu_state::leaderboard:
      return "leaderboard";
  }
  return "unknown";
}

std::optional<std::string> negative_currency() {
  const zu_save& save = *zu::core->save;
  for (const auto& [name, balance] :
       {std::pair{"cash", save.cash}, {"gems", save.gold}, {"chips", save.blue_chips}}) {
    if (balance < 0) {
      return fmt::format("The player has {} {}.", balance, name);
    }
  }
  return std::nullopt;
}

std::optional<std::string> overgrown_pool() {
  for (const objectPooler* pool : engine::world::current().root().all_in_children<objectPooler>()) {
    if (pool->pool.size() > most_pooled) {
      return fmt::format("The pool {} has grown to {} instances.", pool->object().name(),
                         pool->pool.size());
    }
  }
  return std::nullopt;
}

}  // namespace

namespace {

/// The event menu shows one window at a time, each a page of its own to the player: the choice of
/// distance, of rules and of sponsor, the board, the result banner, the timeslip and the offer
/// after it. Empty when none is up.
std::string_view event_window() {
  const menu_event* menu = ui_hud::instance->menu_event;
  if (menu == nullptr) {
    return {};
  }
  const std::pair<const scene_object*, std::string_view> windows[] = {
      {menu->group_length, "distance"}, {menu->group_type, "rules"},
      {menu->group_sponsor, "sponsor"}, {menu->group_event, "board"},
      {menu->group_banner, "banner"},   {menu->group_timeslip, "timeslip"},
      {menu->group_promo, "offer"},
  };
  for (const auto& [window, name] : windows) {
    if (window != nullptr && window->active_in_hierarchy()) {
      return name;
    }
  }
  return {};
}

}  // namespace

std::string screen_name() {
  const auto game = name_of(GameManager::instance->game_state);
  const auto panels = name_of(ui_hud::instance->menu_state);
  if (ui_hud::instance->menu_state == menu_state::zu_menu) {
    return fmt::format("{}/{}/{}", game, panels, page_name(zu::core->menu->menu_state));
  }
  if (ui_hud::instance->menu_state == menu_state::menu_event) {
    if (const std::string_view window = event_window(); !window.empty()) {
      return fmt::format("{}/{}/{}", game, panels, window);
    }
  }
  return fmt::format("{}/{}", game, panels);
}

bool at_garage_home() {
  return GameManager::instance->game_state == game_state::garage &&
         ui_hud::instance->menu_state == menu_state::garage;
}

// Escape on the question that guards a race's progress answers no; a player who means to leave
// says yes.
bool find_way_home(player& hands) {
  for (int escapes = 0; escapes < most_escapes && !at_garage_home(); ++escapes) {
    if (hands.sees("want to quit") && hands.can_press("YES")) {
      hands.tap("YES");
    } else {
      hands.key(engine::key::escape);
    }
    hands.wait(escape_settle_seconds);
  }
  return at_garage_home();
}

boat_files read_boat_files() {
  boat_files found;
  const engine::save_folder& folder = engine::the<engine::save_folder>();
  for (const std::string& name : folder.list(boat_suffix)) {
    if (!name.starts_with(boat_prefix)) {
      continue;
    }
    const std::string_view digits{name.begin() + boat_prefix.size(),
                                  name.end() - boat_suffix.size()};
    const std::optional<int> index = engine::parse_int(digits);
    const std::optional<boat_profile> boat = decode_boat(folder.read(name).value_or(bytes{}));
    if (!index || !boat || boat->sale_index != *index) {
      found.fault = fmt::format("The boat file {} cannot be read.", name);
    } else {
      found.sale_indexes.insert(*index);
    }
  }
  return found;
}

std::set<int> owned_boats() {
  std::set<int> owned;
  for (const garage_spot* bay : GameManager::instance->garage->garage_spots) {
    if (bay->has_boat()) {
      owned.insert(bay->boat->profile->sale_index);
    }
  }
  for (const auto& stored : DataManager::instance->stored_boat_list) {
    owned.insert(stored->sale_index);
  }
  return owned;
}

invariants::invariants() : owned_(owned_boats()) {
  sale_count_ = zu::core->save->sale_count;
  cash_ = zu::core->save->cash;
}

std::optional<std::string> invariants::broken() {
  if (auto fault = new_log_lines()) {
    return fault;
  }
  if (auto fault = negative_currency()) {
    return fault;
  }
  const std::set<int> owned = owned_boats();
  if (auto fault = boat_count_changed(owned)) {
    return fault;
  }
  const boat_files files = read_boat_files();
  if (files.fault) {
    return files.fault;
  }
  if (files.sale_indexes != owned) {
    return fmt::format("The player owns the boats {} but the save holds {}.",
                       fmt::join(owned, ", "), fmt::join(files.sale_indexes, ", "));
  }
  owned_ = owned;
  sale_count_ = zu::core->save->sale_count;
  cash_ = zu::core->save->cash;
  return overgrown_pool();
}

// Errors, and missing assets at any level, as the last line would count them.
std::optional<std::string> invariants::new_log_lines() {
  std::optional<std::string> fault;
  const auto first_new = [&fault](const std::vector<std::string>& lines, std::size_t& seen,
                                  bool all) {
    for (; seen < lines.size(); ++seen) {
      if (!fault && (all || lines[seen].ends_with(" DNE."))) {
        fault = "The game logged: " + lines[seen];
      }
    }
  };
  first_new(log_.errors, errors_seen_, true);
  first_new(log_.warnings, warnings_seen_, false);
  first_new(log_.messages, messages_seen_, false);
  return fault;
}

// A boat comes by buying, which counts it, and goes by selling, which pays at least nothing.
std::optional<std::string> invariants::boat_count_changed(const std::set<int>& owned) {
  std::vector<int> gone;
  std::ranges::set_difference(owned_, owned, std::back_inserter(gone));
  std::vector<int> come;
  std::ranges::set_difference(owned, owned_, std::back_inserter(come));
  const zu_save& save = *zu::core->save;
  for (const int index : come) {
    if (index < sale_count_ || index >= save.sale_count) {
      return fmt::format("The boat {} came without being bought.", index);
    }
  }
  if (gone.size() > 1 || (gone.size() == 1 && save.cash < cash_)) {
    return fmt::format("The boats {} were lost.", fmt::join(gone, ", "));
  }
  return std::nullopt;
}

}  // namespace kelvara::playtest
