#include "saves/data_manager.h"

#include <algorithm>
#include <array>
#include <limits>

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

/// Those of the boat files that exist, in ascending order.
std::vector<int> stored_sale_indexes() {
  std::vector<int> indexes;
  for (const std::string& name : folder().list(".pb")) {
    const std::string stem = name.substr(0, name.rfind('.'));
    const int index = engine::parse_int(stem.substr(stem.find('_') + 1)).value_or(-1);
    if (is_sale_index(index) && name == boat_file(index)) {
      indexes.push_back(index);
    }
  }
  std::ranges::sort(indexes);
  return indexes;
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
  profile.version_number = app_version_number;
  return folder().write(boat_file(profile.sale_index), encode_boat(profile));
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
  return encode_boat(profile);
}

std::shared_ptr<boat_profile> DataManager::BYTES_boat_load(byte_view data) const {
  if (auto boat = decode_boat(data)) {
    link_boat_profile(*boat);
    if (can_be_assembled(*boat)) {
      return std::make_shared<boat_profile>(std::move(*boat));
    }
  }
  log::warning("Error loading temp.pb");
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
  stored_boat_list.clear();
  EVENT_empty_bays.raise();
  load_boats();
  save.load_logs();
  save.load_achievements();
  menu.achievements->load_metadata();
  save.timestamp_cloud = timestamp;
  save.cloud_sync_enabled = true;
  save.save_core_data();
  menu.update_top_bar();
  menu.info_stripe->send_message("Your cloud save has been synced");
  return true;
}

// The files decide which boats there are: the game may have been killed after writing a new boat
// and before counting it. A file that cannot be read is counted too, so that it is never replaced.
void DataManager::load_boats() {
  int& sale_count = zu::core->save->sale_count;
  for (const int index : stored_sale_indexes()) {
    sale_count = std::max(sale_count, index + 1);
    load_boat(index);
  }
}

void DataManager::load_boat(int sale_index) {
  auto record = decode_boat(folder().read(boat_file(sale_index)).value_or(bytes{}));
  if (!record) {
    log::error("load_boats() Error: boat with sale index {} DNE.", sale_index);
    return;
  }
  if (record->sale_index != sale_index) {
    return;
  }
  auto profile = std::make_shared<boat_profile>(std::move(*record));
  link_boat_profile(*profile);
  if (profile->storage_index < 0 || !park_in_bay(profile)) {
    profile->storage_index = warehouse;
    stored_boat_list.push_back(std::move(profile));
  }
}

void DataManager::check_legacy_saves() {
  zu_save& save = *zu::core->save;
  if (!save.legacy_save_recovered) {
    // The old version's own files go once their boats are carried over. A boat that could not
    // be carried over stays, so that it is not lost, and so does any text file that the old
    // version never wrote: it is the player's, not ours.
    for (const std::string& name : folder().list(".txt")) {
      const bool boat = engine::contains(name, boat_prefix);
      const bool done_with =
          boat ? migrate_boat(name) : std::ranges::find(old_own_files, name) != old_own_files.end();
      if (done_with && !folder().remove(name)) {
        log::warning("The old save file {} stays behind.", name);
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
