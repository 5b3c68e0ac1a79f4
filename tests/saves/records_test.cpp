/*
 * Pins the byte layout of the saved records and of those exchanged with peers against hex written
 * by hand, then feeds their readers old, damaged and random input. The expected bytes are built
 * from small string pieces that hex() turns into bytes, so a change of layout has to be made in
 * those strings as well. The damaged_records fixture pairs one valid encoding of each record with
 * its reader, and its two tests run over that list, first cutting each record at every length and
 * then overwriting random bytes.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "saves/hex.h"
#include "saves/records/boat_record.h"
#include "saves/records/match_records.h"
#include "saves/records/player_records.h"
#include "support/shipped_catalogue.h"

namespace kelvara {
namespace {

using testing::hex;
using testing::times;

// A default date_time is written as this text. The prefix 13 is hexadecimal for its 19 characters.
// It must stay above backup_before_2_2, which is built from it during start-up, in order of
// definition.
const std::string earliest = "13 '0001-01-01 00:00:00' ";
const std::string zero = "00000000 ";
// Floats are stored least significant byte first: 1.0f is 3F800000, hence 0000803F.
const std::string one = "0000803F ";

engine::date_time date(const char* text) {
  return engine::date_time::parse(text).value();
}

core_data sample_core_data() {
  // The integers are all different, running from 1 to 18 with cash negative, so two fields swapped
  // in the layout show up in the bytes.
  core_data data{.username = "Zoë", .starting_boat_loaded = true, .level = 1, .skill_points = 2};
  data.exp = 3;
  data.cash = -4;
  data.gold = 5;
  data.blue_chips = 6;
  data.rp = 7;
  data.heat_level = 8;
  data.heat_points = 9;
  data.chest_basic_count = 10;
  data.timed_free_dyno_primed = true;
  data.chest_pro_count = 11;
  data.chest_elite_count = 12;
  data.defaults_loaded = true;
  data.quality_index = 13;
  data.promotion_index = 14;
  data.steering_mode = steering_mode::tilt;
  data.sound = data.music = data.side_random = data.camera_realism = true;
  data.tod_mode = tod_mode::night;
  data.sale_count = 15;
  data.jukebox_album = "oem";
  data.version_number = 2.6f;
  data.timestamp_last_login = date("2026-06-01 12:00:00");
  data.cloud_sync_enabled = data.promo_redeemed = data.app_promo_redeemed = true;
  data.ad_countdown = 16;
  data.network_rp = 17;
  data.boat_contest_playfab_ids = {"a", "bc"};
  data.aa_index = 18;
  return data;
}

// String lengths count bytes, not characters: the name has three letters but the prefix is 04,
// because its last letter takes two bytes in UTF-8, C3 AB. Cash of -4 appears as FCFFFFFF in two's
// complement, and 66662640 is the version, 2.6f.
const std::string backup_before_2_2 =
    "01 04 'Zo' C3AB 00 01000000 02000000 03000000 FCFFFFFF 05000000 06000000 07000000 "
    "08000000 09000000 0A000000 00 01 0B000000 0C000000 " +
    times(22, "00") +
    "01 0D000000 0E000000 02000000 01 00 01 00 01 04000000 00 01 0F000000 03 'oem' "
    "66662640 00 " +
    earliest + "13 '2026-06-01 12:00:00' " + times(3, earliest) + "01 ";

TEST(records, the_backup_has_its_exact_bytes) {
  // The newer fields follow the older part: 10 is the ad countdown of 16, 11 the network_rp of 17
  // and 12 the aa_index of 18. The list of ids is a count of 2 followed by its length-prefixed
  // strings.
  const bytes expected = hex(backup_before_2_2 +
                             "10000000 00 00000000 00 01 00000000 01 11000000 "
                             "02000000 01 'a' 02 'bc' " +
                             earliest + "12000000 00 01");
  EXPECT_EQ(encode_backup(sample_core_data()), expected);
  // Reading and writing again catches a field that the reader drops although the writer handles
  // it.
  EXPECT_EQ(encode_backup(decode_backup(expected).value()), expected);
}

TEST(records, an_old_backup_ends_early_and_a_bad_date_spoils_only_itself) {
  std::string old = backup_before_2_2;
  // Both replacements keep the length of what they replace, so every later field stays in place
  // and the date's length prefix remains right.
  old.replace(old.find("66662640"), 8, "66660640");  // 2.1
  old.replace(old.find("2026-06"), 7, "2026/06");
  const core_data data = decode_backup(hex(old)).value();
  EXPECT_EQ(data.timestamp_last_login, engine::date_time{});
  EXPECT_TRUE(data.cloud_sync_enabled);
  // This field lies in the part that a 2.1 backup does not have, so it keeps its default and the
  // read still succeeds.
  EXPECT_EQ(data.network_rp, 0);
}

TEST(records, the_small_records_have_their_exact_bytes) {
  time_block run{.race_mode = race_mode::drag_heads_up, .time_0 = -2.5f, .time_875 = 1};
  run.time_1320 = run.speed_1320 = run.delta = 1;
  run.won_round = true;
  network_room_settings_profile room{"home", {.use_device_time = true, .hour = 7}};
  room.tod_weather_settings.cloud_type = engine::cloud_type::broken;
  room.tod_weather_settings.temperature = 1;

  // The 128-character string needs a two-byte length, since each length byte carries seven bits:
  // 80 holds the low bits, all zero, plus the mark that another byte follows, and 01 adds 128. In
  // the achievements, 300 is 0000012C, written 2C010000.
  const std::pair<bytes, std::string> cases[] = {
      {encode_journal({{{}, {"a", std::string(128, 'x')}}}),
       "01000000 " + earliest + "02000000 01 'a' 8001 " + times(128, "78")},
      {encode_achievements({{300, false, true}}), "01000000 2C010000 00 01"},
      {BYTES_player_settings_save({direction::west, "ab"}), "01000000 02 'ab' 00"},
      {BYTES_timeblock_save(run), "02000000 000020C0 " + times(3, zero) + one + times(4, zero) +
                                      one + times(2, zero) + "00 00 01 " + one},
      {BYTES_room_settings_save(room),
       "04 'home' 01 00 00000000 07000000 00 00 01 00000000 03000000 " + times(3, zero) + one},
  };
  for (const auto& [actual, expected] : cases) {
    EXPECT_EQ(actual, hex(expected)) << expected;
  }
}

/// A boat file written by hand, whose very first fuel curve has `fuel_points` points.
bytes handmade_boat(int fuel_points = 1) {
  // Builds one tuning setup. The count is printed as a single byte padded with zeros, so it holds
  // for up to 255 points, and each point is a pair of floats.
  const auto tuning = [](int points) {
    return "00000040 " + times(7, one) + "01 " + times(3, zero) + "01000000 00000000 00004040 " +
           fmt::format("{:02X}000000 ", points) + times(points, one + one) +
           "01000000 00000000 00008040 00000000 00000000 ";
  };
  // Only the first of an engine's three setups takes the requested number of points; below, only
  // the first of the three engines is given it.
  const auto engine = [&](int points) {
    return "0000003F 01000000 02000000 01000000 01 'e' 01 'f' 00000000 " + tuning(points) +
           times(2, tuning(1));
  };
  const std::string decal = times(4, one) + times(2, one) + times(2, zero);
  const std::string paint = "01 00 " + times(12, one) + "05000000 " + decal + "06000000 " + decal;
  std::string licenses = "05000000 ";
  // The lists come from a default license_group, so these bytes follow its sizes and order. The
  // third number of each licence is its stars, the list's size divided by three.
  const license_group group;
  const auto add_list = [&licenses](const auto& list) {
    licenses += fmt::format("{:02X}000000 ", list.size());
    for (const license& each : list) {
      licenses += fmt::format("{:02X}000000 {:02X}000000 {:02X}000000 01 00 ",
                              static_cast<int>(each.classification),
                              static_cast<int>(each.license_type), list.size() / 3);
    }
  };
  add_list(group.license_list_circuit);
  add_list(group.license_list_drag);
  add_list(group.license_list_jetsprint);
  return hex("02 'id' 01 'n' 07000000 FFFFFFFF 02000000 02000000 01000000 00 " + one +
             "0000003F 00002041 00000000 " + engine(fuel_points) + times(2, engine(1)) +
             "01000000 01 'a' 01 'b' 01000000 01 'c' 01 'd' 04 'flag' 03 'BOB' " + times(4, one) +
             "04000000 01 00 00 01 " + times(3, paint) + licenses +
             "66662640 01000000 02000000 03000000 04000000 05000000 06000000 07000000 08000000 "
             "09000000 13 '2026-06-01 12:00:00'");
}

TEST(records, a_handmade_boat_file_reads_field_for_field_and_is_written_back_the_same) {
  const boat_profile boat = decode_boat(handmade_boat()).value();
  EXPECT_EQ(std::tie(boat.id, boat.name, boat.sale_index, boat.storage_index),
            std::tuple("id", "n", 7, -1));
  EXPECT_EQ(std::tie(boat.engine_profile_unlocks, boat.tuning_profile_unlocks), std::tuple(2, 1));
  EXPECT_EQ(std::tie(boat.health_hull, boat.health_propulsion, boat.time_recent_quarter),
            std::tuple(1, 0.5f, 10));
  // Addresses are compared, not contents, because the second and third engines are built from the
  // same bytes and would compare equal by value. The selected indices count from zero, so 2 is C
  // and 1 is B.
  EXPECT_EQ(&boat.engine_profile().tuning_profile(), &boat.engine_profile_C.tuning_profile_B);
  EXPECT_EQ(boat.engine_profile().nos_shot_count, 2);
  const tuning_profile& tuning = boat.engine_profile_A.tuning_profile_A;
  EXPECT_EQ(std::tie(tuning.dial_in_time, tuning.config_boost[0].value, tuning.config_nos[0].value),
            std::tuple(2, 3, 4));
  EXPECT_EQ(std::tie(boat.equipped_ids[0].id, boat.purchase_ids[0].brand), std::tuple("a", "d"));
  EXPECT_EQ(boat.custom_profile.name, "BOB");
  EXPECT_EQ(boat.custom_profile.paint_engine.decal_B.index, 6);
  EXPECT_EQ(boat.license_group.current_license().license_type, license_type::drag_ELM_classified);
  EXPECT_EQ(boat.license_group.current_license().stars, 2);
  EXPECT_EQ(
      std::tie(boat.level, boat.level_prestige, boat.level_sponsorship, boat.level_fuel,
               boat.level_hull, boat.level_engine, boat.level_prop, boat.exp_pool, boat.fuel_count),
      std::tuple(1, 2, 3, 4, 5, 6, 7, 8, 9));
  // Writing the boat back covers the fields that are not checked one by one above.
  EXPECT_EQ(encode_boat(boat), handmade_boat());
}

TEST(records, an_overlong_curve_costs_only_its_own_tuning_setup) {
  // With ten points the first setup falls back to its default dial-in time of 16. The next setup
  // still reads 2 and the fuel count near the end still reads 9, so the reader has to step over
  // the rejected curve without losing its place.
  const boat_profile boat = decode_boat(handmade_boat(10)).value();
  EXPECT_EQ(boat.engine_profile_A.tuning_profile_A.dial_in_time, 16);
  EXPECT_EQ(boat.engine_profile_A.tuning_profile_B.dial_in_time, 2);
  EXPECT_EQ(boat.fuel_count, 9);
}

TEST(records, nonsense_from_a_peer_is_refused) {
  // The second input has a length whose five bytes all announce another, more than a 32-bit number
  // can need. 0000C07F is a float that is not a number; the same record with zero in its place is
  // accepted. The last input claims 2147483647 achievements with six bytes behind it.
  EXPECT_FALSE(BYTES_player_settings_load(hex("02000000 00 00")));
  EXPECT_FALSE(BYTES_player_settings_load(hex("00000000 FFFFFFFFFF00 00")));
  EXPECT_FALSE(BYTES_timeblock_load(hex(zero + "0000C07F " + times(47 + 4, "00"))));
  EXPECT_TRUE(BYTES_timeblock_load(hex(zero + zero + times(47 + 4, "00"))));
  EXPECT_FALSE(decode_achievements(hex("FFFFFF7F 00000000 00 00")));
}

struct damaged_records : ::testing::Test, testing::shipped_catalogue {
  struct sample {
    bytes whole;
    std::function<bool(byte_view)> decodes;
    /// How many bytes at the end an older writer left out.
    std::size_t optional_tail = 0;
  };

  damaged_records() { engine::log::set_threshold(engine::log::level::error); }

  // Wraps readers with different result types into one signature, so that they fit in a single
  // list.
  template <auto Decode>
  static bool decodes(byte_view data) {
    return Decode(data).has_value();
  }

  // What is accepted must be fit for use.
  static bool makes_a_boat(byte_view data) {
    auto boat = decode_boat(data);
    if (boat) {
      boat->load_metadata();
      boat->load_stats();
    }
    return boat.has_value();
  }

  // The bases are constructed before this member, so the catalogue exists when new_boat runs. The
  // boat's optional tail of 60 bytes is the version (4), nine integers (36) and a date with its
  // length prefix (20), as at the end of handmade_boat.
  std::vector<sample> samples{
      {encode_backup(sample_core_data()), decodes<decode_backup>},
      {encode_journal({{{}, {"a", "b"}}, {{}, {"c"}}}), decodes<decode_journal>},
      {encode_achievements({{1}, {2}}), decodes<decode_achievements>},
      {BYTES_player_settings_save({direction::west, "ab"}), decodes<BYTES_player_settings_load>},
      {BYTES_timeblock_save({}), decodes<BYTES_timeblock_load>},
      {BYTES_room_settings_save({"home", {}}), decodes<BYTES_room_settings_load>},
      {encode_boat(*new_boat(boat_classification::drag_sx, 3)), makes_a_boat, 60},
  };
};

TEST_F(damaged_records, every_truncation_is_refused) {
  for (const sample& each : samples) {
    for (std::size_t size = 0; size <= each.whole.size(); ++size) {
      // The copy owns exactly this many bytes, so a read past its end leaves the allocation
      // instead of landing in the rest of the record.
      const bytes cut{each.whole.begin(), each.whole.begin() + static_cast<long>(size)};
      // An older writer leaves its tail out whole; a tail begun and cut is damage.
      const bool older_record =
          each.optional_tail > 0 && size == each.whole.size() - each.optional_tail;
      ASSERT_EQ(each.decodes(cut), size == each.whole.size() || older_record) << size;
    }
  }
}

TEST_F(damaged_records, random_mutations_fail_cleanly_or_give_a_usable_record) {
  constexpr int mutations = 100'000;
  engine::random_source random;
  int accepted = 0;
  for (int i = 0; i < mutations; ++i) {
    const sample& chosen = random.pick(samples);
    bytes mutated = chosen.whole;
    for (int flips = random.range(1, 5); flips > 0; --flips) {
      // A draw may hit the same byte twice or write the value already there, so some records come
      // through unchanged.
      random.pick(mutated) = static_cast<std::uint8_t>(random.range(0, 256));
    }
    accepted += chosen.decodes(mutated) ? 1 : 0;
  }
  // The exact number varies with the draws. None accepted would mean that the usable-record path
  // was never tried, and all accepted that nothing was refused.
  EXPECT_GT(accepted, 0);
  EXPECT_LT(accepted, mutations);
}

}  // namespace
}  // namespace kelvara
