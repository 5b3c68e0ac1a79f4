#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace kelvara::server::sql {

/// Any failure of the database: the call is answered with an internal error.
struct failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// One prepared statement. Values are bound by position, from 1; text is always bound, never
/// pasted into the statement.
class statement {
 public:
  statement(sqlite3* db, std::string_view text);
  statement(statement&& other) noexcept;
  statement& operator=(statement&&) = delete;
  ~statement();

  template <typename... Values>
  statement& bind_all(const Values&... values) {
    int index = 1;
    (bind(index++, values), ...);
    return *this;
  }
  statement& bind(int index, std::int64_t value);
  statement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
  statement& bind(int index, std::string_view value);
  statement& bind(int index, const std::string& value) {
    return bind(index, std::string_view(value));
  }
  statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
  statement& bind(int index, const std::optional<std::string>& value);

  /// Steps once: true while a row is there to read.
  bool step();
  /// Runs to the end, for statements without rows.
  void run();
  /// Makes the statement ready to be bound and run again.
  statement& reset();

  std::int64_t integer(int column) const;
  std::string text(int column) const;
  std::optional<std::string> optional_text(int column) const;
  bool is_null(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
};

/// One connection to the server's database.
class database {
 public:
  explicit database(const std::string& path);
  database(const database&) = delete;
  database& operator=(const database&) = delete;
  ~database();

  statement prepare(std::string_view text) { return statement(db_, text); }
  /// Runs statements that take no values (the schema, pragmas).
  void execute(const char* text);
  /// Rows changed by the last statement.
  int changes() const;

 private:
  sqlite3* db_ = nullptr;
};

/// A write transaction, taken at once so that two writers never deadlock. Rolled back unless
/// committed.
class transaction {
 public:
  explicit transaction(database& db);
  transaction(const transaction&) = delete;
  transaction& operator=(const transaction&) = delete;
  ~transaction();
  void commit();

 private:
  database& db_;
  bool open_ = true;
};

/// True when the failure is a broken uniqueness rule (a name already taken...).
bool is_constraint(const failure& error);

}  // namespace kelvara::server::sql
