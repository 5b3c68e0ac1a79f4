// The boat show's submission, pages of entries and votes.
#include "online/backend/backend_client.h"
#include "online/backend/zip_archive.h"

namespace kelvara::testing {
namespace {

using code = zu_playfab_error::ERROR_CODE;

// Replaces the conversion between boats and bytes, so the tests cover the client's handling of
// submissions, pages and votes without a real boat.
class boat_show : public backend_client {
 protected:
  /// The client only hands boats on, so any address stands for one; it is never read.
  static std::shared_ptr<boat_profile> stand_in_boat() {
    static char marker = 0;
    // The deleter does nothing, because the pointer refers to a static char that must not be
    // freed.
    return {reinterpret_cast<boat_profile*>(&marker), [](boat_profile*) {}};
  }

  // The base constructor has already run, so playfab is set by now.
  boat_show() {
    // Boats are their bytes here: one byte, its "hull".
    playfab->boat_to_bytes = [this](const boat_profile&) -> std::optional<engine::bytes> {
      if (!boat_writes) {
        return std::nullopt;
      }
      return engine::bytes{42};
    };
    playfab->boat_from_bytes = [](const engine::bytes& data) -> std::shared_ptr<boat_profile> {
      // Bytes other than the single 42 give null, which stands for a boat that can't be read.
      return data == engine::bytes{42} ? stand_in_boat() : nullptr;
    };
  }

  /// Submits, and answers with the error code, or UNDEFINED for a stored entry.
  code submit(bool force = false) {
    std::optional<code> told_code;
    playfab->boat_contest_submit_boat(
        stand_in_boat(),
        [&told_code](auto time, auto error) {
          told_code = error ? error->error_code : code::UNDEFINED;
          // The callback must receive either a time or an error, never both and never neither.
          EXPECT_EQ(time.has_value(), !error.has_value());
        },
        force);
    backend->settle();
    // This fallback shows up when the callback never ran, so it can't be mistaken for a stored
    // entry, which gives UNDEFINED.
    return told_code.value_or(code::SEE_PLAYFAB_ERROR);
  }

  void answer_submission_calls() {
    backend->answer_with(protocol::call::initiate_file_uploads,
                         protocol::initiate_uploads_result{{}, {{"x", "mem://entry"}}});
    protocol::files_result stored;
    stored.metadata["20240506_BOAT_CONTEST_ENTRY.zip"] = {"20240506_BOAT_CONTEST_ENTRY.zip",
                                                          "mem://entry", 1, 1};
    backend->answer_with(protocol::call::finalize_file_uploads, stored);
    backend->answer_with(protocol::call::set_profile_policy, protocol::empty_result{});
    backend->answer_with(protocol::call::delete_files, protocol::empty_result{});
  }

