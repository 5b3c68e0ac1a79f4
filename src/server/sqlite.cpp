/*
 * Implements the database interface on SQLite. A sqlite_database owns one connection, and
 * prepare() hands out statements that borrow it; errors from opening, preparing, binding, stepping
 * and executing surface as `failure`. The connection is opened without SQLite's own mutex, so it
 * and its statements must not be used by two threads at the same time.
 */
#include "server/sqlite.h"

#include <mutex>

#include <fmt/format.h>
#include <sqlite3.h>

namespace kelvara::server::sql {
namespace {

constexpr int busy_timeout_ms = 10'000;

// Extended codes keep the primary code in the low byte: a unique violation is 2067, and 2067 &
// 0xff is 19, SQLITE_CONSTRAINT. Without the mask it would be reported as `other`.
[[noreturn]] void fail(sqlite3* db, int code) {
  const auto why =
      (code & 0xff) == SQLITE_CONSTRAINT ? failure::kind::constraint : failure::kind::other;
  throw failure(fmt::format("database: {}", db ? sqlite3_errmsg(db) : sqlite3_errstr(code)), why);
}

void check(sqlite3* db, int code) {
  if (code != SQLITE_OK) {
    fail(db, code);
  }
}

/// A statement of SQLite's own.
class sqlite_statement final : public statement::driver {
 public:
  sqlite_statement(sqlite3* db, std::string_view text) : db_(db) {
    check(db_, sqlite3_prepare_v2(db_, text.data(), static_cast<int>(text.size()), &statement_,
                                  nullptr));
  }
  sqlite_statement(const sqlite_statement&) = delete;
  sqlite_statement& operator=(const sqlite_statement&) = delete;
  ~sqlite_statement() override { sqlite3_finalize(statement_); }

  void bind_integer(int index, std::int64_t value) override {
    check(db_, sqlite3_bind_int64(statement_, index, value));
  }
  void bind_text(int index, std::string_view value) override {
    // SQLITE_TRANSIENT makes SQLite copy the value during the call, so the caller's view need not
    // outlive the bind.
    check(db_, sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT));
  }
  void bind_bytes(int index, std::string_view value) override {
    check(db_, sqlite3_bind_blob(statement_, index, value.data(), static_cast<int>(value.size()),
                                 SQLITE_TRANSIENT));
  }
  void bind_null(int index) override { check(db_, sqlite3_bind_null(statement_, index)); }

  bool step() override {
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
      return true;
    }
    if (code == SQLITE_DONE) {
      return false;
    }
    fail(db_, code);
  }

  // The result of sqlite3_reset is ignored because it repeats the error of the last step, which
  // step() has already thrown. Bindings are cleared too, so a parameter left unbound next time is
  // NULL and not the old value.
  void reset() override {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }

  std::int64_t integer(int column) const override {
    return sqlite3_column_int64(statement_, column);
  }
  std::string text(int column) const override {
    const auto* bytes = sqlite3_column_text(statement_, column);
    // The size is asked for after the text, because fetching the text may convert the value and
    // change its length. A NULL column gives an empty string; is_null() tells the two apart.
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
  }
  std::string bytes(int column) const override {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes ? std::string(bytes, size) : std::string();
  }
  bool is_null(int column) const override {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace

sqlite_database::sqlite_database(const std::string& path) {
  static std::once_flag configured;
  // SQLite accepts this setting only before it is initialised, so it has to come ahead of the
  // first open.
  std::call_once(configured, [] {
    // Counting memory takes one lock around every allocation of every connection; with many
    // readers at once that lock, not the queries, sets the pace.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  });
  const int code =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    // A failed open usually still yields a handle, which must be closed; the message is copied
    // first because it belongs to that handle.
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    throw failure(fmt::format("database {}: {}", path, message));
  }
  // A statement that meets another connection's lock retries for up to ten seconds before it fails
  // as busy.
  sqlite3_busy_timeout(db_, busy_timeout_ms);
  sqlite3_extended_result_codes(db_, 1);
}

sqlite_database::~sqlite_database() {
  // SQLite refuses to close a connection with live statements, so they must be destroyed before
  // their database.
  sqlite3_close(db_);
}

statement sqlite_database::prepare(std::string_view text) {
  return statement(std::make_unique<sqlite_statement>(db_, text));
}

void sqlite_database::execute(const char* text) {
  char* message = nullptr;
  const int code = sqlite3_exec(db_, text, nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    // The error text is SQLite's allocation: it is copied, then freed, before the throw.
    const std::string what = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    throw failure(fmt::format("database: {}", what));
  }
}

// Counts the rows of the latest insert, update or delete, so an insert that ends in DO NOTHING
// gives 0. take_invite_reward() relies on this to pay a pair of accounts once.
int sqlite_database::changes() const {
  return sqlite3_changes(db_);
}

void sqlite_database::begin() {
  // Taken at once, so that two writers never deadlock: the second waits for the first.
  execute("BEGIN IMMEDIATE");
}

void sqlite_database::commit() {
  execute("COMMIT");
}

void sqlite_database::rollback() {
  execute("ROLLBACK");
}

}  // namespace kelvara::server::sql
