// The cloud backup: when it is offered, how a restore replaces the save, and what is never
// uploaded.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include <gmock/gmock.h>

#include "engine/core/preferences.h"
#include "online/backend/backend_client.h"
#include "online/backend/save_files.h"
#include "online/backend/zip_archive.h"
#include "online/backend/zu_playfab_file_uploader.h"
#include "saves/records/player_records.h"

namespace kelvara::testing {
namespace {

namespace fs = std::filesystem;

// The 123 ms tail matters: a restore that kept its time in whole seconds would hold 1715000000000,
// and the same copy would look new and be offered again.
constexpr protocol::unix_ms cloud_time = 1715000000123;  // a whole millisecond past the second
constexpr const char* cloud_address = "mem://backup";

// Plays the game's side of the backup: the listeners below write, delete and take up the core data
// file, so a test decides through write_backup_works and the archive's contents which step fails.
class cloud_backup : public backend_client {
 protected:
  cloud_backup() {
    save->cloud_sync_enabled = true;
    playfab->EVENT_write_backup.listen([this](bool& written) {
      written = write_backup_works && folder().write("backup.pb", engine::bytes{9});
    });
    playfab->EVENT_delete_backup.listen([this] { (void)folder().remove("backup.pb"); });
    // Success here depends only on "backup.pb" having reached the folder, so an archive without
    // that entry leads to a refused restore. The cloud time is recorded on success alone; a
    // refusal leaves the old one.
    playfab->EVENT_flush_save.listen([this](engine::date_time time, bool& taken_up) {
      taken_up = folder().exists("backup.pb");
      if (taken_up) {
        save->timestamp_cloud = time;
      }
    });
  }

  void keep_local(const std::string& name, engine::bytes data) {
    ASSERT_TRUE(folder().write(name, data));
  }

  /// The server holds `archive` as the cloud copy.
  void cloud_holds(const engine::bytes& archive) {
    protocol::files_result files;
    files.metadata["KVR_backup.zip"] = {"KVR_backup.zip", cloud_address, cloud_time,
                                        static_cast<std::int64_t>(archive.size())};
    backend->answer_with(protocol::call::get_files, files);
    backend->downloads[cloud_address] = archive;
  }

  void answer_uploads() {
    backend->answer_with(protocol::call::initiate_file_uploads,
                         protocol::initiate_uploads_result{{}, {{"KVR_backup.zip", "mem://up"}}});
    protocol::files_result stored;
    // The finished upload is dated 5000 ms after cloud_time, as a new copy on the server would be.
    // The get_files answer is not touched, so a later check still lists the copy that was set up
    // before.
    stored.metadata["KVR_backup.zip"] = {"KVR_backup.zip", cloud_address, cloud_time + 5000, 1};
    backend->answer_with(protocol::call::finalize_file_uploads, stored);
  }

  bool write_backup_works = true;
};

TEST_F(cloud_backup, a_newer_cloud_copy_is_offered_and_restored_whole) {
  keep_local("boat_0.pb", {1});
  keep_local("boat_7.pb", {7});
  // "boat_0.pb" is on both sides with different bytes and "boat_7.pb" only on the device, so the
  // checks below can tell a full replacement from a merge.
  cloud_holds(*zip_archive::write({{"boat_0.pb", {2}}, {"backup.pb", {3}}, {"logs.pb", {4}}}));
  sign_in();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_THAT(questions[0],
              ::testing::StartsWith(
                  "A stored cloud save has been detected, would you like to use this save file?"));
  EXPECT_TRUE(playfab->cloud_running());

  say_yes();
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{2});
  // A local boat that the cloud copy lacks is gone, and "backup.pb" went after it was read.
  EXPECT_FALSE(folder().exists("boat_7.pb"));
  EXPECT_FALSE(folder().exists("backup.pb"));
  EXPECT_FALSE(folder().exists("KVR_backup.zip"));
  EXPECT_FALSE(fs::exists(fs::path(folder().path()) / "CLOUD_RESTORE_ASIDE"));
  EXPECT_FALSE(playfab->cloud_running());
  EXPECT_EQ(std::llround(save->timestamp_cloud.unix_seconds() * 1000), cloud_time);

