#include "server/backend.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "server/secrets.h"
#include "server/text_rules.h"

namespace kelvara::server {
namespace {

namespace code = protocol::error_code;

constexpr std::size_t max_title_player_ids = 100;

/// The prize for a final rank on the fastest times: the best tier reached, one use.
struct prize_tier {
  int last_rank;
  std::string_view item_id;
};
constexpr std::array prize_tiers{
    prize_tier{10, "prize_tier_global_1"},
    prize_tier{25, "prize_tier_global_2"},
    prize_tier{50, "prize_tier_global_3"},
};

}  // namespace

backend::backend(const std::filesystem::path& folder, const server::clock& clock, options options)
    : backend(server::store((secrets::init(), folder)), clock, options) {}

backend::backend(server::store store, const server::clock& clock, options options)
    : store_((secrets::init(), std::move(store))),
      clock_(clock),
      options_(options),
      throttle_(store_, clock, "sign-in", options.sign_in_limits),
      account_throttle_(store_, clock, "sign-in by account", options.account_sign_in_limits),
      address_throttle_(store_, clock, "sign-in by address", options.address_sign_in_limits),
      creation_throttle_(store_, clock, "new social accounts", options.account_creation_limits),
      device_hourly_throttle_(store_, clock, "new device accounts", options.device_accounts_hourly),
      device_daily_throttle_(store_, clock, "new device accounts", options.device_accounts_daily) {
  if (options_.sweep_files) {
    store_.sweep_blobs();
  }
  // Other servers on the same database may be starting at the same moment.
  sql::retry_conflicts([this] {
    fold_name_keys();
    run_due_resets();
  });
}

void backend::fold_name_keys() {
  // Name keys were once only ASCII folded to lower case, then folded but not compared by their
  // look. Keying such a key again gives the key of the name it came from, so accounts keep their
  // names; of two that now key alike, the first keeps its key and the other its old one.
  constexpr const char* done = "name keys by look";
  auto db = store_.connect();
  sql::transaction transaction(*db);
  auto marked = db->prepare("SELECT 1 FROM migrations WHERE name = ?");
  if (marked.bind_all(done).step()) {
    return;
  }
  for (const char* table : {"social_users", "players"}) {
    const bool social = std::string_view(table) == "social_users";
    std::vector<std::pair<std::string, std::string>> rows;
    auto all = db->prepare(social ? "SELECT user_id, name_key FROM social_users ORDER BY user_id"
                                  : "SELECT player_id, name_key FROM players "
                                    "WHERE name_key IS NOT NULL ORDER BY created, player_id");
    while (all.step()) {
      rows.emplace_back(all.text(0), all.text(1));
    }
    auto taken = db->prepare(social ? "SELECT 1 FROM social_users WHERE name_key = ?"
                                    : "SELECT 1 FROM players WHERE name_key = ?");
    auto update = db->prepare(social ? "UPDATE social_users SET name_key = ? WHERE user_id = ?"
                                     : "UPDATE players SET name_key = ? WHERE player_id = ?");
    for (const auto& [id, old_key] : rows) {
      const std::string key = name_key(old_key);
      if (key != old_key && !taken.reset().bind_all(key).step()) {
        update.reset().bind_all(key, id).run();
      }
    }
  }
  // Invite rewards are kept by the two accounts' ids, which no name rule touches.
  db->prepare("INSERT INTO migrations(name) VALUES(?)").bind_all(done).run();
  transaction.commit();
}

void backend::run_due_resets() {
  const unix_ms now = clock_.now();
  const unix_ms week = calendar::week_start(now);
  if (last_reset_week_.load() >= week) {
    return;
  }
  auto db = store_.connect();
  sql::transaction transaction(*db);
  auto last = db->prepare("SELECT MAX(week_start) FROM resets");
  last.step();
  const bool due = last.is_null(0) || last.integer(0) < week;
  if (due) {
    reset_week(*db, week);
    db->prepare("INSERT INTO resets(week_start) VALUES(?)").bind_all(week).run();
  }
  // Tickets and addresses that can no longer be used.
  db->prepare("DELETE FROM sessions WHERE expires <= ?").bind_all(now).run();
  db->prepare("DELETE FROM social_tokens WHERE expires <= ?").bind_all(now).run();
  db->prepare("DELETE FROM downloads WHERE expires <= ?").bind_all(now).run();
  db->prepare("DELETE FROM sign_in_addresses WHERE seen <= ?")
      .bind_all(now - options_.known_address_ms)
      .run();
  transaction.commit();

  unix_ms seen = last_reset_week_.load();
  while (seen < week && !last_reset_week_.compare_exchange_weak(seen, week)) {
  }
}

void backend::reset_week(sql::database& db, unix_ms week_start) {
  // Ranks 1 to 50 of the fastest times win a prize. A value of 0 is the "no time yet" default.
  auto ranked = db.prepare(
      "SELECT player_id FROM stats WHERE statistic = ? AND value > 0 "
      "ORDER BY value DESC, updated, player_id LIMIT ?");
  ranked.bind_all(protocol::fastest_times_statistic, prize_tiers.back().last_rank);
  auto grant = db.prepare(
      "INSERT INTO items(instance_id, player_id, item_id, remaining) VALUES(?, ?, ?, 1)");
  int rank = 0;
  while (ranked.step()) {
    ++rank;
    const auto tier = std::find_if(prize_tiers.begin(), prize_tiers.end(),
                                   [rank](const prize_tier& t) { return rank <= t.last_rank; });
    grant.reset().bind_all(secrets::random_id(), ranked.text(0), tier->item_id).run();
  }
  db.prepare("DELETE FROM stats WHERE statistic IN (?, ?)")
      .bind_all(protocol::fastest_times_statistic, protocol::boat_show_statistic)
      .run();
  db.prepare("DELETE FROM votes WHERE week_start < ?").bind_all(week_start).run();
}

protocol::title_players_result backend::get_title_players(
    const protocol::title_players_request& request) {
  if (request.master_player_account_ids.size() > max_title_player_ids) {
    throw call_error(code::invalid_request, "At most 100 player ids at a time.");
  }
  protocol::title_players_result result;
  auto db = store_.connect();
  auto find = db->prepare("SELECT entity_id FROM players WHERE player_id = ?");
  for (const auto& id : request.master_player_account_ids) {
    if (find.reset().bind_all(id).step()) {
      result.title_player_accounts[id] = {find.text(0),
                                          std::string(protocol::entity_type_title_player)};
    }
  }
  return result;
}

}  // namespace kelvara::server
