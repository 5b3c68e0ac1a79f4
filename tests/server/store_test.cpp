// One suite for both stores: what the server's statements rely on holds alike on a data folder and
// on PostgreSQL, and several servers on one store behave as one.

#include "server/store.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/backend.h"
#include "server/calendar.h"
#include "server/clock.h"
#include "test_postgres.h"

namespace kelvara::server::testing {
namespace {

/// Sunday 12 May 2024, 23:00 UTC: an hour before the leaderboards' week ends.
constexpr unix_ms sunday_late = 1'715'554'800'000;
constexpr unix_ms next_monday = sunday_late + hour_ms;

/// A data folder of its own.
struct folder_kind {
  static constexpr const char* name = "folder";
  std::filesystem::path folder;

  std::string prepare() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvara-store-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
      return "no temporary folder";
    }
    folder = pattern;
    return {};
  }
  server::store open() const { return server::store(folder); }
  ~folder_kind() {
    if (!folder.empty()) {
      std::filesystem::remove_all(folder);
    }
  }
};

/// A schema of its own in the tests' PostgreSQL.
struct postgres_kind {
  static constexpr const char* name = "postgres";
  std::unique_ptr<postgres_scratch> scratch;

  std::string prepare() {
    const auto postgres = find_test_postgres();
    if (!postgres.address) {
      return postgres.why_missing;
    }
    scratch = std::make_unique<postgres_scratch>(*postgres.address);
    return {};
  }
  server::store open() const { return server::store::postgres(scratch->address()); }
};

template <typename Kind>
class store : public ::testing::Test {
 protected:
  Kind kind;

  void SetUp() override {
    if (const std::string missing = kind.prepare(); !missing.empty()) {
      GTEST_SKIP() << missing;
    }
  }
};

struct kind_names {
  template <typename Kind>
  static std::string GetName(int) {
    return Kind::name;
  }
};
using kinds = ::testing::Types<folder_kind, postgres_kind>;
TYPED_TEST_SUITE(store, kinds, kind_names);

int count_rows(server::store& where, const char* table) {
  auto db = where.connect();
  auto count = db->prepare(fmt::format("SELECT COUNT(*) FROM {}", table));
  count.step();
  return static_cast<int>(count.integer(0));
}

TYPED_TEST(store, values_come_back_as_they_went_in) {
  auto where = this->kind.open();
  auto db = where.connect();
  // Quotes, question marks and dollar signs are values here, never part of the statement.
  const std::string awkward = "it's a ? and $1 -- 'not' a comment \xc3\xa9";
  constexpr std::int64_t past_32_bits = 1'714'953'600'123;
  db->prepare("INSERT INTO players(player_id, entity_id, display_name, created) VALUES(?, ?, ?, ?)")
      .bind_all("P1", awkward, std::optional<std::string>{}, past_32_bits)
      .run();
  EXPECT_EQ(db->changes(), 1);
  // A question mark inside a quoted text in the statement is not a value to bind.
  auto row = db->prepare(
      "SELECT entity_id, display_name, created, 'why?' FROM players WHERE player_id = ?");
  ASSERT_TRUE(row.bind_all("P1").step());
  EXPECT_EQ(row.text(0), awkward);
  EXPECT_TRUE(row.is_null(1));
  EXPECT_EQ(row.optional_text(1), std::nullopt);
  EXPECT_EQ(row.integer(2), past_32_bits);
  EXPECT_EQ(row.text(3), "why?");
  EXPECT_FALSE(row.step());

  // Counts, sums and truths read as integers on both.
  auto numbers = db->prepare(
      "SELECT COUNT(*), COALESCE(SUM(created), 0), EXISTS(SELECT 1 FROM players WHERE "
      "player_id = ?) FROM players");
  ASSERT_TRUE(numbers.bind_all("P1").step());
  EXPECT_EQ(numbers.integer(0), 1);
  EXPECT_EQ(numbers.integer(1), past_32_bits);
  EXPECT_EQ(numbers.integer(2), 1);

  db->prepare("UPDATE players SET display_name = ? WHERE player_id LIKE ?")
      .bind_all("x", "Q%")
      .run();
  EXPECT_EQ(db->changes(), 0);
}