  // The same copy is not offered again: its time is kept to the millisecond.
  playfab->check_for_cloud_updates();
  backend->settle();
  EXPECT_EQ(questions.size(), 1u);
}

// The player chooses between the copies by what each holds, not blindly.
TEST_F(cloud_backup, the_restore_question_shows_each_copys_date_wallet_level_and_boats) {
  keep_local("boat_0.pb", {1});
  save->cash = 8965;
  save->gold = 17;
  save->level = 0;
  core_data cloud;
  cloud.cash = 10665;
  cloud.gold = 25;
  cloud.level = 1;
  // This copy needs real core data, since the question shows its cash, gold and level. The archive
  // has three entries but the text must say 2 boats, because "backup.pb" is not one.
  cloud_holds(*zip_archive::write(
      {{"boat_0.pb", {2}}, {"boat_3.pb", {3}}, {"backup.pb", encode_backup(cloud)}}));
  sign_in();
  ASSERT_EQ(questions.size(), 1u);
  const std::string cloud_time_text =
      engine::date_time::from_unix_seconds(cloud_time / 1000.0).to_string();
  EXPECT_THAT(questions[0], ::testing::HasSubstr("CLOUD (" + cloud_time_text +
                                                 "): $10665, 25 gems, level 1, 2 boats"));
  EXPECT_THAT(questions[0], ::testing::HasSubstr("THIS DEVICE ("));
  EXPECT_THAT(questions[0], ::testing::HasSubstr("): $8965, 17 gems, level 0, 1 boat"));
}

TEST_F(cloud_backup, a_question_that_cannot_be_put_ends_the_check_and_asks_at_the_next) {
  keep_local("boat_0.pb", {1});
  cloud_holds(*zip_archive::write({{"boat_0.pb", {2}}, {"backup.pb", {3}}}));
  can_ask = false;
  sign_in();
  ASSERT_EQ(questions.size(), 1u);
  // No answer will come: the check is over, nothing was restored or switched off.
  EXPECT_FALSE(playfab->cloud_running());
  EXPECT_TRUE(save->cloud_sync_enabled);
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{1});
  EXPECT_FALSE(folder().exists("KVR_backup.zip"));
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), 0u);

  can_ask = true;
  playfab->check_for_cloud_updates();
  backend->settle();
  ASSERT_EQ(questions.size(), 2u);
  say_yes();
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{2});
}

TEST_F(cloud_backup, a_broken_or_empty_archive_is_a_failure_that_leaves_the_save_alone) {
  keep_local("boat_0.pb", {1});
  bool first = true;
  // The archives are bytes that stop inside a header, a name that climbs out of the save folder,
  // and one whose only entry is "notes.pb". Each must end in one message, no question and an
  // unchanged boat.
  for (const engine::bytes& archive :
       {engine::bytes{'P', 'K', 1, 2}, *zip_archive::write({{"../boat_0.pb", {2}}}),
        *zip_archive::write({{"notes.pb", {2}}})}) {
    told.clear();
    cloud_holds(archive);
    if (std::exchange(first, false)) {
      sign_in();
    } else {
      playfab->check_for_cloud_updates();
      backend->settle();
    }
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{1});
    EXPECT_FALSE(playfab->cloud_running());
  }
  EXPECT_FALSE(folder().exists("KVR_backup.zip"));
  log.errors.clear();
}

