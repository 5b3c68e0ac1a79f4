// The weekly boat show: the entrant count, pages of entries, the submission and the vote.
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "online/backend/zu_playfab.h"
#include "online/backend/zu_playfab_file_uploader.h"
#include "online/statistics/statistic_config.h"

namespace kelvara {
namespace {

using code = zu_playfab_error::ERROR_CODE;
using entries_list = std::vector<zu_playfab_boat_contest_entry>;

// One request of this many rows serves as the entrant count: the size of the page that comes back
// is the number shown, so 37 rows read as 37 entrants.
constexpr int entrant_count_rows = 100;
/// More than this in one page gets the player throttled by the server.
constexpr int most_entries_per_page = 12;

/// Every boat-show call needs the sign-in and the server's clock; tells which is missing.
template <typename Result>
bool refuse_unready(const zu_playfab_callback<Result>& done, bool signed_in, bool clock_known) {
  // Sign-in is checked first, so a caller lacking both hears NOT_SIGNED_IN. True means that the
  // callback has already been told and the caller must return without calling it again.
  if (!signed_in) {
    tell_error(done, code::NOT_SIGNED_IN);
    return true;
  }
  if (!clock_known) {
    tell_error(done, code::SERVER_TIME_NOT_AVAILABLE);
    return true;
  }
  return false;
}

// The count, the pages and the submission all work on this one statistic, so a player enters the
// listing by having a value in it.
const std::string& boat_show_statistic() {
  return kvr_playfab_statistic_config::of(KVR_STATISTIC::BEST_BOAT).playfab_statistic_id;
}

// Null means the text is no usable answer: not JSON, not an object, or without a boolean
// "is_success". The two error fields are optional, and one of the wrong type is skipped, leaving
// the default of the struct.
std::optional<kvr_boat_contest_cast_vote_result> read_vote(const std::string& text) {
  // The final false turns exceptions off: bad text gives a discarded value, which fails the
  // is_object test below.
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("is_success") || !parsed["is_success"].is_boolean()) {
    return std::nullopt;
  }
  kvr_boat_contest_cast_vote_result vote;
  vote.is_success = parsed["is_success"].get<bool>();
  if (parsed.contains("error_message") && parsed["error_message"].is_string()) {
    vote.error_message = parsed["error_message"].get<std::string>();
  }
  if (parsed.contains("error_code") && parsed["error_code"].is_number_integer()) {
    vote.error_code = static_cast<code>(parsed["error_code"].get<int>());
  }
  return vote;
}

}  // namespace

void zu_playfab::boat_contest_get_current_entrant_count(bool force,
                                                        zu_playfab_callback<int> on_complete) {
  // A count fetched at second 1000 is answered from memory up to, but not including, second 1300.
  // The refresh time starts far in the past, so the first call goes to the server.
  if (!force && real_time() - _boat_contest_last_entrant_count_refresh_time < cache_seconds) {
    tell(on_complete, _boat_contest_total_entrants);
    return;
  }
  // Reached by forced calls too: `force` skips the cache but never starts a second request beside
  // a running one. The later caller gets an error and is not queued for the running answer.
  if (_get_entrant_count_in_progress) {
    tell_error(on_complete, code::IDENTICAL_REQUEST_ALREADY_PENDING);
    return;
  }
  _get_entrant_count_in_progress = true;
  get_leaderboard(boat_show_statistic(), 0, entrant_count_rows,
                  while_alive([this, done = std::move(on_complete)](auto board, auto error) {
                    // Cleared before any callback runs, on failure as well, so that a callback can
                    // ask again at once and one failed request does not block the later ones.
                    _get_entrant_count_in_progress = false;
                    if (error) {
                      tell_error(done, std::move(*error));
                      return;
                    }
                    // Count and refresh time change only on success. After a failure the old pair
                    // stays, and an unforced call tries again once the old count has aged out.
                    _boat_contest_total_entrants = static_cast<int>(board->leaderboard.size());
                    _boat_contest_last_entrant_count_refresh_time = real_time();
                    tell(done, _boat_contest_total_entrants);
                  }));
}