TYPED_TEST(store, file_bytes_are_kept_exactly) {
  auto where = this->kind.open();
  std::string every_byte;
  for (int b = 0; b < 256; ++b) {
    every_byte.push_back(static_cast<char>(b));
  }
  const std::string large(3 << 20, '\xff');
  const auto first = where.write_blob(every_byte);
  const auto empty = where.write_blob("");
  const auto big = where.write_blob(large);
  EXPECT_NE(first, empty);
  EXPECT_EQ(where.read_blob(first), every_byte);
  EXPECT_EQ(where.read_blob(empty), "");
  EXPECT_EQ(where.read_blob(big), large);
  EXPECT_EQ(where.read_blob("0123456789abcdef0123456789abcdef"), std::nullopt);
  where.remove_blob(first);
  EXPECT_EQ(where.read_blob(first), std::nullopt);

  // Bytes that a record names outlive a sweep, whatever their age.
  {
    auto db = where.connect();
    db->prepare("INSERT INTO files(entity_id, name, blob, size, modified) VALUES(?, ?, ?, 0, 0)")
        .bind_all("E1", "save.zip", big)
        .run();
  }
  where.sweep_blobs();
  EXPECT_EQ(where.read_blob(big), large);
}

TYPED_TEST(store, a_broken_rule_is_told_apart_and_the_connection_goes_on) {
  auto where = this->kind.open();
  auto db = where.connect();
  auto add = db->prepare("INSERT INTO players(player_id, entity_id, created) VALUES(?, ?, 0)");
  add.bind_all("P1", "E1").run();
  try {
    add.reset().bind_all("P2", "E1").run();
    ADD_FAILURE() << "a second player took the same entity id";
  } catch (const sql::failure& error) {
    EXPECT_TRUE(sql::is_constraint(error)) << error.what();
    EXPECT_FALSE(sql::is_conflict(error));
  }
  // Also inside a transaction, which the failure ends: the connection is usable after it.
  try {
    sql::transaction transaction(*db);
    add.reset().bind_all("P3", "E3").run();
    add.reset().bind_all("P4", "E1").run();
    transaction.commit();
    ADD_FAILURE() << "the transaction committed a broken rule";
  } catch (const sql::failure& error) {
    EXPECT_TRUE(sql::is_constraint(error)) << error.what();
  }
  add.reset().bind_all("P5", "E5").run();
  EXPECT_EQ(count_rows(where, "players"), 2);

  // A mistake of the statement itself is neither.
  try {
    db->prepare("SELECT no_such_column FROM players").step();
    ADD_FAILURE() << "a bad statement ran";
  } catch (const sql::failure& error) {
    EXPECT_FALSE(sql::is_constraint(error));
    EXPECT_FALSE(sql::is_conflict(error));
  }
}

TYPED_TEST(store, a_transaction_lands_whole_or_not_at_all) {
  auto where = this->kind.open();
  auto writer = where.connect();
  {
    sql::transaction dropped(*writer);
    writer->prepare("INSERT INTO resets(week_start) VALUES(?)").bind_all(1).run();
    writer->prepare("INSERT INTO resets(week_start) VALUES(?)").bind_all(2).run();
  }
  EXPECT_EQ(count_rows(where, "resets"), 0);
  {
    sql::transaction kept(*writer);
    writer->prepare("INSERT INTO resets(week_start) VALUES(?)").bind_all(1).run();
    writer->prepare("INSERT INTO resets(week_start) VALUES(?)").bind_all(2).run();
    kept.commit();
  }
  // Seen by another connection, and by a store opened afresh.
  EXPECT_EQ(count_rows(where, "resets"), 2);
  auto again = this->kind.open();
  EXPECT_EQ(count_rows(again, "resets"), 2);
}