  // Set to false to make the conversion to bytes fail.
  bool boat_writes = true;
};

TEST_F(boat_show, a_submission_checks_in_order_and_replaces_old_entries) {
  EXPECT_EQ(submit(), code::NOT_SIGNED_IN);
  // Wednesday: the window is closed.
  sign_in(account(), engine::date_time({2024, 5, 8, 12, 0, 0}));
  EXPECT_EQ(submit(), code::BOAT_CONTEST_SUBMISSIONS_CLOSED);

  backend->calls.clear();
  protocol::files_result own;
  // One entry from the week before and one unrelated file: the submission must delete the first
  // and leave the second alone.
  own.metadata["20240429_BOAT_CONTEST_ENTRY.zip"] = {"20240429_BOAT_CONTEST_ENTRY.zip", "a", 1, 1};
  own.metadata["KVR_backup.zip"] = {"KVR_backup.zip", "b", 1, 1};
  // Registered before sign_in(), which would otherwise supply an empty file list.
  backend->answer_with(protocol::call::get_files, own);
  answer_submission_calls();
  sign_in(account(), engine::date_time({2024, 5, 6, 12, 0, 0}));
  // Drops the sign-in's calls, so that the order checked below starts with the submissions.
  backend->calls.clear();
  boat_writes = false;
  EXPECT_EQ(submit(), code::BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED);
  boat_writes = true;
  EXPECT_EQ(submit(), code::UNDEFINED);

  std::vector<std::string> order;
  for (const auto& call : backend->calls) {
    order.push_back(call.call);
  }
  // The recording spans both submissions, so the one whose boat could not be converted may add
  // nothing to these seven calls. Old entries are deleted before the new upload begins, and the
  // policy is set only once the upload is finalized.
  EXPECT_EQ(order, (std::vector<std::string>{"GetFiles", "DeleteFiles", "InitiateFileUploads",
                                             "PUT", "FinalizeFileUploads", "SetProfilePolicy",
                                             "UpdatePlayerStatistics"}));
  const auto deleted =
      backend->requests<protocol::file_names_request>(protocol::call::delete_files);
  EXPECT_EQ(deleted[0].file_names, std::vector<std::string>{"20240429_BOAT_CONTEST_ENTRY.zip"});
  const auto policy =
      backend->requests<protocol::profile_policy_request>(protocol::call::set_profile_policy);
  // The policy names just the new entry's file, under the entity id from the login, so the
  // player's other files are not opened by it.
  EXPECT_EQ(policy[0].statements[0].resource,
            "pfrn:data--title_player_account!TITLE-PLAYER0001/Profile/Files/"
            "20240506_BOAT_CONTEST_ENTRY.zip");
  EXPECT_EQ(zip_archive::read(backend->uploads["mem://entry"])->front().name, "BOAT_ENTRY.pb");
  EXPECT_TRUE(playfab->boat_contest_has_submitted_boat());

  // A second entry in the same week is refused unless the caller forces it.
  EXPECT_EQ(submit(), code::BOAT_CONTEST_SUBMISSION_ALREADY_EXISTS);
  EXPECT_EQ(submit(true), code::UNDEFINED);
}

TEST_F(boat_show, an_entry_refused_for_a_full_account_carries_the_servers_words) {
  answer_submission_calls();
  // The upload is initiated but never finalized here, so an abort gets an answer too.
  backend->answer_with(protocol::call::abort_file_uploads, protocol::empty_result{});
  sign_in(account(), engine::date_time({2024, 5, 6, 12, 0, 0}));
  backend->put_refusal = fake_backend::storage_full();
  std::optional<zu_playfab_error> refused;
  playfab->boat_contest_submit_boat(stand_in_boat(),
                                    [&refused](auto, auto error) { refused = std::move(error); });
  backend->settle();
  ASSERT_TRUE(refused);
  // The server's message must reach the caller unchanged, since it is what the player is shown.
  EXPECT_EQ(refused->upload_refusal(), fake_backend::storage_full().message);
  EXPECT_FALSE(playfab->boat_contest_has_submitted_boat());
  // A refused PUT must stop the submission before the file is finalized.
  EXPECT_EQ(backend->count(protocol::call::finalize_file_uploads), 0u);
  // Any other failure of the same step has no words for the player.
  backend->put_refusal.reset();
  backend->fail_puts = true;
  playfab->boat_contest_submit_boat(stand_in_boat(),
                                    [&refused](auto, auto error) { refused = std::move(error); });
  backend->settle();
  ASSERT_TRUE(refused);
  // The variable still held the first refusal, so an empty result also shows that the second
  // callback replaced it.
  EXPECT_EQ(refused->upload_refusal(), std::nullopt);
  log.errors.clear();
}

TEST_F(boat_show, last_weeks_best_boat_value_is_no_entry_this_week) {
  auto login = account();
  // The statistic alone looks like an entry, but the only file belongs to the week of 29 April, so
  // it must not count.
  login.payload.statistics->push_back({"best_boat", 4, 0});
  protocol::files_result own;
  own.metadata["20240429_BOAT_CONTEST_ENTRY.zip"] = {"20240429_BOAT_CONTEST_ENTRY.zip", "a", 1, 1};
  backend->answer_with(protocol::call::get_files, own);
  sign_in(login, engine::date_time({2024, 5, 6, 12, 0, 0}));
  EXPECT_FALSE(playfab->boat_contest_has_submitted_boat());

  own.metadata["20240506_BOAT_CONTEST_ENTRY.zip"] = {"20240506_BOAT_CONTEST_ENTRY.zip", "b", 1, 1};
  backend->answer_with(protocol::call::get_files, own);
  // Signs in again so that the client sees the new file list; sign_in() keeps the answer
  // registered just above.
  sign_in(login, engine::date_time({2024, 5, 6, 12, 0, 0}));
  EXPECT_TRUE(playfab->boat_contest_has_submitted_boat());
  // The clock runs into next week: the entry no longer counts.
  world.step(7 * 24 * 3600);
  // The step of 604,800 seconds takes the calendar from 6 May to 13 May, while the entry's file is
  // still stamped 20240506.
  EXPECT_FALSE(playfab->boat_contest_has_submitted_boat());
}

TEST_F(boat_show, a_page_keeps_going_past_a_failed_download) {
  sign_in();
  protocol::leaderboard_result board;
  // Three players with 3, 2 and 1 votes, one for each outcome: P1 has a good entry, P2 has no
  // file, and P3 has an archive without the expected member.
  board.leaderboard = {{"P1", "ONE", 3, 0}, {"P2", "TWO", 2, 1}, {"P3", "THREE", 1, 2}};
  backend->answer_with(protocol::call::get_leaderboard, board);
  protocol::title_players_result titles;
  for (const char* id : {"P1", "P2", "P3"}) {
    // Leaderboard ids must be translated before files can be requested, so P2 becomes TP2 and the
    // handler below can tell whether that was done.
    titles.title_player_accounts[id] = {std::string("T") + id, "title_player_account"};
  }
  backend->answer_with(protocol::call::get_title_players, titles);
  // A handler instead of a fixed answer, because the reply depends on whose files are requested.
  backend->handlers[std::string(protocol::call::get_files)] = [](const std::string& body) {
    const auto request = protocol::from_json<protocol::files_request>(body).value();
    protocol::files_result files;
    if (request.entity.id != "TP2") {
      files.metadata["20240506_BOAT_CONTEST_ENTRY.zip"] = {"20240506_BOAT_CONTEST_ENTRY.zip",
                                                           "mem://" + request.entity.id, 1, 1};
    }
    return fake_backend::answer{protocol::to_json(files), std::nullopt};
  };
  backend->downloads["mem://TP1"] = *zip_archive::write({{"BOAT_ENTRY.pb", {42}}});
  // The download itself works, but the archive lacks BOAT_ENTRY.pb, so this entry fails at a later
  // stage than P2's.
  backend->downloads["mem://TP3"] = *zip_archive::write({{"OTHER.pb", {42}}});

  std::optional<std::vector<zu_playfab_boat_contest_entry>> page;
  playfab->boat_contest_get_entries(0, 3, [&page](auto entries, auto error) {
    // Failed downloads belong to their own entries; the page as a whole must report no error.
    EXPECT_FALSE(error);
    page = std::move(entries);
  });
  backend->settle();
  ASSERT_TRUE(page);
  // Failed entries keep their place, so the indexes below still follow the leaderboard's order.
  ASSERT_EQ(page->size(), 3u);
  EXPECT_EQ((*page)[0].total_votes, 3);
  EXPECT_FALSE((*page)[0].download_error);
  EXPECT_EQ((*page)[1].download_error->error_code, code::BOAT_CONTEST_FILE_NOT_FOUND);
  EXPECT_EQ((*page)[1].download_error->error_message,
            "Playfab error: Target player did not have a file entry for target show week "
            "'20240506'.");
  EXPECT_EQ((*page)[2].download_error->error_code,
            code::BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED);

  std::optional<zu_playfab_error> refused;
  // A page of 3 is accepted above and one of 13 is refused. The result is read without settle(),
  // so the refusal must arrive during the call itself.
  playfab->boat_contest_get_entries(0, 13, [&refused](auto, auto error) { refused = error; });
  EXPECT_EQ(refused->error_code, code::INVALID_PARAMETERS);
}

TEST_F(boat_show, votes_are_refused_out_of_their_window_and_carry_the_functions_error) {
  // Sunday evening, when voting has closed; the Thursday noon used further down lies within the
  // window.
  sign_in(account(), engine::date_time({2024, 5, 12, 18, 0, 0}));
  std::optional<zu_playfab_error> error;
  const auto vote = [&] {
    // Clears the previous outcome, so an error from one case can't pass for the result of the
    // next.
    error.reset();
    playfab->boat_contest_vote_for_boat("P1", [&error](auto, auto e) { error = e; });
    backend->settle();
  };
  vote();
  EXPECT_EQ(error->error_code, code::BOAT_CONTEST_VOTING_CLOSED);
  // The client checks the window itself and must not call the function at all.
  EXPECT_EQ(backend->count(protocol::call::execute_function), 0u);

  sign_in(account(), engine::date_time({2024, 5, 9, 12, 0, 0}));
  struct vote_case {
    std::optional<std::string> answer;
    code expected;
  };
  // The call succeeds in all four cases, and only the function's own result differs. A refusal's
  // code is passed on, so 3 becomes IDENTICAL_REQUEST_ALREADY_PENDING, while text that can't be
  // parsed and a missing result both become UNEXPECTED_ERROR.
  for (const auto& [answer, expected] :
       {vote_case{R"({"is_success":true})", code::UNDEFINED},
        vote_case{R"({"is_success":false,"error_message":"Twice","error_code":3})",
                  code::IDENTICAL_REQUEST_ALREADY_PENDING},
        vote_case{"not json", code::UNEXPECTED_ERROR},
        vote_case{std::nullopt, code::UNEXPECTED_ERROR}}) {
    protocol::execute_function_result result;
    result.function_name = "boat_contest_cast_vote";
    result.function_result = answer;
    backend->answer_with(protocol::call::execute_function, result);
    vote();
    EXPECT_EQ(error ? error->error_code : code::UNDEFINED, expected) << answer.value_or("none");
  }
  const auto sent =
      backend->requests<protocol::execute_function_request>(protocol::call::execute_function);
  // The function receives the leaderboard id as given, "P1", and nothing else.
  EXPECT_EQ(sent.back().function_parameter, R"({"target_player_id":"P1"})");
}

}  // namespace
}  // namespace kelvara::testing
