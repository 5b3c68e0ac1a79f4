/*
 * Answers the game's server-function call, which here means casting a vote for another player's
 * boat in the weekly show. execute_function turns away other function names with a call_error,
 * while cast_vote puts refusals inside a normal result, where the game reads them from error_code.
 * A vote passes the checks that need no database first, then those on the voter and the entry, and
 * last the duplicate and weekly limits in the transaction that also writes it. One reading of the
 * clock serves the whole vote, so the window, the week and the entry name agree.
 */
#include <nlohmann/json.hpp>

#include "server/backend.h"
#include "server/boat_entry.h"

namespace kelvara::server {
namespace {

namespace code = protocol::error_code;

// The refusal text in cast_vote spells out this number, so the two change together.
constexpr int max_votes_per_week = 10;

/// The numbers the game reads from a vote's answer.
namespace vote_code {
constexpr int none = 0;
constexpr int invalid_parameters = 5;
constexpr int voting_closed = 10;
constexpr int unexpected_error = 11;
}  // namespace vote_code

std::string vote_answer(bool success, int error_code, std::string_view message) {
  return nlohmann::json{
      {"is_success", success}, {"error_message", message}, {"error_code", error_code}}
      .dump();
}

/// A vote refused for a reason the voter is told inside the function's answer.
struct vote_refused {
  int code;
  std::string message;
};

}  // namespace

protocol::execute_function_result backend::execute_function(
    const caller& who, const protocol::execute_function_request& request) {
  if (request.function_name != protocol::cast_vote_function) {
    throw call_error(code::function_not_found, "No such server function.");
  }
  protocol::execute_function_result result;
  result.function_name = request.function_name;
  result.function_result = cast_vote(who, request.function_parameter);
  return result;
}

// No row gives missing; a row whose bytes cannot be read or do not decode as a boat gives
// not_a_boat. The name comes from the week of `now`, so last week's entry does not count.
backend::entry backend::entry_of(sql::database& db, const std::string& entity_id, unix_ms now) {
  auto file = db.prepare("SELECT blob FROM files WHERE entity_id = ? AND name = ?");
  if (!file.bind_all(entity_id, calendar::entry_file_name(now)).step()) {
    return entry::missing;
  }
  const auto bytes = store_.read_blob(file.text(0));
  return bytes && is_boat_entry(*bytes) ? entry::boat : entry::not_a_boat;
}

std::string backend::cast_vote(const caller& who, std::string_view parameter) {
  try {
    const unix_ms now = clock_.now();
    if (!calendar::voting_open(now)) {
      throw vote_refused{vote_code::voting_closed, "Voting is closed."};
    }
    // With exceptions off, text that does not parse yields a value that is no object, and so ends
    // in the invalid_parameters refusal below instead of a throw that neither catch here takes.
    const auto arguments = nlohmann::json::parse(parameter, nullptr, false);
    const auto target_field =
        arguments.is_object() ? arguments.find("target_player_id") : arguments.end();
    if (!arguments.is_object() || target_field == arguments.end() || !target_field->is_string()) {
      throw vote_refused{vote_code::invalid_parameters, "Name the player to vote for."};
    }
    const std::string target = target_field->get<std::string>();
    if (target == who.player_id) {
      throw vote_refused{vote_code::invalid_parameters, "You cannot vote for your own boat."};
    }

    const unix_ms week = calendar::week_start(now);
    auto db = store_.connect();
    // A new account's vote would let whoever makes accounts choose the winner: only players who
    // have raced a two-player race here vote.
    auto raced = db->prepare("SELECT 1 FROM racers WHERE player_id = ?");
    if (!raced.bind_all(who.player_id).step()) {
      throw vote_refused{vote_code::invalid_parameters,
                         "Race another player online before you vote."};
    }
    // The entry's bytes are read before the vote's transaction, which then holds no file open.
    auto target_entity = db->prepare("SELECT entity_id FROM players WHERE player_id = ?");
    const entry shown = target_entity.bind_all(target).step()
                            ? entry_of(*db, target_entity.text(0), now)
                            : entry::missing;
    if (shown == entry::missing) {
      throw vote_refused{vote_code::invalid_parameters, "That player has no boat in this show."};
    }
    if (shown == entry::not_a_boat) {
      throw vote_refused{vote_code::invalid_parameters, "That entry is not a boat."};
    }
    // The duplicate and limit checks share the transaction with the inserts, so two votes sent at
    // once by one player cannot both pass on the same count. A refusal thrown from here on rolls
    // back.
    sql::transaction transaction(*db);
    auto again =
        db->prepare("SELECT 1 FROM votes WHERE week_start = ? AND voter = ? AND target = ?");
    if (again.bind_all(week, who.player_id, target).step()) {
      throw vote_refused{vote_code::invalid_parameters, "You have voted for this boat already."};
    }
    auto cast = db->prepare("SELECT COUNT(*) FROM votes WHERE week_start = ? AND voter = ?");
    cast.bind_all(week, who.player_id).step();
    // With 9 votes cast the tenth is taken; with 10 the next is refused. COUNT always gives a row,
    // so the result of step needs no test.
    if (cast.integer(0) >= max_votes_per_week) {
      throw vote_refused{vote_code::invalid_parameters, "You have cast all 10 votes this week."};
    }
    db->prepare("INSERT INTO votes(week_start, voter, target) VALUES(?, ?, ?)")
        .bind_all(week, who.player_id, target)
        .run();
    // Without a row the value starts at 1; a row at 2 becomes 3. It is committed together with the
    // votes row, so the total cannot include a vote that was not kept.
    db->prepare(
          "INSERT INTO stats(player_id, statistic, value, updated) VALUES(?, ?, 1, ?) "
          "ON CONFLICT(player_id, statistic) DO UPDATE SET value = stats.value + 1, "
          "updated = excluded.updated")
        .bind_all(target, protocol::boat_show_statistic, now)
        .run();
    transaction.commit();
    return vote_answer(true, vote_code::none, "");
  } catch (const vote_refused& refused) {
    return vote_answer(false, refused.code, refused.message);
  } catch (const sql::failure&) {
    return vote_answer(false, vote_code::unexpected_error, "The vote could not be counted.");
  }
}

}  // namespace kelvara::server