TEST_F(cloud_backup, a_restore_onto_a_full_disk_says_the_disk_is_full) {
  keep_local("boat_0.pb", {1});
  // Sign-in runs with cloud save off and before the copy is put up, so it cannot use up the offer.
  // The check that meets the copy is the explicit one below, with the disk fault already set.
  save->cloud_sync_enabled = false;
  sign_in();
  save->cloud_sync_enabled = true;
  cloud_holds(*zip_archive::write({{"boat_0.pb", {2}}, {"backup.pb", {3}}}));
  folder().simulate_fault(ENOSPC);
  playfab->check_for_cloud_updates();
  backend->settle();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_THAT(told[0], ::testing::HasSubstr("not enough free space"));
  EXPECT_THAT(told[0], ::testing::Not(::testing::HasSubstr("could not be read")));
  EXPECT_TRUE(questions.empty());
  EXPECT_FALSE(playfab->cloud_running());
  folder().simulate_fault(0);
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{1});
  log.errors.clear();

  // With room again the copy is offered and restored.
  playfab->check_for_cloud_updates();
  backend->settle();
  ASSERT_EQ(questions.size(), 1u);
  say_yes();
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{2});
}

TEST_F(cloud_backup, a_restore_that_cannot_be_taken_up_puts_the_old_files_back) {
  keep_local("boat_0.pb", {1});
  // No core backup in the copy: the save cannot take it up.
  cloud_holds(*zip_archive::write({{"boat_0.pb", {2}}, {"boat_3.pb", {3}}}));
  sign_in();
  ASSERT_EQ(questions.size(), 1u);
  // The question is put although the copy has no "backup.pb"; the lack shows only when the flush
  // listener leaves taken_up false. By then the new boats are in, so the swap has to be undone:
  // "boat_0.pb" returns to 1 and "boat_3.pb" goes.
  say_yes();
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{1});
  EXPECT_FALSE(folder().exists("boat_3.pb"));
  EXPECT_FALSE(playfab->cloud_running());
}

TEST_F(cloud_backup, an_interrupted_swap_is_rolled_back_at_the_next_start) {
  // Killed halfway: the old files aside, part of the new ones in.
  const fs::path aside = fs::path(folder().path()) / "CLOUD_RESTORE_ASIDE";
  fs::create_directories(aside);
  {
    std::ofstream(aside / "boat_0.pb", std::ios::binary) << 'o';
    std::ofstream(aside / "ach.pb", std::ios::binary) << 'a';
  }
  // "boat_5.pb" has no counterpart in the aside folder, so it counts as part of the interrupted
  // copy and must go. "ach.pb" is the reverse: it exists only aside and must come back.
  keep_local("boat_5.pb", {5});
  playfab->roll_back_interrupted_restore();
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{'o'});
  EXPECT_EQ(folder().read("ach.pb"), engine::bytes{'a'});
  EXPECT_FALSE(folder().exists("boat_5.pb"));
  EXPECT_FALSE(fs::exists(aside));
  log.warnings.clear();
}

TEST_F(cloud_backup, a_kill_after_the_reload_saved_brings_back_the_old_core_data_too) {
  struct killed {};
  keep_local("boat_0.pb", {1});
  save->load_core_data();  // a started game's save
  save->cloud_sync_enabled = true;
  // Cash is traced through the test: 100 is saved as the old state, the reload saves 999, and the
  // rollback must bring 100 back.
  save->cash = 100;
  ASSERT_TRUE(save->save_core_data());
  cloud_holds(*zip_archive::write({{"boat_0.pb", {2}}, {"backup.pb", {3}}}));
  sign_in();
  ASSERT_EQ(questions.size(), 1u);
  // The reload saves the restored core data, and the game dies before the restore is marked done.
  playfab->EVENT_flush_save.listen([this](engine::date_time, bool&) {
    save->cash = 999;
    ASSERT_TRUE(save->save_core_data());
    throw killed{};
  });
  EXPECT_THROW(say_yes(), killed);
  ASSERT_EQ(folder().read("boat_0.pb"), engine::bytes{2});

  // The next start: the core data is read back from where the reload left it, then rolled back.
  save->load_core_data();
  // Seeing 999 proves that the reload's save got to the disk, so the 100 below comes from the
  // rollback and not from a write that never happened.
  ASSERT_EQ(save->cash, 999);
  playfab->roll_back_interrupted_restore();
  EXPECT_EQ(folder().read("boat_0.pb"), engine::bytes{1});
  EXPECT_EQ(save->cash, 100);
  save->load_core_data();
  EXPECT_EQ(save->cash, 100);
  EXPECT_FALSE(fs::exists(fs::path(folder().path()) / "CLOUD_RESTORE_ASIDE"));
  log.warnings.clear();
}

