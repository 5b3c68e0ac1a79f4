#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include <fmt/format.h>

#include "server/backend.h"
#include "server/secrets.h"
#include "server/text_rules.h"
#include "server/turn_queue.h"

namespace kelvara::server {
namespace {

namespace code = protocol::error_code;

/// "test_00" holds 1000000 - milliseconds: 0 means no time yet, and nothing runs a quarter
/// mile in under 2 s.
constexpr int fastest_time_ceiling = 1'000'000;
constexpr int fastest_possible_ms = 2'000;
constexpr int fastest_times_max = fastest_time_ceiling - fastest_possible_ms;

bool is_ranked_statistic(std::string_view name) {
  return name == protocol::fastest_times_statistic || name == protocol::boat_show_statistic;
}

void check_page_size(int max_results) {
  if (max_results < 1 || max_results > protocol::max_leaderboard_rows) {
    throw call_error(code::invalid_request, "A page holds 1 to 100 rows.");
  }
}

void check_statistic(std::string_view name) {
  if (!is_ranked_statistic(name)) {
    throw call_error(code::invalid_request, "No such statistic.");
  }
}

/// Rows of the week in leaderboard order (value high to low, then the earliest to reach it), from
/// `start`.
std::vector<protocol::leaderboard_row> page(sql::database& db, std::string_view statistic,
                                            unix_ms week, int start, int count) {
  std::vector<protocol::leaderboard_row> rows;
  // The rows are skipped inside the ranking index alone; names are looked up for the page only.
  auto query = db.prepare(
      "SELECT r.player_id, p.display_name, r.value FROM "
      "(SELECT player_id, value, updated FROM stats WHERE statistic = ? AND week = ? "
      "ORDER BY value DESC, updated, player_id LIMIT ? OFFSET ?) r "
      "JOIN players p ON p.player_id = r.player_id "
      "ORDER BY r.value DESC, r.updated, r.player_id");
  query.bind_all(statistic, week, count, start);
  while (query.step()) {
    rows.push_back({query.text(0), query.optional_text(1), static_cast<int>(query.integer(2)),
                    start + static_cast<int>(rows.size())});
  }
  return rows;
}

/// Where a row stands in leaderboard order, and how many rows stand before it (from 0).
struct rank_key {
  std::int64_t value;
  std::int64_t updated;
  std::string player_id;
  int position;
};

/// The player's row this week and its position, in one statement: the bands above it (those
/// folded and the changes not yet folded), then the better values in its own band, then the
/// earlier ties.
std::optional<rank_key> key_of(sql::database& db, std::string_view statistic, unix_ms week,
                               const std::string& player_id) {
  // Bands are of 128 values, as in the schema's triggers.
  auto own = db.prepare(
      "WITH me AS (SELECT value, updated, value >> 7 AS band FROM stats "
      "WHERE player_id = ? AND statistic = ? AND week = ?) "
      "SELECT me.value, me.updated, "
      "(SELECT COALESCE(SUM(players), 0) FROM stat_week_bands "
      "WHERE statistic = ? AND week = ? AND band > me.band) + "
      "(SELECT COALESCE(SUM(players), 0) FROM stat_band_changes "
      "WHERE statistic = ? AND week = ? AND band > me.band) + "
      "(SELECT COUNT(*) FROM stats WHERE statistic = ? AND week = ? "
      "AND value > me.value AND value < (me.band + 1) * 128) + "
      "(SELECT COUNT(*) FROM stats WHERE statistic = ? AND week = ? AND value = me.value "
      "AND (updated, player_id) < (me.updated, ?)) FROM me");
  own.bind_all(player_id, statistic, week, statistic, week, statistic, week, statistic, week,
               statistic, week, player_id);
  if (!own.step()) {
    return std::nullopt;
  }
  return rank_key{own.integer(0), own.integer(1), player_id, static_cast<int>(own.integer(2))};
}

/// Up to `count` rows in leaderboard order, starting at `key` (included) or, going `upward`, just
/// before it and nearest first: one statement that walks only the rows it returns, the ties of
/// the key's value first and then the values beyond.
std::vector<protocol::leaderboard_row> walk(sql::database& db, std::string_view statistic,
                                            unix_ms week, const rank_key& key, int count,
                                            bool upward) {
  std::vector<protocol::leaderboard_row> rows;
  if (count <= 0) {
    return rows;
  }
  auto query = db.prepare(
      upward ? "SELECT r.player_id, p.display_name, r.value FROM ("
               "SELECT * FROM (SELECT player_id, value, updated FROM stats "
               "WHERE statistic = ? AND week = ? AND value = ? AND (updated, player_id) < (?, ?) "
               "ORDER BY updated DESC, player_id DESC LIMIT ?) ties UNION ALL "
               "SELECT * FROM (SELECT player_id, value, updated FROM stats "
               "WHERE statistic = ? AND week = ? AND value > ? "
               "ORDER BY value, updated DESC, player_id DESC LIMIT ?) beyond) r "
               "JOIN players p ON p.player_id = r.player_id "
               "ORDER BY r.value, r.updated DESC, r.player_id DESC LIMIT ?"
             : "SELECT r.player_id, p.display_name, r.value FROM ("
               "SELECT * FROM (SELECT player_id, value, updated FROM stats "
               "WHERE statistic = ? AND week = ? AND value = ? AND (updated, player_id) >= (?, ?) "
               "ORDER BY updated, player_id LIMIT ?) ties UNION ALL "
               "SELECT * FROM (SELECT player_id, value, updated FROM stats "
               "WHERE statistic = ? AND week = ? AND value < ? "
               "ORDER BY value DESC, updated, player_id LIMIT ?) beyond) r "
               "JOIN players p ON p.player_id = r.player_id "
               "ORDER BY r.value DESC, r.updated, r.player_id LIMIT ?");
  query.bind_all(statistic, week, key.value, key.updated, key.player_id, count, statistic, week,
                 key.value, count, count);
  while (query.step()) {
    rows.push_back({query.text(0), query.optional_text(1), static_cast<int>(query.integer(2)), 0});
  }
  return rows;
}

}  // namespace

std::vector<protocol::statistic_value> backend::statistics_of(sql::database& db,
                                                              const std::string& player_id) {
  const unix_ms now = clock_.now();
  const int version = calendar::week_number(now);
  std::vector<protocol::statistic_value> values;
  auto rows = db.prepare(
      "SELECT statistic, value FROM stats WHERE player_id = ? AND week = ? ORDER BY statistic");
  rows.bind_all(player_id, calendar::week_start(now));
  while (rows.step()) {
    values.push_back({rows.text(0), static_cast<int>(rows.integer(1)), version});
  }
  return values;
}

void backend::record_room_race(const std::string& room, const std::vector<room_race_side>& sides) {
  const unix_ms now = clock_.now();
  auto db = store_.connect();
  sql::transaction transaction(*db);
  auto add = db->prepare(
      "INSERT INTO room_sides(result_id, room, finished, player_id, fastest_value) "
      "VALUES(?, ?, ?, ?, ?)");
  for (const auto& side : sides) {
    if (side.account.empty()) {
      continue;  // No account can claim it.
    }
    add.reset()
        .bind_all(secrets::random_id() + secrets::random_id(), room, now, side.account,
                  side.fastest_value)
        .run();
  }
  db->prepare("DELETE FROM room_sides WHERE finished < ?")
      .bind_all(now - options_.race_claim_ms)
      .run();
  db->prepare("DELETE FROM room_sides_finishing WHERE room = ? OR since < ?")
      .bind_all(room, now - options_.race_finishing_ms)
      .run();
  transaction.commit();
}

void backend::record_room_race_finishing(const std::string& room,
                                         const std::vector<room_race_side>& sides) {
  const unix_ms now = clock_.now();
  auto db = store_.connect();
  sql::transaction transaction(*db);
  db->prepare("DELETE FROM room_sides_finishing WHERE room = ? OR since < ?")
      .bind_all(room, now - options_.race_finishing_ms)
      .run();
  auto add =
      db->prepare("INSERT INTO room_sides_finishing(room, since, player_id) VALUES(?, ?, ?)");
  for (const auto& side : sides) {
    if (!side.account.empty()) {
      add.reset().bind_all(room, now, side.account).run();
    }
  }
  transaction.commit();
}

backend::claim backend::claim_race_time(sql::database& db, const caller& who, std::int32_t value) {
  // The room host knows each side by the account whose session ticket it gave.
  auto found = db.prepare(
      "SELECT result_id FROM room_sides WHERE player_id = ? AND fastest_value = ? "
      "AND finished >= ? AND claimed_by IS NULL LIMIT 1");
  const unix_ms now = clock_.now();
  found.bind_all(who.player_id, value, now - options_.race_claim_ms);
  if (found.step()) {
    db.prepare("UPDATE room_sides SET claimed_by = ? WHERE result_id = ? AND claimed_by IS NULL")
        .bind_all(who.player_id, found.text(0))
        .run();
    if (db.changes() == 1) {
      // The account has raced here, and may now vote in the boat show.
      db.prepare(
            "INSERT INTO racers(player_id, first_race) VALUES(?, ?) "
            "ON CONFLICT(player_id) DO NOTHING")
          .bind_all(who.player_id, now)
          .run();
      return claim::taken;
    }
  }
  auto finishing =
      db.prepare("SELECT 1 FROM room_sides_finishing WHERE player_id = ? AND since >= ? LIMIT 1");
  finishing.bind_all(who.player_id, now - options_.race_finishing_ms);
  return finishing.step() ? claim::finishing : claim::refused;
}

protocol::empty_result backend::update_statistics(
    const caller& who, const protocol::update_statistics_request& request) {
  const unix_ms now = clock_.now();
  for (const auto& update : request.statistics) {
    check_statistic(update.statistic_name);
    if (update.statistic_name == protocol::fastest_times_statistic &&
        (update.value < 0 || update.value > fastest_times_max)) {
      throw call_error(code::invalid_request, "That time is out of range.");
    }
    if (update.statistic_name == protocol::boat_show_statistic && update.value != 0) {
      throw call_error(code::invalid_request, "Votes are counted by the server alone.");
    }
  }

  // A time other than the newcomer's 0 must come from a race the room host reported. The last to
  // finish posts as soon as its own run is out, which may reach the room host a moment after the
  // post reaches this server: while that player's race is finishing the post waits for the report,
  // without holding a connection or a turn. Any other time is refused at once.
  //
  // The claim on the race and the time it backs are written in one transaction: a conflict rolls
  // both back, and the call runs again from its start, finding its race report unclaimed.
  constexpr auto poll = std::chrono::milliseconds(20);
  const unix_ms week = calendar::week_start(now);
  const auto asked = std::chrono::steady_clock::now();
  const auto deadline = asked + std::chrono::milliseconds(options_.race_report_wait_ms);
  // Counted while it waits, so that whoever watches the server can tell a post that waits.
  struct awaiting {
    std::atomic<int>& posts;
    bool counted = false;
    void start() {
      if (!std::exchange(counted, true)) {
        ++posts;
      }
    }
    ~awaiting() {
      if (counted) {
        --posts;
      }
    }
  } note{posts_awaiting_report_};
  for (bool waited = false;; waited = true) {
    {
      auto db = store_.connect();
      sql::transaction transaction(*db);
      bool report_awaited = false;
      for (const auto& update : request.statistics) {
        if (update.statistic_name != protocol::fastest_times_statistic || update.value == 0) {
          continue;
        }
        const claim outcome = claim_race_time(*db, who, update.value);
        if (outcome == claim::refused ||
            (outcome == claim::finishing && std::chrono::steady_clock::now() >= deadline)) {
          throw call_error(code::not_allowed,
                           "Only a time run in a two-player race on this server can be posted.");
        }
        if (outcome == claim::finishing) {
          report_awaited = true;
          break;
        }
      }
      if (!report_awaited) {
        write_statistics(*db, who, request, now, week);
        transaction.commit();
        if (waited) {
          // How far the room host's reports trail the posts, for whoever sets the wait.
          fmt::print(stderr, "kelvara-server: a fastest time waited {} ms for its race's report\n",
                     std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - asked)
                         .count());
        }
        return {};
      }
    }
    note.start();
    turn_queue::sleep_aside(poll);
  }
}

