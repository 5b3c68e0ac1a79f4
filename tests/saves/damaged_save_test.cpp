// What the game does with a save folder that a disk, a crash or a hand has damaged: nothing the
// player has earned is lost, and what cannot be read is kept and told.
#include <climits>
#include <cstring>
#include <filesystem>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "services/device/device_identity.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using json = nlohmann::json;

// Far from the 25000 that a new game starts with, so a reset wallet cannot pass for an intact one.
constexpr int rich = 500'000;

// Most tests here earn a wallet or save a boat, harm the files, restart, and compare what was
// loaded, what was kept aside and what was logged.
struct damaged_save : testing::running_game {
  static DataManager& store() { return *DataManager::instance; }
  static zu_save& save() { return *zu::core->save; }
  static engine::save_folder& folder() { return engine::the<engine::save_folder>(); }

  /// A player well into the game, saved by this version.
  void earn() {
    save().cash = rich;
    save().gold = 321;
    save().blue_chips = 42;
    save().level = 17;
    save().username = "SKIPPER";
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(save().save_core_data());
  }

  /// Both copies as a version before the checksum wrote them, with `damage` done to the main one.
  void write_unchecked(const std::function<void(json&)>& damage) {
    // Needs a main copy that can be parsed, so earn() or a good save has to come first.
    json document = json::parse(engine::to_text(*folder().read("preferences.json")));
    // Without these two keys nothing marks the main copy as damaged or older, so a bad value has
    // to be noticed by itself and taken from the spare.
    document.erase("#checksum");
    document.erase("#sequence");
    ASSERT_TRUE(folder().write("preferences.spare.json", engine::to_bytes(document.dump(1))));
    damage(document);
    ASSERT_TRUE(folder().write("preferences.json", engine::to_bytes(document.dump(1))));
  }

  // Gold is a parameter because the tests add one piece of it to make the game save again.
  void expect_wallet_intact(int gold = 321) {
    EXPECT_EQ(save().cash, rich);
    EXPECT_EQ(save().gold, gold);
    EXPECT_EQ(save().blue_chips, 42);
    EXPECT_EQ(save().level, 17);
    EXPECT_EQ(save().username, "SKIPPER");
  }

  static std::shared_ptr<boat_profile> stored_boat(int sale_index) {
    auto boat = store().starting_boat->clone();
    boat->sale_index = sale_index;
    boat->storage_index = -1;
    return boat;
  }

  static std::vector<int> warehouse() {
    std::vector<int> indexes;
    for (const auto& boat : store().stored_boat_list) {
      indexes.push_back(boat->sale_index);
    }
    return indexes;
  }

  void expect_error(const char* text) {
    EXPECT_THAT(log.errors, ::testing::Contains(HasSubstr(text)));
    // Empties the whole log, so the next round of a loop cannot pass on an error left by the one
    // before.
    log.errors.clear();
  }
};

TEST_F(damaged_save, one_damaged_value_in_an_old_save_never_resets_the_wallet) {
  earn();
  const std::vector<std::pair<const char*, std::function<void(json&)>>> damage = {
      {"the first-run flag reads 0", [](json& file) { file["defaults_loaded"] = 0; }},
      {"the first-run flag is missing", [](json& file) { file.erase("defaults_loaded"); }},
      {"the first-run flag is text", [](json& file) { file["defaults_loaded"] = "1"; }},
      {"cash is a whole float", [](json& file) { file["cash"] = double{rich}; }},
      {"cash is text", [](json& file) { file["cash"] = "lots"; }},
      {"the level's key is damaged",
       [](json& file) {
         file["mevel"] = file["level"];
         file.erase("level");
       }},
  };
  for (const auto& [what, change] : damage) {
    SCOPED_TRACE(what);
    write_unchecked(change);
    restart();
    expect_wallet_intact();
    // The next save writes what was read, so the spare is no worse for it.
    save().add_currency(1, payout_type::gold);
    // A second start proves that the repaired values reached the disk and were not just right in
    // memory.
    restart();
    expect_wallet_intact(321 + 1);
    // Puts the gold back and saves, so the next case starts from 321 and from two sound copies.
    save().gold = 321;
    ASSERT_TRUE(save().save_core_data());
  }
}

