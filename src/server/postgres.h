#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/database.h"

struct pg_conn;
struct pg_result;

namespace kelvara::server::sql {

/// One connection to a PostgreSQL server (or an engine that speaks its protocol). Each statement
/// text is prepared once per connection. Transactions are serializable: one that loses a race
/// fails with a conflict and is run again by the caller. A lone statement is whole on its own;
/// one that loses a race (a deadlock) is run again here, as nothing of it was kept.
class postgres_database final : public database {
 public:
  /// `address` is a libpq connection string or a postgresql:// address.
  explicit postgres_database(const std::string& address);
  ~postgres_database() override;

  statement prepare(std::string_view text) override;
  void execute(const char* text) override;
  int changes() const override { return changes_; }
  bool healthy() const override;
  bool alive() override;

  /// Runs a prepared statement; the result is the caller's to clear. Throws on failure.
  pg_result* run_prepared(const std::string& name, int count, const char* const* values,
                          const int* lengths, const int* formats);

 private:
  void begin() override;
  void commit() override;
  void rollback() override;
  /// Throws the failure of a result that is not `expected`, clearing it; a result as expected is
  /// left to the caller to clear.
  void check(pg_result* result, int expected);

  pg_conn* connection_ = nullptr;
  bool in_transaction_ = false;
  bool committing_ = false;
  int changes_ = 0;
  /// Statement text as the server wrote it, and the name of its prepared form here.
  std::unordered_map<std::string, std::pair<std::string, int>> prepared_;
};

/// The text of a statement with each `?` outside quotes numbered as `$1`, `$2`... and their count.
std::pair<std::string, int> number_placeholders(std::string_view text);

}  // namespace kelvara::server::sql
