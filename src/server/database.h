#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kelvara::server::sql {

/// Any failure of the database: the call is answered with an internal error, unless it is one of
/// the kinds that the caller can act on.
struct failure : std::runtime_error {
  enum class kind {
    other,
    /// A broken uniqueness or other rule of the schema (a name already taken...).
    constraint,
    /// The transaction lost to another one that ran at the same time and was rolled back; the
    /// same work run again may succeed.
    conflict,
    /// The database could not be reached, or the connection broke before anything was kept: the
    /// same work may succeed on a fresh connection once the database is back.
    unavailable,
    /// The connection broke while a transaction committed: it may or may not have been kept, so
    /// it is not run again; the player is told to try again.
    interrupted,
  };
  explicit failure(const std::string& what, kind cause = kind::other)
      : std::runtime_error(what), why(cause) {}
  kind why;
};

/// One prepared statement. Values are bound by position, from 1, where the text has `?`; a value
/// is always bound, never pasted into the statement. Each engine has its own `driver`.
class statement {
 public:
  class driver {
   public:
    virtual ~driver() = default;
    virtual void bind_integer(int index, std::int64_t value) = 0;
    virtual void bind_text(int index, std::string_view value) = 0;
    virtual void bind_bytes(int index, std::string_view value) = 0;
    virtual void bind_null(int index) = 0;
    virtual bool step() = 0;
    virtual void reset() = 0;
    virtual std::int64_t integer(int column) const = 0;
    virtual std::string text(int column) const = 0;
    virtual std::string bytes(int column) const = 0;
    virtual bool is_null(int column) const = 0;
  };

  explicit statement(std::unique_ptr<driver> prepared) : driver_(std::move(prepared)) {}
  statement(statement&&) noexcept = default;
  statement& operator=(statement&&) = delete;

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
  /// Binds raw bytes (any byte values), read back with `bytes`.
  statement& bind_bytes(int index, std::string_view value);

  /// Steps once: true while a row is there to read.
  bool step() { return driver_->step(); }
  /// Runs to the end, for statements without rows.
  void run();
  /// Makes the statement ready to be bound and run again.
  statement& reset();

  std::int64_t integer(int column) const { return driver_->integer(column); }
  std::string text(int column) const { return driver_->text(column); }
  std::optional<std::string> optional_text(int column) const;
  std::string bytes(int column) const { return driver_->bytes(column); }
  bool is_null(int column) const { return driver_->is_null(column); }

 private:
  std::unique_ptr<driver> driver_;
};

/// One connection to the server's database, of either engine. The statements that the server
/// sends are the same for both: plain SQL with `?` for each value.
class database {
 public:
  database() = default;
  database(const database&) = delete;
  database& operator=(const database&) = delete;
  virtual ~database() = default;

  virtual statement prepare(std::string_view text) = 0;
  /// Runs statements that take no values (the schema, settings).
  virtual void execute(const char* text) = 0;
  /// Rows changed by the last statement.
  virtual int changes() const = 0;
  /// False once the connection is known to be broken: it is then not lent again.
  virtual bool healthy() const { return true; }
  /// Whether a connection that sat idle in the pool still works, asked before it is lent: false
  /// once the database has closed it (a restart, a failover).
  virtual bool alive() { return healthy(); }

 private:
  friend class transaction;
  /// A write transaction that sees one consistent state and that no other one interleaves with.
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
};

/// A write transaction, rolled back unless committed. On an engine where two transactions may run
/// at once, either may fail with `failure::kind::conflict`: the whole call is then run again.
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

/// Waits a short random while after a conflict, longer after each: two transactions that collided
/// do not collide again.
void pause_after_conflict(int attempt);

/// How long a call keeps running its work again after conflicts or a lost connection before it
/// gives up and the player is told to try again.
inline constexpr int retry_budget_ms = 3000;

/// Milliseconds on the machine's steady clock, for the retry budget.
long long steady_now_ms();

/// Runs `work` again while it fails with a conflict or on a connection that broke, for up to
/// `budget_ms` in all; the failure of the last run is thrown. `work` must redo everything it
/// depends on from its start, on a connection of its own.
template <typename Work>
decltype(auto) retry_conflicts(Work&& work, int budget_ms = retry_budget_ms) {
  const long long deadline = steady_now_ms() + budget_ms;
  for (int attempt = 1;; ++attempt) {
    try {
      return work();
    } catch (const failure& error) {
      const bool again =
          error.why == failure::kind::conflict || error.why == failure::kind::unavailable;
      if (!again || steady_now_ms() >= deadline) {
        throw;
      }
      // A database that is away is asked again less often than a lost race is rerun.
      pause_after_conflict(error.why == failure::kind::unavailable ? attempt + 4 : attempt);
    }
  }
}

/// True when the failure is a broken uniqueness rule (a name already taken...).
bool is_constraint(const failure& error);
/// True when the failure is a lost race with another transaction, which may be run again.
bool is_conflict(const failure& error);
/// True when the database could not be reached, or a commit's outcome was lost with the
/// connection: the call is answered with "try again".
bool is_unavailable(const failure& error);

}  // namespace kelvara::server::sql
