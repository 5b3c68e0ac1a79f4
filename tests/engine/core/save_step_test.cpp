/*
 * Changes several files as one step and checks that the folder holds the whole change or none of
 * it, whatever interrupts it. The fixture opens a save_folder on a fresh directory and can close
 * and open it again, which is when a journal left by a kill is finished or dropped. Tests compare
 * two views: on_disk() reads the directory itself, while folder->read() also shows changes that
 * have not landed. Kills and write errors are simulated by the folder.
 */
#include <cerrno>
#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"

namespace kelvara::engine {
namespace {

using contents = std::map<std::string, std::string>;

/// A folder that can be closed and opened again, as a game that is killed and started again.
struct save_step_test : ::testing::Test {
  save_step_test() : path(make_path()) { folder.emplace(path); }
  // The folder is closed before its directory is removed from under it.
  ~save_step_test() override {
    folder.reset();
    std::filesystem::remove_all(path);
  }

  static std::string make_path() {
    std::string made = std::filesystem::temp_directory_path() / "kelvara-step-XXXXXX";
    // mkdtemp fills in the X's inside the string itself, so made is the real name afterwards. A
    // fatal check cannot be used in a function that returns a value.
    EXPECT_NE(::mkdtemp(made.data()), nullptr);
    return made;
  }

  void reopen() {
    // The old folder must be gone before the new one opens, as a directory admits one holder at a
    // time.
    folder.reset();
    folder.emplace(path);
  }

  /// Every file in the folder, as a restarted game would find it.
  contents on_disk() const {
    // Everything counts, so a leftover journal or draft makes the comparison fail too. A file that
    // cannot be read shows up as empty, not as missing.
    contents found;
    for (const auto& entry : std::filesystem::directory_iterator{path}) {
      found[entry.path().filename()] = to_text(read_file(entry.path()).value_or(bytes{}));
    }
    return found;
  }

  void put(std::string_view name, std::string_view text) {
    // A fatal failure here leaves put() but not the test that called it.
    ASSERT_TRUE(folder->write(name, to_bytes(text)));
  }

  /// Writes one file, deletes another and renames a third, as a sale or a restore does.
  bool change() {
    // The chain stops at the first call that fails, so commit is reached only when the folder has
    // accepted all four changes.
    auto step = folder->begin_step();
    return folder->write("boat_1.pb", to_bytes("new boat")) && folder->remove("boat_0.pb") &&
           folder->rename("ach.pb", "ach.pb.damaged") &&
           folder->write("preferences.json", to_bytes("paid")) && step.commit();
  }

  void make_before() {
    put("boat_0.pb", "old boat");
    put("ach.pb", "achievements");
    put("preferences.json", "unpaid");
  }

