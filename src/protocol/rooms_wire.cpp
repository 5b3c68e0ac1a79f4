// The byte layout of the room messages. Each message's fields are listed once, in `fields`, and
// the same list both writes and reads them.
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "protocol/rooms.h"

namespace kelvara::protocol::rooms {

// Counts the content alone, without the type byte and length that a packet adds.
std::size_t stored_size(const property_value& value) {
  struct sizer {
    std::size_t operator()(bool) const { return 1; }
    std::size_t operator()(std::int32_t) const { return 4; }
    std::size_t operator()(const std::string& text) const { return text.size(); }
    std::size_t operator()(const bytes& record) const { return record.size(); }
  };
  return std::visit(sizer{}, value);
}

// For example, key "score" with a number counts 5 + 4 = 9, and key "nick" with text "abc" counts 4
// + 3 = 7, 16 in total. In a packet the first entry takes 12 bytes: 2 for the key length, 5 for
// the key, 1 for the type and 4 for the number.
std::size_t stored_size(const properties& values) {
  std::size_t total = 0;
  for (const auto& [key, value] : values) {
    total += key.size() + stored_size(value);
  }
  return total;
}

namespace {

/// The first kind byte of each direction: a host message is never mistaken for a client one.
constexpr std::uint8_t first_client_kind = 1;
// The 15 client messages take kinds 1 to 15 and the 17 host messages 64 to 80. The ranges stay
// apart as long as there are no more than 63 client messages.
constexpr std::uint8_t first_host_kind = 64;

// Appends to `out` and mirrors the method names of `reader`, so that one `fields` template
// compiles for both. Every method returns true, which lets the `&&` chains in `fields` run to
// their end.
class writer {
 public:
  static constexpr bool reading = false;
  bytes out;