/// The check that a copy of the preferences carries (CRC-32 of its compact text without it).
std::string checksum_of(const json& document) {
  std::uint32_t crc = 0xFFFFFFFFU;
  // Taken over the compact text, so the layout of the file does not matter. The keys are sorted by
  // the library, so erasing and adding one again does not change their order. Invalid UTF-8 is
  // replaced, where the default would throw.
  for (const char c : document.dump(-1, ' ', false, json::error_handler_t::replace)) {
    // Without the cast a negative char would be widened with its sign and flip the upper 24 bits
    // as well.
    crc ^= static_cast<std::uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) {
      // The reflected form of the polynomial, so bits leave at the low end: a 1 shifted out folds
      // the polynomial in, a 0 only shifts.
      crc = (crc & 1U) != 0 ? (crc >> 1) ^ 0xEDB88320U : crc >> 1;
    }
  }
  // Eight digits with leading zeros, so a small value keeps its full width.
  return fmt::format("{:08x}", crc ^ 0xFFFFFFFFU);
}

// A newer version's copy, sound by its check, that holds a value this version cannot take: the
// older copy's value stands, and no save writes the bad one over it.
TEST_F(damaged_save, a_value_of_another_type_in_a_newer_sound_copy_keeps_the_older_one) {
  earn();
  const std::vector<std::pair<const char*, json>> values = {
      {"cash as text", "11500"},
      {"cash as an object", json{{"amount", 11500}}},
      {"cash beyond an int", 3'000'000'000LL},
      {"cash as a list", json::array({1, 2})},
  };
  for (const auto& [what, value] : values) {
    SCOPED_TRACE(what);
    json document = json::parse(engine::to_text(*folder().read("preferences.json")));
    // The check must not cover itself, so the old one goes before the new one is worked out.
    document.erase("#checksum");
    document["cash"] = value;
    // One higher than the spare's, so this copy is the one preferred.
    document["#sequence"] = document["#sequence"].get<int>() + 1;
    // Has to come last: a change to cash or the sequence after this would make the copy fail its
    // check, which is another case altogether.
    document["#checksum"] = checksum_of(document);
    ASSERT_TRUE(folder().write("preferences.json", engine::to_bytes(document.dump(1))));
    restart();
    expect_wallet_intact();
    EXPECT_TRUE(log.contains("cannot use"));
    // The file passes its check, so it is not treated as damaged; only the one value is refused.
    EXPECT_FALSE(folder().exists("preferences.json.damaged-1"));
    save().add_currency(1, payout_type::gold);
    // Both copies are looked at, since the bad value could survive in either and win at a later
    // start.
    for (const char* copy : {"preferences.json", "preferences.spare.json"}) {
      EXPECT_EQ(json::parse(engine::to_text(*folder().read(copy)))["cash"], rich) << copy;
    }
    restart();
    expect_wallet_intact(321 + 1);
    save().gold = 321;
    ASSERT_TRUE(save().save_core_data());
  }
}

TEST_F(damaged_save, a_copy_that_fails_its_check_is_set_aside_numbered_told_and_never_copied) {
  earn();
  const bytes sound = *folder().read("preferences.json");
  // Two rounds, so the second damaged copy has to find a free number and leave the first alone.
  for (const char* kept : {"preferences.json.damaged-1", "preferences.json.damaged-2"}) {
    bytes flipped = sound;
    // One flipped bit in the middle is enough to break the check.
    flipped[flipped.size() / 2] ^= 0x04;
    ASSERT_TRUE(folder().write("preferences.json", flipped));
    restart(kept);
    expect_wallet_intact();
    // Kept byte for byte, the damage included.
    EXPECT_EQ(folder().read(kept), flipped);
    expect_error("cannot be read and is kept aside");
  }
  // Reads the folder with a new object, so it sees what is on disk and not what the running game
  // holds.
  EXPECT_EQ(engine::preferences{folder()}.get_int("cash"), rich);
}

TEST_F(damaged_save, when_both_copies_fail_their_check_what_they_still_hold_is_kept) {
  earn();
  json document = json::parse(engine::to_text(*folder().read("preferences.json")));
  // Changes a value but leaves the stored checksum as it was, so the copy fails its check while it
  // can still be parsed. The spare below also loses a key and fails in the same way.
  document["sound"] = 0;
  ASSERT_TRUE(folder().write("preferences.json", engine::to_bytes(document.dump(1))));
  document.erase("exp");
  ASSERT_TRUE(folder().write("preferences.spare.json", engine::to_bytes(document.dump(1))));
  restart("what could still be read");
  expect_wallet_intact();
  EXPECT_TRUE(folder().exists("preferences.json.damaged-1"));
  EXPECT_TRUE(folder().exists("preferences.spare.json.damaged-1"));
  expect_error("cannot be read");
}

TEST_F(damaged_save, the_newest_sound_copy_is_used) {
  earn();
  const bytes older = *folder().read("preferences.json");
  save().add_currency(1000, payout_type::cash);
  // As if the game had died between writing the spare and the main copy the next time.
  const bytes newer = *folder().read("preferences.json");
  // The roles are swapped: the main copy is now the older one, so the sequence has to decide and
  // not the file name.
  ASSERT_TRUE(folder().write("preferences.json", older));
  ASSERT_TRUE(folder().write("preferences.spare.json", newer));
  restart();
  EXPECT_EQ(save().cash, rich + 1000);
}

TEST_F(damaged_save, only_a_folder_without_any_progress_is_a_new_game) {
  earn();
  // Cut off before the first value, so there is nothing to take over. Only then may the wallet
  // fall back to the amount of a new game, and both files are still kept.
  ASSERT_TRUE(folder().write("preferences.json", engine::to_bytes("{\"cash\": ")));
  ASSERT_TRUE(folder().write("preferences.spare.json", engine::to_bytes("")));
  restart("a new game begins");
  EXPECT_EQ(save().cash, 25000);
  EXPECT_TRUE(folder().exists("preferences.json.damaged-1"));
  EXPECT_TRUE(folder().exists("preferences.spare.json.damaged-1"));
  expect_error("cannot be read");
}

TEST_F(damaged_save, an_oversized_file_is_not_read_but_kept) {
  earn();
  // Sparse, so it costs no disk.
  std::filesystem::resize_file(folder().path_of("preferences.json"), 200U << 20U);
  restart("set aside as preferences.json.damaged-1");
  expect_wallet_intact();
  // The full size, 200 * 1,048,576 = 209,715,200 bytes, shows that the file was moved whole and
  // not trimmed.
  EXPECT_EQ(std::filesystem::file_size(folder().path_of("preferences.json.damaged-1")),
            200U << 20U);
  expect_error("more than the");
}

TEST_F(damaged_save, a_second_damaged_side_file_keeps_the_first_copy) {
  for (const char* kept : {"ach.pb.damaged-1", "ach.pb.damaged-2"}) {
    // The content is the name it should end up under, so each kept copy can be told from the
    // other.
    ASSERT_TRUE(folder().write("ach.pb", engine::to_bytes(kept)));
    restart(kept);
    EXPECT_EQ(folder().read(kept), engine::to_bytes(kept));
    expect_error("ach.pb cannot be read");
  }
  ASSERT_TRUE(folder().write("logs.pb", engine::to_bytes("junk")));
  restart("logs.pb.damaged-1");
  expect_error("logs.pb cannot be read");
}

TEST_F(damaged_save, an_unreadable_device_key_is_kept_and_the_player_told_how_to_get_back) {
  const bytes key = *folder().read(services::device_identity::file_name);
  bytes damaged = key;
  damaged[30] = 'z';
  ASSERT_TRUE(folder().write(services::device_identity::file_name, damaged));
  restart("sign in under SETTINGS");
  EXPECT_EQ(folder().read("device.key.damaged-1"), damaged);
  // The old key is not in use any more, which is why the player has to sign in again.
  EXPECT_NE(folder().read(services::device_identity::file_name), key);
}

/// The bytes of a sound boat with one change.
bytes damaged_boat(const boat_profile& sound, const std::function<void(bytes&)>& damage) {
  // Encodes first and damages the bytes after, unlike the helper in the next test, which changes
  // the boat and then encodes it, giving a well-formed record with an impossible value.
  bytes data = encode_boat(sound);
  damage(data);
  return data;
}

TEST_F(damaged_save, an_impossible_boat_is_set_aside_and_told_and_the_rest_loads) {
  auto good = stored_boat(0);
  ASSERT_TRUE(store().save_boat(*good));
  // Encoded here and written straight to the folder in the loop, because save_boat refuses several
  // of these boats.
  const bytes sound = encode_boat(*good);
  const auto with = [&](auto change) {
    auto boat = stored_boat(1);
    change(*boat);
    return encode_boat(*boat);
  };
  // The order counts: case i has to end up as damaged copy i + 1, which the last loop compares.
  const std::vector<std::pair<const char*, bytes>> cases = {
      {"half its bytes zeroed",
       damaged_boat(*good,
                    [](bytes& data) { std::fill(data.begin() + data.size() / 2, data.end(), 0); })},
      {"bytes after the record",
       damaged_boat(*good, [](bytes& data) { data.resize(data.size() + 3500, 7); })},
      {"its experience and fuel cut off",
       damaged_boat(*good, [](bytes& data) { data.resize(data.size() - 30); })},
      {"one byte of its refuel time cut off",
       damaged_boat(*good, [](bytes& data) { data.pop_back(); })},
      {"an unknown part", with([](boat_profile& boat) {
         // The kind of part exists, but not from this maker.
         boat.engine_profile().add_part_id({"engine_block", "nobody"});
       })},
      {"no parts fitted", with([](boat_profile& boat) { boat.equipped_ids.clear(); })},
      {"a licence type out of range", with([](boat_profile& boat) {
         // The cast puts a number into the enum that none of its names has, as a damaged file
         // could.
         boat.license_group.license_list_drag[0].license_type = static_cast<license_type>(99);
       })},
      {"a health of five", with([](boat_profile& boat) { boat.health_hull = 5; })},
      {"an unknown model", with([](boat_profile& boat) { boat.id = "raft"; })},
      {"a paint colour of 40",
       with([](boat_profile& boat) { boat.custom_profile.paint_hull.color_primary.g = 40; })},
      {"a name font that is none",
       with([](boat_profile& boat) { boat.custom_profile.name_font_index = 6; })},
  };
  for (const auto& [what, data] : cases) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(folder().write("boat_1.pb", data));
    restart("boat_1.pb.damaged-");
    EXPECT_THAT(warehouse(), ElementsAre(0));
    // The boat beside it must come through unchanged to the byte.
    EXPECT_EQ(encode_boat(*store().stored_boat_list[0]), sound);
    EXPECT_FALSE(folder().exists("boat_1.pb"));
    // The number comes from the file name: the cases made from the good boat hold 0 inside.
    expect_error("boat with sale index 1");
    // Number 1 stays taken though its file was set aside: 1 + 1 = 2.
    EXPECT_GE(save().sale_count, 2);
  }
  // Each was kept, none over another.
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(folder().read(fmt::format("boat_1.pb.damaged-{}", i + 1)), cases[i].second) << i;
  }
}