TYPED_TEST(store, read_then_write_transactions_lose_no_update) {
  auto where = this->kind.open();
  {
    auto db = where.connect();
    db->prepare("INSERT INTO items(instance_id, player_id, item_id, remaining) VALUES(?, ?, ?, 0)")
        .bind_all("I1", "P1", "gems")
        .run();
  }
  constexpr int writers = 8;
  constexpr int increments = 25;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int w = 0; w < writers; ++w) {
    threads.emplace_back([&] {
      for (int i = 0; i < increments; ++i) {
        try {
          sql::retry_conflicts([&] {
            auto db = where.connect();
            sql::transaction transaction(*db);
            auto read = db->prepare("SELECT remaining FROM items WHERE instance_id = ?");
            read.bind_all("I1").step();
            const std::int64_t seen = read.integer(0);
            db->prepare("UPDATE items SET remaining = ? WHERE instance_id = ?")
                .bind_all(seen + 1, "I1")
                .run();
            transaction.commit();
          });
        } catch (const sql::failure&) {
          ++failures;
        }
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(failures.load(), 0);
  auto db = where.connect();
  auto total = db->prepare("SELECT remaining FROM items WHERE instance_id = ?");
  ASSERT_TRUE(total.bind_all("I1").step());
  EXPECT_EQ(total.integer(0), writers * increments);
}

TYPED_TEST(store, two_servers_on_one_store_share_sessions_and_reset_a_week_once) {
  manual_clock clock(sunday_late);
  server::backend first(this->kind.open(), clock);
  server::backend second(this->kind.open(), clock);

  // Signed in on one, known on the other.
  const auto login = first.login_with_device({.device_model = "phone",
                                              .device_id = "phone-1",
                                              .device_secret = "a-secret-made-once-1234",
                                              .create_account = true},
                                             "127.0.0.1");
  EXPECT_EQ(second.authenticate(login.session_ticket).player_id, login.player_id);

  constexpr int racers = 12;
  {
    auto db = first.store().connect();
    for (int i = 0; i < racers; ++i) {
      const std::string id = "RACER" + std::to_string(i);
      db->prepare("INSERT INTO players(player_id, entity_id, created) VALUES(?, ?, 0)")
          .bind_all(id, "E" + id)
          .run();
      db->prepare(
            "INSERT INTO stats(player_id, statistic, value, updated, week) "
            "VALUES(?, 'test_00', ?, 0, ?)")
          .bind_all(id, 990'000 - i, calendar::week_start(sunday_late))
          .run();
    }
  }

  // Monday comes while both serve; every thread of both asks for the reset at once.
  clock.set(next_monday);
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      try {
        sql::retry_conflicts([&] { (t % 2 == 0 ? first : second).run_due_resets(); });
      } catch (const sql::failure& error) {
        ADD_FAILURE() << error.what();
        ++failures;
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(failures.load(), 0);

  auto db = second.store().connect();
  auto prizes = db->prepare("SELECT COUNT(*), COUNT(DISTINCT player_id) FROM items");
  ASSERT_TRUE(prizes.step());
  EXPECT_EQ(prizes.integer(0), racers);
  EXPECT_EQ(prizes.integer(1), racers);
  auto weeks = db->prepare("SELECT COUNT(*) FROM resets WHERE week_start = ?");
  ASSERT_TRUE(weeks.bind_all(calendar::week_start(next_monday)).step());
  EXPECT_EQ(weeks.integer(0), 1);
  EXPECT_TRUE(second.get_leaderboard({"test_00", 0, 100}).leaderboard.empty());
  // The week that ended is removed in the background.
  for (int wait = 0; wait < 500 && count_rows(second.store(), "stats") != 0; ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(count_rows(second.store(), "stats"), 0);
}

TYPED_TEST(store, two_servers_on_one_store_count_one_throttle) {
  manual_clock clock(sunday_late);
  server::backend first(this->kind.open(), clock);
  server::backend second(this->kind.open(), clock);
  const auto login = [](std::string secret) {
    return protocol::device_login_request{.device_model = "phone",
                                          .device_id = "phone-1",
                                          .device_secret = std::move(secret),
                                          .create_account = true};
  };
  first.login_with_device(login("a-secret-made-once-1234"), "127.0.0.1");
  // Five wrong secrets in all, spread over both servers, hold the device back on each.
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto& on = attempt % 2 == 0 ? first : second;
    try {
      on.login_with_device(login("not-the-secret-at-all"), "127.0.0.1");
      ADD_FAILURE() << "a wrong secret signed in";
    } catch (const call_error& error) {
      EXPECT_EQ(error.code, protocol::error_code::invalid_credentials);
    }
  }
  for (auto* on : {&first, &second}) {
    try {
      on->login_with_device(login("a-secret-made-once-1234"), "127.0.0.1");
      ADD_FAILURE() << "the throttle counted on one server only";
    } catch (const call_error& error) {
      EXPECT_EQ(error.code, protocol::error_code::too_many_attempts);
    }
  }
}
}  // namespace
}  // namespace kelvara::server::testing

namespace kelvara::server::testing {
namespace {

// The PostgreSQL store lends a bounded number of connections, so that many servers on one
// database stay within what it accepts.
TEST(postgres_pool, a_call_waits_for_a_connection_given_back_and_one_that_holds_one_gets_another) {
  const auto postgres = find_test_postgres();
  if (!postgres.address) {
    GTEST_SKIP() << postgres.why_missing;
  }
  postgres_scratch scratch(*postgres.address);
  auto where = server::store::postgres(scratch.address(), 1);

  std::optional<server::store::lease> first = where.connect();
  const sql::database* lent = &**first;
  const sql::database* waited_for = nullptr;
  std::thread second([&] {
    auto db = where.connect();
    waited_for = &*db;
    db->prepare("SELECT 1").step();
  });
  // The second call must be waiting before the first gives its connection back, or the test
  // would prove nothing: a busy machine may start the thread late.
  for (int tries = 0; where.waiting_for_connection() == 0 && tries < 5000; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(where.waiting_for_connection(), 1) << "the second call never asked";
  first.reset();
  second.join();
  EXPECT_EQ(waited_for, lent) << "the waiting call opened a connection of its own";

  // One call that holds the only connection and asks for another is not left waiting for ever.
  auto outer = where.connect();
  auto inner = where.connect();
  EXPECT_NE(&*outer, &*inner);
  EXPECT_TRUE(inner->prepare("SELECT 1").step());
  EXPECT_TRUE(outer->prepare("SELECT 1").step());
}

TEST(folder_store, a_damaged_file_is_refused_with_the_way_to_restore_it) {
  folder_kind kind;
  ASSERT_EQ(kind.prepare(), "");
  {
    auto where = kind.open();
    auto db = where.connect();
    for (int i = 0; i < 200; ++i) {
      db->prepare(
            "INSERT INTO devices(device_id, secret_hash, player_id, linked) VALUES(?, ?, ?, 0)")
          .bind_all("phone-" + std::to_string(i), std::string(60, 'h'), "P" + std::to_string(i))
          .run();
    }
  }
  const auto file = kind.folder / "kelvara.db";
  {
    // Some bits of the pages past the first flip, as a failing disk flips them.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    constexpr int page = 4096;
    for (int at = page; at < 8 * page; at += 97) {
      bytes.seekg(at);
      const char was = static_cast<char>(bytes.get());
      bytes.seekp(at);
      bytes.put(static_cast<char>(was ^ 0x5a));
    }
  }
  try {
    kind.open();
    ADD_FAILURE() << "a damaged file was served";
  } catch (const damaged_store& refused) {
    const std::string message = refused.what();
    EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    EXPECT_NE(message.find("last good copy"), std::string::npos) << message;
  }
}

TEST(postgres_pool, a_connection_that_the_database_closed_is_replaced_before_a_call_uses_it) {
  const auto postgres = find_test_postgres();
  if (!postgres.address) {
    GTEST_SKIP() << postgres.why_missing;
  }
  postgres_scratch scratch(*postgres.address);
  // The scratch schema's name, which is a plain word, tells this store's connections apart.
  const std::string name = scratch.address().substr(scratch.address().rfind("%3D") + 3);
  const std::string address = scratch.address() + "&application_name=" + name;
  auto where = server::store::postgres(address, 4);
  {
    // Several idle in the pool.
    auto a = where.connect();
    auto b = where.connect();
    auto c = where.connect();
  }
  // A restart of the database ends them all.
  sql::postgres_database admin(*postgres.address);
  auto ended = admin.prepare(
      "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE application_name = ?");
  ASSERT_TRUE(ended.bind_all(name).step());
  ASSERT_GE(ended.integer(0), 3);
  // The server notices them gone in its own time.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int call = 0; call < 4; ++call) {
    auto db = where.connect();
    auto one = db->prepare("SELECT 1");
    ASSERT_TRUE(one.step()) << "call " << call;
    EXPECT_EQ(one.integer(0), 1);
  }
}

TEST(both_stores, have_the_same_tables_and_columns) {
  const auto postgres = find_test_postgres();
  if (!postgres.address) {
    GTEST_SKIP() << postgres.why_missing;
  }
  using columns = std::set<std::pair<std::string, std::string>>;
  const auto read = [](server::store& where, const char* query) {
    columns found;
    auto db = where.connect();
    auto rows = db->prepare(query);
    while (rows.step()) {
      found.emplace(rows.text(0), rows.text(1));
    }
    return found;
  };
  folder_kind folder;
  ASSERT_EQ(folder.prepare(), "");
  auto on_folder = folder.open();
  columns sqlite = read(on_folder,
                        "SELECT m.name, c.name FROM sqlite_master m, pragma_table_info(m.name) c "
                        "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'");
  postgres_scratch scratch(*postgres.address);
  auto on_postgres = server::store::postgres(scratch.address());
  columns postgresql = read(on_postgres,
                            "SELECT table_name, column_name FROM information_schema.columns "
                            "WHERE table_schema = current_schema()");
  // Where the two differ by design: PostgreSQL keeps the files' bytes in a table, and numbers the
  // items as SQLite's own row numbers do.
  for (const auto& own :
       columns{{"blobs", "name"}, {"blobs", "bytes"}, {"blobs", "written"}, {"items", "rowid"}}) {
    EXPECT_EQ(postgresql.erase(own), 1u) << own.first << "." << own.second;
  }
  EXPECT_EQ(sqlite, postgresql);
  EXPECT_GT(sqlite.size(), 50u);
}

}  // namespace
}  // namespace kelvara::server::testing
