#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/date_time.h"
#include "engine/core/files.h"
#include "engine/core/math.h"

// The encoding of every save file and of all that is sent to other players: values back to back,
// little-endian, with nothing to mark their kind.
//
// A writer and a reader are called alike, so one function template describes a record for both:
//
//     void transfer(auto& stream, maybe_const<part_id> auto& part) { stream(part.id, part.brand); }
namespace kelvara {

using engine::bytes;
using byte_view = std::span<const std::uint8_t>;

/// A record as a reader (which fills it) or a writer (which only looks) is given it.
template <typename Given, typename Record>
concept maybe_const = std::same_as<std::remove_const_t<Given>, Record>;

/// Bytes that are cut short, or cannot be what they claim.
struct record_error : std::runtime_error {
  using runtime_error::runtime_error;
};

class record_writer {
 public:
  static constexpr bool reading = false;

  template <typename... Values>
  void operator()(const Values&... values) {
    (write(values), ...);
  }

  /// A count, then each item through `transfer`.
  template <typename List, typename Transfer>
  void list(const List& items, Transfer transfer) {
    write(static_cast<int>(items.size()));
    for (const auto& item : items) {
      transfer(item);
    }
  }

  /// Fields that are no longer used keep their place, holding zeros.
  template <typename... Values>
  void reserved() {
    (write(Values{}), ...);
  }

  bytes data;

 private:
  void write(int value);
  void write(float value);
  void write(bool value);
  void write(const std::string& text);
  void write(engine::color value) { (*this)(value.r, value.g, value.b, value.a); }
  void write(engine::vec2 value) { (*this)(value.x, value.y); }
  void write(engine::date_time value) { write(value.to_string()); }
  template <typename Enum>
  requires std::is_enum_v<Enum>
  void write(Enum value) { write(static_cast<int>(value)); }
};

/// Throws `record_error` at the end of the data, and for a count or a float that cannot be.
class record_reader {
 public:
  static constexpr bool reading = true;

  explicit record_reader(byte_view data) : rest_(data) {}

  template <typename... Values>
  void operator()(Values&... values) {
    (read(values), ...);
  }

  template <typename Value>
  Value next() {
    Value value{};
    read(value);
    return value;
  }

  /// Replaces the list. It grows only as items are read, whatever the count claims.
  template <typename Item, typename Transfer>
  void list(std::vector<Item>& items, Transfer transfer) {
    items.clear();
    for (int left = count(); left > 0; --left) {
      Item item{};
      transfer(item);
      items.push_back(std::move(item));
    }
  }

  /// Fills a fixed list from its start; the record may hold fewer items, but not more.
  template <typename Item, std::size_t Size, typename Transfer>
  void list(std::array<Item, Size>& items, Transfer transfer) {
    const auto stored = static_cast<std::size_t>(count());
    if (stored > Size) {
      throw record_error{"a list is too long"};
    }
    for (std::size_t i = 0; i < stored; ++i) {
      transfer(items[i]);
    }
  }

  template <typename... Values>
  void reserved() {
    (next<Values>(), ...);
  }

  /// A number of items or bytes, which the rest of the data must be able to hold.
  int count();
  byte_view take(std::size_t size);
  bool at_end() const { return rest_.empty(); }

 private:
  void read(int& value);
  void read(float& value);
  void read(bool& value) { value = take(1).front() != 0; }
  void read(std::string& text);
  void read(engine::color& value) { (*this)(value.r, value.g, value.b, value.a); }
  void read(engine::vec2& value) { (*this)(value.x, value.y); }
  /// Text that is no date reads as the earliest one.
  void read(engine::date_time& value);
  template <typename Enum>
  requires std::is_enum_v<Enum>
  void read(Enum& value) { value = static_cast<Enum>(next<int>()); }

  byte_view rest_;
};

template <typename Transfer>
bytes encode_with(Transfer transfer) {
  record_writer writer;
  transfer(writer);
  return std::move(writer.data);
}

/// A record filled by `transfer(reader, record)`; nothing if the bytes do not hold one.
template <typename Record, typename Transfer>
std::optional<Record> decode_with(byte_view data, Transfer transfer) {
  try {
    record_reader reader{data};
    Record record{};
    transfer(reader, record);
    return record;
  } catch (const record_error&) {
    return std::nullopt;
  }
}

}  // namespace kelvara
