/*
 * Writes single files and preferences to a save folder, and checks what is left when a write
 * fails, a file is damaged or a second holder appears. Most tests open several preferences on one
 * folder in turn, so that what a later one reads shows what an earlier one really saved.
 */
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"

namespace kelvara::engine {
namespace {

struct storage_test : ::testing::Test {
  // A folder where the draft belongs makes a write fail, even for root.
  void block_writes_to(const std::string& name) {
    std::filesystem::create_directory(folder.path_of(name + ".partial"));
  }

  void save_cash(int cash) {
    // The store lives only for this call, so the value can be seen later only through the folder.
    preferences store{folder};
    store.set_int("cash", cash);
    ASSERT_TRUE(store.flush());
  }

  save_folder folder;
};

TEST_F(storage_test, a_second_game_is_refused) {
  // The fixture's own folder still holds the path while the second one tries to open it.
  EXPECT_THAT([&] { save_folder second{folder.path()}; },
              ::testing::ThrowsMessage<std::runtime_error>(::testing::HasSubstr("Another game")));
}

TEST_F(storage_test, a_failed_write_is_reported_and_keeps_the_old_file) {
  ASSERT_TRUE(folder.write("boat.pb", to_bytes("old")));
  block_writes_to("boat.pb");
  EXPECT_FALSE(folder.write("boat.pb", to_bytes("new")));
  // The draft is what fails, before boat.pb itself is touched.
  EXPECT_EQ(folder.read("boat.pb"), to_bytes("old"));
  // A name that leads out of the folder is refused.
  EXPECT_FALSE(folder.write("../escape.pb", {}));
}

TEST_F(storage_test, preferences_come_back_with_their_types) {
  preferences first{folder};
  first.set_int("cash", -5);
  first.set_float("version", 2.6f);
  // A whole number set as a float must still read back as a float, even if its text has no
  // fraction.
  first.set_float("whole", 3);
  first.set_string("name", "Zoë");
  ASSERT_TRUE(first.flush());

  const preferences second{folder};
  EXPECT_EQ(second.get_int("cash"), -5);
  EXPECT_EQ(second.get_float("version"), 2.6f);
  EXPECT_EQ(second.get_float("whole"), 3.0f);
  EXPECT_EQ(second.get_string("name"), "Zoë");
  EXPECT_EQ(second.get_int("never set"), 0);
}

TEST_F(storage_test, damaged_preferences_are_kept_aside_and_the_spare_is_used) {
  // Each text is also the name under which the damaged file should be kept. The second round must
  // find the first name taken and move on to 2, so earlier damage is not overwritten.
  for (const char* kept : {"preferences.json.damaged-1", "preferences.json.damaged-2"}) {
    save_cash(900);
    ASSERT_TRUE(folder.write("preferences.json", to_bytes(kept)));
    // One flush must have filled the spare as well, since 900 was saved just once before the
    // damage.
    EXPECT_EQ(preferences{folder}.get_int("cash"), 900);
    EXPECT_EQ(folder.read(kept), to_bytes(kept));
  }
}

TEST_F(storage_test, a_failed_flush_is_reported_and_tried_again) {
  save_cash(1);
  block_writes_to("preferences.json");
  preferences store{folder};
  store.set_int("cash", 2);
  EXPECT_FALSE(store.flush());
  // A new store reads the disk, where the old value still stands, while store goes on holding the
  // 2.
  EXPECT_EQ(preferences{folder}.get_int("cash"), 1);

  std::filesystem::remove(folder.path_of("preferences.json.partial"));
  // Nothing is set again before this, so the failed flush must have left the change marked as
  // unsaved.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(preferences{folder}.get_int("cash"), 2);
}

}  // namespace
}  // namespace kelvara::engine