// Builds a page in three steps: leaderboard rows, then the title ids of those players, then one
// entry file after another. The callback gets the whole page at the end, in leaderboard order.
void zu_playfab::boat_contest_get_entries(int start_pos, int max_player_count,
                                          zu_playfab_callback<entries_list> on_complete) {
  if (refuse_unready(on_complete, playfab_is_logged_in(), last_server_time_utc().has_value())) {
    return;
  }
  if (max_player_count > most_entries_per_page) {
    tell_error(on_complete, code::INVALID_PARAMETERS,
               "Submitting a player count greater than 12 will guarantee playfab throttling of the "
               "user and possibly the entire server.");
    return;
  }
  get_leaderboard(boat_show_statistic(), start_pos, max_player_count,
                  while_alive([this, done = std::move(on_complete)](auto board, auto error) {
                    if (error) {
                      tell_error(done, std::move(*error));
                      return;
                    }
                    // Shared, because each later step fills in the same list from a reply that
                    // arrives after this function has returned.
                    auto entries = std::make_shared<entries_list>();
                    for (const auto& row : board->leaderboard) {
                      zu_playfab_boat_contest_entry entry;
                      entry.player_playfab_id = row.player_id;
                      entry.player_display_name = row.display_name.value_or("");
                      entry.total_votes = row.stat_value;
                      entries->push_back(std::move(entry));
                    }
                    // A page past the last entrant is a success with no entries. It must end here,
                    // since get_entries_titles treats having nothing to download as an error.
                    if (entries->empty()) {
                      tell(done, entries_list{});
                      return;
                    }
                    get_entries_titles(entries, done);
                  }));
}

// The leaderboard names players by master id, while files are stored under the title id, so the
// ids are translated before anything can be downloaded.
void zu_playfab::get_entries_titles(std::shared_ptr<entries_list> entries,
                                    zu_playfab_callback<entries_list> done) {
  std::vector<std::string> ids;
  for (const auto& entry : *entries) {
    ids.push_back(entry.player_playfab_id);
  }
  get_title_player_entity_keys(
      std::move(ids), while_alive([this, entries, done](auto keys, auto error) {
        if (error) {
          tell_error(done, std::move(*error));
          return;
        }
        auto queue = std::make_shared<std::vector<std::size_t>>();
        for (std::size_t i = 0; i < entries->size(); ++i) {
          auto& entry = (*entries)[i];
          const auto key = keys->title_player_accounts.find(entry.player_playfab_id);
          // A player without a known title id stays in the page but is not queued.
          // download_next_entry dereferences the title id unchecked and relies on this.
          if (key != keys->title_player_accounts.end()) {
            entry.player_title_id = key->second.id;
            queue->push_back(i);
          }
        }
        if (queue->empty()) {
          tell_error(done, code::UNEXPECTED_ERROR,
                     "Something unexpected happened. The boat contest download queue was empty.");
          return;
        }
        // Strictly one after another, front first.
        std::reverse(queue->begin(), queue->end());
        download_next_entry(entries, queue, done);
      }));
}

// Each call takes one index off the queue and calls itself again from the reply, so one download
// runs at a time. With three entries the reversed queue is 2, 1, 0, and taking from the back
// yields 0, 1, 2.
void zu_playfab::download_next_entry(std::shared_ptr<entries_list> entries,
                                     std::shared_ptr<std::vector<std::size_t>> queue,
                                     zu_playfab_callback<entries_list> done) {
  if (queue->empty()) {
    tell(done, *entries);
    return;
  }
  const std::size_t index = queue->back();
  queue->pop_back();
  boat_contest_download_entry_file(
      *(*entries)[index].player_title_id,
      while_alive([this, entries, queue, done, index](auto boat, auto error) {
        auto& entry = (*entries)[index];
        // One failed download does not spoil the page: the error is kept in its entry and the
        // chain goes on with the next.
        if (error) {
          entry.download_error = std::move(error);
        } else {
          entry.boat = std::move(*boat);
        }
        download_next_entry(entries, queue, done);
      }));
}

