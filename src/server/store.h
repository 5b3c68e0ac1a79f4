#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/sqlite.h"

namespace kelvara::server {

/// The server's data folder: one database (accounts, statistics, file records) and the bytes of
/// the entity files beside it. Safe to use from many threads: each borrows its own connection.
class store {
 public:
  /// Opens or makes the folder and brings the schema up to date.
  explicit store(std::filesystem::path folder);

  /// A connection on loan; goes back to the pool when dropped.
  class lease {
   public:
    lease(store& owner, std::unique_ptr<sql::database> db) : owner_(owner), db_(std::move(db)) {}
    lease(lease&&) = default;
    ~lease();
    sql::database& operator*() { return *db_; }
    sql::database* operator->() { return db_.get(); }

   private:
    store& owner_;
    std::unique_ptr<sql::database> db_;
  };
  lease connect();

  /// Keeps bytes durably under a new random name: written to a temporary file, flushed to the
  /// disk and renamed, so a name that was handed out always has all its bytes.
  std::string write_blob(std::string_view bytes);
  std::optional<std::string> read_blob(std::string_view name) const;
  void remove_blob(std::string_view name);
  /// Removes the bytes that no record names any more (left by a stop between two steps).
  void sweep_blobs();

 private:
  std::filesystem::path blob_path(std::string_view name) const;

  std::filesystem::path folder_;
  std::mutex pool_mutex_;
  std::vector<std::unique_ptr<sql::database>> idle_;
};

}  // namespace kelvara::server
