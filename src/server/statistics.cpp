#include <algorithm>
#include <chrono>
#include <map>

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

/// The name the game shows for an account without a display name.
std::string default_display_name(const std::string& player_id) {
  constexpr std::size_t shown = 4;
  return "KELVARA" +
         (player_id.size() > shown ? player_id.substr(player_id.size() - shown) : player_id);
}

/// An IPv4 client as the room host sees it, also when HTTP hands it over as IPv6.
std::string plain_address(std::string_view address) {
  constexpr std::string_view mapped = "::ffff:";
  if (address.starts_with(mapped) && address.find('.') != std::string_view::npos) {
    address.remove_prefix(mapped.size());
  }
  return std::string(address);
}

/// Rows in leaderboard order (value high to low, then the earliest to reach it), from `start`.
std::vector<protocol::leaderboard_row> page(sql::database& db, std::string_view statistic,
                                            int start, int count) {
  std::vector<protocol::leaderboard_row> rows;
  // The rows are skipped inside the ranking index alone; names are looked up for the page only.
  auto query = db.prepare(
      "SELECT r.player_id, p.display_name, r.value FROM "
      "(SELECT player_id, value, updated FROM stats WHERE statistic = ? "
      "ORDER BY value DESC, updated, player_id LIMIT ? OFFSET ?) r "
      "JOIN players p ON p.player_id = r.player_id "
      "ORDER BY r.value DESC, r.updated, r.player_id");
  query.bind_all(statistic, count, start);
  while (query.step()) {
    rows.push_back({query.text(0), query.optional_text(1), static_cast<int>(query.integer(2)),
                    start + static_cast<int>(rows.size())});
  }
  return rows;
}

/// Where a row stands in leaderboard order.
struct rank_key {
  std::int64_t value;
  std::int64_t updated;
  std::string player_id;
};

std::optional<rank_key> key_of(sql::database& db, std::string_view statistic,
                               const std::string& player_id) {
  auto own = db.prepare("SELECT value, updated FROM stats WHERE player_id = ? AND statistic = ?");
  if (!own.bind_all(player_id, statistic).step()) {
    return std::nullopt;
  }
  return rank_key{own.integer(0), own.integer(1), player_id};
}

/// How many rows stand before `key`, from 0.
int position_of(sql::database& db, std::string_view statistic, const rank_key& key) {
  constexpr int band_shift = 7;  // as in the schema's triggers
  const std::int64_t band = key.value >> band_shift;
  auto higher_bands = db.prepare(
      "SELECT COALESCE(SUM(players), 0) FROM stat_bands WHERE statistic = ? AND band > ?");
  higher_bands.bind_all(statistic, band).step();
  auto higher_in_band =
      db.prepare("SELECT COUNT(*) FROM stats WHERE statistic = ? AND value > ? AND value < ?");
  higher_in_band.bind_all(statistic, key.value, (band + 1) << band_shift).step();
  auto earlier_ties = db.prepare(
      "SELECT COUNT(*) FROM stats WHERE statistic = ? AND value = ? "
      "AND (updated, player_id) < (?, ?)");
  earlier_ties.bind_all(statistic, key.value, key.updated, key.player_id).step();
  return static_cast<int>(higher_bands.integer(0) + higher_in_band.integer(0) +
                          earlier_ties.integer(0));
}

/// Up to `count` player ids in leaderboard order, starting at `key` (included) or, going
/// `upward`, just before it and nearest first. Each step walks only the rows it returns.
std::vector<std::string> walk(sql::database& db, std::string_view statistic, const rank_key& key,
                              int count, bool upward) {
  std::vector<std::string> ids;
  auto collect = [&](sql::statement& query) {
    while (static_cast<int>(ids.size()) < count && query.step()) {
      ids.push_back(query.text(0));
    }
  };
  auto ties = db.prepare(
      upward ? "SELECT player_id FROM stats WHERE statistic = ? AND value = ? "
               "AND (updated, player_id) < (?, ?) ORDER BY updated DESC, player_id DESC LIMIT ?"
             : "SELECT player_id FROM stats WHERE statistic = ? AND value = ? "
               "AND (updated, player_id) >= (?, ?) ORDER BY updated, player_id LIMIT ?");
  ties.bind_all(statistic, key.value, key.updated, key.player_id, count);
  collect(ties);
  if (static_cast<int>(ids.size()) < count) {
    auto beyond =
        db.prepare(upward ? "SELECT player_id FROM stats WHERE statistic = ? AND value > ? "
                            "ORDER BY value, updated DESC, player_id DESC LIMIT ?"
                          : "SELECT player_id FROM stats WHERE statistic = ? AND value < ? "
                            "ORDER BY value DESC, updated, player_id LIMIT ?");
    beyond.bind_all(statistic, key.value, count - static_cast<int>(ids.size()));
    collect(beyond);
  }
  return ids;
}