// Lists the target player's files, picks this week's entry, downloads the archive and turns its
// member back into a boat. Every outcome is told through the callback.
void zu_playfab::boat_contest_download_entry_file(
    const std::string& player_title_id,
    zu_playfab_callback<std::shared_ptr<boat_profile>> on_complete) {
  const auto own = _playfab_login_entity();
  if (!playfab_is_logged_in() || !own) {
    tell_error(on_complete, code::NOT_SIGNED_IN);
    return;
  }
  const auto week_file = _boat_contest_file_name();
  if (!week_file) {
    tell_error(on_complete, code::SERVER_TIME_NOT_AVAILABLE);
    return;
  }
  // The target's key is its title id with the entity type of our own sign-in. The week's file name
  // is captured now, so the lookup uses the same week even if a new one begins before the reply.
  backend()->get_files(
      {{player_title_id, own->type}},
      while_alive([this, week = *week_file, done = std::move(on_complete)](auto files, auto error) {
        if (error) {
          tell_error(done, zu_playfab_error::of_service(std::move(*error)));
          return;
        }
        const auto found = files->metadata.find(week);
        if (found == files->metadata.end()) {
          // The part before the first underscore names the week: "20240506_BOAT_CONTEST_ENTRY.zip"
          // gives "20240506".
          tell_error(done, code::BOAT_CONTEST_FILE_NOT_FOUND,
                     "Playfab error: Target player did not have a file entry for target show "
                     "week '" +
                         week.substr(0, week.find('_')) + "'.");
          return;
        }
        // The listed size is checked before the download, so an oversized file is refused without
        // being fetched.
        if (found->second.size > static_cast<std::int64_t>(protocol::max_entity_file_bytes)) {
          tell_error(done, code::BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED);
          return;
        }
        backend()->http_get(
            found->second.download_url, while_alive([this, done](auto archive, auto get_error) {
              if (get_error) {
                // The error is copied so that its call name can be set to the plain download,
                // which tells it apart from a failed file listing.
                services::service_error failed = *get_error;
                failed.error = zu_playfab_api_id::SIMPLE_GET_CALL;
                tell_error(done, zu_playfab_error::of_service(std::move(failed)));
                return;
              }
              // Unpacking uses the default limit of 262144 bytes. A missing or too large member,
              // an unset reader and bytes that are not a boat all end in the same processing error
              // below.
              const auto member = unzip_in_memory(_boat_contest_zip_entry_file_name, *archive);
              std::shared_ptr<boat_profile> boat =
                  member && boat_from_bytes ? boat_from_bytes(*member) : nullptr;
              if (!boat) {
                tell_error(done, code::BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED);
                return;
              }
              tell(done, std::move(boat));
            }));
      }));
}