TEST_F(cloud_backup, a_restore_killed_at_any_instant_starts_again_with_the_old_or_the_new_save) {
  struct killed {};
  using files = std::map<std::string, engine::bytes>;
  struct saved {
    files boats_and_records;
    int cash = 0;
    int gold = 0;
    bool operator==(const saved&) const = default;
  };
  // Boat files carry the stars; the core data the currencies.
  const saved old_save{{{"ach.pb", {'a'}}, {"boat_0.pb", {1}}, {"boat_1.pb", {11}}}, 100, 5};
  const saved new_save{{{"boat_0.pb", {2}}, {"boat_4.pb", {44}}, {"logs.pb", {'l'}}}, 999, 77};
  std::vector<zip_archive::entry> archive{{"backup.pb", {3}}};
  for (const auto& [name, data] : new_save.boats_and_records) {
    archive.push_back({name, data});
  }
  cloud_holds(*zip_archive::write(archive));

  const fs::path saves = folder().path();
  int changes_left = -1;
  // changes_left counts the changes still let through. With 2, two calls pass and the third throws
  // before its change is made; the counter is then -1 and goes on falling, so nothing throws again
  // until it is set anew. The starting value of -1 lets everything pass in the same way.
  const auto change = [&changes_left] {
    if (changes_left-- == 0) {
      throw killed{};
    }
  };
  // The reload saves the restored core data, and may be killed on either side of that.
  playfab->EVENT_flush_save.listen([&](engine::date_time, bool& taken_up) {
    if (!taken_up) {
      return;
    }
    change();
    save->cash = new_save.cash;
    save->gold = new_save.gold;
    ASSERT_TRUE(save->save_core_data());
    change();
  });
  const auto lay_out_old_save = [&] {
    // The hook comes off first, so that laying out the files can neither count as a change nor be
    // killed.
    save_files::before_each_change = nullptr;
    for (const auto& item : fs::directory_iterator(saves)) {
      if (item.is_directory() || zip_archive::flat_save_name(item.path().filename().string())) {
        fs::remove_all(item.path());
      }
    }
    for (const auto& [name, data] : old_save.boats_and_records) {
      keep_local(name, data);
    }
    save->cash = old_save.cash;
    save->gold = old_save.gold;
    // An earlier round may have recorded the cloud time. Left in place, it would mark the copy as
    // seen, and the question that each round waits for would not come.
    save->timestamp_cloud = {};
    save->cloud_sync_enabled = true;
    ASSERT_TRUE(save->save_core_data());
  };
  // What a restarted game reads. The core data's copy inside the archive is no part of the save.
  const auto on_disk = [&] {
    saved found;
    for (const fs::path& file : save_files::in(saves)) {
      if (file.filename() != "backup.pb") {
        found.boats_and_records[file.filename().string()] = *save_files::read(file);
      }
    }
    // Fresh preferences are read from the folder because save may still hold values in memory that
    // did not reach the disk.
    const engine::preferences fresh(folder());
    found.cash = fresh.get_int("cash");
    found.gold = fresh.get_int("gold");
    return found;
  };
  const auto describe = [](const saved& state) {
    std::string text = fmt::format("cash {}, gold {}, files", state.cash, state.gold);
    for (const auto& [name, data] : state.boats_and_records) {
      text += " " + name;
    }
    return text;
  };

  save->load_core_data();
  bool restore_struck = true;
  // The number of changes is not written down: the loop raises the kill point by one until a
  // restore gets through unharmed. A change added to the restore is then covered without touching
  // the test.
  for (int restore_kill = 0; restore_struck; ++restore_kill) {
    // A kill inside the next start's rollback, then a start that runs through.
    bool rollback_struck = true;
    // For each kill point of the restore, the rollback is killed in turn at its first change, its
    // second and so on, until one rollback runs through.
    for (int rollback_kill = 0; rollback_struck; ++rollback_kill) {
      lay_out_old_save();
      questions.clear();
      sign_in();
      ASSERT_EQ(questions.size(), 1u);
      // The counter is armed only after the question is up, so sign-in is not counted and kill 0
      // strikes the first change after the player's yes.
      changes_left = restore_kill;
      save_files::before_each_change = change;
      try {
        say_yes();
        restore_struck = false;
      } catch (const killed&) {
      }
      changes_left = rollback_kill;
      try {
        playfab->roll_back_interrupted_restore();
        rollback_struck = false;
      } catch (const killed&) {
      }
      save_files::before_each_change = nullptr;
      // With the hook off this start cannot be killed. It has to finish a half-done rollback, and
      // do no harm where the one above was already complete.
      playfab->roll_back_interrupted_restore();

      const saved found = on_disk();
      const std::string instant = fmt::format(
          "killed at change {} of the restore, {} of the rollback", restore_kill, rollback_kill);
      EXPECT_TRUE(found == old_save || found == new_save) << instant << ": " << describe(found);
      // Once the restore ran through, the old save is no longer a valid outcome: the two rollback
      // calls must not undo it.
      if (!restore_struck) {
        EXPECT_EQ(found, new_save) << instant << ": " << describe(found);
      }
      EXPECT_EQ(save->cash, found.cash) << instant;
      EXPECT_FALSE(fs::exists(saves / "CLOUD_RESTORE_ASIDE")) << instant;
      // Stops at the first bad instant. The loops end only when a restore and a rollback run
      // through, so a fault could otherwise keep them going or bury the first report.
      if (::testing::Test::HasFailure()) {
        return;
      }
    }
  }
  log.warnings.clear();
  log.errors.clear();
}

