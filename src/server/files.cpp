/*
 * Keeps accounts' files in two halves: records in the database and bytes as blobs in the store. An
 * upload is opened by initiate_file_uploads, filled by put_file through a token address, and
 * becomes a file in finalize_file_uploads; until then the previous file of that name stays in
 * place. Downloads go through tokens as well, which files_of grants with each listing. Calls that
 * replace or remove records collect the blobs these named and pass them to drop_blobs after the
 * commit, because a rollback would bring the records back. The tables hold hashes of the tokens,
 * not the tokens.
 */
#include <algorithm>
#include <array>
#include <set>

#include <fmt/format.h>

#include "server/backend.h"
#include "server/secrets.h"

namespace kelvara::server {
namespace {

namespace code = protocol::error_code;

constexpr std::size_t max_file_name = 64;
// check_names and set_profile_policy repeat this limit in their messages, and check_names spells
// out max_file_name too.
constexpr std::size_t max_names_per_call = 10;
constexpr std::size_t transfer_token_bytes = 32;
constexpr int max_boat_show_entrants = 100;
constexpr std::string_view upload_path = "/files/up/";
constexpr std::string_view download_path = "/files/down/";
constexpr std::string_view policy_read = "Read";
constexpr std::string_view policy_allow = "Allow";
constexpr std::string_view policy_everyone = "*";
/// Files an account may keep, uploads under way included; the older backups that the server keeps
/// beside the newest are not counted (nor their bytes), and are never more than two.
constexpr int max_files_per_account = 20;
/// The backups before the newest, the one before it first. Their upload time stays their own.
constexpr std::array<std::string_view, 2> older_backups{"KVR_backup.1.zip", "KVR_backup.2.zip"};

bool is_older_backup(std::string_view name) {
  return std::find(older_backups.begin(), older_backups.end(), name) != older_backups.end();
}

bool is_boat_show_entry(std::string_view name) {
  return name.ends_with(protocol::boat_show_file_suffix);
}

// Refuses the whole call at the first bad name. Without the duplicate test, a name given twice to
// finalize_file_uploads would fail on its second turn, its upload row being gone by then. The set
// holds views into `names`, which outlives it.
void check_names(const std::vector<std::string>& names) {
  if (names.empty() || names.size() > max_names_per_call) {
    throw call_error(code::invalid_request, "Name 1 to 10 files.");
  }
  std::set<std::string_view> seen;
  for (const auto& name : names) {
    if (!is_flat_file_name(name)) {
      throw call_error(code::invalid_request,
                       "A file name is 1 to 64 of A-Z, a-z, 0-9, '.', '_' and '-', not "
                       "starting with '.'.");
    }
    if (!seen.insert(name).second) {
      throw call_error(code::invalid_request, "A file is named twice.");
    }
  }
}

void check_entity_type(const protocol::entity_key& entity) {
  if (entity.type != protocol::entity_type_title_player) {
    throw call_error(code::invalid_request, "Files belong to title player accounts.");
  }
}

/// Transfer tokens are the hex that `random_hex` makes; anything else is not looked up.
bool is_transfer_token(std::string_view token) {
  return token.size() == transfer_token_bytes * 2 &&
         token.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

// No '/' passes and a leading '.' is refused, so neither a path nor ".." gets through; "a..b" is
// still a plain name.
bool is_flat_file_name(std::string_view name) {
  if (name.empty() || name.size() > max_file_name || name.front() == '.') {
    return false;
  }
  return name.find_first_not_of(
             "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") ==
         std::string_view::npos;
}

void backend::check_own_entity(const caller& who, const protocol::entity_key& entity) const {
  check_entity_type(entity);
  if (entity.id != who.entity_id) {
    throw call_error(code::not_allowed, "Only the owner may change these files.");
  }
}

// Writes a new download grant for each file it lists, so it needs the caller's transaction
// although it looks like a read. With only_public the join leaves out files without a row in
// public_files. An account without files gives an empty list, not an error.
protocol::files_result backend::files_of(sql::database& db, const std::string& entity_id,
                                         bool only_public, std::string_view base_url) {
  const unix_ms now = clock_.now();
  protocol::files_result result;
  result.entity = {entity_id, std::string(protocol::entity_type_title_player)};
  auto rows = db.prepare(
      only_public ? "SELECT f.name, f.blob, f.size, f.modified FROM files f JOIN public_files p "
                    "ON p.entity_id = f.entity_id AND p.name = f.name WHERE f.entity_id = ?"
                  : "SELECT name, blob, size, modified FROM files WHERE entity_id = ?");
  rows.bind_all(entity_id);
  auto grant = db.prepare("INSERT INTO downloads(token_hash, blob, expires) VALUES(?, ?, ?)");
  while (rows.step()) {
    const std::string token = secrets::random_hex(transfer_token_bytes);
    // The grant names the blob, not the file, so an address handed out before a replacement does
    // not turn to the new bytes.
    grant.reset().bind_all(secrets::hash(token), rows.text(1), now + options_.transfer_ms).run();
    protocol::file_metadata meta;
    meta.file_name = rows.text(0);
    meta.download_url = std::string(base_url) + std::string(download_path) + token;
    meta.size = rows.integer(2);
    meta.last_modified = rows.integer(3);
    result.metadata[meta.file_name] = std::move(meta);
  }
  return result;
}

protocol::files_result backend::get_files(const caller& who, const protocol::files_request& request,
                                          std::string_view base_url) {
  check_entity_type(request.entity);
  auto db = store_.connect();
  sql::transaction transaction(*db);
  // There is no ownership check here, unlike in the calls that change files: another account's
  // files are listed as far as they are public.
  auto result = files_of(*db, request.entity.id, request.entity.id != who.entity_id, base_url);
  transaction.commit();
  return result;
}

protocol::initiate_uploads_result backend::initiate_file_uploads(
    const caller& who, const protocol::file_names_request& request, std::string_view base_url) {
  check_own_entity(who, request.entity);
  check_names(request.file_names);
  // One reading of the clock decides the entry name, the window and the expiry, so they cannot
  // fall on two sides of a week's start.
  const unix_ms now = clock_.now();
  const std::string entry_name = calendar::entry_file_name(now);
  for (const auto& name : request.file_names) {
    if (is_older_backup(name)) {
      throw call_error(code::not_allowed, name + " is an older backup, kept by the server.");
    }
    if (!is_boat_show_entry(name)) {
      continue;
    }
    if (name != entry_name) {
      throw call_error(code::not_allowed, "Only this week's boat-show entry can be uploaded.");
    }
    if (!calendar::submission_open(now)) {
      throw call_error(code::not_allowed, "Boat-show entries are closed.");
    }
  }

  protocol::initiate_uploads_result result;
  result.entity = request.entity;
  std::vector<std::string> stale_blobs;
  auto db = store_.connect();
  sql::transaction transaction(*db);
  {
    // The names the account holds once these uploads are open: its files, its open uploads and
    // these.
    std::set<std::string> held(request.file_names.begin(), request.file_names.end());
    // The set counts a name once: 20 files and an upload over one of them still make 20, while a
    // new name makes 21 and is refused. Expired uploads do not count. The two placeholders fit the
    // two older_backups; a longer array needs longer queries here, in put_file and in
    // keep_older_backup.
    auto names = db->prepare(
        "SELECT name FROM files WHERE entity_id = ? AND name NOT IN (?, ?) "
        "UNION SELECT name FROM uploads WHERE entity_id = ? AND expires > ?");
    names.bind_all(who.entity_id, older_backups[0], older_backups[1], who.entity_id, now);
    while (names.step()) {
      held.insert(names.text(0));
    }
    if (static_cast<int>(held.size()) > max_files_per_account) {
      throw call_error(code::file_too_large,
                       fmt::format("Your account on the server may keep {} files. Delete some "
                                   "of them first.",
                                   max_files_per_account));
    }
  }
  for (const auto& name : request.file_names) {
    // An upload still in time blocks a second one of the same name until it is finalized, aborted
    // or expired. An expired one is cleared here to make room for the new row; its blob, if bytes
    // had arrived, goes after the commit.
    auto open = db->prepare("SELECT expires, blob FROM uploads WHERE entity_id = ? AND name = ?");
    if (open.bind_all(who.entity_id, name).step()) {
      if (open.integer(0) > now) {
        throw call_error(code::entity_file_operation_pending,
                         "An upload of " + name + " is open already.");
      }
      if (!open.is_null(1)) {
        stale_blobs.push_back(open.text(1));
      }
      db->prepare("DELETE FROM uploads WHERE entity_id = ? AND name = ?")
          .bind_all(who.entity_id, name)
          .run();
    }
    if (is_boat_show_entry(name)) {
      // Counts the other accounts in this week's show. UNION drops repeats, so an account with
      // both a file and an open upload counts once. Leaving out the caller lets an entrant replace
      // the entry when the show is full. With 99 others the caller is the 100th; with 100 the call
      // is refused.
      auto entrants = db->prepare(
          "SELECT COUNT(*) FROM (SELECT entity_id FROM files WHERE name = ? UNION "
          "SELECT entity_id FROM uploads WHERE name = ? AND expires > ?) entrants "
          "WHERE entity_id != ?");
      entrants.bind_all(name, name, now, who.entity_id).step();
      if (entrants.integer(0) >= max_boat_show_entrants) {
        throw call_error(code::not_allowed, "This week's show is full.");
      }
    }
    const std::string token = secrets::random_hex(transfer_token_bytes);
    // With just the hash kept, the address cannot be given out again: if this answer is lost, the
    // upload must be aborted or expire before a new one opens.
    db->prepare("INSERT INTO uploads(entity_id, name, token_hash, expires) VALUES(?, ?, ?, ?)")
        .bind_all(who.entity_id, name, secrets::hash(token), now + options_.transfer_ms)
        .run();
    result.upload_details.push_back(
        {name, std::string(base_url) + std::string(upload_path) + token});
  }
  transaction.commit();
  drop_blobs(stale_blobs);
  return result;
}

void backend::put_file(std::string_view token, std::string_view bytes) {
  if (bytes.size() >= protocol::max_entity_file_bytes) {
    throw call_error(code::file_too_large, "The file is too large.");
  }
  const std::string token_hash = is_transfer_token(token) ? secrets::hash(token) : "";
  auto db = store_.connect();
  {
    // Checked before the bytes are written, so an unknown or expired address costs no blob. A
    // malformed token gets the same answer without a lookup.
    auto upload = db->prepare("SELECT 1 FROM uploads WHERE token_hash = ? AND expires > ?");
    if (token_hash.empty() || !upload.bind_all(token_hash, clock_.now()).step()) {
      throw call_error(code::file_not_found, "This upload address is unknown or has expired.");
    }
  }
  std::optional<std::string> replaced;
  {
    sql::transaction transaction(*db);
    // The bytes are kept before any record names them: in this transaction where the store keeps
    // them in the database, or on the disk beside it. Unless the record lands too, they go.
    const std::string blob = store_.write_blob(*db, bytes);
    bool recorded = false;
    const auto unless_recorded = [&](void*) {
      if (!recorded) {
        drop_blobs({blob});
      }
    };
    // Works as a scope guard for every way out of this block. The pointer is there just to be
    // non-null, because unique_ptr runs no deleter for null.
    const std::unique_ptr<void, decltype(unless_recorded)> cleanup(&recorded, unless_recorded);
    // Asked again inside the transaction, since an abort or a finalize may have removed the row
    // after the first check.
    auto still_open = db->prepare("SELECT blob FROM uploads WHERE token_hash = ?");
    if (!still_open.bind_all(token_hash).step()) {
      throw call_error(code::file_not_found, "The upload was aborted.");
    }
    // Bytes may be sent again before the upload is finalized: the earlier blob then loses its
    // record in the UPDATE below and is dropped after the commit.
    replaced = still_open.optional_text(0);
    // Everything the account keeps once this upload is finished: its other files and uploads,
    // and these bytes in place of any file of the same name. The older backups that the server
    // keeps are not counted.
    auto kept = db->prepare(
        "SELECT COALESCE(SUM(size), 0) FROM ("
        "SELECT f.size FROM files f JOIN uploads u ON u.entity_id = f.entity_id "
        "WHERE u.token_hash = ? AND f.name != u.name AND f.name NOT IN (?, ?) "
        "UNION ALL SELECT o.size FROM uploads o JOIN uploads u ON u.entity_id = o.entity_id "
        "WHERE u.token_hash = ? AND o.name != u.name AND o.size IS NOT NULL) kept");
    // COALESCE gives 0 when the account keeps nothing else, so there is a number to add to. With a
    // quota of 100 bytes and 70 kept, 30 more are taken and 31 are refused.
    kept.bind_all(token_hash, older_backups[0], older_backups[1], token_hash).step();
    if (kept.integer(0) + static_cast<std::int64_t>(bytes.size()) > options_.storage_quota_bytes) {
      throw call_error(code::file_too_large,
                       fmt::format("Your files on the server may hold {} MB in all. Delete "
                                   "some of them first.",
                                   options_.storage_quota_bytes / (1024 * 1024)));
    }
    db->prepare("UPDATE uploads SET blob = ?, size = ? WHERE token_hash = ?")
        .bind_all(blob, static_cast<std::int64_t>(bytes.size()), token_hash)
        .run();
    transaction.commit();
    recorded = true;
  }
  if (replaced) {
    drop_blobs({*replaced});
  }
}

void backend::drop_blobs(const std::vector<std::string>& blobs) {
  // After the records that named them are gone for good. Bytes that cannot be removed now (the
  // database away) belong to nothing and are swept at a later start; the call they follow has
  // happened, and is not failed for them.
  for (const auto& blob : blobs) {
    // Caught for each blob, so one failure does not leave the others behind.
    try {
      store_.remove_blob(blob);
    } catch (const std::exception& error) {
      fmt::print(stderr, "kelvara-server: bytes left for the sweep: {}\n", error.what());
    }
  }
}

std::string backend::get_file(std::string_view token) {
  auto db = store_.connect();
  auto download = db->prepare("SELECT blob FROM downloads WHERE token_hash = ? AND expires > ?");
  // Use does not remove the grant: the address works again until it expires. A grant whose blob
  // can no longer be read gets the same answer as an unknown token.
  if (is_transfer_token(token) && download.bind_all(secrets::hash(token), clock_.now()).step()) {
    if (auto bytes = store_.read_blob(download.text(0))) {
      return std::move(*bytes);
    }
  }
  throw call_error(code::file_not_found, "This download address is unknown or has expired.");
}

protocol::files_result backend::finalize_file_uploads(const caller& who,
                                                      const protocol::file_names_request& request,
                                                      std::string_view base_url) {
  check_own_entity(who, request.entity);
  check_names(request.file_names);
  const unix_ms now = clock_.now();
  std::vector<std::string> replaced;
  auto db = store_.connect();
  sql::transaction transaction(*db);
  // All the names become files or none does: if the second has no bytes, the throw also rolls back
  // the first.
  for (const auto& name : request.file_names) {
    auto upload = db->prepare("SELECT blob, size FROM uploads WHERE entity_id = ? AND name = ?");
    if (!upload.bind_all(who.entity_id, name).step()) {
      throw call_error(code::file_not_found, "No upload of " + name + " is open.");
    }
    if (upload.is_null(0)) {
      throw call_error(code::file_not_found, "No bytes of " + name + " have arrived.");
    }
    auto old = db->prepare("SELECT blob FROM files WHERE entity_id = ? AND name = ?");
    if (old.bind_all(who.entity_id, name).step()) {
      // The backup's old blob is not dropped here, because its record lives on under an older
      // name. keep_older_backup must run before the INSERT, which would otherwise overwrite that
      // record in place.
      if (name == protocol::backup_file_name) {
        keep_older_backup(*db, who.entity_id, replaced);
      } else {
        replaced.push_back(old.text(0));
      }
    }
    db->prepare(
          "INSERT INTO files(entity_id, name, blob, size, modified) VALUES(?, ?, ?, ?, ?) "
          "ON CONFLICT(entity_id, name) DO UPDATE SET blob = excluded.blob, "
          "size = excluded.size, modified = excluded.modified")
        .bind_all(who.entity_id, name, upload.text(0), upload.integer(1), now)
        .run();
    db->prepare("DELETE FROM uploads WHERE entity_id = ? AND name = ?")
        .bind_all(who.entity_id, name)
        .run();
  }
  // Listed inside the transaction, so the answer shows the new files and its download grants are
  // committed with them.
  auto result = files_of(*db, who.entity_id, false, base_url);
  transaction.commit();
  drop_blobs(replaced);
  return result;
}

// Runs in the caller's transaction and just collects the blob to drop. With C newest, B first and
// A second among the older ones: A's blob is collected and its row deleted, B becomes second, C
// becomes first, and the newest name is free for the coming upload. A place that is still empty
// matches no row and changes nothing.
void backend::keep_older_backup(sql::database& db, const std::string& entity_id,
                                std::vector<std::string>& dropped) {
  // The oldest kept copy goes; each other moves one place back, the newest becoming the first.
  auto oldest = db.prepare("SELECT blob FROM files WHERE entity_id = ? AND name = ?");
  if (oldest.bind_all(entity_id, older_backups.back()).step()) {
    dropped.push_back(oldest.text(0));
  }
  auto remove = db.prepare("DELETE FROM files WHERE entity_id = ? AND name = ?");
  remove.bind_all(entity_id, older_backups.back()).run();
  auto move = db.prepare("UPDATE files SET name = ? WHERE entity_id = ? AND name = ?");
  // Goes from the oldest end, so that each name has been freed before another row takes it.
  for (std::size_t i = older_backups.size() - 1; i > 0; --i) {
    move.reset().bind_all(older_backups[i], entity_id, older_backups[i - 1]).run();
  }
  move.reset().bind_all(older_backups.front(), entity_id, protocol::backup_file_name).run();
  // A copy is as private as the account's backups are: a read right on a name stays with it.
  db.prepare("DELETE FROM public_files WHERE entity_id = ? AND name IN (?, ?)")
      .bind_all(entity_id, older_backups[0], older_backups[1])
      .run();
}

protocol::empty_result backend::abort_file_uploads(const caller& who,
                                                   const protocol::file_names_request& request) {
  return drop_named(who, request, held_as::upload);
}

protocol::empty_result backend::delete_files(const caller& who,
                                             const protocol::file_names_request& request) {
  return drop_named(who, request, held_as::file);
}

// Besides the table, abort and delete differ in the read right: it goes with a file, but an abort
// leaves it, since the current file of that name may still be there. A name without a row is
// passed over, so repeating a call succeeds.
protocol::empty_result backend::drop_named(const caller& who,
                                           const protocol::file_names_request& request,
                                           held_as kind) {
  check_own_entity(who, request.entity);
  check_names(request.file_names);
  // Fixed statements: the table is chosen here, never named by the caller.
  const bool upload = kind == held_as::upload;
  const char* select = upload ? "SELECT blob FROM uploads WHERE entity_id = ? AND name = ?"
                              : "SELECT blob FROM files WHERE entity_id = ? AND name = ?";
  const char* remove = upload ? "DELETE FROM uploads WHERE entity_id = ? AND name = ?"
                              : "DELETE FROM files WHERE entity_id = ? AND name = ?";
  std::vector<std::string> dropped;
  auto db = store_.connect();
  sql::transaction transaction(*db);
  for (const auto& name : request.file_names) {
    auto row = db->prepare(select);
    // An upload holds no blob until its bytes have arrived.
    if (row.bind_all(who.entity_id, name).step() && !row.is_null(0)) {
      dropped.push_back(row.text(0));
    }
    db->prepare(remove).bind_all(who.entity_id, name).run();
    if (!upload) {
      // A later file of the same name starts private again.
      db->prepare("DELETE FROM public_files WHERE entity_id = ? AND name = ?")
          .bind_all(who.entity_id, name)
          .run();
    }
  }
  transaction.commit();
  // The blobs go only once the rows that named them are gone for good.
  drop_blobs(dropped);
  return {};
}

// The statements are the whole list of public files, not additions to it: files left out become
// private, and an empty list makes them all private.
protocol::empty_result backend::set_profile_policy(
    const caller& who, const protocol::profile_policy_request& request) {
  check_own_entity(who, request.entity);
  // Built from the caller's own id, so a resource under another account's prefix is refused. What
  // follows the prefix is the file name: a resource of this prefix and a.zip makes a.zip readable.
  const std::string prefix = "pfrn:data--" + std::string(protocol::entity_type_title_player) + "!" +
                             who.entity_id + "/Profile/Files/";
  std::vector<std::string> readable;
  for (const auto& statement : request.statements) {
    const bool plain_read = statement.action == policy_read && statement.effect == policy_allow &&
                            statement.principal == policy_everyone;
    const std::string_view resource = statement.resource;
    if (!plain_read || !resource.starts_with(prefix) ||
        !is_flat_file_name(resource.substr(prefix.size()))) {
      throw call_error(code::invalid_request,
                       "Only statements that let everyone read one of your own files are taken.");
    }
    readable.emplace_back(resource.substr(prefix.size()));
  }
  // Counts statements before repeats are merged: eleven for one file are refused, while two for
  // one file pass, thanks to ON CONFLICT DO NOTHING.
  if (readable.size() > max_names_per_call) {
    throw call_error(code::invalid_request, "At most 10 statements.");
  }
  auto db = store_.connect();
  sql::transaction transaction(*db);
  db->prepare("DELETE FROM public_files WHERE entity_id = ?").bind_all(who.entity_id).run();
  auto add =
      db->prepare("INSERT INTO public_files(entity_id, name) VALUES(?, ?) ON CONFLICT DO NOTHING");
  // A name needs no file yet: files_of joins the two tables, so the right takes effect once a file
  // of that name exists.
  for (const auto& name : readable) {
    add.reset().bind_all(who.entity_id, name).run();
  }
  transaction.commit();
  return {};
}

}  // namespace kelvara::server