void backend::write_statistics(sql::database& db, const caller& who,
                               const protocol::update_statistics_request& request, unix_ms now,
                               unix_ms week) {
  for (const auto& update : request.statistics) {
    if (update.statistic_name == protocol::fastest_times_statistic) {
      // A player's best of the week stands: a slower run changes nothing, not even the time of
      // the tie. A value of an earlier week is replaced by any.
      db.prepare(
            "INSERT INTO stats(player_id, statistic, value, updated, week) VALUES(?, ?, ?, ?, ?) "
            "ON CONFLICT(player_id, statistic) DO UPDATE SET value = excluded.value, "
            "updated = excluded.updated, week = excluded.week "
            "WHERE excluded.value > stats.value OR stats.week != excluded.week")
          .bind_all(who.player_id, update.statistic_name, update.value, now, week)
          .run();
      continue;
    }
    // The boat show's entry starts at zero, with this week's entry file in place, while entries
    // are open. An entry sent again (its file replaced) starts again at zero: a zero only ever
    // lowers the player's own votes, so it is safe to accept more than once.
    if (!calendar::submission_open(now)) {
      throw call_error(code::not_allowed, "Boat-show entries are closed.");
    }
    const entry entered = entry_of(db, who.entity_id, now);
    if (entered == entry::missing) {
      throw call_error(code::not_allowed, "Upload this week's entry first.");
    }
    if (entered == entry::not_a_boat) {
      throw call_error(code::invalid_request, "This week's entry is not a boat the game can read.");
    }
    db.prepare(
          "INSERT INTO stats(player_id, statistic, value, updated, week) VALUES(?, ?, 0, ?, ?) "
          "ON CONFLICT(player_id, statistic) DO UPDATE SET value = 0, updated = excluded.updated, "
          "week = excluded.week")
        .bind_all(who.player_id, update.statistic_name, now, week)
        .run();
  }
}

