#include "server/sqlite.h"

#include <mutex>

#include <fmt/format.h>
#include <sqlite3.h>

namespace kelvara::server::sql {
namespace {

constexpr int busy_timeout_ms = 10'000;
constexpr std::string_view constraint_mark = "[constraint] ";

[[noreturn]] void fail(sqlite3* db, int code) {
  const std::string mark = (code & 0xff) == SQLITE_CONSTRAINT ? std::string(constraint_mark) : "";
  throw failure(
      fmt::format("{}database: {}", mark, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)));
}

void check(sqlite3* db, int code) {
  if (code != SQLITE_OK) {
    fail(db, code);
  }
}

}  // namespace

statement::statement(sqlite3* db, std::string_view text) : db_(db) {
  check(db_,
        sqlite3_prepare_v2(db_, text.data(), static_cast<int>(text.size()), &statement_, nullptr));
}

statement::statement(statement&& other) noexcept : db_(other.db_), statement_(other.statement_) {
  other.statement_ = nullptr;
}

statement::~statement() {
  sqlite3_finalize(statement_);
}

statement& statement::bind(int index, std::int64_t value) {
  check(db_, sqlite3_bind_int64(statement_, index, value));
  return *this;
}

statement& statement::bind(int index, std::string_view value) {
  check(db_, sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                               SQLITE_TRANSIENT));
  return *this;
}

statement& statement::bind(int index, const std::optional<std::string>& value) {
  if (!value) {
    check(db_, sqlite3_bind_null(statement_, index));
    return *this;
  }
  return bind(index, std::string_view(*value));
}

bool statement::step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) {
    return true;
  }
  if (code == SQLITE_DONE) {
    return false;
  }
  fail(db_, code);
}

void statement::run() {
  while (step()) {
  }
}

statement& statement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return *this;
}

std::int64_t statement::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string statement::text(int column) const {
  const auto* bytes = sqlite3_column_text(statement_, column);
  const int size = sqlite3_column_bytes(statement_, column);
  return bytes ? std::string(reinterpret_cast<const char*>(bytes), size) : std::string();
}

std::optional<std::string> statement::optional_text(int column) const {
  if (is_null(column)) {
    return std::nullopt;
  }
  return text(column);
}

bool statement::is_null(int column) const {
  return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

database::database(const std::string& path) {
  static std::once_flag configured;
  std::call_once(configured, [] {
    // Counting memory takes one lock around every allocation of every connection; with many
    // readers at once that lock, not the queries, sets the pace.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  });
  const int code =
      sqlite3_open_v2(path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    const std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    sqlite3_close(db_);
    throw failure(fmt::format("database {}: {}", path, message));
  }
  sqlite3_busy_timeout(db_, busy_timeout_ms);
  sqlite3_extended_result_codes(db_, 1);
}

database::~database() {
  sqlite3_close(db_);
}

void database::execute(const char* text) {
  char* message = nullptr;
  const int code = sqlite3_exec(db_, text, nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    const std::string what = message ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    throw failure(fmt::format("database: {}", what));
  }
}

int database::changes() const {
  return sqlite3_changes(db_);
}

transaction::transaction(database& db) : db_(db) {
  db_.execute("BEGIN IMMEDIATE");
}

transaction::~transaction() {
  if (open_) {
    try {
      db_.execute("ROLLBACK");
    } catch (const failure&) {
      // A failed statement may have ended the transaction already.
    }
  }
}

void transaction::commit() {
  db_.execute("COMMIT");
  open_ = false;
}

bool is_constraint(const failure& error) {
  return std::string_view(error.what()).starts_with(constraint_mark);
}

}  // namespace kelvara::server::sql
