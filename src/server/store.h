#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/backend.h"
#include "server/database.h"

namespace kelvara::server {

/// Where the server keeps everything: accounts, statistics, file records and the entity files'
/// bytes. Either a data folder (one SQLite file, the bytes beside it) for one server, or a
/// PostgreSQL database that any number of servers share. Safe to use from many threads: each
/// borrows a connection of its own.
using protocol::unix_ms;

/// A data file that failed its check at start: the server refuses to serve it.
struct damaged_store : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class store {
 public:
  /// What differs between the two kinds of store.
  class engine {
   public:
    virtual ~engine() = default;
    virtual std::unique_ptr<sql::database> open() = 0;
    virtual void make_schema(sql::database& db) = 0;
    virtual std::string write_blob(sql::database& db, std::string_view bytes) = 0;
    virtual std::optional<std::string> read_blob(sql::database& db, std::string_view name) = 0;
    virtual void remove_blob(sql::database& db, std::string_view name) = 0;
    virtual void sweep_blobs(sql::database& db) = 0;
    /// Refreshes the planner's figures after a large change.
    virtual void analyze(sql::database& db) = 0;
    /// Folds the changes to the leaderboards' bands into the bands; nothing where the bands are
    /// kept in place.
    virtual void fold_bands(sql::database&) {}
    /// Calls worth working on at once for each core the server runs on: a call on a database
    /// across the network spends most of its time waiting for it.
    virtual int calls_per_core() const { return 2; }
    /// Where the data is, for the log; never a password.
    virtual std::string describe() const = 0;
  };

  /// Opens or makes the data folder and brings the schema up to date.
  explicit store(const std::filesystem::path& folder);
  /// A PostgreSQL database by its postgresql:// address; the schema is brought up to date. The
  /// server keeps up to `connections` open to it: a call that finds them all lent waits a moment
  /// for one before it opens another.
  static store postgres(const std::string& address, int connections = default_connections);
  static constexpr int default_connections = 32;
  /// A postgresql:// or postgres:// address, as opposed to a folder.
  static bool is_postgres_address(std::string_view where);

  store(store&&) noexcept = default;
  store& operator=(store&&) noexcept = default;
  ~store();

  /// A connection on loan; goes back to the pool when dropped, unless it broke.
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

  /// Keeps bytes durably under a new random name, so that a name that was handed out always has
  /// all its bytes.
  std::string write_blob(std::string_view bytes);
  /// The same, as part of `db`'s open transaction where the bytes are kept in the database (so
  /// that they go with a rollback); on the disk at once otherwise.
  std::string write_blob(sql::database& db, std::string_view bytes);
  std::optional<std::string> read_blob(std::string_view name);
  void remove_blob(std::string_view name);
  /// Removes the bytes that no record names any more (left by a stop between two steps).
  void sweep_blobs();

  std::string describe() const { return engine_->describe(); }
  int calls_per_core() const { return engine_->calls_per_core(); }
  /// Calls that wait now for a connection to be given back.
  int waiting_for_connection() const;
  void analyze();
  void fold_bands();

 private:
  store(std::unique_ptr<engine> engine, int connections);
  void give_back(std::unique_ptr<sql::database> db);

  struct pool {
    std::mutex mutex;
    std::condition_variable returned;
    std::vector<std::unique_ptr<sql::database>> idle;
    /// Connections lent now, and how many may be before a call waits. 0: no limit.
    int lent = 0;
    int limit = 0;
    /// Calls waiting now for a connection to come back.
    int waiting = 0;
  };
  std::unique_ptr<engine> engine_;
  std::unique_ptr<pool> pool_;
};

/// The PostgreSQL half of the store (postgres_store.cpp).
std::unique_ptr<store::engine> make_postgres_engine(const std::string& address);

/// Reads the time of day of the PostgreSQL server at `address` on a connection of its own, so that
/// every server on one database agrees on the week; nothing while it cannot be reached.
std::function<std::optional<unix_ms>()> postgres_time_source(const std::string& address);

}  // namespace kelvara::server