  log::capture log;
  std::string path;
  std::optional<save_folder> folder;
};

// The names matter as much as the text: after the step boat_0.pb is gone, and the achievements
// have moved with their content to a new name.
const contents before{
    {"boat_0.pb", "old boat"}, {"ach.pb", "achievements"}, {"preferences.json", "unpaid"}};
const contents after{
    {"boat_1.pb", "new boat"}, {"ach.pb.damaged", "achievements"}, {"preferences.json", "paid"}};

TEST_F(save_step_test, a_kill_at_any_write_leaves_the_whole_change_or_none_of_it) {
  make_before();
  int landed = 0;
  int kept = 0;
  // Each round lets one more operation through before the kill: none, then one, then two. The
  // first round in which no kill strikes has run the whole step, and ends the loop.
  for (int operations = 0;; ++operations) {
    folder->simulate_kill_after(operations);
    change();
    // Has to be asked before reopen(), which replaces the folder that knows the answer.
    const bool killed = folder->simulated_kill_struck();
    reopen();
    const contents found = on_disk();
    if (found == after) {
      ++landed;
    } else {
      ASSERT_EQ(found, before) << "killed after " << operations << " operations";
      ++kept;
    }
    if (!killed) {
      break;
    }
    // Back to the state before for the next kill.
    std::filesystem::remove_all(path);
    // The folder was already reopened above, so no simulated kill is pending and these new files
    // are written in full.
    std::filesystem::create_directory(path);
    make_before();
  }
  // Killed before the journal is whole nothing lands; from then on the start finishes it.
  EXPECT_EQ(kept, 1);
  // The last round, without a kill, counts as landed too. The lower bound shows that the kills
  // struck at several different points.
  EXPECT_GE(landed, 5);
}

TEST_F(save_step_test, inside_a_step_reads_see_the_change_and_only_the_outermost_lands) {
  make_before();
  {
    // Three fates meet here: the outer step writes, an inner step commits into it, and another is
    // discarded, which must take back boat_2.pb and nothing else.
    auto outer = folder->begin_step();
    put("boat_1.pb", "new boat");
    {
      auto inner = folder->begin_step();
      ASSERT_TRUE(folder->remove("boat_0.pb"));
      // Succeeds although nothing has reached the disk yet; the removal now depends on the outer
      // step.
      EXPECT_TRUE(inner.commit());
    }
    {
      auto dropped = folder->begin_step();
      put("boat_2.pb", "never");
      dropped.discard();
    }
    EXPECT_EQ(folder->read("boat_1.pb"), to_bytes("new boat"));
    EXPECT_FALSE(folder->exists("boat_0.pb"));
    EXPECT_EQ(folder->list(".pb"), (std::vector<std::string>{"ach.pb", "boat_1.pb"}));
    EXPECT_EQ(on_disk(), before) << "nothing lands before the outermost step ends";
    EXPECT_TRUE(outer.commit());
  }
  reopen();
  EXPECT_EQ(folder->list(".pb"), (std::vector<std::string>{"ach.pb", "boat_1.pb"}));
  // The journal's own name is refused, so no game file can be mistaken for a journal at the next
  // start.
  EXPECT_FALSE(folder->write(save_folder::journal_name, {}));
}

TEST_F(save_step_test, a_journal_cut_short_or_damaged_is_dropped_and_the_files_stay) {
  make_before();
  // One operation is just enough for a whole journal with none of its changes carried out. The
  // folder is then closed and not reopened, since opening would finish the step.
  folder->simulate_kill_after(1);
  change();
  folder.reset();
  const std::string journal = fmt::format("{}/{}", path, save_folder::journal_name);
  const bytes whole = read_file(journal).value();
  // The journal is cut by three bytes, has one bit flipped in its middle, or is empty. Each lambda
  // has a type of its own, so they are wrapped in std::function to fit one list.
  for (const auto& spoil :
       {std::function<bytes(bytes)>{[](bytes b) { return bytes(b.begin(), b.end() - 3); }},
        std::function<bytes(bytes)>{[](bytes b) {
          b[b.size() / 2] ^= 0x20;
          return b;
        }},
        std::function<bytes(bytes)>{[](bytes) { return bytes{}; }}}) {
    // Opening the folder drops the spoiled journal, so it is put back for each round. That makes
    // three warnings in all.
    ASSERT_TRUE(replace_file(journal, spoil(whole)));
    folder.emplace(path);
    EXPECT_EQ(on_disk(), before);
    folder.reset();
  }
  EXPECT_THAT(log.warnings, ::testing::Each(::testing::HasSubstr("cannot be read")));
  EXPECT_EQ(log.warnings.size(), 3);
}

TEST_F(save_step_test, a_failed_step_lands_nothing_and_waits_for_the_next_save) {
  make_before();
  // A full disk: the step fails and the files stay, but the folder keeps the change in memory and
  // goes on serving it to reads.
  folder->simulate_fault(ENOSPC);
  EXPECT_FALSE(change());
  EXPECT_EQ(on_disk(), before);
  EXPECT_EQ(folder->read("preferences.json"), to_bytes("paid")) << "the game keeps the change";

  folder->simulate_fault(0);
  // A write that has nothing to do with the failed step carries it along, so both land together.
  put("settings.json", "sound off");
  contents both = after;
  both["settings.json"] = "sound off";
  EXPECT_EQ(on_disk(), both);
  log.errors.clear();
}

TEST_F(save_step_test, a_refused_step_is_discarded_and_a_blocked_file_undoes_the_rest) {
  make_before();
  // A folder where a file's draft belongs fails that one file only after others are replaced.
  std::filesystem::create_directory(fmt::format("{}/boat_1.pb.partial", path));
  auto step = folder->begin_step();
  put("preferences.json", "paid");
  put("boat_1.pb", "new boat");
  EXPECT_FALSE(step.commit());
  // A failed commit leaves the change waiting, as the test before shows, so giving it up takes an
  // explicit discard.
  step.discard();
  // The blocking directory would be listed by on_disk() as one more entry, so it goes first.
  std::filesystem::remove(fmt::format("{}/boat_1.pb.partial", path));
  EXPECT_EQ(on_disk(), before);
  EXPECT_EQ(folder->read("preferences.json"), to_bytes("unpaid"));

  // A store of values writes again what the discarded step held.
  preferences store{*folder};
  store.set_int("cash", 1);
  ASSERT_TRUE(store.flush());
  {
    auto refused = folder->begin_step();
    store.set_int("cash", 2);
    ASSERT_TRUE(store.flush());
    refused.discard();
  }
  // The store has already flushed a 2 that the discard took back. If it still believed that 2 was
  // saved, it would skip this write and the disk would keep 1.
  store.set_int("cash", 2);
  ASSERT_TRUE(store.flush());
  reopen();
  EXPECT_EQ(preferences{*folder}.get_int("cash"), 2);
  log.errors.clear();
}

}  // namespace
}  // namespace kelvara::engine
