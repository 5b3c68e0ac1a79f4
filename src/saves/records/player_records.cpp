/*
 * Encodes and decodes the core data backup, the journal and the achievements. All three go through
 * `encode` and `decode`, which choose a `transfer` overload by the exact record type. The journal
 * and achievements are plain counted lists with no version, so a change to their items changes how
 * existing files read. The core data has grown over time: a fixed base comes first, and later
 * blocks are read only if the version stored in that base says they are there.
 */
#include "saves/records/player_records.h"

namespace kelvara {
namespace {

void transfer_base(auto& stream, maybe_const<core_data> auto& data) {
  stream(data.starting_boat_loaded, data.username, data.tutorial_played);
  stream(data.level, data.skill_points, data.exp, data.cash, data.gold, data.blue_chips, data.rp);
  stream(data.heat_level, data.heat_points, data.chest_basic_count);
  stream(data.timed_basic_chest_primed, data.timed_free_dyno_primed);
  stream(data.chest_pro_count, data.chest_elite_count);
  // Holds the place of retired fields, 22 bytes in all: six bools of one byte, two ints and two
  // floats of four. A reader takes them and throws them away. Dropping one or changing its type
  // would shift every field after it.
  stream.template reserved<bool, bool, bool, bool, int, int, bool, bool, float, float>();
  stream(data.defaults_loaded, data.quality_index, data.promotion_index, data.steering_mode);
  stream(data.sound, data.signal, data.music, data.side_east, data.side_random, data.tod_mode);
  stream(data.facebook_liked, data.camera_realism, data.sale_count, data.jukebox_album);
  stream(data.version_number, data.legacy_save_recovered, data.timestamp_cloud);
  stream(data.timestamp_last_login, data.basic_chest_time_stamp, data.pro_chest_time_stamp);
  stream.template reserved<engine::date_time>();
  stream(data.cloud_sync_enabled);
}

// The base must be transferred first, because `since` looks at the `version_number` that it has
// just filled. A writer puts out every block whatever the version, while a reader stops where the
// stored version does: 2.3 reads the first two blocks and leaves the third at its defaults. New
// fields therefore belong in a new block at the end, with a higher version.
template <typename Stream>
void transfer(Stream& stream, maybe_const<core_data> auto& data) {
  const auto since = [&data](float version) {
    return !Stream::reading || data.version_number >= version;
  };
  transfer_base(stream, data);
  if (since(2.2f)) {
    stream(data.ad_countdown);
    stream.template reserved<bool, int>();
    stream(data.pro_display_on, data.promo_redeemed);
    stream.template reserved<int>();
    // The flag is in the layout twice. A writer repeats it; a reader takes the second copy into
    // this local and drops it, so the first one counts.
    bool repeated = data.promo_redeemed;
    stream(repeated, data.network_rp);
    stream.list(data.boat_contest_playfab_ids, [&stream](auto& id) { stream(id); });
    stream(data.boat_contest_reset_timestamp);
  }
  if (since(2.3f)) {
    stream(data.aa_index);
  }
  if (since(2.6f)) {
    stream(data.dogbox_mode_normal, data.app_promo_redeemed);
  }
}

// A list within a list: each day has its date, then its own count of lines, so a day without lines
// still takes its place with a count of zero.
void transfer(auto& stream, maybe_const<std::vector<journal_entry>> auto& entries) {
  stream.list(entries, [&stream](auto& entry) {
    stream(entry.date);
    stream.list(entry.logs, [&stream](auto& line) { stream(line); });
  });
}

void transfer(auto& stream, maybe_const<std::vector<achievement_state>> auto& states) {
  stream.list(states,
              [&stream](auto& each) { stream(each.counter, each.claimed, each.completed); });
}

bytes encode(const auto& record) {
  return encode_with([&record](record_writer& writer) { transfer(writer, record); });
}

template <typename Record>
std::optional<Record> decode(byte_view data) {
  return decode_with<Record>(data, [](auto& reader, Record& record) { transfer(reader, record); });
}

}  // namespace

bytes encode_backup(const core_data& data) {
  return encode(data);
}

std::optional<core_data> decode_backup(byte_view data) {
  return decode<core_data>(data);
}

bytes encode_journal(const std::vector<journal_entry>& entries) {
  return encode(entries);
}

std::optional<std::vector<journal_entry>> decode_journal(byte_view data) {
  return decode<std::vector<journal_entry>>(data);
}

bytes encode_achievements(const std::vector<achievement_state>& states) {
  return encode(states);
}

std::optional<std::vector<achievement_state>> decode_achievements(byte_view data) {
  return decode<std::vector<achievement_state>>(data);
}

}  // namespace kelvara