// A later version's boat file holds more than this one knows: the boat loads for what this
// version knows of it, the player is told, and no save of this version writes over the file.
TEST_F(damaged_save, a_boat_from_a_newer_version_loads_and_its_file_is_never_written_over) {
  auto boat = stored_boat(1);
  boat->level = 3;
  boat->exp_pool = 1234;
  bytes newer = encode_boat(*boat);
  // The tail begins with the version: 4 bytes, 7 levels, experience and fuel, and the refuel time.
  const std::size_t tail = 4 + 7 * 4 + 4 + 4 + 1 + boat->fuel_timestamp.to_string().size();
  const float version = 9.5f;
  // Copied as bytes, since this place in the buffer need not be aligned for a float.
  std::memcpy(newer.data() + newer.size() - tail, &version, sizeof version);
  // The same kind of surplus gets a boat of this version set aside; here the higher version number
  // explains it.
  newer.resize(newer.size() + 24, 0x5A);
  ASSERT_TRUE(folder().write("boat_1.pb", newer));
  restart("saved by a newer version");
  ASSERT_THAT(warehouse(), ElementsAre(1));
  boat_profile& loaded = *store().stored_boat_list[0];
  EXPECT_EQ(loaded.level, 3);
  EXPECT_EQ(loaded.exp_pool, 1234);
  loaded.health_hull = 0.5f;
  // Reports success without writing, so the changed health lives only until the restart.
  EXPECT_TRUE(store().save_boat(loaded));
  EXPECT_EQ(folder().read("boat_1.pb"), newer);
  // The notice comes again at each start, as the file is still the newer one.
  restart("saved by a newer version");
  EXPECT_THAT(warehouse(), ElementsAre(1));
  EXPECT_EQ(folder().read("boat_1.pb"), newer);
}

