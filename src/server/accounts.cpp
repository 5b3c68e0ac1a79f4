/*
 * Handles sign-in, account links, display names and consumable items for the game's backend. A
 * social sign-in gives an access token, which login_with_social or link_social resolves to a
 * social user. Device and social logins both end in sign_in, which issues the session ticket that
 * authenticate later turns back into a caller. Failed tries are counted by account and address,
 * and the counts are consulted before a secret is compared. Device secrets, tokens and tickets are
 * stored as hashes, so a ticket or token can be read in full only from the reply that issues it.
 */
#include <string>

#include "server/backend.h"
#include "server/peer_address.h"
#include "server/secrets.h"
#include "server/text_rules.h"

namespace kelvara::server {
namespace {

namespace code = protocol::error_code;

constexpr std::size_t max_device_id = 128;
constexpr std::size_t min_device_secret = 16;
constexpr std::size_t max_device_secret = 512;
constexpr std::size_t ticket_bytes = 32;
// Bounds session tickets and social access tokens alike, so that an oversized string is refused
// before it is hashed.
constexpr std::size_t max_ticket = 128;
constexpr int social_name_min = 3;
constexpr int social_name_max = 32;
constexpr std::size_t min_passphrase = 8;
constexpr std::size_t max_passphrase = 1024;

const std::string title_player_type(protocol::entity_type_title_player);

// Runs before the database or a throttle is touched. The secret's length is counted in bytes, so
// eight characters of two bytes each already reach the minimum of 16.
void check_device(std::string_view device_id, std::string_view secret) {
  if (!is_plain_token(device_id, max_device_id)) {
    throw call_error(code::invalid_request, "The device id must be 1 to 128 printable characters.");
  }
  if (secret.size() < min_device_secret || secret.size() > max_device_secret) {
    throw call_error(code::invalid_request, "The device secret must be 16 to 512 characters.");
  }
}

struct device_row {
  std::string secret_hash;
  std::string player_id;
};

// An empty result means that no such device is linked. The hash comes along with the player so
// that a caller can check the secret before it uses the player id.
std::optional<device_row> find_device(sql::database& db, std::string_view device_id) {
  auto row = db.prepare("SELECT secret_hash, player_id FROM devices WHERE device_id = ?");
  if (!row.bind_all(device_id).step()) {
    return std::nullopt;
  }
  return device_row{row.text(0), row.text(1)};
}

/// The throttle key of one account tried from one address.
std::string pair_key(const std::string& account, const std::string& from) {
  return account + " from " + from;
}

}  // namespace

// Tells whether this address signed in to the account within the last known_address_ms. With a
// window of 1000 and a clock at 5000, a sign-in seen at 4001 still counts and one at 4000 does
// not.
bool backend::signed_in_from(const std::string& account, const std::string& from) {
  auto db = store_.connect();
  auto seen =
      db->prepare("SELECT 1 FROM sign_in_addresses WHERE account = ? AND address = ? AND seen > ?");
  return seen.bind_all(account, from, clock_.now() - options_.known_address_ms).step();
}

// Keeps one row per account and address and moves its time forward on each sign-in, which needs a
// unique constraint over the two columns. It writes through the caller's connection, so inside a
// transaction the note stays only if the sign-in does.
void backend::note_sign_in(sql::database& db, const std::string& account, const std::string& from) {
  db.prepare(
        "INSERT INTO sign_in_addresses(account, address, seen) VALUES(?, ?, ?) "
        "ON CONFLICT(account, address) DO UPDATE SET seen = excluded.seen")
      .bind_all(account, from, clock_.now())
      .run();
}

// Only reads the counts; count_failure raises them. The database is asked about known addresses
// only once the account's or the address's count blocks, so the usual sign-in skips that query. If
// the account's count blocks but the pair's does not, an address seen recently still gets through
// and a new one is refused.
void backend::refuse_if_throttled(const std::string& account, const std::string& from,
                                  bool across_accounts) {
  // The pair holds back whoever is trying from there, the owner too if they share the address.
  // The account's own count and the address's count across accounts hold back only addresses
  // that have never signed in to this account: an owner is never kept out by a stranger's tries.
  if (throttle_.blocked(pair_key(account, from)) ||
      ((account_throttle_.blocked(account) ||
        (across_accounts && address_throttle_.blocked(from))) &&
       !signed_in_from(account, from))) {
    throw call_error(code::too_many_attempts, "Too many failed sign-ins. Try again in a minute.");
  }
}

// Must be given the same account, address key and flag as refuse_if_throttled, or the counts end
// up under keys that nobody consults. A wrong device secret raises two counts, and a wrong
// passphrase raises three.
void backend::count_failure(const std::string& account, const std::string& from,
                            bool across_accounts) {
  throttle_.failed(pair_key(account, from));
  account_throttle_.failed(account);
  if (across_accounts) {
    address_throttle_.failed(from);
  }
}

// Makes the hash of a random passphrase on first use, so only one request bears the cost.
// call_once keeps concurrent requests from making two and lets a later one try again if hashing
// throws. The string is not rewritten afterwards, so the returned reference holds as long as the
// backend.
const std::string& backend::stand_in_passphrase_hash() {
  std::call_once(stand_in_hash_made_, [this] {
    stand_in_hash_ = secrets::hash_passphrase(secrets::random_hex(ticket_bytes));
  });
  return stand_in_hash_;
}

// Leaves the commit to the caller, so that a player and its first link are stored together or not
// at all. The insert sets no display name.
std::string backend::new_player(sql::database& db) {
  const std::string player_id = secrets::random_id();
  db.prepare("INSERT INTO players(player_id, entity_id, created) VALUES(?, ?, ?)")
      .bind_all(player_id, secrets::random_id(), clock_.now())
      .run();
  return player_id;
}

// Resolves an access token to its social user and to the player linked to it, if there is one.
// Both callers run it before they open a transaction, which keeps the failure count out of that
// transaction. They pass the raw address, as the throttle key is made here.
backend::social_account backend::social_account_of(sql::database& db, std::string_view access_token,
                                                   const std::string& address) {
  // Tokens are long and random: only an address that tries many is held back.
  const std::string key = address_key(address);
  if (address_throttle_.blocked(key)) {
    throw call_error(code::too_many_attempts, "Too many failed sign-ins. Try again in a minute.");
  }
  auto row = db.prepare("SELECT user_id FROM social_tokens WHERE token_hash = ? AND expires > ?");
  // The length is tested first, so an oversized token is never hashed, yet it counts as a failure
  // like an unknown one. A token that expires at 1000 is already refused at 1000.
  if (access_token.size() > max_ticket ||
      !row.bind_all(secrets::hash(access_token), clock_.now()).step()) {
    // Counted where the token is read, so that every caller pays for a bad one.
    address_throttle_.failed(key);
    throw call_error(code::invalid_social_token, "The social access token is unknown or expired.");
  }
  social_account account{.user_id = row.text(0), .player_id = std::nullopt};
  // player_id stays empty for a social user who has no player yet. Callers must treat that as a
  // normal case, not as an error.
  auto linked = db.prepare("SELECT player_id FROM social_users WHERE user_id = ?");
  if (linked.bind_all(account.user_id).step()) {
    account.player_id = linked.optional_text(0);
  }
  return account;
}

// Issues a session for a player and gathers the parts of the payload that the client asked for. It
// does not commit, so it has to run inside the caller's transaction, and it trusts that the caller
// has already proved who is signing in.
protocol::login_result backend::sign_in(sql::database& db, const std::string& player_id,
                                        bool newly_created, const protocol::info_request& info) {
  const unix_ms now = clock_.now();
  protocol::login_result result;
  result.player_id = player_id;
  result.newly_created = newly_created;
  result.session_ticket = secrets::random_hex(ticket_bytes);
  result.session_expires = now + options_.session_ms;
  // The table gets only the hash; authenticate hashes the ticket it receives and looks for the
  // same value.
  db.prepare("INSERT INTO sessions(ticket_hash, player_id, expires) VALUES(?, ?, ?)")
      .bind_all(secrets::hash(result.session_ticket), player_id, result.session_expires)
      .run();

  auto player = db.prepare("SELECT entity_id, display_name FROM players WHERE player_id = ?");
  if (!player.bind_all(player_id).step()) {
    // The session row is already inserted at this point, but the exception keeps the caller from
    // reaching its commit, so the session is not kept.
    throw call_error(code::account_not_found, "The account is gone.");
  }
  result.entity = {player.text(0), title_player_type};

  auto& payload = result.payload;
  if (info.account_info) {
    protocol::account_info account{.player_id = player_id};
    auto social = db.prepare("SELECT user_id FROM social_users WHERE player_id = ?");
    if (social.bind_all(player_id).step()) {
      account.social_id = social.text(0);
    }
    // An account may have several devices but the reply has room for one, so the latest link wins:
    // of devices linked at 100, 300 and 200, the one from 300 is reported.
    auto device = db.prepare(
        "SELECT device_id FROM devices WHERE player_id = ? ORDER BY linked DESC LIMIT 1");
    if (device.bind_all(player_id).step()) {
      account.android_device_id = device.text(0);
    }
    payload.account = std::move(account);
  }
  if (info.profile) {
    // The name is read as optional because a player made by new_player has none until
    // update_display_name sets it.
    payload.profile = protocol::player_profile{player_id, player.optional_text(1)};
  }
  if (info.inventory) {
    payload.inventory = inventory_of(db, player_id);
  }
  if (info.statistics) {
    payload.statistics = statistics_of(db, player_id);
  }
  if (info.title_data) {
    // The map is created even if no room host is configured, so the client gets an empty map when
    // it asked for title data and none when it did not.
    payload.title_data.emplace();
    if (!options_.room_host.empty()) {
      (*payload.title_data)[std::string(protocol::room_host_title_key)] = options_.room_host;
    }
  }
  return result;
}

// Signs in with a device id and its secret. An unknown id may create a player, and the secret sent
// with that first login becomes the device's secret. The secret of a known device is compared
// twice: before the transaction, where a failure can be counted, and again inside it, on the row
// that is then used.
protocol::login_result backend::login_with_device(const protocol::device_login_request& request,
                                                  const std::string& address) {
  check_device(request.device_id, request.device_secret);
  const std::string key = "device:" + request.device_id;
  const std::string from = address_key(address);
  refuse_if_throttled(key, from, false);

  auto db = store_.connect();
  bool created = false;
  std::string player_id;
  const auto known = find_device(*db, request.device_id);
  // The allowance is used up before anything is created, so an attempt that fails further down
  // still counts against the address.
  if (!known && request.create_account) {
    // New accounts cost something: an address makes only so many an hour and a day.
    if (device_hourly_throttle_.blocked(from) || device_daily_throttle_.blocked(from)) {
      throw call_error(code::too_many_attempts,
                       "Too many new accounts from here. Try again later.");
    }
    // One row counts for both windows: the two throttles share their name.
    device_hourly_throttle_.failed(from);
  }
  // Failures are counted outside the transaction: the count is written on a connection of its own.
  if (known && !secrets::same_hash(known->secret_hash, secrets::hash(request.device_secret))) {
    count_failure(key, from, false);
    throw call_error(code::invalid_credentials, "The device secret does not match.");
  }
  sql::transaction transaction(*db);
  // The device is read again because another request may have linked or changed it since the first
  // look. If one has just created it, this request signs in to that player instead of inserting a
  // second row.
  if (const auto device = find_device(*db, request.device_id)) {
    if (!secrets::same_hash(device->secret_hash, secrets::hash(request.device_secret))) {
      // Unlike the mismatch above, this one is not counted, as the transaction is open here.
      throw call_error(code::invalid_credentials, "The device secret does not match.");
    }
    player_id = device->player_id;
  } else {
    if (!request.create_account) {
      throw call_error(code::account_not_found, "No account is linked to this device.");
    }
    player_id = new_player(*db);
    db->prepare("INSERT INTO devices(device_id, secret_hash, player_id, linked) VALUES(?, ?, ?, ?)")
        .bind_all(request.device_id, secrets::hash(request.device_secret), player_id, clock_.now())
        .run();
    created = true;
  }
  auto result = sign_in(*db, player_id, created, request.info);
  // The note is written under the same key that refuse_if_throttled was given, which is what lets
  // this address past the account's count next time. It shares the commit with the player, the
  // device and the session.
  note_sign_in(*db, key, from);
  transaction.commit();
  return result;
}

// The token is proved by social_account_of before the transaction opens, so what is left is to
// find or create the player. Without a linked player and without create_account it refuses before
// it writes anything.
protocol::login_result backend::login_with_social(const protocol::social_login_request& request,
                                                  const std::string& address) {
  auto db = store_.connect();
  const social_account social = social_account_of(*db, request.access_token, address);
  sql::transaction transaction(*db);
  const std::string& user_id = social.user_id;
  bool created = false;
  std::string player_id;
  if (social.player_id) {
    player_id = *social.player_id;
  } else {
    if (!request.create_account) {
      throw call_error(code::account_not_found, "No account is linked to this social account.");
    }
    player_id = new_player(*db);
    // An update is enough, because the token lookup has shown that the social user exists; only
    // its player was missing.
    db->prepare("UPDATE social_users SET player_id = ? WHERE user_id = ?")
        .bind_all(player_id, user_id)
        .run();
    created = true;
  }
  auto result = sign_in(*db, player_id, created, request.info);
  transaction.commit();
  return result;
}

// Creates a social user or checks its passphrase, and in both cases returns an access token. No
// player or game session is involved yet: the token has to be passed to login_with_social for
// that.
protocol::social_sign_in_result backend::social_sign_in(
    const protocol::social_sign_in_request& request, const std::string& address) {
  // An empty result is refused like a wrong length. Lengths of 3 and 32 pass, while 2 and 33 do
  // not.
  const auto length = printable_utf16_length(request.name);
  if (!length || *length < social_name_min || *length > social_name_max) {
    throw call_error(code::invalid_request, "The name must be 3 to 32 printable characters.");
  }
  if (request.passphrase.size() < min_passphrase || request.passphrase.size() > max_passphrase) {
    throw call_error(code::invalid_request, "The passphrase must be 8 to 1024 characters.");
  }
  // The naming rules apply only on creation, so a user whose name would break them can still sign
  // in.
  if (const auto problem = request.create ? name_problem(request.name) : std::nullopt) {
    throw call_error(code::invalid_request, *problem);
  }
  // The lookup, the insert and the throttle all use this key instead of the name as typed, so two
  // spellings with the same key mean the same user.
  const std::string key = name_key(request.name);
  const std::string throttle_key = "social:" + key;
  const std::string from = address_key(address);
  // Passing true adds the count of the address across accounts, which holds back one address that
  // tries many names with a few guesses each.
  refuse_if_throttled(throttle_key, from, true);

  auto db = store_.connect();
  std::string user_id;
  if (request.create) {
    const std::string& creation_key = from;
    if (creation_throttle_.blocked(creation_key)) {
      throw call_error(code::too_many_attempts,
                       "Too many new accounts from here. Try again in a few minutes.");
    }
    // A taken name counts too, so that names cannot be tried out by creating them.
    creation_throttle_.failed(creation_key);
    // Hashing takes a while: never inside a write transaction.
    auto taken = db->prepare("SELECT 1 FROM social_users WHERE name_key = ?");
    if (taken.bind_all(key).step()) {
      throw call_error(code::name_not_available, "That name is taken.");
    }
    const std::string stored = secrets::hash_passphrase(request.passphrase);
    user_id = secrets::random_id();
    // Another request may take the name while the passphrase is being hashed, since no transaction
    // holds it. The table's constraint then decides, and the player gets the same answer as from
    // the lookup above. Other database failures are passed on unchanged.
    try {
      db->prepare("INSERT INTO social_users(user_id, name_key, passphrase_hash) VALUES(?, ?, ?)")
          .bind_all(user_id, key, stored)
          .run();
    } catch (const sql::failure& error) {
      if (sql::is_constraint(error)) {
        throw call_error(code::name_not_available, "That name is taken.");
      }
      throw;
    }
  } else {
    auto user = db->prepare("SELECT user_id, passphrase_hash FROM social_users WHERE name_key = ?");
    const bool known = user.bind_all(key).step();
    // An unknown name costs the same verification as a known one: the time of the answer must
    // not tell whether a name exists.
    const bool matches = secrets::passphrase_matches(
        known ? user.text(1) : stand_in_passphrase_hash(), request.passphrase);
    if (!known || !matches) {
      count_failure(throttle_key, from, true);
      throw call_error(code::invalid_credentials, "The name or the passphrase is wrong.");
    }
    user_id = user.text(0);
  }

  protocol::social_sign_in_result result;
  result.user_id = user_id;
  result.access_token = secrets::random_hex(ticket_bytes);
  result.expires = clock_.now() + options_.social_token_ms;
  // Earlier tokens of the user are left alone, so a second sign-in does not end the first; each
  // token runs out at its own time.
  db->prepare("INSERT INTO social_tokens(token_hash, user_id, expires) VALUES(?, ?, ?)")
      .bind_all(secrets::hash(result.access_token), user_id, result.expires)
      .run();
  note_sign_in(*db, throttle_key, from);
  return result;
}

// Turns a session ticket into the caller that the other requests act for. An empty or oversized
// ticket is refused without opening the database. The lookup only reads, so using a session does
// not extend it, and the join makes a session without its player count as unknown.
caller backend::authenticate(std::string_view ticket) {
  if (ticket.empty() || ticket.size() > max_ticket) {
    throw call_error(code::not_authenticated, "Sign in first.");
  }
  auto db = store_.connect();
  auto row = db->prepare(
      "SELECT s.player_id, p.entity_id FROM sessions s JOIN players p USING(player_id) "
      "WHERE s.ticket_hash = ? AND s.expires > ?");
  if (!row.bind_all(secrets::hash(ticket), clock_.now()).step()) {
    throw call_error(code::not_authenticated, "The session is unknown or has expired.");
  }
  return {row.text(0), row.text(1)};
}

// Links a device to a signed-in account. Being signed in is not enough for a device that is
// already known: its secret must match too, whether or not force_link is set. As in
// login_with_device, the first comparison is outside the transaction so that a failure can be
// counted.
protocol::empty_result backend::link_device(const caller& who,
                                            const protocol::link_device_request& request,
                                            const std::string& address) {
  check_device(request.device_id, request.device_secret);
  const std::string key = "device:" + request.device_id;
  const std::string from = address_key(address);
  refuse_if_throttled(key, from, false);
  // Hashed once for three uses: the comparison before the transaction, the one inside it, and the
  // insert of a new device.
  const std::string secret_hash = secrets::hash(request.device_secret);

  auto db = store_.connect();
  if (const auto known = find_device(*db, request.device_id);
      known && !secrets::same_hash(known->secret_hash, secret_hash)) {
    count_failure(key, from, false);
    throw call_error(code::invalid_credentials, "The device secret does not match.");
  }
  sql::transaction transaction(*db);
  const auto device = find_device(*db, request.device_id);
  if (!device) {
    db->prepare("INSERT INTO devices(device_id, secret_hash, player_id, linked) VALUES(?, ?, ?, ?)")
        .bind_all(request.device_id, secret_hash, who.player_id, clock_.now())
        .run();
  } else {
    if (!secrets::same_hash(device->secret_hash, secret_hash)) {
      throw call_error(code::invalid_credentials, "The device secret does not match.");
    }
    // Linking to the same account again needs no force. For a device of another account,
    // force_link moves it, and that account can no longer be reached through this device.
    if (device->player_id != who.player_id && !request.force_link) {
      throw call_error(code::not_allowed, "This device is linked to another account.");
    }
    // The new time also makes this the latest link, so sign_in reports this device in the account
    // info.
    db->prepare("UPDATE devices SET player_id = ?, linked = ? WHERE device_id = ?")
        .bind_all(who.player_id, clock_.now(), request.device_id)
        .run();
  }
  note_sign_in(*db, key, from);
  transaction.commit();
  return {};
}

// Links the social user behind a token to the caller's account. Either side may already have a
// partner, and force_link breaks both old links to make the new one.
protocol::empty_result backend::link_social(const caller& who,
                                            const protocol::link_social_request& request,
                                            const std::string& address) {
  auto db = store_.connect();
  const social_account social = social_account_of(*db, request.access_token, address);
  sql::transaction transaction(*db);
  const std::string& user_id = social.user_id;
  const std::optional<std::string>& owner_id = social.player_id;
  // The link is already there, so nothing is written and no commit is needed. An empty owner_id
  // never equals a player id, so an unlinked user goes on below.
  if (owner_id == who.player_id) {
    return {};
  }
  auto current = db->prepare("SELECT user_id FROM social_users WHERE player_id = ?");
  const bool has_other = current.bind_all(who.player_id).step();
  // Say the caller P1 has social user S1, and the token belongs to S2, linked to P2. Without force
  // this is refused; with it S1 loses its player, S2 moves to P1, and P2 is left with no social
  // user.
  if ((owner_id || has_other) && !request.force_link) {
    throw call_error(code::not_allowed, "One of the two accounts is linked elsewhere already.");
  }
  // An account has at most one social account: the old link makes way.
  db->prepare("UPDATE social_users SET player_id = NULL WHERE player_id = ?")
      .bind_all(who.player_id)
      .run();
  // Has to follow the clearing above. The other way round, that statement would match the new link
  // as well and remove it again.
  db->prepare("UPDATE social_users SET player_id = ? WHERE user_id = ?")
      .bind_all(who.player_id, user_id)
      .run();
  transaction.commit();
  return {};
}

// Sets the name that other requests return in the player's profile. Unlike in social_sign_in, the
// naming rules are checked on every call, since each one sets a new name.
protocol::update_display_name_result backend::update_display_name(
    const caller& who, const protocol::update_display_name_request& request) {
  const auto length = printable_utf16_length(request.display_name);
  if (!length || *length < protocol::display_name_min || *length > protocol::display_name_max) {
    throw call_error(code::invalid_request,
                     "A display name is 3 to 25 characters, with no control characters.");
  }
  if (const auto problem = name_problem(request.display_name)) {
    throw call_error(code::invalid_request, *problem);
  }
  auto db = store_.connect();
  try {
    // The name and its key change in one statement, so they cannot disagree. There is no lookup
    // beforehand: the constraint alone decides whether the name is taken.
    db->prepare("UPDATE players SET display_name = ?, name_key = ? WHERE player_id = ?")
        .bind_all(request.display_name, name_key(request.display_name), who.player_id)
        .run();
  } catch (const sql::failure& error) {
    if (sql::is_constraint(error)) {
      throw call_error(code::name_not_available, "That display name is taken.");
    }
    throw;
  }
  return {request.display_name};
}

protocol::inventory_result backend::get_inventory(const caller& who) {
  auto db = store_.connect();
  return {inventory_of(*db, who.player_id)};
}

// Uses the caller's connection, so that sign_in reads the items within its own transaction.
// Ordering by rowid keeps the list in the same order from one call to the next. A player without
// items gets an empty list.
std::vector<protocol::item_instance> backend::inventory_of(sql::database& db,
                                                           const std::string& player_id) {
  std::vector<protocol::item_instance> items;
  auto rows = db.prepare(
      "SELECT item_id, instance_id, remaining FROM items WHERE player_id = ? ORDER BY rowid");
  rows.bind_all(player_id);
  while (rows.step()) {
    items.push_back({rows.text(0), rows.text(1), static_cast<int>(rows.integer(2))});
  }
  return items;
}

// Uses up part or all of an item. Reading the remaining uses and writing the new number share one
// transaction, so that the number checked is the one reduced.
protocol::consume_item_result backend::consume_item(const caller& who,
                                                    const protocol::consume_item_request& request) {
  auto db = store_.connect();
  sql::transaction transaction(*db);
  // Matching the player as well makes another player's item look like one that does not exist, so
  // the answer does not reveal it.
  auto item = db->prepare("SELECT remaining FROM items WHERE instance_id = ? AND player_id = ?");
  if (!item.bind_all(request.item_instance_id, who.player_id).step()) {
    throw call_error(code::item_not_found, "No such item in your inventory.");
  }
  const auto remaining = static_cast<int>(item.integer(0));
  // With 3 uses remaining, counts of 1 to 3 are accepted, while 0 and 4 are refused. The lower
  // bound matters too, because a negative count would add uses.
  if (request.consume_count < 1 || request.consume_count > remaining) {
    throw call_error(code::invalid_request, "The count must be from 1 to the uses remaining.");
  }
  const int left = remaining - request.consume_count;
  // An item with no uses left is removed instead of being stored with 0, so the inventory lists no
  // spent items. The instance id is enough in both statements, as ownership was checked above in
  // the same transaction.
  if (left == 0) {
    db->prepare("DELETE FROM items WHERE instance_id = ?").bind_all(request.item_instance_id).run();
  } else {
    db->prepare("UPDATE items SET remaining = ? WHERE instance_id = ?")
        .bind_all(left, request.item_instance_id)
        .run();
  }
  transaction.commit();
  return {request.item_instance_id, left};
}

}  // namespace kelvara::server