TEST_F(cloud_backup, declining_switches_cloud_save_off_and_the_copy_is_never_overwritten) {
  keep_local("boat_0.pb", {1});
  cloud_holds(*zip_archive::write({{"backup.pb", {3}}}));
  answer_uploads();
  sign_in();
  ASSERT_EQ(questions.size(), 1u);
  say_no();
  EXPECT_FALSE(save->cloud_sync_enabled);
  EXPECT_FALSE(folder().exists("KVR_backup.zip"));

  // A sale or the settings ask for an upload: the unseen copy is offered again instead.
  playfab->enable_cloud_save();
  playfab->force_upload_cloud_backup();
  backend->settle();
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), 0u);
  EXPECT_TRUE(backend->uploads.empty());
}

TEST_F(cloud_backup, uploads_only_a_backup_that_holds_the_core_data) {
  keep_local("boat_0.pb", {1});
  answer_uploads();
  write_backup_works = false;
  sign_in();
  // No cloud copy yet and cloud save on: the first upload would go out, but "backup.pb" failed.
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), 0u);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_FALSE(playfab->cloud_running());
  log.errors.clear();

  write_backup_works = true;
  playfab->force_upload_cloud_backup();
  backend->settle();
  ASSERT_EQ(backend->uploads.count("mem://up"), 1u);
  const auto sent = zip_archive::read(backend->uploads["mem://up"]);
  ASSERT_TRUE(sent);
  std::vector<std::string> names;
  for (const auto& entry : *sent) {
    names.push_back(entry.name);
  }
  // The comparison is ordered and exact: core data first, then the boat, and nothing else, in
  // particular not the archive itself.
  EXPECT_EQ(names, (std::vector<std::string>{"backup.pb", "boat_0.pb"}));
  EXPECT_FALSE(folder().exists("backup.pb"));
  EXPECT_FALSE(folder().exists("KVR_backup.zip"));
}