bool zu_playfab::boat_contest_submit_boat(std::shared_ptr<boat_profile> boat,
                                          zu_playfab_callback<engine::date_time> on_complete,
                                          bool force) {
  if (refuse_unready(on_complete, playfab_is_logged_in() && _playfab_login_entity(),
                     last_server_time_utc().has_value())) {
    return false;
  }
  // An unknown submission state counts as closed.
  if (!boat_contest_submission_is_active().value_or(false)) {
    tell_error(on_complete, code::BOAT_CONTEST_SUBMISSIONS_CLOSED);
    return false;
  }
  // `force` lifts this one check, so that a player can replace this week's entry; the other
  // conditions still hold.
  if (!force && boat_contest_has_submitted_boat()) {
    tell_error(on_complete, code::BOAT_CONTEST_SUBMISSION_ALREADY_EXISTS);
    return false;
  }
  if (!boat) {
    tell_error(on_complete, code::INVALID_PARAMETERS);
    return false;
  }
  if (_running_boat_contest_upload) {
    tell_error(on_complete, code::IDENTICAL_REQUEST_ALREADY_PENDING);
    return false;
  }
  // From here on every way out must clear the flag: the packing failure below does it directly,
  // the later steps through finish_submission. A path that forgot it would block submissions for
  // the rest of the run.
  _running_boat_contest_upload = true;
  const auto record = boat_to_bytes ? boat_to_bytes(*boat) : std::nullopt;
  // The limit is the one the reader applies, so a record that other players could not unpack is
  // refused here. Exactly 262144 bytes still pass.
  const auto zipped = record && record->size() <= max_entry_bytes
                          ? zip_in_memory(_boat_contest_zip_entry_file_name, *record)
                          : std::nullopt;
  if (!zipped) {
    _running_boat_contest_upload = false;
    tell_error(on_complete, code::BOAT_CONTEST_BOAT_PROFILE_PROCESSING_FAILED);
    return false;
  }
  backend()->get_files(
      {*_playfab_login_entity()},
      while_alive([this, zipped = *zipped, done = std::move(on_complete)](auto files,
                                                                          auto error) mutable {
        if (error) {
          finish_submission(std::nullopt, zu_playfab_error::of_service(std::move(*error)), done);
          return;
        }
        std::vector<std::string> old_entries;
        for (const auto& [name, metadata] : files->metadata) {
          // Matching on the suffix finds the entries of all weeks, this week's included, and
          // leaves the cloud backup alone, whose name lacks it.
          if (name.find(_boat_contest_file_name_suffix) != std::string::npos) {
            old_entries.push_back(name);
          }
        }
        if (old_entries.empty()) {
          submit_upload(std::move(zipped), std::move(done));
          return;
        }
        // The upload waits for the deletion to be answered. A replacement has the same name as
        // this week's old entry, so a deletion still under way could hit the new file.
        backend()->delete_files(
            {*_playfab_login_entity(), std::move(old_entries)},
            while_alive([this, zipped = std::move(zipped), done = std::move(done)](
                            auto, auto delete_error) mutable {
              if (delete_error) {
                finish_submission(std::nullopt,
                                  zu_playfab_error::of_service(std::move(*delete_error)), done);
                return;
              }
              submit_upload(std::move(zipped), std::move(done));
            }));
      }));
  // True means only that the flow has started. Later failures reach the caller through the
  // callback.
  return true;
}

// Uploads the archive, opens it for reading, then writes the statistic, each step starting only
// when the one before succeeded. Every ending goes through finish_submission.
void zu_playfab::submit_upload(engine::bytes zipped, zu_playfab_callback<engine::date_time> done) {
  const auto week_file = _boat_contest_file_name();
  if (!week_file || !_playfab_login_entity()) {
    finish_submission(std::nullopt, zu_playfab_error::of_code(code::SERVER_TIME_NOT_AVAILABLE),
                      done);
    return;
  }
  // One uploader serves every submission: the flow is single flight, and a new one made from
  // within the last one's callback would destroy it while it still runs.
  if (!_boat_contest_uploader) {
    _boat_contest_uploader = std::make_unique<zu_playfab_file_uploader>(backend(), nullptr);
  }
  // Set anew for each submission, because the uploader is kept while the week and the caller's
  // callback change.
  _boat_contest_uploader->upload_callback =
      while_alive([this, week = *week_file, done](zu_playfab_upload_result result) {
        if (!result.is_success) {
          zu_playfab_error error =
              result.error_result
                  ? zu_playfab_error::of_service(*result.error_result)
                  : zu_playfab_error::of_code(code::UNEXPECTED_ERROR, result.error_message);
          finish_submission(std::nullopt, std::move(error), done);
          return;
        }
        const auto stored = result.timestamp_utc;
        _set_file_read_access(
            week, while_alive([this, week, stored, done](auto, auto access_error) {
              if (access_error) {
                finish_submission(std::nullopt, std::move(access_error), done);
                return;
              }
              // Written last, because the entry pages are built from this statistic: a player who
              // newly appears there already has a file that others can read.
              update_single_statistic(
                  kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC::BEST_BOAT, 0),
                  while_alive([this, week, stored, done](auto, auto stat_error) {
                    // The submission is remembered only once all three steps have succeeded,
                    // together with its week, so that the mark can be told from one of another
                    // week.
                    if (!stat_error) {
                      _has_submitted_boat = true;
                      _stat_has_best_boat = true;
                      _submitted_boat_week = week;
                    }
                    finish_submission(stored, std::move(stat_error), done);
                  }));
            }));
      });
  if (!_boat_contest_uploader->upload(*_playfab_login_entity(), *week_file, std::move(zipped))) {
    // The last flow has not let go yet: this submission ends here rather than wait for ever.
    finish_submission(std::nullopt,
                      zu_playfab_error::of_code(code::IDENTICAL_REQUEST_ALREADY_PENDING), done);
  }
}