protocol::leaderboard_result backend::get_leaderboard(
    const protocol::leaderboard_request& request) {
  check_statistic(request.statistic_name);
  check_page_size(request.max_results_count);
  if (request.start_position < 0) {
    throw call_error(code::invalid_request, "The start position is from 0.");
  }
  const unix_ms now = clock_.now();
  auto db = store_.connect();
  return {page(*db, request.statistic_name, calendar::week_start(now), request.start_position,
               request.max_results_count),
          calendar::week_number(now), calendar::next_reset(now)};
}

protocol::leaderboard_result backend::get_leaderboard_around_player(
    const caller& who, const protocol::leaderboard_around_player_request& request) {
  check_statistic(request.statistic_name);
  check_page_size(request.max_results_count);
  const std::string& player_id = request.player_id.empty() ? who.player_id : request.player_id;
  const unix_ms now = clock_.now();
  const unix_ms week = calendar::week_start(now);
  auto db = store_.connect();
  const auto key = key_of(*db, request.statistic_name, week, player_id);
  if (!key) {
    // A player without a value sees the top of the board.
    return {page(*db, request.statistic_name, week, 0, request.max_results_count),
            calendar::week_number(now), calendar::next_reset(now)};
  }
  const int above = std::min(key->position, (request.max_results_count - 1) / 2);
  auto rows = walk(*db, request.statistic_name, week, *key, above, true);
  std::reverse(rows.begin(), rows.end());
  const auto from_player =
      walk(*db, request.statistic_name, week, *key, request.max_results_count - above, false);
  rows.insert(rows.end(), from_player.begin(), from_player.end());
  // Positions follow from the player's: the rows are consecutive on the board.
  const int first = key->position - static_cast<int>(rows.size() - from_player.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i].position = first + static_cast<int>(i);
  }
  return {std::move(rows), calendar::week_number(now), calendar::next_reset(now)};
}

bool backend::take_invite_reward(const std::string& newcomer_account,
                                 const std::string& rival_account) {
  if (newcomer_account.empty() || rival_account.empty() || newcomer_account == rival_account) {
    return false;
  }
  auto db = store_.connect();
  db->prepare(
        "INSERT INTO invite_rewards(newcomer_key, rival_key, paid) VALUES(?, ?, ?) "
        "ON CONFLICT(newcomer_key, rival_key) DO NOTHING")
      .bind_all(newcomer_account, rival_account, clock_.now())
      .run();
  return db->changes() == 1;
}

}  // namespace kelvara::server
