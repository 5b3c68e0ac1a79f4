#pragma once

#include <string>
#include <string_view>

#include "server/database.h"

struct sqlite3;

namespace kelvara::server::sql {

/// One connection to an SQLite file, the embedded default. Writers take the whole file in turn, so
/// its transactions never conflict: they wait.
class sqlite_database final : public database {
 public:
  explicit sqlite_database(const std::string& path);
  ~sqlite_database() override;

  statement prepare(std::string_view text) override;
  void execute(const char* text) override;
  int changes() const override;

 private:
  void begin() override;
  void commit() override;
  void rollback() override;

  sqlite3* db_ = nullptr;
};

}  // namespace kelvara::server::sql