// The flag is cleared before the callback is told, so the callback may submit again, and it is
// cleared even when there is no callback. An error wins over a time: after a failed statistic both
// are passed, and only the error is told.
void zu_playfab::finish_submission(std::optional<engine::date_time> time,
                                   std::optional<zu_playfab_error> error,
                                   const zu_playfab_callback<engine::date_time>& done) {
  _running_boat_contest_upload = false;
  if (!done) {
    return;
  }
  if (error) {
    done(std::nullopt, std::move(error));
  } else {
    done(time.value_or(engine::date_time{}), std::nullopt);
  }
}

// Lets every player read this one file, without which the others could not download the entry. For
// id "A1" and file "F.zip" the resource ends in "title_player_account!A1/Profile/Files/F.zip".
void zu_playfab::_set_file_read_access(const std::string& file_name,
                                       zu_playfab_callback<protocol::empty_result> on_complete) {
  const auto own = _playfab_login_entity();
  if (refuse_unready(on_complete, playfab_is_logged_in() && own,
                     last_server_time_utc().has_value())) {
    return;
  }
  protocol::policy_statement statement;
  statement.action = "Read";
  statement.effect = "Allow";
  statement.principal = "*";
  statement.resource = "pfrn:data--title_player_account!" + own->id + "/Profile/Files/" + file_name;
  backend()->set_profile_policy({*own, {statement}}, pass_on(std::move(on_complete)));
}

// The vote is cast by a server script, so it can fail at two levels: the call itself, or the
// script's own answer with "is_success" false. Both reach the callback as an error.
void zu_playfab::boat_contest_vote_for_boat(const std::string& player_playfab_id,
                                            zu_playfab_callback<bool> on_complete) {
  if (refuse_unready(on_complete, playfab_is_logged_in(), last_server_time_utc().has_value())) {
    return;
  }
  if (!boat_contest_voting_is_active().value_or(false)) {
    tell_error(on_complete, code::BOAT_CONTEST_VOTING_CLOSED);
    return;
  }
  // Built as JSON rather than by joining strings, so that the id is quoted and escaped correctly.
  const std::string argument = nlohmann::json{{"target_player_id", player_playfab_id}}.dump();
  execute_cloud_script(
      KVR_CLOUD_SCRIPT_METHOD::BOAT_CONTEST_CAST_VOTE, argument,
      [done = std::move(on_complete)](auto result, auto error) {
        if (error) {
          tell_error(done, std::move(*error));
          return;
        }
        // A call that succeeded may still carry no result or an unreadable one; both count as an
        // unexpected error and not as a vote.
        const auto vote =
            result->function_result ? read_vote(*result->function_result) : std::nullopt;
        if (!vote) {
          tell_error(done, code::UNEXPECTED_ERROR,
                     "Playfab Error: Failed to parse CloudScript result for method "
                     "'boat_contest_cast_vote'. Please check for programming errors.");
          return;
        }
        if (vote->is_success) {
          tell(done, true);
        } else {
          // The code and the message are the script's own, passed on so that the caller can tell
          // why the vote was turned down.
          tell_error(done, vote->error_code, vote->error_message);
        }
      });
}

}  // namespace kelvara
