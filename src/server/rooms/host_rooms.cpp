// The rules of the room host: lobbies, rooms, properties, objects and streams. Every request has
// been decoded (so its fields are within the wire limits); what is checked here is whether it fits
// the sender's state and the stored limits. A request that does not fit is dropped, or answered
// with its failure where the client waits for one.
#include <algorithm>
#include <cstdio>
#include <exception>

#include <arpa/inet.h>

#include "server/rooms/host_state.h"
#include "server/rooms/lobby_filter.h"

namespace kelvara::server::rooms {

namespace {

/// Objects that one player may have in a room at once.
constexpr std::size_t max_objects_per_player = 64;
/// Stream ticks relayed per object: a steady rate, and a short burst on top (lost packets bunch).
constexpr double stream_ticks_per_second = 30;
// A new object starts with this allowance in full, and relay_stream never lets it grow past it, so
// a long silence buys no more than ten ticks at once.
constexpr double stream_burst = 10;

// Joins the lambdas given to it into one callable for std::visit. A message type that none of them
// accepts does not compile, so a new client message needs its handler in `handle`.
template <typename... handlers>
struct overloaded : handlers... {
  using handlers::operator()...;
};
template <typename... handlers>
overloaded(handlers...) -> overloaded<handlers...>;

wire::player_entry entry_of(const member& one) {
  return {one.actor, one.nick_name, one.properties};
}

/// The keys of `changed` whose values differ from `stored`, merged into it; nothing (and `stored`
/// untouched) when the merge would pass the stored limits.
std::optional<wire::properties> merge(wire::properties& stored, const wire::properties& changed) {
  // The totals foretell what `stored` would hold after the merge, so the limits are checked before
  // anything is written. With a=1 and b=2 stored, a change of a=1, b=3, c=4 leaves b and c in
  // `different` and takes `keys` from 2 to 3.
  std::size_t size = wire::stored_size(stored);
  std::size_t keys = stored.size();
  wire::properties different;
  for (const auto& [key, value] : changed) {
    auto found = stored.find(key);
    if (found != stored.end()) {
      if (found->second == value) {
        continue;
      }
      size = size - wire::stored_size(found->second) + wire::stored_size(value);
    } else {
      ++keys;
      size += key.size() + wire::stored_size(value);
    }
    different.emplace(key, value);
  }
  if (size > wire::max_properties_size || keys > wire::max_keys_stored) {
    return std::nullopt;
  }
  for (const auto& [key, value] : different) {
    stored[key] = value;
  }
  // An empty result means that nothing changed, while no result means that the limits refused the
  // whole change. Both callers stay silent on either.
  return different;
}

/// A run published this long before its own time after the countdown began is taken as on time:
/// the two clocks tick in steps of a frame.
constexpr std::uint64_t run_timing_slack_ms = 100;

// The number is copied into s_addr as it is, so it must already be in network byte order. Gives an
// empty text if the conversion fails.
std::string dotted(std::uint32_t address) {
  char text[INET_ADDRSTRLEN] = {};
  in_addr raw{};
  raw.s_addr = address;
  return inet_ntop(AF_INET, &raw, text, sizeof text) ? text : "";
}

bool within_limits(const wire::properties& values) {
  return wire::stored_size(values) <= wire::max_properties_size &&
         values.size() <= wire::max_keys_stored;
}

}  // namespace

// Counts one failure and returns true when it starts a block. With a limit of 3, the first two
// inside the window return false, and the third blocks until now_ms + join_block_ms.
bool join_throttle::fail(std::uint64_t now_ms, std::size_t limit) {
  // A clock still short of one window would wrap the unsigned subtraction to a huge time, and
  // every failure would be forgotten; zero forgets none.
  forget_before(now_ms >= join_window_ms ? now_ms - join_window_ms : 0);
  failures_ms.push_back(now_ms);
  if (failures_ms.size() < limit) {
    return false;
  }
  // The count starts afresh once the block is over, so a single later failure does not block again
  // unless the limit is one.
  failures_ms.clear();
  blocked_until_ms = now_ms + join_block_ms;
  return true;
}

// Failures are appended as they happen, so the oldest is in front and the walk can stop at the
// first recent one. One from exactly `oldest_ms` is kept.
void join_throttle::forget_before(std::uint64_t oldest_ms) {
  while (!failures_ms.empty() && failures_ms.front() < oldest_ms) {
    failures_ms.pop_front();
  }
}

// The pointer leads into `members`, so do not hold it across a join or a leave. Null when the
// actor is not in the room, which note_verdict relies on.
member* room::find(int actor) {
  for (auto& one : members) {
    if (one.actor == actor) {
      return &one;
    }
  }
  return nullptr;
}

// Built anew on each call from the current properties; a lobby key that has no value yet is left
// out. set_room_properties compares two of these to learn whether the lobby has to be told.
wire::properties room::lobby_properties() const {
  wire::properties shown;
  for (const auto& key : lobby_keys) {
    if (auto found = properties.find(key); found != properties.end()) {
      shown.insert(*found);
    }
  }
  return shown;
}

void room_host::impl::handle(player_link& link, const wire::client_message& message) {
  std::visit(
      overloaded{
          [&](const wire::hello&) {},  // Once is enough.
          [&](const wire::ping& m) {
            send(link, wire::pong{m.client_ms, server_ms()});
          },
          [&](const wire::set_nick& m) { link.nick_name = m.nick_name; },
          [&](const wire::join_lobby& m) { join_lobby(link, m.lobby); },
          [&](const wire::leave_lobby&) { leave_lobby(link); },
          [&](const wire::create_room& m) { create(link, m); },
          [&](const wire::join_room& m) { join_by_name(link, m.name); },
          [&](const wire::join_random& m) { join_random(link, m); },
          [&](const wire::leave_room&) {
            // `leave` dereferences link.room without a check, so the test has to be made here.
            if (link.room) {
              leave(link, true);
            }
          },
          [&](const wire::set_room_properties& m) { set_room_properties(link, m.changed); },
          [&](const wire::set_player_properties& m) { set_player_properties(link, m.changed); },
          [&](const wire::spawn& m) { spawn(link, m.object); },
          [&](const wire::stream& m) { relay_stream(link, m); },
          [&](const wire::sign_in& m) { sign_in(link, m.ticket); },
          [&](const wire::verdict& m) { note_verdict(link, m); },
      },
      message);
}

// Rooms are keyed by version and name together: two versions may each have a room of the same
// name, and a player finds only those of their own version.
room* room_host::impl::find_room(const std::string& version, const std::string& name) {
  auto found = rooms.find({version, name});
  return found == rooms.end() ? nullptr : found->second.get();
}

void room_host::impl::join_lobby(player_link& link, const std::string& lobby) {
  if (link.room) {
    return;
  }
  // Set before the list goes out; from here on tell_lobby sends this player the changes to rooms
  // in the same lobby and version.
  link.in_lobby = true;
  link.lobby = lobby;
  send(link, wire::joined_lobby{});
  wire::room_list list;
  for (const auto& [age, one] : rooms_by_age) {
    if (one->visible && one->version == link.version && one->lobby == lobby) {
      list.rooms.push_back({one->name, static_cast<std::uint8_t>(one->members.size()),
                            static_cast<std::uint8_t>(one->max_players), one->open(), false,
                            one->lobby_properties()});
      // Checked after each addition, so the list stops at exactly the limit; rooms beyond it are
      // left out without notice.
      if (list.rooms.size() == wire::max_listed_rooms) {
        break;
      }
    }
  }
  send(link, list);
}

void room_host::impl::leave_lobby(player_link& link) {
  link.in_lobby = false;
  link.lobby.clear();
}

// Sends one room's state to the players waiting in its lobby. A removed room goes out without its
// properties. It reads the room itself, so `leave` calls it before erasing the room.
void room_host::impl::tell_lobby(const room& changed, bool removed) {
  if (!changed.visible) {
    return;
  }
  wire::room_list update;
  update.rooms.push_back({changed.name, static_cast<std::uint8_t>(changed.members.size()),
                          static_cast<std::uint8_t>(changed.max_players), changed.open(), removed,
                          removed ? wire::properties{} : changed.lobby_properties()});
  for (auto& [peer, link] : links) {
    if (link->in_lobby && !link->room && link->version == changed.version &&
        link->lobby == changed.lobby) {
      send(*link, update);
    }
  }
}

// The request is taken by value because a missing name is filled in here and its properties and
// keys are moved into the room.
void room_host::impl::create(player_link& link, wire::create_room request) {
  auto at = now_ms();
  auto& by_address = joins_by_address[link.address];
  bool named = !request.name.empty();
  bool refused = link.room || request.max_players < wire::min_room_players ||
                 request.max_players > wire::max_room_players ||
                 !within_limits(request.room_properties);
  // A failed create tells that the name is taken, so it is throttled like a failed join.
  if (refused || (named && (link.joins.blocked(at) || by_address.blocked(at)))) {
    send(link, wire::create_failed{});
    return;
  }
  // A generated name cannot reveal whether another is taken, so unnamed requests skip the
  // throttle. The name joins a running number and up to nine random digits, such as
  // room-7-123456789, and is drawn again while a room of that version has it.
  if (!named) {
    do {
      request.name = "room-" + std::to_string(next_generated_name++) + "-" +
                     std::to_string(name_source() % 1'000'000'000);
    } while (find_room(link.version, request.name));
  } else if (find_room(link.version, request.name)) {
    link.joins.fail(at, failed_joins_per_peer);
    by_address.fail(at, failed_joins_per_address);
    send(link, wire::create_failed{});
    return;
  }
  auto made = std::make_unique<room>();
  made->name = request.name;
  made->version = link.version;
  made->lobby = request.lobby;
  made->visible = request.visible;
  made->max_players = request.max_players;
  made->age = next_age++;
  made->properties = std::move(request.room_properties);
  made->lobby_keys = std::move(request.lobby_keys);
  // Moving the unique_ptr into the map moves ownership, not the room, so this reference and the
  // raw pointer in rooms_by_age stay valid. Both maps must hold the room, as `leave` erases it
  // from both.
  room& target = *made;
  rooms_by_age[made->age] = made.get();
  // std::move is only a cast here: the pointer is taken over by the assignment itself, after the
  // key has been read through `made`.
  rooms[{made->version, made->name}] = std::move(made);
  // The client hears that the room was created before `enter` sends it the joined_room snapshot.
  // The room has no members until then, and `enter` makes its first one the master.
  send(link, wire::created_room{});
  enter(link, target);
}

void room_host::impl::join_by_name(player_link& link, const std::string& name) {
  if (link.room) {
    send(link, wire::join_failed{});
    return;
  }
  auto at = now_ms();
  auto& by_address = joins_by_address[link.address];
  // An attempt during a block is refused without being counted, so trying again does not lengthen
  // the block.
  if (link.joins.blocked(at) || by_address.blocked(at)) {
    send(link, wire::join_failed{});
    return;
  }
  room* target = find_room(link.version, name);
  // A missing, a full and a closed room give the same answer and count alike against both the
  // player and the address.
  if (!target || target->full() || !target->open()) {
    link.joins.fail(at, failed_joins_per_peer);
    by_address.fail(at, failed_joins_per_address);
    send(link, wire::join_failed{});
    return;
  }
  enter(link, *target);
}

void room_host::impl::join_random(player_link& link, const wire::join_random& request) {
  auto filter = lobby_filter::parse(request.filter);
  if (link.room || !filter) {
    send(link, wire::join_random_failed{});
    return;
  }
  // What a room must meet whatever the filter says. An expected_max_players of 0 accepts any size.
  auto fits = [&](const room& one) {
    return one.visible && one.open() && !one.full() && one.version == link.version &&
           one.lobby == request.lobby &&
           (request.expected_max_players == 0 || one.max_players == request.expected_max_players);
  };
  room* chosen = nullptr;
  if (filter->alternatives().empty()) {
    for (const auto& [age, one] : rooms_by_age) {
      if (fits(*one)) {
        chosen = one;
        break;
      }
    }
  }
  // Each alternative is tried on all rooms before the next one: a room that meets the first
  // alternative is chosen even if one that meets only the second comes earlier in the walk.
  for (const auto& alternative : filter->alternatives()) {
    for (const auto& [age, one] : rooms_by_age) {
      if (fits(*one) && lobby_filter::matches(alternative, one->lobby_properties())) {
        chosen = one;
        break;
      }
    }
    if (chosen) {
      break;
    }
  }
  if (!chosen) {
    send(link, wire::join_random_failed{});
    return;
  }
  enter(link, *chosen);
}

// Puts a player into a room that the caller has found fit; nothing here checks that it is open or
// has space.
void room_host::impl::enter(player_link& link, room& target) {
  leave_lobby(link);
  link.room = &target;
  // Numbers only go up, so one who leaves and returns is a new actor, and race entries and watches
  // kept under the old number are not taken for theirs.
  link.actor = target.next_actor++;
  // Settings published before this player came in may claim a reward this pair has had.
  for (auto& one : target.members) {
    if (auto settings = one.properties.find(player_settings_key);
        settings != one.properties.end()) {
      settle_invite(settings->second, *one.link, link);
    }
  }
  // Added after the invite check above, so a newcomer is not paired with themselves, and before
  // the snapshot, which therefore lists them too. The member keeps a plain pointer to the link,
  // which `leave` drops.
  target.members.push_back({&link, link.actor, link.nick_name, {}});
  if (target.members.size() == 1) {
    target.master_actor = link.actor;
  }
  wire::joined_room snapshot{target.name,       link.actor, target.master_actor,
                             target.properties, {},         {}};
  for (const auto& one : target.members) {
    snapshot.players.push_back(entry_of(one));
  }
  for (const auto& [view_id, object] : target.objects) {
    snapshot.objects.push_back(object.entry);
  }
  // The newcomer gets the whole state first; the others get only the new entry, from which the
  // newcomer is excluded.
  send(link, snapshot);
  broadcast(target, wire::player_entered{entry_of(target.members.back())}, &link);
  tell_lobby(target, false);
}

// Takes a player out of their room, which must not be null. `told` says whether the player is sent
// left_room.
void room_host::impl::leave(player_link& link, bool told) {
  room& from = *link.room;
  // Kept in a local because the link is cleared next, while the members, objects and race are
  // still searched by this number.
  int actor = link.actor;
  link.room = nullptr;
  link.actor = 0;
  std::erase_if(from.members, [actor](const member& one) { return one.actor == actor; });
  for (auto it = from.objects.begin(); it != from.objects.end();) {
    if (it->second.entry.owner_actor == actor) {
      broadcast(from, wire::object_destroyed{it->first}, nullptr);
      // `erase` returns the next element, so the loop advances by hand only when nothing was
      // removed.
      it = from.objects.erase(it);
    } else {
      ++it;
    }
  }
  if (told) {
    send(link, wire::left_room{});
  }
  // A side that leaves before it has both run and judged the other's run leaves the race void.
  if (const auto side = from.race.find(actor); side != from.race.end() || from.members.empty()) {
    // Whoever has run and has judged the rival leaves only the rival's verdict open. The race
    // entry outlives the member, so note_verdict can still complete the race after they are gone.
    const bool said_all =
        side != from.race.end() && side->second.run && side->second.verdict.has_value();
    // An emptied room is about to be destroyed, so its race is settled now whatever was said.
    // decide_race does nothing if there is no race or it was already reported.
    if (!said_all || from.members.empty()) {
      decide_race(from, true);
    }
  }
  if (from.members.empty()) {
    tell_lobby(from, true);
    rooms_by_age.erase(from.age);
    // This destroys the room and leaves `from` dangling, so the function must return at once.
    rooms.erase({from.version, from.name});
    return;
  }
  if (from.master_actor == actor) {
    // Members are appended as they enter, so the front is the one who has been here longest.
    // Chosen before player_left goes out, because that message names the new master.
    from.master_actor = from.members.front().actor;
  }
  // Whoever comes in next starts a race of their own.
  from.countdown_ms = 0;
  broadcast(from, wire::player_left{actor, from.master_actor}, nullptr);
  tell_lobby(from, false);
}

void room_host::impl::set_room_properties(player_link& link, const wire::properties& changed) {
  if (!link.room) {
    return;
  }
  room& target = *link.room;
  // Only the owner says what the lobby shows of the room (its rank and licence).
  wire::properties allowed = changed;
  if (link.actor != target.master_actor) {
    for (const auto& key : target.lobby_keys) {
      allowed.erase(key);
    }
  }
  if (const auto ready = allowed.find(countdown_ready_key);
      ready != allowed.end() && target.countdown_ms == 0 &&
      ready->second == wire::property_value{true}) {
    // Only the first ready signal sets the time; while it is nonzero, later ones cannot move the
    // start that runs are timed against.
    target.countdown_ms = now_ms();
    // Each boat stands at the stage beam until the countdown: its way is measured from there.
    for (const auto& [view_id, object] : target.objects) {
      const int owner = object.entry.owner_actor;
      // One object is watched for each owner: the first met that has streamed a position. Its
      // number is kept beside the track, so relay_stream samples that object alone.
      if (object.position && !target.watches.contains(owner)) {
        target.watches[owner].first = view_id;
        target.watches[owner].second.stage(*object.position);
      }
    }
  }
  // Taken before the merge so that the lobby is told only when something it shows has changed.
  auto before = target.lobby_properties();
  auto different = merge(target.properties, allowed);
  if (!different || different->empty()) {
    return;
  }
  broadcast(target, wire::room_properties_changed{std::move(*different)}, nullptr);
  if (target.lobby_properties() != before) {
    tell_lobby(target, false);
  }
}

void room_host::impl::set_player_properties(player_link& link, const wire::properties& changed) {
  if (!link.room) {
    return;
  }
  member* self = link.room->find(link.actor);
  // A copy, since settle_invite may rewrite the settings; what is stored and broadcast is the
  // settled form.
  wire::properties settled = changed;
  if (auto settings = settled.find(player_settings_key); settings != settled.end()) {
    for (const auto& other : link.room->members) {
      if (other.actor != link.actor) {
        settle_invite(settings->second, link, *other.link);
      }
    }
  }
  auto different = merge(self->properties, settled);
  if (!different || different->empty()) {
    return;
  }
  // Runs after the merge, so a boat published in the same message is already in self->properties
  // for within_boat, and before the broadcast, which moves `different` away. A run sent again
  // unchanged is not in `different` and is not noted.
  note_run(*link.room, *self, *different);
  broadcast(*link.room, wire::player_properties_changed{link.actor, std::move(*different)},
            nullptr);
}

// Finds or makes the player's entry in the race. Account, name and address are copied when it is
// made, so a later sign-in or new nickname does not alter it, and it still stands after the player
// leaves.
race_entry& room_host::impl::race_side_of(room& target, const member& self) {
  auto [found, fresh] = target.race.try_emplace(self.actor);
  if (fresh) {
    found->second.account = self.link->account;
    found->second.nick_name = self.link->nick_name;
    found->second.address = self.link->address;
  }
  return found->second;
}

void room_host::impl::note_run(room& target, member& self, const wire::properties& changed) {
  const auto published = changed.find(published_run_key);
  const bool two_player_race = target.max_players == 2 && target.members.size() == 2;
  if (published == changed.end() || !two_player_race || target.race_reported) {
    return;
  }
  race_entry& side = race_side_of(target, self);
  // Only the first run published counts; a later, different one is still broadcast but changes
  // nothing in the race.
  if (side.run) {
    return;
  }
  member_run noted{.published_ms = now_ms()};
  const auto* bytes = std::get_if<wire::bytes>(&published->second);
  // Bytes that cannot be read as a run still use up the player's one entry, with no run inside it.
  if (const auto run = bytes ? read_run(*bytes) : std::nullopt) {
    noted.run = *run;
    noted.plausible = within_boat(self, *run);
    noted.seconds = run->time_1320;
    noted.fastest_value = fastest_time_value(*run);
    // A time counts only when the host saw at least that long pass between the start of the
    // countdown and the run's arrival.
    const auto claimed_ms = static_cast<std::uint64_t>(std::max(0.0f, noted.seconds) * 1000.0f);
    // With the countdown begun at 10,000 ms and a claimed 7.5 s, the run must arrive at 17,400 ms
    // or later: 17,400 + 100 reaches 10,000 + 7,500. Without a countdown no run is on time.
    noted.on_time = target.countdown_ms != 0 &&
                    noted.published_ms + run_timing_slack_ms >= target.countdown_ms + claimed_ms;
  }
  side.run = noted;

  const auto runs_in = std::count_if(target.race.begin(), target.race.end(),
                                     [](const auto& one) { return one.second.run.has_value(); });
  // True only when the first of the two runs comes in, so this is reported before the race is
  // decided. Both players are listed, including the one still racing.
  if (runs_in == 1 && report_finishing) {
    finished_race finishing{.room = target.name, .sides = {}};
    for (const auto& one : target.members) {
      finishing.sides.push_back({.account = one.link->account,
                                 .address = dotted(one.link->address),
                                 .nick_name = one.link->nick_name});
    }
    try {
      report_finishing(finishing);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "rooms: a finishing race could not be noted: %s\n", error.what());
    }
  }
  decide_race(target, false);
}

// `said.actor` is the player being judged, but the verdict is stored on the sender's own side: an
// entry holds its player's run and what that player said of the rival's.
void room_host::impl::note_verdict(player_link& link, const wire::verdict& said) {
  if (!link.room || said.actor == link.actor || link.room->race_reported) {
    return;
  }
  room& target = *link.room;
  const auto judged = target.race.find(said.actor);
  member* self = target.find(link.actor);
  // Only a verdict on a run this room has seen counts, and only the first.
  if (judged == target.race.end() || !judged->second.run || self == nullptr) {
    return;
  }
  // Makes the entry if needed, so a player may judge the rival's run before publishing their own.
  race_entry& side = race_side_of(target, *self);
  if (side.verdict) {
    return;
  }
  side.verdict = said.accepted;
  decide_race(target, false);
}

// Closes the race once both sides have run and judged, or earlier on a single refusal or when it
// is abandoned. Called after each new run or verdict, it returns without effect while none of
// these holds.
void room_host::impl::decide_race(room& target, bool abandoned) {
  if (target.race_reported || target.race.empty()) {
    return;
  }
  const bool refused = std::any_of(target.race.begin(), target.race.end(), [](const auto& one) {
    return one.second.verdict.has_value() && !*one.second.verdict;
  });
  const bool complete = target.race.size() == 2 &&
                        std::all_of(target.race.begin(), target.race.end(), [](const auto& one) {
                          return one.second.run.has_value() && one.second.verdict.has_value();
                        });
  if (!complete && !refused && !abandoned) {
    return;
  }
  // Set before the report is made, so a report that throws is logged and not tried again.
  target.race_reported = true;
  if (!report_race) {
    return;
  }
  const auto& sides = target.race;
  // `complete` must come first: only then does every side hold a run that can be dereferenced
  // below.
  const bool both_stand =
      complete && !refused && std::all_of(sides.begin(), sides.end(), [&](const auto& one) {
        return one.second.run->plausible && one.second.run->on_time &&
               agrees_with_stream(target, one.first, *one.second.run);
      });
  // Two accounts, both known: one person on both sides of a race posts nothing.
  const bool two_accounts = sides.size() == 2 && !sides.begin()->second.account.empty() &&
                            !sides.rbegin()->second.account.empty() &&
                            sides.begin()->second.account != sides.rbegin()->second.account;
  finished_race race{.room = target.name, .sides = {}};
  for (const auto& [actor, one] : sides) {
    // Both times count or neither does: one implausible, late or refused run sends 0 for the two
    // sides, though the race is still reported.
    const bool counts = both_stand && two_accounts;
    race.sides.push_back({.account = one.account,
                          .address = dotted(one.address),
                          .nick_name = one.nick_name,
                          .fastest_value = counts ? one.run->fastest_value : 0});
  }
  try {
    report_race(race);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rooms: a finished race could not be kept: %s\n", error.what());
  }
}

bool room_host::impl::agrees_with_stream(const room& target, int actor, const member_run& noted) {
  // A boat whose stream carried no position after the countdown is left to the rival's game,
  // which takes no run that it has not seen its boat run.
  const auto watched = target.watches.find(actor);
  // Each watch pairs the number of the watched object with its track, hence second.second.
  if (watched == target.watches.end() || !watched->second.second.sampled()) {
    return true;
  }
  if (!noted.run) {
    return false;
  }
  if (const auto why = stream_disagrees(*noted.run, watched->second.second)) {
    std::fprintf(stderr, "rooms: a run in room %s is refused: %s\n", target.name.c_str(),
                 why->c_str());
    return false;
  }
  return true;
}

void room_host::impl::sign_in(player_link& link, const std::string& ticket) {
  // Cleared first, so an empty ticket or a failed check leaves the player without an account
  // instead of with the previous one.
  link.account.clear();
  if (!check_ticket || ticket.empty()) {
    return;
  }
  try {
    link.account = check_ticket(ticket);
  } catch (const std::exception& error) {
    // Unchecked, the player plays on as no account: nothing they race posts.
    std::fprintf(stderr, "rooms: a ticket could not be checked: %s\n", error.what());
  }
}

bool room_host::impl::within_boat(const member& self, const published_run& run) {
  // The catalogue is loaded when the first run needs it. The flag is set before the attempt, so a
  // failed load is not repeated for every run.
  if (!judge_tried) {
    judge_tried = true;
    try {
      judge = std::make_unique<boat_judge>();
    } catch (const std::exception& error) {
      // Without the catalogue no run can be held against its boat, so none is taken.
      std::fprintf(stderr, "rooms: the boats cannot be judged: %s\n", error.what());
    }
  }
  // The run is held against the boat in the player's properties at this moment; with none
  // published, or one that is not bytes, it is refused.
  const auto boat = self.properties.find(published_boat_key);
  const auto* record =
      boat == self.properties.end() ? nullptr : std::get_if<wire::bytes>(&boat->second);
  if (!judge || !record) {
    return false;
  }
  if (const auto why = judge->refusal(run, *record)) {
    std::fprintf(stderr, "rooms: a run in room %s is refused: %s\n", self.link->room->name.c_str(),
                 why->c_str());
    return false;
  }
  return true;
}

// Rewrites the settings in place when their claimed reward is not due. Both directions come here:
// `enter` checks the members' stored settings against a newcomer, and set_player_properties checks
// new settings against the other members.
void room_host::impl::settle_invite(wire::property_value& settings, const player_link& newcomer,
                                    const player_link& rival) {
  auto* bytes = std::get_if<wire::bytes>(&settings);
  if (!bytes || !claims_newcomer(*bytes)) {
    return;
  }
  // The reward is remembered per pair of accounts: one that is no account, or one account on
  // both sides, earns none.
  bool unpaid = invites && !newcomer.account.empty() && !rival.account.empty() &&
                newcomer.account != rival.account;
  // The ledger is asked only when the two accounts are known and differ, as && stops at the first
  // false.
  try {
    unpaid = unpaid && invites(newcomer.account, rival.account);
  } catch (const std::exception& error) {
    // Without the ledger the reward is not paid: a lost reward beats one paid twice.
    std::fprintf(stderr, "rooms: the invite ledger failed: %s\n", error.what());
    unpaid = false;
  }
  if (!unpaid) {
    mark_invite_paid(*bytes);
  }
}

void room_host::impl::spawn(player_link& link, wire::object_entry object) {
  if (!link.room) {
    return;
  }
  room& target = *link.room;
  // Whatever owner the client wrote is replaced by the sender, and the checks below and in
  // relay_stream rely on that.
  object.owner_actor = link.actor;
  auto owned = std::count_if(target.objects.begin(), target.objects.end(), [&](const auto& one) {
    return one.second.entry.owner_actor == link.actor;
  });
  // Each actor has its own block of numbers. If view_ids_per_actor were 1000, actor 3 could use
  // 3001 to 3999, while 3000 is refused by the remainder test.
  bool own_number = object.view_id > 0 && object.view_id / wire::view_ids_per_actor == link.actor &&
                    object.view_id % wire::view_ids_per_actor != 0;
  if (!own_number || target.objects.contains(object.view_id) ||
      static_cast<std::size_t>(owned) >= max_objects_per_player) {
    return;
  }
  target.objects[object.view_id] = {object, stream_burst, now_ms()};
  broadcast(target, wire::object_spawned{object}, nullptr);
}

void room_host::impl::relay_stream(player_link& link, const wire::stream& tick) {
  if (!link.room) {
    return;
  }
  auto found = link.room->objects.find(tick.view_id);
  if (found == link.room->objects.end() || found->second.entry.owner_actor != link.actor) {
    return;
  }
  // The allowance refills with time and each relayed tick costs one. At 0.4, a tick 50 ms later
  // brings it to 1.9 and is relayed, leaving 0.9; another 3 ms later finds 0.99 and is dropped,
  // but the 0.99 is kept.
  live_object& object = found->second;
  auto at = now_ms();
  object.tick_allowance =
      std::min(stream_burst, object.tick_allowance + static_cast<double>(at - object.last_tick_ms) *
                                                         stream_ticks_per_second / 1000.0);
  // Moved on even when the tick is dropped, since its time has already been added to the
  // allowance.
  object.last_tick_ms = at;
  if (object.tick_allowance < 1) {
    return;
  }
  object.tick_allowance -= 1;
  // Only relayed ticks reach this point, so the track is built from the same positions that the
  // other players are sent.
  if (auto position = streamed_position(tick.payload)) {
    object.position = position;
    auto& watches = link.room->watches;
    if (link.room->countdown_ms != 0 && !watches.contains(link.actor)) {
      // A boat that streamed no position before the countdown is staged where it first shows.
      watches[link.actor].first = tick.view_id;
      watches[link.actor].second.stage(*position);
    }
    if (auto watched = watches.find(link.actor);
        watched != watches.end() && watched->second.first == tick.view_id) {
      // Before the countdown there is no watch, and a position is only remembered on the object
      // for set_room_properties to stage.
      watched->second.second.sample(tick.sent_ms, *position);
    }
  }
  broadcast(*link.room, wire::stream_relay{tick.view_id, tick.sent_ms, tick.payload}, &link,
            wire::stream_channel);
}

}  // namespace kelvara::server::rooms
