#include "saves/data_manager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "boat_model/parts_catalogue.h"
#include "engine/core/save_folder.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/version.h"
#include "framework/zu.h"
#include "racing/rewards/achievements.h"
#include "saves/legacy/legacy_save.h"
#include "saves/records/boat_record.h"
#include "saves/save_step.h"
#include "saves/set_aside.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr int region_count = 4;
constexpr int warehouse = -1;
constexpr int migrated_fuel_level = 100;
constexpr std::string_view boat_prefix = "boat_";
/// Besides its boats, the old version kept the journal, the achievements and a copy of the core
/// data in text files of its own.
constexpr std::array<std::string_view, 3> old_own_files{"logs.txt", "ach.txt", "backup.txt"};

engine::save_folder& folder() {
  return engine::the<engine::save_folder>();
}

std::string boat_file(int sale_index) {
  return fmt::format("{}{}.pb", boat_prefix, sale_index);
}

bool is_sale_index(int index) {
  return index >= 0 && index < std::numeric_limits<int>::max();
}

/// The sale indexes that boat files hold, in ascending order: those to load, and those of every
/// file that was set aside, which are never handed out again.
struct boat_files {
  std::vector<int> sound;
  std::vector<int> set_aside;
  /// Files named like boat files that are not, which the player is told of.
  std::vector<std::string> misnamed;
};

std::optional<int> sale_index_of(const std::string& name) {
  const std::string stem = name.substr(0, name.rfind('.'));
  const int index = engine::parse_int(stem.substr(stem.find('_') + 1)).value_or(-1);
  if (is_sale_index(index) && name == boat_file(index)) {
    return index;
  }
  return std::nullopt;
}

/// A name such as "boat_00.pb", "BOAT_0.pb" or "boat_0.pb.bak": a boat file by the look of it
/// (a copy the player made, say), but not one that the game writes or loads.
bool looks_like_boat_file(const std::string& name) {
  const std::string lower = engine::to_lower(name);
  return lower.starts_with(boat_prefix) && lower.size() > boat_prefix.size() &&
         std::isdigit(static_cast<unsigned char>(lower[boat_prefix.size()])) != 0 &&
         engine::contains(lower, ".pb") && !lower.ends_with(".partial");
}

boat_files stored_boat_files() {
  boat_files files;
  for (const std::string& name : folder().list()) {
    if (const auto index = sale_index_of(name)) {
      files.sound.push_back(*index);
    } else if (const auto original = damaged_original(name)) {
      if (const auto kept = sale_index_of(*original)) {
        files.set_aside.push_back(*kept);
      }
    } else if (looks_like_boat_file(name)) {
      files.misnamed.push_back(name);
    }
  }
  std::ranges::sort(files.sound);
  return files;
}

/// Whether the fitted and the bought parts of a boat or an engine setup are all in the catalogue.
bool holds_known_parts(const auto& owner) {
  const parts_catalogue& catalogue = parts_catalogue::current();
  for (const auto* ids : {&owner.equipped_ids, &owner.purchase_ids}) {
    for (const part_id& id : *ids) {
      if (catalogue.get_part(id) == nullptr) {
        return false;
      }
    }
  }
  return true;
}

bool can_be_assembled(const boat_profile& boat) {
  return !boat.is_empty && boat.get_part_by_category("hull") != nullptr &&
         boat.get_part(machine_part_type::cabin) != nullptr &&
         boat.get_part(machine_part_type::seat) != nullptr &&
         boat.get_part_by_category("propulsion") != nullptr &&
         boat.get_part("engine_configuration") != nullptr;
}

}  // namespace

void DataManager::load_metadata() {
  dealership::operator=(dealership::load());
  check_legacy_saves();
  load_boats();
  racers = metadata_manager::load().generate_AI_racer_metadata(region_count, engine::random());
}

bool DataManager::save_boat(boat_profile& profile) {
  if (profile.is_empty) {
    return true;
  }
  if (is_from_newer_version(profile)) {
    // Its file holds more than this version knows; rewriting it would lose that for good.
    log::warning("The boat with sale index {} is from version {} and its file is left as it is.",
                 profile.sale_index, profile.version_number);
    return true;
  }
  profile.version_number = app_version_number;
  bytes data = encode_boat(profile);
  // What the next start would refuse must not take the place of what it can read.
  std::string why = is_sale_index(profile.sale_index) ? "" : "its sale index is impossible";
  if (why.empty()) {
    read_boat(data, why);  // leaves `why` empty for a boat it can read
  }
  if (!why.empty()) {
    log::error("The boat with sale index {} is not saved: {}.", profile.sale_index, why);
    return false;
  }
  return folder().write(boat_file(profile.sale_index), data);
}