TEST_F(cloud_backup, an_unchanged_copy_is_uploaded_again_only_after_the_timer) {
  answer_uploads();
  // The timer is measured against calendar steps of 5 * 60 seconds: the first check comes 5
  // minutes after the last save and must not upload, the second comes at 10 and must.
  playfab->cloud_save_timer = 10;
  cloud_holds(*zip_archive::write({{"backup.pb", {3}}}));
  save->timestamp_cloud = engine::date_time::from_unix_seconds(cloud_time / 1000.0);
  sign_in();
  const std::size_t before = backend->count(protocol::call::initiate_file_uploads);
  // The upload at sign-in moved the cloud copy on; this device saw it.
  save->timestamp_cloud = engine::date_time::from_unix_seconds(cloud_time / 1000.0);
  ASSERT_TRUE(save->save_core_data());  // the last save: now
  world.calendar.advance(5 * 60);
  playfab->check_for_cloud_updates();
  backend->settle();
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), before);
  save->timestamp_cloud = engine::date_time::from_unix_seconds(cloud_time / 1000.0);
  world.calendar.advance(5 * 60);
  playfab->check_for_cloud_updates();
  backend->settle();
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), before + 1);
  EXPECT_TRUE(questions.empty());
}

TEST_F(cloud_backup,
       a_backup_refused_for_a_full_account_tells_the_player_why_and_nothing_else_does) {
  keep_local("boat_0.pb", {1});
  answer_uploads();
  backend->put_refusal = fake_backend::storage_full();
  sign_in();
  EXPECT_EQ(told, std::vector<std::string>{fake_backend::storage_full().message});
  EXPECT_FALSE(playfab->cloud_running());
  EXPECT_EQ(backend->count(protocol::call::finalize_file_uploads), 0u);

  // Failures the player cannot mend stay in the log: a lost line, and a refusal of another kind.
  told.clear();
  services::service_error lost;
  lost.message = "an upload got no answer: Timeout was reached.";
  services::service_error other = fake_backend::storage_full();
  // Only the code differs from the full-account refusal; the message and HTTP status 413 stay. An
  // empty told therefore shows that the code decides whether the player hears of it.
  other.code = protocol::error_code::file_not_found;
  for (const auto& refusal : {lost, other}) {
    backend->put_refusal = refusal;
    playfab->force_upload_cloud_backup();
    backend->settle();
    EXPECT_FALSE(playfab->cloud_running());
  }
  EXPECT_TRUE(told.empty()) << told.front();
  log.errors.clear();
  log.warnings.clear();
}

// What the settings page shows of the last backup: why it failed, until one goes up.
TEST_F(cloud_backup, a_backup_cut_off_by_a_lost_server_is_kept_as_failed_until_one_goes_up) {
  keep_local("boat_0.pb", {1});
  answer_uploads();
  int settled = 0;
  // The listener counts backups that ended either way: 1 after the refused PUT, 2 after the failed
  // finalize, 3 after the success.
  playfab->EVENT_backup_settled.listen([&settled] { ++settled; });
  services::service_error lost;
  lost.message = "the server went away";
  backend->put_refusal = lost;
  sign_in();
  ASSERT_TRUE(playfab->backup_failure());
  EXPECT_EQ(*playfab->backup_failure(), "the server could not be reached");
  EXPECT_EQ(settled, 1);

  // The PUT now passes and the failure moves to finalize. The bytes are up but not confirmed,
  // which still counts as a failed backup.
  backend->put_refusal.reset();
  backend->fail(protocol::call::finalize_file_uploads, services::service_error::connection_failed);
  playfab->force_upload_cloud_backup();
  backend->settle();
  EXPECT_EQ(playfab->backup_failure(), "the server could not be reached");

  answer_uploads();
  playfab->force_upload_cloud_backup();
  backend->settle();
  EXPECT_FALSE(playfab->backup_failure());
  EXPECT_EQ(settled, 3);
  EXPECT_FALSE(playfab->cloud_running());
  log.errors.clear();
  log.warnings.clear();
}

