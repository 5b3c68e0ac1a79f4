#include "server/backend.h"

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

/// Rows in leaderboard order (value high to low, then the earliest to reach it), from `start`.
std::vector<protocol::leaderboard_row> page(sql::database& db, std::string_view statistic,
                                            int start, int count) {
  std::vector<protocol::leaderboard_row> rows;
  auto query = db.prepare(
      "SELECT s.player_id, p.display_name, s.value FROM stats s "
      "JOIN players p ON p.player_id = s.player_id WHERE s.statistic = ? "
      "ORDER BY s.value DESC, s.updated, s.player_id LIMIT ? OFFSET ?");
  query.bind_all(statistic, count, start);
  while (query.step()) {
    rows.push_back({query.text(0), query.optional_text(1), static_cast<int>(query.integer(2)),
                    start + static_cast<int>(rows.size())});
  }
  return rows;
}

/// The player's position from 0, or nothing when the player has no value.
std::optional<int> position_of(sql::database& db, std::string_view statistic,
                               const std::string& player_id) {
  auto own = db.prepare("SELECT value, updated FROM stats WHERE player_id = ? AND statistic = ?");
  if (!own.bind_all(player_id, statistic).step()) {
    return std::nullopt;
  }
  const std::int64_t value = own.integer(0);
  const std::int64_t updated = own.integer(1);
  // Two range counts over the ranking index: higher values, then earlier ties.
  auto higher = db.prepare("SELECT COUNT(*) FROM stats WHERE statistic = ? AND value > ?");
  higher.bind_all(statistic, value).step();
  auto earlier = db.prepare(
      "SELECT COUNT(*) FROM stats WHERE statistic = ? AND value = ? "
      "AND (updated, player_id) < (?, ?)");
  earlier.bind_all(statistic, value, updated, player_id).step();
  return static_cast<int>(higher.integer(0) + earlier.integer(0));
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
    // The boat show's entry: one start at zero a week, with the entry in place.
    if (!calendar::submission_open(now)) {
      throw call_error(code::not_allowed, "Boat-show entries are closed.");
    }
    auto entry = db->prepare("SELECT 1 FROM files WHERE entity_id = ? AND name = ?");
    if (!entry.bind_all(who.entity_id, calendar::entry_file_name(now)).step()) {
      throw call_error(code::not_allowed, "Upload this week's entry first.");
    }
    auto existing = db->prepare("SELECT 1 FROM stats WHERE player_id = ? AND statistic = ?");
    if (existing.bind_all(who.player_id, update.statistic_name).step()) {
      throw call_error(code::not_allowed, "You have entered this week's show already.");
    }
    db->prepare("INSERT INTO stats(player_id, statistic, value, updated) VALUES(?, ?, 0, ?)")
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
  // A player without a value sees the top of the board.
  const int position = position_of(*db, request.statistic_name, player_id).value_or(0);
  const int start = std::max(0, position - (request.max_results_count - 1) / 2);
  return {page(*db, request.statistic_name, start, request.max_results_count),
          calendar::week_number(now), calendar::next_reset(now)};
}

}  // namespace kelvara::server
