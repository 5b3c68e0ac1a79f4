/*
 * Moves the player's core data between its struct and a key-value store. Two templates pair key
 * names with fields, and both reading and writing walk them with a visitor, so a key added there
 * is handled in both directions. The field's type picks how a value is stored: floats and strings
 * as they are, dates as text, a vote list as a count plus numbered keys, and the rest as integers.
 * The cloud time is handled once more after the walk, because its date text is too coarse.
 */
#include "saves/core_data_store.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include <fmt/core.h>

#include "engine/core/preferences.h"

namespace kelvara {
namespace {

using engine::preferences;
using vote_list = std::vector<std::string>;

// Far more than a voting period allows; it only bounds a damaged count.
constexpr int most_votes = 1000;

/// The cloud copy's time to the millisecond: it is compared with the server's, which the date
/// text of "timestamp_cloud" would round to the second.
constexpr std::string_view cloud_time_key = "timestamp_cloud_unix_ms";

// Takes the text only if all of it is one number in range: "1500" gives 1500, while "1500x", an
// empty text or an overflow gives nothing.
std::optional<std::int64_t> parse_int64(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Reading and writing both build their vote keys here, counting from 0, so the first is
// "boat_contest_playfab_id_0".
std::string vote_key(std::size_t index) {
  return fmt::format("boat_contest_playfab_id_{}", index);
}

/// Calls `visit` with each key that the data's version has, and its field.
template <typename Data, typename Visitor>
void for_each_key(Data& data, Visitor visit) {
  // These names are the save format: renaming one would cut its field off from values already
  // stored.
  visit("starting_boat_loaded", data.starting_boat_loaded);
  visit("username", data.username);
  visit("tutorial_played", data.tutorial_played);
  visit("level", data.level);
  visit("skill_points", data.skill_points);
  visit("exp", data.exp);
  visit("cash", data.cash);
  visit("gold", data.gold);
  visit("blue_chips", data.blue_chips);
  visit("rp", data.rp);
  visit("heat_level", data.heat_level);
  visit("heat_points", data.heat_points);
  visit("chest_basic_count", data.chest_basic_count);
  visit("timed_basic_chest_primed", data.timed_basic_chest_primed);
  visit("timed_free_dyno_primed", data.timed_free_dyno_primed);
  visit("chest_pro_count", data.chest_pro_count);
  visit("chest_elite_count", data.chest_elite_count);
  visit("defaults_loaded", data.defaults_loaded);
  visit("quality_index", data.quality_index);
  visit("promotion_index", data.promotion_index);
  visit("steering_mode", data.steering_mode);
  visit("sound", data.sound);
  visit("signal", data.signal);
  visit("music", data.music);
  visit("side_east", data.side_east);
  visit("side_random", data.side_random);
  visit("tod_mode", data.tod_mode);
  visit("facebook_liked", data.facebook_liked);
  visit("camera_realism", data.camera_realism);
  visit("sale_count", data.sale_count);
  visit("jukebox_album", data.jukebox_album);
  // This must be visited before the version checks below. When reading, the visit fills
  // `version_number` from the store, and the checks then go by the stored version; when writing,
  // they go by the version the data carries.
  visit("version_number", data.version_number);
  visit("legacy_save_recovered", data.legacy_save_recovered);
  visit("timestamp_cloud", data.timestamp_cloud);
  visit("timestamp_last_login", data.timestamp_last_login);
  visit("basic_chest_time_stamp", data.basic_chest_time_stamp);
  visit("pro_chest_time_stamp", data.pro_chest_time_stamp);
  visit("cloud_sync_enabled", data.cloud_sync_enabled);
  // The checks add up: data at 2.5 has the keys of 2.2 and 2.3 but not those of 2.6, which are
  // then neither read nor written.
  if (data.version_number >= 2.2f) {
    visit("ad_countdown", data.ad_countdown);
    visit("pro_display_on", data.pro_display_on);
    visit("promo_redeemed", data.promo_redeemed);
    visit("network_rp", data.network_rp);
    // The key names a count but is paired with the whole list; the list branches of `read_key` and
    // `write_key` store the votes under keys of their own.
    visit("boat_contest_vote_count", data.boat_contest_playfab_ids);
    visit("boat_contest_reset_timestamp", data.boat_contest_reset_timestamp);
  }
  if (data.version_number >= 2.3f) {
    visit("aa_index", data.aa_index);
  }
  if (data.version_number >= 2.6f) {
    visit("dogbox_mode_normal", data.dogbox_mode_normal);
    visit("app_promo_redeemed", data.app_promo_redeemed);
    visit("draw_distance_index", data.draw_distance_index);
  }
}

/// A key that is missing, or holds another type, leaves its field as it was.
template <typename Field>
void read_key(const preferences& store, std::string_view key, Field& field) {
  if constexpr (std::is_same_v<Field, float>) {
    field = store.find_float(key).value_or(field);
  } else if constexpr (std::is_same_v<Field, std::string>) {
    field = store.find_string(key).value_or(field);
  } else if constexpr (std::is_same_v<Field, engine::date_time>) {
    if (const auto text = store.find_string(key)) {
      // A date text that does not parse leaves the field as it was.
      field = engine::date_time::parse(*text).value_or(field);
    }
  } else if constexpr (std::is_same_v<Field, vote_list>) {
    // Without a count the list stays untouched. A count of zero or less empties it, and one of
    // 5000 reads 1000 votes.
    if (const auto count = store.find_int(key)) {
      field.clear();
      for (int i = 0; i < std::min(*count, most_votes); ++i) {
        field.push_back(store.get_string(vote_key(i)));
      }
    }
  } else if constexpr (std::is_same_v<Field, bool>) {
    // Flags are stored as integers, and any value but 0 reads as true.
    field = store.find_int(key).value_or(field ? 1 : 0) != 0;
  } else {
    // Integers and enums share this branch, so an enum is saved by its number: reordering its
    // values would change what older saves mean.
    field = static_cast<Field>(store.find_int(key).value_or(static_cast<int>(field)));
  }
}

// The mirror of `read_key`: the branch for a type must store the form that the same branch there
// looks for, or the value is not found again.
template <typename Field>
void write_key(preferences& store, std::string_view key, const Field& field) {
  if constexpr (std::is_same_v<Field, float>) {
    store.set_float(key, field);
  } else if constexpr (std::is_same_v<Field, std::string>) {
    store.set_string(key, field);
  } else if constexpr (std::is_same_v<Field, engine::date_time>) {
    store.set_string(key, field.to_string());
  } else if constexpr (std::is_same_v<Field, vote_list>) {
    // Votes left over from a longer list are not erased here; the count keeps them from being
    // read. After 5 votes and then 2, only keys 0 and 1 count.
    store.set_int(key, static_cast<int>(field.size()));
    for (std::size_t i = 0; i < field.size(); ++i) {
      store.set_string(vote_key(i), field[i]);
    }
  } else {
    store.set_int(key, static_cast<int>(field));
  }
}

}  // namespace

namespace {

/// The keys of this game's own that the older saves do not have.
template <typename Data, typename Visitor>
void for_each_own_key(Data& data, Visitor visit) {
  // These sit outside the version checks, so they are read and written whatever `version_number`
  // says. An older save lacks them, and the fields then keep the values they had.
  visit("unsettled_entry_fee", data.unsettled_entry_fee);
  visit("unsettled_entry_currency", data.unsettled_entry_currency);
  visit("settlement_saved_late", data.settlement_saved_late);
  visit("running_event_fee", data.running_event_fee);
  visit("running_event_currency", data.running_event_currency);
}

}  // namespace

void read_core_data(const preferences& store, core_data& data) {
  for_each_key(data, [&store](std::string_view key, auto& field) { read_key(store, key, field); });
  for_each_own_key(data,
                   [&store](std::string_view key, auto& field) { read_key(store, key, field); });
  // This has to follow the walk, which sets `timestamp_cloud` from its date text; the finer time
  // then replaces it, with 1500123 becoming 1500.123 seconds. If the text is not a whole number,
  // the date from the walk stands.
  if (const auto ms = parse_int64(store.get_string(cloud_time_key))) {
    data.timestamp_cloud = engine::date_time::from_unix_seconds(static_cast<double>(*ms) / 1000);
  }
}

void write_core_data(const core_data& data, preferences& store) {
  for_each_key(data, [&store](std::string_view key, auto& field) { write_key(store, key, field); });
  for_each_own_key(data,
                   [&store](std::string_view key, auto& field) { write_key(store, key, field); });
  // Rounding matters here: a product such as 1500122.9999 would lose a millisecond if it were cut
  // off, and the time would no longer equal the one it came from.
  store.set_string(cloud_time_key,
                   std::to_string(std::llround(data.timestamp_cloud.unix_seconds() * 1000)));
}

}  // namespace kelvara