// Changes that come while a backup is on its way are backed up together by one more after it.
TEST_F(cloud_backup, backups_asked_for_while_one_runs_are_coalesced_into_one_after_it) {
  keep_local("boat_0.pb", {1});
  answer_uploads();
  sign_in();
  const std::size_t before = backend->count(protocol::call::initiate_file_uploads);
  // The first request starts a backup at once; the other three arrive while it runs and share a
  // single later one, which makes 2 and not 4.
  for (int change = 0; change < 4; ++change) {
    playfab->request_backup();
  }
  backend->settle();
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), before + 2);
  EXPECT_FALSE(playfab->cloud_running());

  playfab->request_backup();
  backend->settle();
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), before + 3);
  // Nothing is asked of a player without cloud backup.
  save->cloud_sync_enabled = false;
  playfab->request_backup();
  backend->settle();
  EXPECT_EQ(backend->count(protocol::call::initiate_file_uploads), before + 3);
}

/// How the uploader ends after each failing step.
struct uploader_case {
  const char* failing_call;
  int code;
  // False makes the call fail 1000 times, more than a run ever tries, so it stands for a lasting
  // failure.
  bool fails_once;
  bool succeeds;
  std::size_t initiates;
  std::size_t aborts;
};

TEST_F(cloud_backup, the_uploader_retries_a_first_initiate_once) {
  // Read as a flow, the rows say: a first initiate refused with 1123 is followed by an abort and
  // one more initiate, giving 2 and 1. Code 1350 gets the abort but no second try. A lasting 1123
  // ends after the second initiate and its abort. A failed finalize is aborted and not retried,
  // and a failed abort stops the flow before a second initiate.
  const uploader_case cases[] = {
      {"InitiateFileUploads", 1123, true, true, 2, 1},
      {"InitiateFileUploads", 1350, true, false, 1, 1},
      {"InitiateFileUploads", 1123, false, false, 2, 2},
      {"FinalizeFileUploads", 1123, true, false, 1, 1},
      {"AbortFileUploads", 1123, false, false, 1, 1},
  };
  for (const auto& item : cases) {
    fake_backend fake;
    int failures_left = item.fails_once ? 1 : 1000;
    fake.answer_with(protocol::call::initiate_file_uploads,
                     protocol::initiate_uploads_result{{}, {{"f.zip", "mem://f"}}});
    protocol::files_result stored;
    stored.metadata["f.zip"] = {"f.zip", "mem://f", 1000, 3};
    fake.answer_with(protocol::call::finalize_file_uploads, stored);
    fake.answer_with(protocol::call::abort_file_uploads, protocol::empty_result{});
    // The good handler is copied out first and captured by value, because the wrapper takes its
    // place in the map and calls it once the failures are used up.
    auto working = fake.handlers[item.failing_call];
    fake.handlers[item.failing_call] = [&, working](const std::string& body) {
      if (failures_left-- > 0) {
        return fake_backend::failure(item.code);
      }
      return working(body);
    };
    // An abort is sent only after a failure, so this row has to make initiate fail too, or the
    // failing abort would not be reached.
    if (std::string_view(item.failing_call) == "AbortFileUploads") {
      fake.fail(protocol::call::initiate_file_uploads, 1123);
    }
    std::vector<zu_playfab_upload_result> results;
    zu_playfab_file_uploader uploader(&fake,
                                      [&results](auto result) { results.push_back(result); });
    EXPECT_TRUE(uploader.upload({"E", "title_player_account"}, "f.zip", {1, 2, 3}));
    // A second upload is turned away while the first still waits for its callback, and it adds no
    // result: exactly one is expected after settling.
    EXPECT_FALSE(uploader.upload({"E", "title_player_account"}, "f.zip", {1, 2, 3}));
    fake.settle();
    const std::string label = std::string(item.failing_call) + " " + std::to_string(item.code);
    ASSERT_EQ(results.size(), 1u) << label;
    EXPECT_EQ(results[0].is_success, item.succeeds) << label;
    EXPECT_EQ(results[0].api_id, "playfab_upload_flow");
    EXPECT_EQ(fake.count(protocol::call::initiate_file_uploads), item.initiates) << label;
    EXPECT_EQ(fake.count(protocol::call::abort_file_uploads), item.aborts) << label;
    EXPECT_FALSE(uploader.waiting_for_callback());
  }
  log.errors.clear();
}

}  // namespace
}  // namespace kelvara::testing