// Zeroed bytes over a boat's levels leave a file that reads whole: only its full tank, now bigger
// than the tank its levels give, shows that the levels were lost.
TEST_F(damaged_save, a_boat_whose_levels_were_zeroed_under_a_full_tank_is_set_aside) {
  ASSERT_TRUE(store().save_boat(*stored_boat(0)));
  auto boat = stored_boat(1);
  boat->level_fuel = 4;
  boat->level_hull = 3;
  boat->level = 7;
  boat->exp_pool = 1234;
  // A tank holds 25 plus its fuel level, here 25 + 4 = 29. With the level zeroed it would hold 25,
  // and 29 no longer fits.
  boat->fuel_count = 25 + boat->level_fuel;
  const bytes sound = encode_boat(*boat);
  // The levels follow the 4 bytes of the version that begins the tail.
  const std::size_t levels =
      sound.size() - (4 + 7 * 4 + 4 + 4 + 1 + boat->fuel_timestamp.to_string().size()) + 4;
  // Three levels of 4 bytes come before it, so the fuel level is the fourth.
  const std::size_t fuel_level = levels + 3 * 4;

  // A full tank at its own level is sound.
  ASSERT_TRUE(folder().write("boat_1.pb", sound));
  // Run on the undamaged file first, so that the refusals below are known to come from the zeroed
  // bytes.
  restart();
  ASSERT_THAT(warehouse(), ElementsAre(0, 1));
  EXPECT_EQ(store().stored_boat_list[1]->fuel_count, 29);

  // The first case clears 8 * 4 bytes, seven levels and the experience behind them; the second
  // just the 4 of the fuel level. The fuel count comes later and keeps its 29 in both.
  const std::vector<std::pair<const char*, bytes>> cases = {
      {"its levels and experience zeroed",
       damaged_boat(*boat, [&](bytes& data) { std::fill_n(data.begin() + levels, 8 * 4, 0); })},
      {"its fuel level zeroed",
       damaged_boat(*boat, [&](bytes& data) { std::fill_n(data.begin() + fuel_level, 4, 0); })},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    ASSERT_TRUE(folder().write("boat_1.pb", cases[i].second));
    restart("boat_1.pb.damaged-");
    EXPECT_THAT(warehouse(), ElementsAre(0));
    EXPECT_FALSE(folder().exists("boat_1.pb"));
    EXPECT_EQ(folder().read(fmt::format("boat_1.pb.damaged-{}", i + 1)), cases[i].second);
    expect_error("more fuel than its tank holds");
  }
}