/// The rows of the given players, who stand in this order from `start`. One query for the whole
/// page: on a database across the network each query is a round trip.
std::vector<protocol::leaderboard_row> rows_of(sql::database& db, std::string_view statistic,
                                               const std::vector<std::string>& ids, int start) {
  std::vector<protocol::leaderboard_row> rows;
  if (ids.empty()) {
    return rows;
  }
  std::string marks = "?";
  for (std::size_t i = 1; i < ids.size(); ++i) {
    marks += ", ?";
  }
  auto found = db.prepare(
      "SELECT s.player_id, p.display_name, s.value FROM stats s "
      "JOIN players p ON p.player_id = s.player_id WHERE s.statistic = ? AND s.player_id IN (" +
      marks + ")");
  found.bind(1, statistic);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    found.bind(static_cast<int>(i) + 2, ids[i]);
  }
  std::map<std::string, std::pair<std::optional<std::string>, int>> by_id;
  while (found.step()) {
    by_id[found.text(0)] = {found.optional_text(1), static_cast<int>(found.integer(2))};
  }
  for (const auto& id : ids) {
    if (const auto row = by_id.find(id); row != by_id.end()) {
      rows.push_back(
          {id, row->second.first, row->second.second, start + static_cast<int>(rows.size())});
    }
  }
  return rows;
}

}  // namespace

std::vector<protocol::statistic_value> backend::statistics_of(sql::database& db,
                                                              const std::string& player_id) {
  const int version = calendar::week_number(clock_.now());
  std::vector<protocol::statistic_value> values;
  auto rows =
      db.prepare("SELECT statistic, value FROM stats WHERE player_id = ? ORDER BY statistic");
  rows.bind_all(player_id);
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
    const caller& who, const protocol::update_statistics_request& request,
    const std::string& address) {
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
  constexpr auto poll = std::chrono::milliseconds(20);
  for (const auto& update : request.statistics) {
    if (update.statistic_name != protocol::fastest_times_statistic || update.value == 0) {
      continue;
    }
    const auto asked = std::chrono::steady_clock::now();
    const auto deadline = asked + std::chrono::milliseconds(options_.race_report_wait_ms);
    for (bool waited = false;; waited = true) {
      claim outcome = claim::refused;
      {
        auto db = store_.connect();
        sql::transaction attempt(*db);
        outcome = claim_race_time(*db, who, update.value);
        attempt.commit();
      }
      if (outcome == claim::taken) {
        if (waited) {
          // How far the room host's reports trail the posts, for whoever sets the wait.
          fmt::print(stderr, "kelvara-server: a fastest time waited {} ms for its race's report\n",
                     std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now() - asked)
                         .count());
        }
        break;
      }
      if (outcome == claim::refused || std::chrono::steady_clock::now() >= deadline) {
        throw call_error(code::not_allowed,
                         "Only a time run in a two-player race on this server can be posted.");
      }
      turn_queue::sleep_aside(poll);
    }
  }
  auto db = store_.connect();
  sql::transaction transaction(*db);
  for (const auto& update : request.statistics) {
    if (update.statistic_name == protocol::fastest_times_statistic) {
      // A player's best stands: a slower run changes nothing, not even the time of the tie.
      db->prepare(
            "INSERT INTO stats(player_id, statistic, value, updated) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(player_id, statistic) DO UPDATE SET value = excluded.value, "
            "updated = excluded.updated WHERE excluded.value > stats.value")
          .bind_all(who.player_id, update.statistic_name, update.value, now)
          .run();
      continue;
    }
    // The boat show's entry starts at zero, with this week's entry file in place, while entries
    // are open. An entry sent again (its file replaced) starts again at zero: a zero only ever
    // lowers the player's own votes, so it is safe to accept more than once.
    if (!calendar::submission_open(now)) {
      throw call_error(code::not_allowed, "Boat-show entries are closed.");
    }
    const entry entered = entry_of(*db, who.entity_id, now);
    if (entered == entry::missing) {
      throw call_error(code::not_allowed, "Upload this week's entry first.");
    }
    if (entered == entry::not_a_boat) {
      throw call_error(code::invalid_request, "This week's entry is not a boat the game can read.");
    }
    db->prepare(
          "INSERT INTO stats(player_id, statistic, value, updated) VALUES(?, ?, 0, ?) "
          "ON CONFLICT(player_id, statistic) DO UPDATE SET value = 0, updated = excluded.updated")
        .bind_all(who.player_id, update.statistic_name, now)
        .run();
  }
  transaction.commit();
  return {};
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
  return {page(*db, request.statistic_name, request.start_position, request.max_results_count),
          calendar::week_number(now), calendar::next_reset(now)};
}

protocol::leaderboard_result backend::get_leaderboard_around_player(
    const caller& who, const protocol::leaderboard_around_player_request& request) {
  check_statistic(request.statistic_name);
  check_page_size(request.max_results_count);
  const std::string& player_id = request.player_id.empty() ? who.player_id : request.player_id;
  const unix_ms now = clock_.now();
  auto db = store_.connect();
  const auto key = key_of(*db, request.statistic_name, player_id);
  if (!key) {
    // A player without a value sees the top of the board.
    return {page(*db, request.statistic_name, 0, request.max_results_count),
            calendar::week_number(now), calendar::next_reset(now)};
  }
  const int position = position_of(*db, request.statistic_name, *key);
  const int above = std::min(position, (request.max_results_count - 1) / 2);
  auto ids = walk(*db, request.statistic_name, *key, above, true);
  std::reverse(ids.begin(), ids.end());
  const auto from_player =
      walk(*db, request.statistic_name, *key, request.max_results_count - above, false);
  ids.insert(ids.end(), from_player.begin(), from_player.end());
  return {rows_of(*db, request.statistic_name, ids, position - above), calendar::week_number(now),
          calendar::next_reset(now)};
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