int DataManager::next_sale_index() const {
  const int counted = zu::core->save->sale_count;
  if (is_sale_index(counted)) {
    return counted;
  }
  // The count has run out (or was damaged): sold boats left gaps, and their files are gone.
  boat_files files = stored_boat_files();
  std::vector<int> taken = std::move(files.sound);
  taken.insert(taken.end(), files.set_aside.begin(), files.set_aside.end());
  std::ranges::sort(taken);
  int free = 0;
  for (const int index : taken) {
    if (index != free) {
      break;
    }
    ++free;
  }
  return free;
}

std::optional<boat_profile> DataManager::read_boat(byte_view data, std::string& why) const {
  auto boat = decode_boat(data);
  if (!boat) {
    why = "its bytes do not hold a boat";
    return std::nullopt;
  }
  if (auto problem = impossible_in_record(*boat)) {
    why = "out of range: " + *problem;
    return std::nullopt;
  }
  if (find_model(boat->id) == nullptr) {
    why = fmt::format("its model {} is unknown", boat->id);
    return std::nullopt;
  }
  bool parts_known = holds_known_parts(*boat);
  for (const engine_profile* setup :
       {&boat->engine_profile_A, &boat->engine_profile_B, &boat->engine_profile_C}) {
    parts_known = parts_known && holds_known_parts(*setup);
  }
  if (!parts_known) {
    why = "it holds a part that the catalogue does not";
    return std::nullopt;
  }
  link_boat_profile(*boat);
  if (!can_be_assembled(*boat)) {
    why = "it lacks a part that every boat needs";
    return std::nullopt;
  }
  return boat;
}

bool DataManager::delete_boat(const boat_profile& profile) {
  return folder().remove(boat_file(profile.sale_index));
}

void DataManager::link_boat_profile(boat_profile& data) const {
  if (const boat_profile* model = find_model(data.id)) {
    model->link_metadata(data);
  } else {
    log::warning("link_boat_profile error: boat with id {} DNE.", data.id);
  }
  data.load_metadata();
}

bytes DataManager::BYTES_boat_save(const boat_profile& profile) {
  bytes data = encode_boat(profile);
  // Bytes that no game would take are not sent.
  const auto read_back = decode_boat(data);
  if (!read_back || impossible_in_record(*read_back)) {
    log::error("The boat {} cannot be sent: it holds a value no boat can have.", profile.id);
    return {};
  }
  return data;
}

std::shared_ptr<boat_profile> DataManager::BYTES_boat_load(byte_view data) const {
  std::string why;
  if (auto boat = read_boat(data, why)) {
    return std::make_shared<boat_profile>(std::move(*boat));
  }
  log::warning("Error loading temp.pb: {}", why);
  return nullptr;
}

void DataManager::generate_room_network_settings() {
  network_room_settings_profile.level_id = "home";
  tod_weather_settings& weather = network_room_settings_profile.tod_weather_settings;
  weather.generate_weather();
  weather.use_static_time = true;
  weather.randomize_weather = false;
  weather.static_time = tod_weather_settings::generate_random_time(zu::core->save->tod_mode);
}

bool DataManager::MOBILE_flush_save(engine::date_time timestamp) {
  zu_save& save = *zu::core->save;
  zu_menu& menu = *zu::core->menu;
  if (!save.MOBILE_load_backup()) {
    menu.info_stripe->send_message("Your cloud save could not be read, so it was not synced.");
    return false;
  }
  // The restored files are already in place; what the game writes while taking them up lands as
  // one change.
  save_step step;
  stored_boat_list.clear();
  EVENT_empty_bays.raise();
  load_boats();
  save.load_logs();
  save.load_achievements();
  menu.achievements->load_metadata();
  save.timestamp_cloud = timestamp;
  save.cloud_sync_enabled = true;
  save.save_core_data();
  step.commit();
  menu.update_top_bar();
  menu.info_stripe->send_message("Your cloud save has been synced");
  return true;
}

