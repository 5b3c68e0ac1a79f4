/*
 * Keeps a pool of database connections and lends them out, with the storage itself behind an
 * engine: the folder engine defined here or the one make_postgres_engine returns. Constructing a
 * store opens a first connection and makes the schema on it before any other call can come in.
 * connect() lends an idle connection or opens one, and the lease's destructor hands it to
 * give_back, which keeps or drops it. The idle list and the count of lent connections are shared
 * between threads and change under the pool's mutex. The blob calls borrow a connection and pass
 * it to the engine; the folder engine stores the bytes as files and leaves the rows that name them
 * to the caller.
 */
#include "server/store.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

#include "server/secrets.h"
#include "server/sqlite.h"

namespace kelvara::server {
namespace {

// These two names are the layout on disk: after a change to either, an existing data folder's
// contents are no longer found.
constexpr const char* database_name = "kelvara.db";
constexpr const char* blob_folder = "files";
constexpr std::size_t blob_name_bytes = 16;

// Ids are random hex made here; names of files are checked before they reach a query.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  player_id TEXT PRIMARY KEY,
  entity_id TEXT NOT NULL UNIQUE,
  display_name TEXT,
  name_key TEXT UNIQUE,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS devices(
  device_id TEXT PRIMARY KEY,
  secret_hash TEXT NOT NULL,
  player_id TEXT NOT NULL,
  linked INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS devices_by_player ON devices(player_id, linked);
CREATE TABLE IF NOT EXISTS social_users(
  user_id TEXT PRIMARY KEY,
  name_key TEXT NOT NULL UNIQUE,
  passphrase_hash TEXT NOT NULL,
  player_id TEXT UNIQUE);
CREATE TABLE IF NOT EXISTS social_tokens(
  token_hash TEXT PRIMARY KEY,
  user_id TEXT NOT NULL,
  expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL,
  expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS items(
  instance_id TEXT PRIMARY KEY,
  player_id TEXT NOT NULL,
  item_id TEXT NOT NULL,
  remaining INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS items_by_player ON items(player_id);
CREATE TABLE IF NOT EXISTS stats(
  player_id TEXT NOT NULL,
  statistic TEXT NOT NULL,
  value INTEGER NOT NULL,
  updated INTEGER NOT NULL,
  PRIMARY KEY(player_id, statistic)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS stats_rank ON stats(statistic, value DESC, updated, player_id);
-- Players per statistic and band of 128 values, kept by the triggers below, so that a rank is
-- a short sum over bands and a count inside one band instead of a walk over every better row.
CREATE TABLE IF NOT EXISTS stat_bands(
  statistic TEXT NOT NULL,
  band INTEGER NOT NULL,
  players INTEGER NOT NULL,
  PRIMARY KEY(statistic, band)) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS stats_band_insert AFTER INSERT ON stats BEGIN
  INSERT INTO stat_bands(statistic, band, players) VALUES(NEW.statistic, NEW.value >> 7, 1)
    ON CONFLICT(statistic, band) DO UPDATE SET players = players + 1;
END;
CREATE TRIGGER IF NOT EXISTS stats_band_delete AFTER DELETE ON stats BEGIN
  UPDATE stat_bands SET players = players - 1
    WHERE statistic = OLD.statistic AND band = OLD.value >> 7;
END;
CREATE TRIGGER IF NOT EXISTS stats_band_update AFTER UPDATE OF statistic, value ON stats BEGIN
  UPDATE stat_bands SET players = players - 1
    WHERE statistic = OLD.statistic AND band = OLD.value >> 7;
  INSERT INTO stat_bands(statistic, band, players) VALUES(NEW.statistic, NEW.value >> 7, 1)
    ON CONFLICT(statistic, band) DO UPDATE SET players = players + 1;
END;
CREATE TABLE IF NOT EXISTS resets(week_start INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS files(
  entity_id TEXT NOT NULL,
  name TEXT NOT NULL,
  blob TEXT NOT NULL,
  size INTEGER NOT NULL,
  modified INTEGER NOT NULL,
  PRIMARY KEY(entity_id, name));
CREATE INDEX IF NOT EXISTS files_by_name ON files(name);
CREATE TABLE IF NOT EXISTS uploads(
  entity_id TEXT NOT NULL,
  name TEXT NOT NULL,
  token_hash TEXT NOT NULL UNIQUE,
  expires INTEGER NOT NULL,
  blob TEXT,
  size INTEGER,
  PRIMARY KEY(entity_id, name));
CREATE INDEX IF NOT EXISTS uploads_by_name ON uploads(name);
CREATE TABLE IF NOT EXISTS downloads(
  token_hash TEXT PRIMARY KEY,
  blob TEXT NOT NULL,
  expires INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS public_files(
  entity_id TEXT NOT NULL,
  name TEXT NOT NULL,
  PRIMARY KEY(entity_id, name));
-- Fair play. Everything that must count across several servers on one database lives here.
-- Each side of a two-player race the room host saw through, by the account that raced it, so that
-- a fastest time is taken only from the player who ran it ("fastest_value" as the fastest times
-- store it, 0 for none). They replace the tables of the same that named players by address and
-- nick.
CREATE TABLE IF NOT EXISTS room_sides(
  result_id TEXT PRIMARY KEY,
  room TEXT NOT NULL,
  finished INTEGER NOT NULL,
  player_id TEXT NOT NULL,
  fastest_value INTEGER NOT NULL,
  claimed_by TEXT);
CREATE INDEX IF NOT EXISTS room_sides_by_run ON room_sides(player_id, fastest_value, finished);
-- Two-player races whose first run has reached the room host, until the race is reported: a time
-- posted meanwhile waits a moment for the report.
CREATE TABLE IF NOT EXISTS room_sides_finishing(
  room TEXT NOT NULL,
  since INTEGER NOT NULL,
  player_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS room_sides_finishing_by_player ON room_sides_finishing(player_id);
CREATE INDEX IF NOT EXISTS room_sides_finishing_by_room ON room_sides_finishing(room);
-- Failed sign-ins and new accounts, by throttle and key ("device:...", "address:..."), one row
-- for each attempt counted.
CREATE TABLE IF NOT EXISTS throttle_events(
  event_id TEXT PRIMARY KEY,
  throttle TEXT NOT NULL,
  key TEXT NOT NULL,
  at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS throttle_events_by_key ON throttle_events(throttle, key, at);
CREATE INDEX IF NOT EXISTS throttle_events_by_age ON throttle_events(at);
-- Invite rewards paid, one row per pair of accounts (the new player's first).
CREATE TABLE IF NOT EXISTS invite_rewards(
  newcomer_key TEXT NOT NULL,
  rival_key TEXT NOT NULL,
  paid INTEGER NOT NULL,
  PRIMARY KEY(newcomer_key, rival_key));
-- One-off changes to stored data that have run, by name.
-- Addresses (as their limits count them) that signed in to a device or a name-and-passphrase
-- account ("device:...", "social:..."), so that a stranger's wrong tries never keep them out.
CREATE TABLE IF NOT EXISTS sign_in_addresses(
  account TEXT NOT NULL,
  address TEXT NOT NULL,
  seen INTEGER NOT NULL,
  PRIMARY KEY(account, address));
-- Accounts that have raced a two-player race on this server: only they vote in the boat show.
CREATE TABLE IF NOT EXISTS racers(
  player_id TEXT PRIMARY KEY,
  first_race INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS migrations(name TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS votes(
  week_start INTEGER NOT NULL,
  voter TEXT NOT NULL,
  target TEXT NOT NULL,
  PRIMARY KEY(week_start, voter, target));
)sql";

// fsync works on the file behind the descriptor, so a fresh one opened here also flushes what was
// changed through another. The flags come from the caller because a directory can be opened for
// reading only.
void sync_path(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    if (fd >= 0) {
      ::close(fd);
    }
    throw std::runtime_error("could not flush " + path.filename().string() + " to the disk");
  }
  ::close(fd);
}

/// The embedded store: one SQLite file in the data folder, and the bytes of each entity file in
/// a file of its own beside it.
class folder_engine final : public store::engine {
 public:
  // The folders must exist before open() runs, since SQLite makes a missing database file but not
  // a missing folder. Folders that are already there are no error.
  explicit folder_engine(std::filesystem::path folder) : folder_(std::move(folder)) {
    std::filesystem::create_directories(folder_ / blob_folder);
  }

  std::unique_ptr<sql::database> open() override {
    auto db = std::make_unique<sql::sqlite_database>((folder_ / database_name).string());
    // Write-ahead logging lets readers go on while one writer commits; FULL flushes every commit.
    // Mapping the file lets every connection share the one copy that the system caches.
    db->execute(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON; "
        "PRAGMA mmap_size=268435456;");
    return db;
  }

  // Each statement says IF NOT EXISTS, so this can run at every start. It also means that an
  // existing table keeps its shape: a column added to the schema text does not reach a database
  // that already has the table. The band triggers are made here too; with them, a value that goes
  // from 120 to 300 moves its player from band 0 (120 >> 7) to band 2 (300 >> 7).
  void make_schema(sql::database& db) override { db.execute(schema); }

  // The bytes go to a ".part" file, are flushed, and only then get their final name, so a stop at
  // any point leaves either no file of that name or a whole one. A ".part" file left by a failure
  // stays until sweep_blobs removes it.
  std::string write_blob(sql::database&, std::string_view bytes) override {
    const std::string name = secrets::random_hex(blob_name_bytes);
    const auto final_path = blob_path(name);
    auto temporary = final_path;
    temporary += ".part";
    {
      const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0) {
        throw std::runtime_error("could not make a file for an upload");
      }
      std::size_t written = 0;
      // write() may take fewer bytes than it is offered: of 10000 bytes it might take 4096, and
      // the next round offers the 5904 from offset 4096. Empty input skips the loop and leaves an
      // empty file.
      while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
          ::close(fd);
          throw std::runtime_error("could not write an upload");
        }
        written += static_cast<std::size_t>(n);
      }
      // This must come before the rename; otherwise a power cut could leave the final name on a
      // file whose bytes never reached the disk.
      if (::fsync(fd) != 0) {
        ::close(fd);
        throw std::runtime_error("could not flush an upload to the disk");
      }
      ::close(fd);
    }
    // Both paths are in the same folder, hence on one file system, where a rename replaces the
    // name in a single step.
    std::filesystem::rename(temporary, final_path);
    // The new name is an entry in the folder, which has to be flushed separately from the file.
    // The name is returned after that, so a row that records it never gets ahead of the file.
    sync_path(folder_ / blob_folder, O_RDONLY | O_DIRECTORY);
    return name;
  }

  std::optional<std::string> read_blob(sql::database&, std::string_view name) override {
    std::ifstream in(blob_path(name), std::ios::binary);
    if (!in) {
      return std::nullopt;
    }
    std::ostringstream bytes;
    // An empty file sets the fail bit on the output stream here, which does no harm: the result is
    // an empty string, while a file that cannot be opened gives nothing.
    bytes << in.rdbuf();
    return std::move(bytes).str();
  }

  void remove_blob(sql::database&, std::string_view name) override {
    // Taking the error code keeps remove from throwing, so a blob that is already gone is no
    // error.
    std::error_code ignored;
    std::filesystem::remove(blob_path(name), ignored);
  }

  // Collects the names still in use first, then removes each entry not among them, ".part" files
  // included. Rows in downloads do not keep a blob. One that is written but not yet recorded looks
  // unused too, so this must not run while an upload is between those two steps.
  void sweep_blobs(sql::database& db) override {
    std::set<std::string> named;
    auto rows = db.prepare(
        "SELECT blob FROM files UNION SELECT blob FROM uploads "
        "WHERE blob IS NOT NULL");
    while (rows.step()) {
      named.insert(rows.text(0));
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / blob_folder)) {
      if (!named.contains(entry.path().filename().string())) {
        std::error_code ignored;
        std::filesystem::remove(entry.path(), ignored);
      }
    }
  }

  std::string describe() const override { return folder_.string(); }

 private:
  // Expects a bare name as write_blob returns it: nothing is checked here, and an absolute path
  // would replace the folder instead of being added to it.
  std::filesystem::path blob_path(std::string_view name) const {
    return folder_ / blob_folder / std::string(name);
  }

  std::filesystem::path folder_;
};

}  // namespace

store::store(std::unique_ptr<engine> engine, int connections)
    : engine_(std::move(engine)), pool_(std::make_unique<pool>()) {
  // The limit has to be set before connect() reads it. The connection used for the schema goes
  // back to the pool when the constructor ends and serves the first call.
  pool_->limit = connections;
  auto db = connect();
  engine_->make_schema(*db);
}

// SQLite connections cost only memory, and a writer waits for the file anyway: no limit.
store::store(const std::filesystem::path& folder)
    : store(std::make_unique<folder_engine>(folder), 0) {}

// A limit of 0 means no limit to the pool, so 0 or a negative number becomes 1 here.
store store::postgres(const std::string& address, int connections) {
  return store(make_postgres_engine(address), std::max(1, connections));
}

bool store::is_postgres_address(std::string_view where) {
  return where.starts_with("postgresql://") || where.starts_with("postgres://");
}

// The pool is declared after the engine and so is destroyed before it, closing the idle
// connections first. A lease refers back to its store and must be gone by then.
store::~store() = default;

store::lease::~lease() {
  // A lease that was moved from holds null, so one connection is not given back twice.
  if (db_) {
    owner_.give_back(std::move(db_));
  }
}

// Also called with null, by connect() when opening fails, to take back the count alone.
void store::give_back(std::unique_ptr<sql::database> db) {
  {
    const std::lock_guard lock(pool_->mutex);
    // Lowered before the test below, which then counts only the other loans. With a limit of 2,
    // three lent and none idle, the first one back sees 0 + 2 and is dropped; the second sees 0 +
    // 1 and is kept.
    --pool_->lent;
    // A broken connection is dropped; so is one past the limit, lent while the others were busy.
    if (db && db->healthy() &&
        (pool_->limit == 0 || static_cast<int>(pool_->idle.size()) + pool_->lent < pool_->limit)) {
      pool_->idle.push_back(std::move(db));
    }
  }
  // Called even when the connection was dropped, because the lower count may let a waiting call
  // open its own.
  pool_->returned.notify_one();
}

store::lease store::connect() {
  // A call may hold one connection while it asks for another (a throttle's count, a file's
  // bytes), so the limit is soft: past a short wait, one more is opened rather than wait for
  // ever.
  constexpr auto patience = std::chrono::seconds(1);
  std::unique_ptr<sql::database> db;
  {
    std::unique_lock lock(pool_->mutex);
    if (pool_->limit > 0) {
      // The result is not looked at: after a timeout the call goes on and the count passes the
      // limit.
      pool_->returned.wait_for(
          lock, patience, [this] { return !pool_->idle.empty() || pool_->lent < pool_->limit; });
    }
    if (!pool_->idle.empty()) {
      db = std::move(pool_->idle.back());
      pool_->idle.pop_back();
    }
    // Counted under the lock but opened after it is released, so a slow open holds up no other
    // thread, while those threads already see this connection in the count.
    ++pool_->lent;
  }
  if (!db) {
    try {
      db = engine_->open();
    } catch (...) {
      // Without this a failed open would stay counted as lent for good, and under a limit later
      // calls would wait for a connection that never comes back.
      give_back(nullptr);
      throw;
    }
  }
  return lease(*this, std::move(db));
}

std::string store::write_blob(std::string_view bytes) {
  // The lease lasts until the function returns or throws, so the connection is held for the
  // engine's whole call. The folder engine needs it just for the sweep's query.
  auto db = connect();
  return engine_->write_blob(*db, bytes);
}

std::optional<std::string> store::read_blob(std::string_view name) {
  auto db = connect();
  return engine_->read_blob(*db, name);
}

void store::remove_blob(std::string_view name) {
  auto db = connect();
  engine_->remove_blob(*db, name);
}

void store::sweep_blobs() {
  auto db = connect();
  engine_->sweep_blobs(*db);
}

}  // namespace kelvara::server
