/*
 * Runs the boat files, the backup, the logs and the migration of old text files against a running
 * game and its save folder. A typical test writes files, sound or broken, restarts the game so
 * that loading runs again on that folder, and then compares the list of stored boats, the files
 * left behind and the logged errors. Changes made only in memory do not survive a restart, so
 * settings that matter to the next start are saved or flushed before it.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "saves/hex.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using ::testing::ElementsAre;

// The accessors look their object up on every call, so no reference is carried over a restart.
struct boat_store : testing::running_game {
  static DataManager& store() { return *DataManager::instance; }
  static zu_save& save() { return *zu::core->save; }
  static engine::save_folder& folder() { return engine::the<engine::save_folder>(); }

  static std::shared_ptr<boat_profile> stored_boat(int sale_index) {
    // Works on a clone, so the shared starting boat keeps its own indexes.
    auto boat = store().starting_boat->clone();
    boat->sale_index = sale_index;
    boat->storage_index = -1;
    return boat;
  }

  // Keeps the order of the list, which the ElementsAre checks therefore test as well.
  static std::vector<int> warehouse() {
    std::vector<int> indexes;
    for (const auto& boat : store().stored_boat_list) {
      indexes.push_back(boat->sale_index);
    }
    return indexes;
  }

  void block_writes_to(const std::string& name) {
    // A write goes through a file of this name first; a directory standing there makes it fail,
    // while the target itself is not touched.
    std::filesystem::create_directory(folder().path_of(name + ".partial"));
  }

  void expect_error(const char* text) {
    EXPECT_THAT(log.errors, ::testing::Contains(::testing::HasSubstr(text)));
    // Drops all logged errors, not just the one matched, so a check on another message has to come
    // before this call.
    log.errors.clear();
  }
};

TEST_F(boat_store, boats_that_were_never_counted_or_cannot_be_read_are_neither_lost_nor_replaced) {
  ASSERT_TRUE(store().save_boat(*stored_boat(10)));
  ASSERT_TRUE(store().save_boat(*stored_boat(2)));
  auto homeless = stored_boat(3);
  // No such place exists for the boat, yet it must still turn up among the stored ones.
  homeless->storage_index = 99;
  ASSERT_TRUE(store().save_boat(*homeless));
  ASSERT_TRUE(folder().write("boat_11.pb", engine::to_bytes("junk")));
  restart("set aside as boat_11.pb.damaged-1");

  // Sorted by number, not by file name, where boat_10 would come before boat_2.
  EXPECT_THAT(warehouse(), ElementsAre(2, 3, 10));
  EXPECT_EQ(store().stored_boat_list[0]->title, store().find_model(homeless->id)->title);
  // The highest number found plus one: 11 counts although its file was junk, so a new boat cannot
  // be given that number.
  EXPECT_EQ(save().sale_count, 12);
  EXPECT_EQ(folder().read("boat_11.pb.damaged-1"), engine::to_bytes("junk"));
  expect_error("boat with sale index 11");
}

TEST_F(boat_store, a_failed_write_is_reported) {
  for (const char* file : {"boat_0.pb", "backup.pb", "logs.pb"}) {
    block_writes_to(file);
  }
  EXPECT_FALSE(store().save_boat(*stored_boat(0)));
  EXPECT_FALSE(save().MOBILE_write_backup());
  EXPECT_FALSE(save().save_logs());
  expect_error("Could not write");
}

TEST_F(boat_store, a_peers_boat_must_be_one_that_can_be_built) {
  for (const boat_grouping& model : store().dealership_list) {
    // Each model on sale has to pass, which keeps the check from refusing boats that players can
    // really own.
    EXPECT_NE(store().BYTES_boat_load(encode_boat(*model.profiles.back())), nullptr);
  }
  auto boat = stored_boat(7);
  boat->remove_part("engine_configuration");
  EXPECT_EQ(store().BYTES_boat_load(encode_boat(*boat)), nullptr);
  // Decoding a peer's boat must not add it to the player's own.
  EXPECT_THAT(warehouse(), ::testing::IsEmpty());
}

TEST_F(boat_store, a_restore_takes_everything_or_nothing) {
  save().cash = 77;
  save().journal_list = {{{}, {"won"}}};
  save().achievement_states = {{3}};
  ASSERT_TRUE(save().MOBILE_write_backup() && save().save_logs() && save().save_achievements());
  // Saved after the backup was written, so its presence after the restore cannot come from
  // backup.pb.
  ASSERT_TRUE(store().save_boat(*stored_boat(0)));
  const bytes backup = folder().read("backup.pb").value();
  // Changes memory only; the files still hold 77, one journal entry and a counter of 3 for the
  // restore to bring back.
  save().cash = 5;
  save().journal_list.clear();
  save().achievement_states.clear();

  // A backup cut off after 60 bytes: cash has to stay at 5, with no part of the backup applied.
  ASSERT_TRUE(folder().write("backup.pb", byte_view{backup}.first(60)));
  EXPECT_FALSE(store().MOBILE_flush_save({}));
  EXPECT_EQ(save().cash, 5);
  player.until("could not be read");
  player.tap("ok");

  ASSERT_TRUE(folder().write("backup.pb", backup));
  EXPECT_TRUE(store().MOBILE_flush_save({}));
  EXPECT_EQ(save().cash, 77);
  EXPECT_EQ(save().journal_list.size(), 1U);
  EXPECT_EQ(save().achievement_states.at(0).counter, 3);
  EXPECT_THAT(warehouse(), ElementsAre(0));
  player.until("has been synced");
}

TEST_F(boat_store, a_bad_date_in_the_preferences_spoils_only_itself) {
  // A balance stops at zero, so the 40 that follows gives 40 and not -1460.
  save().add_currency(-1500, payout_type::network_rp);
  save().add_currency(40, payout_type::network_rp);
  auto& preferences = engine::the<engine::preferences>();
  preferences.set_string("timestamp_cloud", "31/12/2020");
  // The restart reads the file, so the bad date has to be on disk by then.
  ASSERT_TRUE(preferences.flush());
  restart();
  EXPECT_EQ(save().network_rp, 40);
  EXPECT_EQ(save().cash, 25000);
}

/// An old boat file with only the tags that it cannot do without, and one fitted part.
bytes old_boat_file(const std::string& model, int sale_index) {
  record_writer file;
  // Writes one entry: an opening byte, the tag, a length, the body and a closing byte. The length
  // covers the body and the closing byte, so a number of four bytes behind its one-byte header is
  // 1 + 4 + 1 = 6.
  const auto put = [&file](const std::string& tag, const auto& value) {
    // Texts get the newer header, numbers the older.
    record_writer body{
        testing::hex(std::is_class_v<std::decay_t<decltype(value)>> ? "FF00000000" : "02")};
    body(value);
    file.data.push_back(0x7E);
    file(tag, static_cast<int>(body.data.size()) + 1);
    file.data.insert(file.data.end(), body.data.begin(), body.data.end());
    file.data.push_back(0x7B);
  };
  put("id", model);
  put("name", std::string{"old"});
  put("sale_index", sale_index);
  // A repeated tag: the first value must win, or the boat would not load as number 0.
  put("sale_index", 999);
  put("storage_index", -1);
  put("is_empty", false);
  for (const char* tag : {"engine_profile_index", "engine_profile_unlocks",
                          "tuning_profile_unlocks", "purchase_ids_count"}) {
    put(tag, 0);
  }
  for (const char* tag :
       {"health_hull", "health_propulsion", "time_recent_quarter", "time_fastest_since_tune"}) {
    put(tag, 0.5f);
  }
  put("engine_profile_Bhealth", 0.25f);
  put("equipped_ids_count", 1);
  put("id_0", std::string{"wing"});
  put("brand_0", std::string{"viper"});
  return file.data;
}

TEST_F(boat_store, migration_deletes_the_old_files_it_is_done_with_and_leaves_the_rest) {
  const std::string model = store().dealership_list.back().profiles[0]->id;
  bytes negative_length = testing::hex("7E 02 'id' F8FFFFFF");
  ASSERT_TRUE(folder().write("boat_0.txt", old_boat_file(model, 0)));
  ASSERT_TRUE(folder().write("boat_1.txt", negative_length));
  ASSERT_TRUE(folder().write("Boat_2.txt", old_boat_file(model, 2)));
  for (const char* name : {"logs.txt", "ach.txt", "backup.txt", "shopping.txt"}) {
    ASSERT_TRUE(folder().write(name, {}));
  }
  // The migration runs only while this flag is false, and the flag must be saved to reach the next
  // start.
  save().legacy_save_recovered = false;
  save().save_core_data();
  restart();

  // What was carried over and the old version's own files go. A boat that could not be read, one
  // that was never named as the old version named its boats, and the player's own files stay.
  EXPECT_THAT(folder().list(".txt"),
              ::testing::UnorderedElementsAre("boat_1.txt", "Boat_2.txt", "shopping.txt"));
  // The old boats have no levels.
  EXPECT_THAT(log.errors, ::testing::Contains(::testing::HasSubstr("Gotcha")));
  expect_error("boat_1.txt cannot be migrated");
  ASSERT_THAT(warehouse(), ElementsAre(0));
  // Follows from the one boat carried over: 0 + 1.
  EXPECT_EQ(engine::the<engine::preferences>().get_int("sale_count"), 1);
  const boat_profile& boat = *store().stored_boat_list[0];
  // The 100 is filled in by the migration, as the file has no such tag; 0.25 is what the file
  // holds.
  EXPECT_EQ(std::tie(boat.level_fuel, boat.engine_profile_B.health), std::tuple(100, 0.25f));
  EXPECT_TRUE(boat.purchased(part_id{"wing", "viper"}));
  EXPECT_TRUE(boat.license_group.current_license().unlocked);
  EXPECT_EQ(boat.license_group.current_license().classification, boat.classification);

  // The flag is set by now, so a text file that turns up later is not loaded.
  ASSERT_TRUE(folder().write("boat_5.txt", old_boat_file(model, 5)));
  restart();
  EXPECT_THAT(warehouse(), ElementsAre(0));
}

TEST_F(boat_store, the_old_versions_own_files_go_only_with_a_migration) {
  for (const char* name : {"backup.txt", "logs.txt", "ach.txt"}) {
    ASSERT_TRUE(folder().write(name, engine::to_bytes("the player's")));
  }
  save().legacy_save_recovered = false;
  save().save_core_data();
  restart();
  EXPECT_THAT(folder().list(".txt"),
              ::testing::UnorderedElementsAre("backup.txt", "logs.txt", "ach.txt"));
  // Set even though there was no boat to carry over, so the next start does not try again.
  EXPECT_TRUE(save().legacy_save_recovered);
}

// Copies the player made, or a name typed by hand: the garage must not come up empty unexplained.
TEST_F(boat_store, every_boat_file_that_is_not_loaded_is_told) {
  auto boat = store().starting_boat->clone();
  boat->sale_index = 0;
  boat->storage_index = -1;
  ASSERT_TRUE(store().save_boat(*boat));
  const bytes sound = *folder().read("boat_0.pb");
  // Removed first, so that BOAT_0.pb is a file of its own even where file names ignore case.
  ASSERT_TRUE(folder().remove("boat_0.pb"));
  for (const char* name : {"boat_00.pb", "BOAT_0.pb", "boat_0.pb.bak"}) {
    ASSERT_TRUE(folder().write(name, sound));
  }
  restart("not as the game names its boat files");
  EXPECT_TRUE(log.contains("boat_00.pb"));
  EXPECT_TRUE(log.contains("BOAT_0.pb"));
  EXPECT_TRUE(log.contains("boat_0.pb.bak"));
  // Such a file is only reported, and stays where the player put it.
  EXPECT_TRUE(folder().exists("boat_0.pb.bak"));
}

}  // namespace
}  // namespace kelvara