TEST_F(damaged_save, the_writer_refuses_a_boat_that_could_not_be_read_back) {
  auto boat = stored_boat(3);
  // Puts a good file in place first: a refused save must leave it as it is.
  ASSERT_TRUE(store().save_boat(*boat));
  const bytes sound = *folder().read("boat_3.pb");
  // Not-a-number needs a case of its own, because every ordered comparison with it is false and a
  // plain test for too low or too high lets it through.
  const std::vector<std::pair<const char*, std::function<void(boat_profile&)>>> cases = {
      {"not a number", [](boat_profile& b) { b.health_hull = std::nanf(""); }},
      {"infinite", [](boat_profile& b) { b.time_recent_quarter = INFINITY; }},
      {"no engine", [](boat_profile& b) { b.remove_part("engine_configuration"); }},
      {"an impossible sale index", [](boat_profile& b) { b.sale_index = -2; }},
  };
  for (const auto& [what, change] : cases) {
    SCOPED_TRACE(what);
    // A fresh clone for each case, so only one fault is tested at a time.
    auto broken = stored_boat(3);
    change(*broken);
    EXPECT_FALSE(store().save_boat(*broken));
    EXPECT_EQ(folder().read("boat_3.pb"), sound);
    expect_error("is not saved");
  }
  // Sending takes another way than saving and answers with empty bytes. The boat from the lambda
  // lives until the end of the full expression, so the reference passed on stays valid.
  EXPECT_TRUE(DataManager::BYTES_boat_save(*[] {
                auto b = stored_boat(3);
                b->health_propulsion = std::nanf("");
                return b;
              }())
                  .empty());
  expect_error("cannot be sent");
}

