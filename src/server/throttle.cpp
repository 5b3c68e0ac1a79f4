/*
 * Stores one throttle_events row per failed attempt; blocked only counts rows, so asking never
 * adds an attempt.
 */
#include "server/throttle.h"

#include "server/secrets.h"

namespace kelvara::server {
namespace {

/// Attempts older than this count for no throttle, and are swept away.
constexpr unix_ms longest_window_ms = 24 * 60 * 60'000;

}  // namespace

bool throttle::blocked(const std::string& key) {
  auto db = store_.connect();
  auto recent =
      db->prepare("SELECT COUNT(*) FROM throttle_events WHERE throttle = ? AND key = ? AND at > ?");
  // With the default limits a row exactly 60'000 ms old no longer counts, and the fifth newer one
  // blocks the key.
  recent.bind_all(name_, key, clock_.now() - limits_.window_ms).step();
  return recent.integer(0) >= limits_.failures;
}

void throttle::failed(const std::string& key) {
  const unix_ms now = clock_.now();
  auto db = store_.connect();
  db->prepare("INSERT INTO throttle_events(event_id, throttle, key, at) VALUES(?, ?, ?, ?)")
      .bind_all(secrets::random_hex(16), name_, key, now)
      .run();
  // This sweeps the rows of every throttle, so no window_ms may exceed 24 hours.
  db->prepare("DELETE FROM throttle_events WHERE at <= ?").bind_all(now - longest_window_ms).run();
}

}  // namespace kelvara::server
