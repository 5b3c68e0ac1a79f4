/*
 * Plays a room service in memory, so that several clients can meet in one process without a
 * network. An action changes the shared room at once, but its events wait in the inbox of each
 * client concerned until that client polls, which lets a test choose who hears what and when.
 * Membership changes in two places, enter and leave_quietly, and the other calls go through them.
 * Clients keep plain pointers to rooms owned by the server, so the server must outlive any client
 * still in a room.
 */
#include "online/match/fake_rooms.h"

#include <algorithm>
#include <sstream>

namespace kelvara::testing {
namespace {

// Empty text gives no parts at all, so an empty filter has no alternatives and matches no room.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in{text};
  while (std::getline(in, part, separator)) {
    parts.push_back(part);
  }
  return parts;
}

/// A number or a quoted text, from the filter.
services::property_value literal(const std::string& token) {
  // The quotes mark a text and are taken off: 'ABC' becomes ABC. Anything else is read as a
  // number, and stoi throws if it is none.
  if (token.size() >= 2 && token.front() == '\'' && token.back() == '\'') {
    return token.substr(1, token.size() - 2);
  }
  return static_cast<std::int32_t>(std::stoi(token));
}

int compare(const services::property_value& a, const services::property_value& b) {
  // Values of different kinds would otherwise be ordered by their kind, which means nothing to a
  // filter. The exception ends as no match in filter_matches.
  if (a.index() != b.index()) {
    throw std::invalid_argument{"kinds differ"};
  }
  return a < b ? -1 : (b < a ? 1 : 0);
}

/// Tokens, keeping a quoted text whole.
std::vector<std::string> tokens(const std::string& text) {
  // The quote marks stay in the token, since literal needs them to tell a text from a number. A
  // run of spaces adds no empty tokens.
  std::vector<std::string> found;
  std::string current;
  bool quoted = false;
  for (const char c : text) {
    if (c == '\'') {
      quoted = !quoted;
    }
    if (c == ' ' && !quoted) {
      if (!current.empty()) {
        found.push_back(current);
      }
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) {
    found.push_back(current);
  }
  return found;
}

}  // namespace

// Checks one alternative: conditions joined by AND, all of which must hold. An empty text, a
// property the room does not show, values of different kinds and a condition cut short all count
// as no match.
bool filter_matches(const std::string& alternative, const services::properties& properties) {
  const std::vector<std::string> words = tokens(alternative);
  if (words.empty()) {
    return false;
  }
  try {
    for (std::size_t at = 0; at < words.size();) {
      const auto found = properties.find(words.at(at));
      if (found == properties.end()) {
        return false;
      }
      const std::string& op = words.at(at + 1);
      bool ok = false;
      if (op == "BETWEEN") {
        // Takes five words, such as level BETWEEN 1 AND 5: the bounds stand at offsets 2 and 4,
        // and both belong to the range. The AND at offset 3 is part of the condition, not a join.
        ok = compare(found->second, literal(words.at(at + 2))) >= 0 &&
             compare(found->second, literal(words.at(at + 4))) <= 0;
        at += 5;
      } else {
        const int order = compare(found->second, literal(words.at(at + 2)));
        ok = (op == "=" && order == 0) || (op == "<>" && order != 0) || (op == "<" && order < 0) ||
             (op == ">" && order > 0) || (op == "<=" && order <= 0) || (op == ">=" && order >= 0);
        at += 3;
      }
      if (!ok) {
        return false;
      }
      if (at < words.size() && words[at] == "AND") {
        ++at;
      }
    }
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// The list holds rooms by unique_ptr, so the pointer stays good when others are added or removed,
// until this room itself is erased.
fake_room_server::room* fake_room_server::find(const std::string& name) {
  for (const auto& entry : rooms) {
    if (entry->name == name) {
      return entry.get();
    }
  }
  return nullptr;
}

fake_room_server::room* fake_room_server::match(const std::string& lobby,
                                                const std::string& filter) {
  // Alternatives form the outer loop, so an earlier one wins over a later one whatever the order
  // of the rooms. Within one alternative the room created first wins.
  for (const std::string& alternative : split(filter, ';')) {
    for (const auto& entry : rooms) {
      const bool open = entry->options.is_visible && entry->lobby == lobby &&
                        std::cmp_less(entry->members.size(), entry->options.max_players);
      services::properties shown;
      // A filter sees only the properties that the room lists for the lobby. A condition on any
      // other fails, even if the room has it.
      for (const std::string& key : entry->options.lobby_properties) {
        if (const auto value = entry->properties.find(key); value != entry->properties.end()) {
          shown.insert(*value);
        }
      }
      if (open && filter_matches(alternative, shown)) {
        return entry.get();
      }
    }
  }
  return nullptr;
}

void fake_room_server::remove_empty() {
  std::erase_if(rooms, [](const auto& entry) { return entry->members.empty(); });
}

// Leaves the room so that no member is left pointing at a destroyed client. Deliveries to this
// client need no such care, as they sit in its own inbox and go with it.
fake_room_client::~fake_room_client() {
  leave_quietly();
}

void fake_room_client::queue(std::function<void()> delivery) {
  // While silent, deliveries are thrown away, not held back, so they do not turn up later.
  if (!silent) {
    inbox_.push_back(std::move(delivery));
  }
}

void fake_room_client::poll() {
  while (!inbox_.empty()) {
    // Taken out of the inbox before it runs, because a handler may queue more or clear the inbox.
    // What a handler queues for this client is delivered in the same poll.
    auto next = std::move(inbox_.front());
    inbox_.pop_front();
    next();
  }
}

// Points into the room's member list, so it is good only until someone enters or leaves.
fake_room_server::member* fake_room_client::me() {
  if (room_ == nullptr) {
    return nullptr;
  }
  for (auto& member : room_->members) {
    if (member.client == this) {
      return &member;
    }
  }
  return nullptr;
}

bool fake_room_client::connect(const std::string& /*server*/, const std::string& game_version) {
  if (connected_) {
    return false;
  }
  connected_ = true;
  last_game_version = game_version;
  // Each connection gets a new actor number, so a client that reconnects does not own the objects
  // of its earlier stay.
  actor_ = server_.next_actor++;
  queue([this] { on_connected_to_master.raise(); });
  return true;
}

void fake_room_client::disconnect() {
  if (!connected_) {
    return;
  }
  // The room is left before the connection is marked as closed. Deliveries already in the inbox
  // stay there and come before the disconnect event, unlike in drop.
  leave_quietly();
  connected_ = false;
  in_lobby_ = false;
  queue([this] { on_disconnected.raise(services::disconnect_cause::disconnect_by_client_logic); });
}

// A connection lost without warning: whatever was still on its way to this client is lost, and the
// other members see it leave.
void fake_room_client::drop(services::disconnect_cause cause) {
  leave_quietly();
  connected_ = false;
  in_lobby_ = false;
  inbox_.clear();
  queue([this, cause] { on_disconnected.raise(cause); });
}

bool fake_room_client::join_lobby(const std::string& /*lobby_name*/) {
  if (!connected_ || room_ != nullptr) {
    return false;
  }
  in_lobby_ = true;
  queue([this] { on_joined_lobby.raise(); });
  return true;
}

bool fake_room_client::leave_lobby() {
  const bool was = in_lobby_;
  in_lobby_ = false;
  return was;
}

// Others are told before the newcomer joins the list, so it gets no event about itself. It is
// master only if the room was empty.
void fake_room_client::enter(fake_room_server::room& joined) {
  room_ = &joined;
  in_lobby_ = false;
  services::room_player player{
      .actor_number = actor_, .nick_name = nick_, .is_master_client = joined.members.empty()};
  for (auto& other : joined.members) {
    other.client->queue(
        [client = other.client, player] { client->on_player_entered_room.raise(player); });
  }
  joined.members.push_back({this, player});
  // A copy from the moment of entry. Objects spawned later are announced on their own, so reading
  // the live list at poll time would report them twice.
  const auto objects = joined.objects;
  queue([this, objects] {
    on_joined_room.raise();
    for (const auto& object : objects) {
      on_object_spawned.raise(object);
    }
  });
}

bool fake_room_client::create_room(const std::string& name, const services::room_options& options,
                                   const std::string& lobby_name) {
  if (!connected_ || room_ != nullptr) {
    return false;
  }
  if (!name.empty() && server_.find(name) != nullptr) {
    // A taken name is reported by event, and the call returns true because the request was
    // accepted. False is kept for calls made while disconnected or already in a room.
    queue([this] { on_create_room_failed.raise(); });
    return true;
  }
  auto made = std::make_unique<fake_room_server::room>();
  made->name = name.empty() ? "room_" + std::to_string(server_.next_room++) : name;
  made->lobby = lobby_name;
  made->options = options;
  made->properties = options.custom_room_properties;
  // The room lives on the heap, so this reference outlasts the move of its owner into the list.
  fake_room_server::room& created = *made;
  server_.rooms.push_back(std::move(made));
  // Queued before enter, so the creator hears that the room was created before it hears that it
  // joined.
  queue([this] { on_created_room.raise(); });
  enter(created);
  return true;
}

bool fake_room_client::join_room(const std::string& name) {
  if (!connected_ || room_ != nullptr) {
    return false;
  }
  fake_room_server::room* found = server_.find(name);
  // Visibility is not asked here: a hidden room is out of reach for a random join but open to
  // anyone who knows its name.
  if (found == nullptr ||
      std::cmp_greater_equal(found->members.size(), found->options.max_players)) {
    queue([this] { on_join_room_failed.raise(); });
    return true;
  }
  enter(*found);
  return true;
}

bool fake_room_client::join_random_room(const std::string& lobby_name, const std::string& filter,
                                        int /*expected_max_players*/) {
  if (!connected_ || room_ != nullptr) {
    return false;
  }
  fake_room_server::room* found = server_.match(lobby_name, filter);
  if (found == nullptr) {
    queue([this] { on_join_random_failed.raise(); });
    return true;
  }
  enter(*found);
  return true;
}

// Takes the client and its objects out of the room and tells those who stay, but queues nothing
// for the client itself. leave_room, disconnect and drop each add their own event.
void fake_room_client::leave_quietly() {
  fake_room_server::room* left = room_;
  if (left == nullptr) {
    return;
  }
  const fake_room_server::member* mine = me();
  // Copied before the erase, which would leave mine pointing at a removed entry.
  const services::room_player player = mine->player;
  std::erase_if(left->members, [this](const auto& member) { return member.client == this; });
  std::vector<int> gone;
  std::erase_if(left->objects, [this, &gone](const auto& object) {
    if (object.owner_actor == actor_) {
      gone.push_back(object.view_id);
      return true;
    }
    return false;
  });
  if (!left->members.empty()) {
    // The member who has been there longest takes over as master, so a room with members is never
    // without one.
    left->members.front().player.is_master_client = true;
  }
  for (auto& other : left->members) {
    other.client->queue([client = other.client, player, gone] {
      // Objects are reported as destroyed before their owner is reported as gone.
      for (const int view_id : gone) {
        client->on_object_destroyed.raise(view_id);
      }
      client->on_player_left_room.raise(player);
    });
  }
  // Cleared first, because remove_empty may delete the very room it points to.
  room_ = nullptr;
  server_.remove_empty();
}

bool fake_room_client::leave_room() {
  if (room_ == nullptr) {
    return false;
  }
  leave_quietly();
  queue([this] { on_left_room.raise(); });
  return true;
}

const services::properties& fake_room_client::room_properties() const {
  return room_ != nullptr ? room_->properties : empty_;
}

std::vector<services::room_player> fake_room_client::players() const {
  std::vector<services::room_player> found;
  if (room_ != nullptr) {
    for (const auto& member : room_->members) {
      found.push_back(member.player);
      // The stored player is shared by all, so whether it is local is worked out for the client
      // that asks.
      found.back().is_local = member.client == this;
    }
  }
  return found;
}

std::optional<services::room_player> fake_room_client::local_player() const {
  for (const services::room_player& player : players()) {
    if (player.is_local) {
      return player;
    }
  }
  return std::nullopt;
}

bool fake_room_client::set_room_properties(const services::properties& changed) {
  if (room_ == nullptr || silent) {
    return false;
  }
  // Only real changes are announced. With a = 1 in the room, setting a = 1 and b = 2 sends just b,
  // and setting a = 1 alone sends nothing but still returns true. The sender gets the update too.
  services::properties news;
  for (const auto& [key, value] : changed) {
    const auto found = room_->properties.find(key);
    if (found == room_->properties.end() || found->second != value) {
      room_->properties[key] = value;
      news[key] = value;
    }
  }
  if (!news.empty()) {
    for (auto& member : room_->members) {
      member.client->queue(
          [client = member.client, news] { client->on_room_properties_update.raise(news); });
    }
  }
  return true;
}

bool fake_room_client::set_local_player_properties(const services::properties& changed) {
  fake_room_server::member* mine = me();
  if (mine == nullptr || silent) {
    return false;
  }
  services::properties news;
  for (const auto& [key, value] : changed) {
    const auto found = mine->player.custom_properties.find(key);
    if (found == mine->player.custom_properties.end() || found->second != value) {
      mine->player.custom_properties[key] = value;
      news[key] = value;
    }
  }
  if (!news.empty()) {
    // Copied after the changes, so receivers see the new values on the player as well as in the
    // news.
    const services::room_player author = mine->player;
    for (auto& member : room_->members) {
      services::room_player seen = author;
      // Only the author's own copy is marked as local.
      seen.is_local = member.client == this;
      member.client->queue([client = member.client, seen, news] {
        client->on_player_properties_update.raise(seen, news);
      });
    }
  }
  return true;
}

// Returns the new view id, or 0 outside a room. The spawner gets no event and must use the
// returned id. Those who join later learn of the object from the room's list in enter.
int fake_room_client::spawn(const std::string& prefab_name, engine::vec3 position,
                            engine::quat rotation) {
  if (room_ == nullptr) {
    return 0;
  }
  const services::networked_object made{.view_id = server_.next_view++,
                                        .owner_actor = actor_,
                                        .prefab_name = prefab_name,
                                        .position = position,
                                        .rotation = rotation};
  room_->objects.push_back(made);
  for (auto& member : room_->members) {
    if (member.client != this) {
      member.client->queue(
          [client = member.client, made] { client->on_object_spawned.raise(made); });
    }
  }
  return made.view_id;
}

bool fake_room_client::send_stream(int view_id, services::bytes payload) {
  if (room_ == nullptr || silent) {
    return false;
  }
  // Stamped with the server's clock when sent, so a receiver that polls late can still see how old
  // the data is.
  const services::stream_tick tick{
      .view_id = view_id, .sent_ms = server_.clock(), .payload = std::move(payload)};
  for (auto& member : room_->members) {
    if (member.client != this) {
      member.client->queue([client = member.client, tick] {
        // Kept in the receiver's list as well as raised, so a test can look at the ticks without a
        // handler.
        client->ticks.push_back(tick);
        client->on_stream_tick.raise(tick);
      });
    }
  }
  return true;
}

}  // namespace kelvara::testing