TEST_F(damaged_save, a_boat_under_another_number_is_loaded_once_and_told_unless_it_is_a_copy) {
  ASSERT_TRUE(store().save_boat(*stored_boat(0)));
  ASSERT_TRUE(store().save_boat(*stored_boat(2)));
  const bytes boat_2 = *folder().read("boat_2.pb");
  // The record inside still says 2 while the file name now says 7.
  ASSERT_TRUE(folder().rename("boat_2.pb", "boat_7.pb"));
  // A copy of a boat that has its own file.
  ASSERT_TRUE(folder().write("boat_9.pb", *folder().read("boat_0.pb")));
  restart("boat_9.pb is a copy of boat_0.pb");
  EXPECT_TRUE(log.contains("boat_7.pb was found under another number"));
  EXPECT_THAT(warehouse(), ElementsAre(0, 7));
  // The copy is set aside instead of loaded, or the player would own the same boat twice.
  EXPECT_EQ(folder().read("boat_9.pb.damaged-1"), folder().read("boat_0.pb"));
  // The file was written again with 7 inside, so name and record agree and the next start has
  // nothing to tell.
  EXPECT_NE(folder().read("boat_7.pb"), boat_2);

  restart();
  EXPECT_THAT(warehouse(), ElementsAre(0, 7));
  EXPECT_FALSE(player.sees("another number"));
  // The highest number seen plus one: 9 + 1, although boat_9 was only a copy.
  EXPECT_EQ(save().sale_count, 10);
}

TEST_F(damaged_save, a_sale_count_at_its_top_still_buys_a_boat_that_stays) {
  ASSERT_TRUE(store().save_boat(*stored_boat(0)));
  // One more would overflow the int, so buying has to find a number without counting up.
  save().sale_count = INT_MAX;
  ASSERT_TRUE(save().save_core_data());
  restart();
  player.tap("play");
  player.until("FREE DAILY CHEST", 5);
  player.tap("ok");
  player.tap("dealership");
  player.tap("river_racer");
  player.tap("buy_cash");
  player.reach("to_garage");
  // The count stays at its top and does not wrap round to a negative number.
  EXPECT_EQ(save().sale_count, INT_MAX);
  // The lowest number that no boat holds.
  const auto bought = decode_boat(folder().read("boat_1.pb").value_or(bytes{}));
  ASSERT_TRUE(bought);
  // Number 0 belongs to the boat saved at the start, so 1 is the first one free.
  EXPECT_EQ(bought->sale_index, 1);
  restart();
  // The bought boat is not in the list of stored boats, so its file is what shows that it outlived
  // the restart.
  EXPECT_THAT(warehouse(), ElementsAre(0));
  EXPECT_TRUE(folder().exists("boat_1.pb"));
}

}  // namespace
}  // namespace kelvara