// The files decide which boats there are: the game may have been killed after writing a new boat
// and before counting it. A file that cannot be read is counted too, so that it is never replaced,
// and set aside, so that it is told once and never loaded.
void DataManager::load_boats() {
  int& sale_count = zu::core->save->sale_count;
  const boat_files files = stored_boat_files();
  for (const int index : files.set_aside) {
    sale_count = std::max(sale_count, index + 1);
  }
  struct read_file {
    int index;
    std::optional<boat_profile> boat;
    std::string why;
  };
  std::vector<read_file> read;
  std::set<int> named_right;
  for (const int index : files.sound) {
    sale_count = std::max(sale_count, index + 1);
    read_file& file = read.emplace_back(read_file{index, {}, {}});
    file.boat = read_boat(folder().read(boat_file(index)).value_or(bytes{}), file.why);
    if (file.boat && file.boat->sale_index == index) {
      named_right.insert(index);
    }
  }

  std::vector<std::string> kept;
  for (read_file& file : read) {
    const std::string name = boat_file(file.index);
    if (!file.boat) {
      log::error("load_boats() Error: boat with sale index {} DNE: {}.", file.index, file.why);
      // A file that cannot be moved stays where it is, unread, and is told again next time.
      kept.push_back(set_aside_damaged(folder(), name).value_or(name));
      continue;
    }
    if (file.boat->sale_index != file.index) {
      if (named_right.contains(file.boat->sale_index)) {
        // Two files of one boat: the one under its own name is the boat.
        if (auto aside = set_aside_damaged(folder(), name)) {
          zu::core->save->tell(fmt::format(
              "The boat file {} is a copy of {}, so it was not loaded. It is kept as {}.", name,
              boat_file(file.boat->sale_index), *aside));
        }
        continue;
      }
      zu::core->save->tell(fmt::format(
          "The boat file {} was found under another number. The boat is in your garage, now "
          "saved as {}.",
          name, name));
      file.boat->sale_index = file.index;
      auto boat = std::make_shared<boat_profile>(std::move(*file.boat));
      if (!save_boat(*boat)) {
        log::warning("The boat file {} keeps the sale index it had.", name);
      }
      place_boat(std::move(boat));
      continue;
    }
    if (is_from_newer_version(*file.boat)) {
      zu::core->save->tell(fmt::format(
          "The boat in {} was saved by a newer version of the game ({:g}). It is in your garage "
          "as far as this version knows it, and its file is left as it is, so what you change on "
          "this boat here is not kept.",
          name, file.boat->version_number));
    }
    place_boat(std::make_shared<boat_profile>(std::move(*file.boat)));
  }
  if (!files.misnamed.empty()) {
    log::warning("Not loaded, by their names: {}.", fmt::join(files.misnamed, ", "));
    zu::core->save->tell(
        fmt::format("{} named like a boat file, but not as the game names its boat files (such as "
                    "boat_3.pb), so it was not loaded. It is left as it is: {}.",
                    files.misnamed.size() == 1 ? "A file is"
                                               : fmt::format("{} files are", files.misnamed.size()),
                    fmt::join(files.misnamed, ", ")));
  }
  if (!kept.empty()) {
    zu::core->save->tell(fmt::format(
        "{} could not be read as a boat, so it was set aside as {}. Your other boats are here.",
        kept.size() == 1 ? "A boat file" : fmt::format("{} boat files", kept.size()),
        fmt::join(kept, ", ")));
  }
}

void DataManager::place_boat(std::shared_ptr<boat_profile> profile) {
  if (profile->storage_index < 0 || !park_in_bay(profile)) {
    profile->storage_index = warehouse;
    stored_boat_list.push_back(std::move(profile));
  }
}

// The old version built a boat's missing essentials from its model; this one stores them.
void DataManager::give_stock_parts(boat_profile& boat) const {
  const boat_profile* model = find_model(boat.id);
  if (model == nullptr || can_be_assembled(boat)) {
    return;
  }
  const auto fill = [](auto& owner, const auto& stock) {
    for (const part_id& id : stock.equipped_ids) {
      if (std::ranges::none_of(owner.equipped_ids,
                               [&id](const part_id& fitted) { return fitted.id == id.id; })) {
        owner.add_part_id(id);
      }
    }
  };
  fill(boat, *model);
  fill(boat.engine_profile(), model->engine_profile());
  boat.load_metadata();
}

void DataManager::check_legacy_saves() {
  zu_save& save = *zu::core->save;
  if (!save.legacy_save_recovered) {
    // A boat that is carried over goes; one that could not be stays, so that it is not lost. The
    // old version's own files go only with a save of its that was carried over: without one they
    // may be anyone's (a "backup.txt" of the player's), and any other text file is the player's.
    const auto remove = [](const std::string& name) {
      if (!folder().remove(name)) {
        log::warning("The old save file {} stays behind.", name);
      }
    };
    bool migrated = false;
    const std::vector<std::string> old_files = folder().list(".txt");
    for (const std::string& name : old_files) {
      if (engine::contains(name, boat_prefix) && migrate_boat(name)) {
        migrated = true;
        remove(name);
      }
    }
    for (const std::string& name : old_files) {
      if (migrated && std::ranges::find(old_own_files, name) != old_own_files.end()) {
        remove(name);
      }
    }
  }
  save.legacy_save_recovered = true;
  save.save_core_data();
}

bool DataManager::migrate_boat(const std::string& file_name) {
  try {
    const bytes contents = folder().read(file_name).value_or(bytes{});
    boat_profile boat = legacy_save::legacy_load_boat(
        tagged_reader{contents}, [this](boat_profile& read) { link_boat_profile(read); });
    if (!boat.is_empty && !is_sale_index(boat.sale_index)) {
      throw record_error{"its sale index is impossible"};
    }
    boat.level_fuel = migrated_fuel_level;
    if (!boat.is_empty) {
      give_stock_parts(boat);
    }
    if (!boat.is_empty) {
      int& sale_count = zu::core->save->sale_count;
      sale_count = std::max(sale_count, boat.sale_index + 1);
    }
    return save_boat(boat);
  } catch (const record_error& problem) {
    log::error("The old boat file {} cannot be migrated: {}.", file_name, problem.what());
    return false;
  }
}

}  // namespace kelvara