  bool u8(std::uint8_t value) {
    out.push_back(value);
    return true;
  }
  // Low byte first: 0x1234 goes out as 34 12. `u32` builds on this, low half first.
  bool u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value));
    return u8(static_cast<std::uint8_t>(value >> 8));
  }
  bool u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value));
    return u16(static_cast<std::uint16_t>(value >> 16));
  }
  // Negative numbers travel as two's complement, so -1 becomes FF FF FF FF.
  bool i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
  bool f32(float value) { return u32(std::bit_cast<std::uint32_t>(value)); }
  bool flag(bool value) { return u8(value ? 1 : 0); }
  // The limit is accepted only to match `reader` and is not checked. The caller must keep texts
  // within the limits, or the receiving `reader` refuses the packet.
  bool name(std::string& text, std::size_t) {
    u16(static_cast<std::uint16_t>(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    return true;
  }
  template <typename container>
  bool blob(container& data, std::size_t) {
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return true;
  }
  // The result of `one` is ignored here; conditions inside it, such as a non-empty key, take
  // effect only when reading.
  template <typename item, typename each>
  bool list(std::vector<item>& items, std::size_t, each&& one) {
    u16(static_cast<std::uint16_t>(items.size()));
    for (auto& entry : items) {
      one(entry);
    }
    return true;
  }
};

// Walks over a buffer it does not own, which must stay alive while it is used. `at_` never passes
// `size_`. Once a method returns false, the position and the output may be partly advanced, so the
// whole message has to be dropped.
class reader {
 public:
  static constexpr bool reading = true;

  reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool at_end() const { return at_ == size_; }

  bool u8(std::uint8_t& value) {
    if (at_ >= size_) {
      return false;
    }
    value = data_[at_++];
    return true;
  }
  bool u16(std::uint16_t& value) {
    std::uint8_t low = 0, high = 0;
    if (!u8(low) || !u8(high)) {
      return false;
    }
    value = static_cast<std::uint16_t>(low | (high << 8));
    return true;
  }
  bool u32(std::uint32_t& value) {
    std::uint16_t low = 0, high = 0;
    if (!u16(low) || !u16(high)) {
      return false;
    }
    // The high half is widened to unsigned before the shift, because a 16-bit value would
    // otherwise be promoted to a signed int. Bytes 78 56 34 12 give 0x12345678.
    value = low | (static_cast<std::uint32_t>(high) << 16);
    return true;
  }
  bool i32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!u32(raw)) {
      return false;
    }
    value = static_cast<std::int32_t>(raw);
    return true;
  }
  bool f32(float& value) {
    std::uint32_t raw = 0;
    if (!u32(raw)) {
      return false;
    }
    value = std::bit_cast<float>(raw);
    // NaN and the infinities are refused, so no position or rotation taken from a packet contains
    // them.
    return std::isfinite(value);
  }
  bool flag(bool& value) {
    std::uint8_t raw = 0;
    // Only 0 and 1 are accepted, so a flag has exactly one encoding.
    if (!u8(raw) || raw > 1) {
      return false;
    }
    value = raw == 1;
    return true;
  }
  bool name(std::string& text, std::size_t limit) {
    std::uint16_t length = 0;
    // The length is compared with what is left instead of being added to `at_`, and this happens
    // before any copying. With 10 bytes in all and `at_` at 4, a length of 7 is refused because
    // only 6 remain.
    if (!u16(length) || length > limit || length > size_ - at_) {
      return false;
    }
    text.assign(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return true;
  }
  template <typename container>
  bool blob(container& data, std::size_t limit) {
    std::uint32_t length = 0;
    if (!u32(length) || length > limit || length > size_ - at_) {
      return false;
    }
    data.assign(data_ + at_, data_ + at_ + length);
    at_ += length;
    return true;
  }
  template <typename item, typename each>
  bool list(std::vector<item>& items, std::size_t limit, each&& one) {
    std::uint16_t count = 0;
    if (!u16(count) || count > limit) {
      return false;
    }
    // All entries are created at once, before any is read, so the limit checked above is what
    // bounds this allocation.
    items.resize(count);
    for (auto& entry : items) {
      if (!one(entry)) {
        return false;
      }
    }
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// These numbers must equal the positions of the types in `property_value`, because the writer
// sends the variant's index and the reader switches on these names. Reordering either one alone
// would break decoding.
enum class value_type : std::uint8_t { flag = 0, number = 1, text = 2, record = 3 };

// A map's keys are const, while `name` takes a mutable reference to share its signature with
// `reader`. The writer only reads the text, so the cast changes nothing.
bool property_key(writer& io, const std::string& key) {
  return io.name(const_cast<std::string&>(key), max_key_size);
}

bool value(writer& io, property_value& item) {
  io.u8(static_cast<std::uint8_t>(item.index()));
  if (auto* flag = std::get_if<bool>(&item)) {
    return io.flag(*flag);
  }
  if (auto* number = std::get_if<std::int32_t>(&item)) {
    return io.i32(*number);
  }
  if (auto* text = std::get_if<std::string>(&item)) {
    return io.blob(*text, max_value_size);
  }
  return io.blob(std::get<bytes>(item), max_value_size);
}

// Each case first gives `item` the right alternative and then reads into it; `std::get` would
// throw if the variant held another type.
bool value(reader& io, property_value& item) {
  std::uint8_t type = 0;
  if (!io.u8(type)) {
    return false;
  }
  switch (static_cast<value_type>(type)) {
    case value_type::flag:
      item = false;
      return io.flag(std::get<bool>(item));
    case value_type::number:
      item = std::int32_t{0};
      return io.i32(std::get<std::int32_t>(item));
    case value_type::text:
      item = std::string{};
      return io.blob(std::get<std::string>(item), max_value_size);
    case value_type::record:
      item = bytes{};
      return io.blob(std::get<bytes>(item), max_value_size);
  }
  // Reached for a type byte above 3, which matches no case.
  return false;
}

// Writes the entries in the map's ascending key order, which the reading side insists on.
bool props(writer& io, properties& values, std::size_t) {
  io.u16(static_cast<std::uint16_t>(values.size()));
  for (auto& [key, item] : values) {
    property_key(io, key);
    value(io, item);
  }
  return true;
}

// Expects `values` to be empty on entry, since the order check compares each key with the last one
// stored.
bool props(reader& io, properties& values, std::size_t max_keys) {
  std::uint16_t count = 0;
  if (!io.u16(count) || count > max_keys) {
    return false;
  }
  for (std::uint16_t i = 0; i < count; ++i) {
    std::string key;
    property_value item;
    if (!io.name(key, max_key_size) || key.empty() || !value(io, item)) {
      return false;
    }
    // Keys come sorted, each once (as a map sends them): a packet has one reading only.
    if (!values.empty() && !(values.rbegin()->first < key)) {
      // After key "b", both a second "b" and an "a" are refused.
      return false;
    }
    // The key was just shown to be the largest, so the hint at the end is exact and the insertion
    // needs no search.
    values.emplace_hint(values.end(), std::move(key), std::move(item));
  }
  return true;
}

/// A name, a version or a filter: at most `limit` bytes.
template <typename io_type>
bool text(io_type& io, std::string& value, std::size_t limit = max_name_size) {
  return io.name(value, limit);
}

// In every `fields`, `&&` runs from left to right, so the order of the calls is the byte layout,
// and reading stops at the first failure. Swapping two calls changes the format for both ends.
template <typename io_type>
bool fields(io_type& io, vec3& v) {
  return io.f32(v.x) && io.f32(v.y) && io.f32(v.z);
}
// The real part `w` goes first; the four floats take 16 bytes.
template <typename io_type>
bool fields(io_type& io, quat& q) {
  return io.f32(q.w) && io.f32(q.x) && io.f32(q.y) && io.f32(q.z);
}
template <typename io_type>
bool fields(io_type& io, player_entry& m) {
  return io.i32(m.actor) && text(io, m.nick_name) &&
         props(io, m.custom_properties, max_keys_stored);
}
// Takes 38 bytes plus the prefab name: 4 + 4 for the ids, 2 for the name length, 12 for the
// position and 16 for the rotation.
template <typename io_type>
bool fields(io_type& io, object_entry& m) {
  return io.i32(m.view_id) && io.i32(m.owner_actor) && text(io, m.prefab_name) &&
         fields(io, m.position) && fields(io, m.rotation);
}
template <typename io_type>
bool fields(io_type& io, room_entry& m) {
  return text(io, m.name) && io.u8(m.player_count) && io.u8(m.max_players) && io.flag(m.is_open) &&
         io.flag(m.removed) && props(io, m.lobby_properties, max_lobby_keys);
}

// With protocol 1 and version "1.2" the packet is 01, 01 00, 03 00, 31 2E 32: the kind, the
// protocol, the text length and the text, 8 bytes in all.
template <typename io_type>
bool fields(io_type& io, hello& m) {
  return io.u16(m.protocol) && text(io, m.game_version);
}
template <typename io_type>
bool fields(io_type& io, ping& m) {
  return io.u32(m.client_ms);
}
template <typename io_type>
bool fields(io_type& io, set_nick& m) {
  return text(io, m.nick_name);
}
template <typename io_type>
bool fields(io_type& io, join_lobby& m) {
  return text(io, m.lobby);
}
template <typename io_type>
bool fields(io_type& io, create_room& m) {
  // The initial properties are held to the 64 keys of a single change, not the 256 that may be
  // stored. An empty lobby key makes the read fail.
  return text(io, m.name) && text(io, m.lobby) && io.u8(m.max_players) && io.flag(m.visible) &&
         props(io, m.room_properties, max_keys_per_change) &&
         io.list(m.lobby_keys, max_lobby_keys,
                 [&io](std::string& key) { return io.name(key, max_key_size) && !key.empty(); });
}
template <typename io_type>
bool fields(io_type& io, join_room& m) {
  return text(io, m.name);
}
template <typename io_type>
bool fields(io_type& io, join_random& m) {
  // The filter has its own limit of 1024 bytes, because the default of `text` is the 64 bytes
  // meant for names.
  return text(io, m.lobby) && text(io, m.filter, max_filter_size) && io.u8(m.expected_max_players);
}
template <typename io_type>
bool fields(io_type& io, set_room_properties& m) {
  return props(io, m.changed, max_keys_per_change);
}
template <typename io_type>
bool fields(io_type& io, set_player_properties& m) {
  return props(io, m.changed, max_keys_per_change);
}
template <typename io_type>
bool fields(io_type& io, spawn& m) {
  return fields(io, m.object);
}
template <typename io_type>
bool fields(io_type& io, stream& m) {
  // The largest stream packet is 1037 bytes: 1 for the kind, 4 + 4 for the id and time, 4 for the
  // payload length and 1024 of payload.
  return io.i32(m.view_id) && io.u32(m.sent_ms) && io.blob(m.payload, max_stream_payload);
}

template <typename io_type>
bool fields(io_type& io, sign_in& m) {
  return text(io, m.ticket, max_ticket_size);
}
template <typename io_type>
bool fields(io_type& io, verdict& m) {
  return io.i32(m.actor) && io.flag(m.accepted);
}

template <typename io_type>
bool fields(io_type& io, welcome& m) {
  return io.u32(m.server_ms);
}
template <typename io_type>
bool fields(io_type& io, pong& m) {
  return io.u32(m.client_ms) && io.u32(m.server_ms);
}
template <typename io_type>
bool fields(io_type& io, room_list& m) {
  return io.list(m.rooms, max_listed_rooms, [&io](room_entry& room) { return fields(io, room); });
}
// Carries the room's whole state, so properties get the stored limit. Objects are bounded by 4 ×
// 1000 = 4000, which fits the 16-bit count.
template <typename io_type>
bool fields(io_type& io, joined_room& m) {
  return text(io, m.name) && io.i32(m.actor) && io.i32(m.master_actor) &&
         props(io, m.room_properties, max_keys_stored) &&
         io.list(m.players, max_room_players,
                 [&io](player_entry& player) { return fields(io, player); }) &&
         io.list(m.objects, max_room_players * view_ids_per_actor,
                 [&io](object_entry& object) { return fields(io, object); });
}
template <typename io_type>
bool fields(io_type& io, player_entered& m) {
  return fields(io, m.player);
}
template <typename io_type>
bool fields(io_type& io, player_left& m) {
  return io.i32(m.actor) && io.i32(m.master_actor);
}
template <typename io_type>
bool fields(io_type& io, room_properties_changed& m) {
  // Accepts up to 256 keys, more than the 64 a client may send in one change.
  return props(io, m.changed, max_keys_stored);
}
template <typename io_type>
bool fields(io_type& io, player_properties_changed& m) {
  return io.i32(m.actor) && props(io, m.changed, max_keys_stored);
}
template <typename io_type>
bool fields(io_type& io, object_spawned& m) {
  return fields(io, m.object);
}
template <typename io_type>
bool fields(io_type& io, object_destroyed& m) {
  return io.i32(m.view_id);
}
// Byte for byte the layout of `stream`; only the kind differs, 13 for the client's message and 80
// for this one.
template <typename io_type>
bool fields(io_type& io, stream_relay& m) {
  return io.i32(m.view_id) && io.u32(m.sent_ms) && io.blob(m.payload, max_stream_payload);
}

/// Messages without fields.
template <typename io_type, typename message>
requires std::is_empty_v<message>
bool fields(io_type&, message&) {
  // Such a message is its kind byte alone: `leave_lobby`, at index 4, is the single byte 05. A
  // type that gains a field no longer matches this overload and needs its own.
  return true;
}

// The kind is the first kind plus the position in the variant, so the order of the alternatives is
// part of the format. Inserting one in the middle renumbers all that follow, while adding at the
// end keeps the existing kinds.
template <typename any_message>
bytes encode_any(const any_message& message, std::uint8_t first_kind) {
  writer io;
  io.u8(static_cast<std::uint8_t>(first_kind + message.index()));
  // `fields` takes its message by mutable reference for the reader's sake. With a `writer` it only
  // reads, so casting const away leaves the caller's message as it was.
  std::visit([&io](const auto& m) { fields(io, const_cast<std::decay_t<decltype(m)>&>(m)); },
             message);
  // The move is needed because `out` is a member, and returning it plainly would copy the buffer.
  return std::move(io.out);
}

// The kind is known only at run time, but `std::in_place_index` and `std::get` need a constant, so
// the fold compares the kind with every index and acts on the one that matches.
template <typename any_message, std::size_t... index>
std::optional<any_message> decode_any(const std::uint8_t* data, std::size_t size,
                                      std::uint8_t first_kind, std::index_sequence<index...>) {
  reader io(data, size);
  std::uint8_t kind = 0;
  // An empty packet fails at the first read. The lower bound is tested before the subtraction, so
  // the difference cannot be negative.
  if (!io.u8(kind) || kind < first_kind ||
      static_cast<std::size_t>(kind - first_kind) >= sizeof...(index)) {
    return std::nullopt;
  }
  auto chosen = static_cast<std::size_t>(kind - first_kind);
  std::optional<any_message> result;
  bool ok = false;
  // Runs the one alternative whose index is the kind.
  ((chosen == index
        ? (result.emplace(std::in_place_index<index>), ok = fields(io, std::get<index>(*result)), 0)
        : 0),
   ...);
  // Bytes left over after the last field also make the packet invalid, even when every field was
  // read.
  if (!ok || !io.at_end()) {
    return std::nullopt;
  }
  return result;
}

}  // namespace

bytes encode(const client_message& message) {
  return encode_any(message, first_client_kind);
}

bytes encode(const host_message& message) {
  return encode_any(message, first_host_kind);
}

// A host packet handed in here is refused by its kind: 64 − 1 = 63 is beyond the 15 client
// alternatives.
std::optional<client_message> decode_client_message(const std::uint8_t* data, std::size_t size) {
  return decode_any<client_message>(
      data, size, first_client_kind,
      std::make_index_sequence<std::variant_size_v<client_message>>{});
}

std::optional<host_message> decode_host_message(const std::uint8_t* data, std::size_t size) {
  return decode_any<host_message>(data, size, first_host_kind,
                                  std::make_index_sequence<std::variant_size_v<host_message>>{});
}

}  // namespace kelvara::protocol::rooms
