/*
 * Turns single values into little-endian bytes and back, as the lower half of the record streams.
 * The writer appends to its buffer. The reader hands out its data from the front through `take`,
 * the one place where bytes are consumed and where running short is noticed, so its other reads
 * need no length checks of their own.
 */
#include "saves/records/record_stream.h"

#include <bit>
#include <utility>

namespace kelvara {
namespace {

// A text's length is written seven bits a byte, lowest first; the top bit says that more follow.
constexpr unsigned length_bits = 7;
constexpr unsigned more_follow = 0x80;
constexpr unsigned most_length_bytes = 5;

}  // namespace

// Made unsigned before shifting so that negative values give their plain bit pattern: 258 becomes
// 02 01 00 00, and -1 becomes four FF bytes.
void record_writer::write(int value) {
  for (unsigned shift = 0; shift < 32; shift += 8) {
    data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
  }
}

void record_writer::write(float value) {
  write(std::bit_cast<int>(value));
}

void record_writer::write(bool value) {
  data.push_back(value ? 1 : 0);
}

// A length of 300 becomes AC 02: its low seven bits, 2C, with the top bit set, then 300 >> 7 = 2.
// Empty text is a single zero byte.
void record_writer::write(const std::string& text) {
  std::size_t length = text.size();
  for (; length >= more_follow; length >>= length_bits) {
    data.push_back(static_cast<std::uint8_t>(length | more_follow));
  }
  data.push_back(static_cast<std::uint8_t>(length));
  data.insert(data.end(), text.begin(), text.end());
}

int record_reader::count() {
  const int claimed = next<int>();
  // Measured against what is left after the count itself. An item takes at least one byte, so a
  // larger claim could not be met.
  if (claimed < 0 || claimed > std::ssize(rest_)) {
    throw record_error{"a count is impossible"};
  }
  return claimed;
}

byte_view record_reader::take(std::size_t size) {
  if (size > rest_.size()) {
    throw record_error{"the data ends too soon"};
  }
  // Gives a view into the caller's data, not a copy, so it is good only as long as that data is.
  return std::exchange(rest_, rest_.subspan(size)).first(size);
}

void record_reader::read(int& value) {
  std::uint32_t bits = 0;
  unsigned shift = 0;
  for (const std::uint32_t byte : take(sizeof bits)) {
    bits |= byte << shift;
    shift += 8;
  }
  value = static_cast<int>(bits);
}

void record_reader::read(float& value) {
  const auto stored = std::bit_cast<float>(next<int>());
  if (!std::isfinite(stored)) {
    throw record_error{"a number is not finite"};
  }
  value = stored;
}

void record_reader::read(std::string& text) {
  std::size_t length = 0;
  for (unsigned group = 0; group < most_length_bytes; ++group) {
    const std::size_t byte = take(1).front();
    // Each byte adds its seven bits above the earlier ones: AC 02 gives 44 + (2 << 7) = 300. If
    // the fifth byte still says that more follow, the loop runs out and the text is refused.
    length |= (byte & ~more_follow) << (group * length_bits);
    if ((byte & more_follow) == 0) {
      text = engine::to_text(take(length));
      return;
    }
  }
  throw record_error{"a text's length is too long"};
}

void record_reader::read(engine::date_time& value) {
  value = engine::date_time::parse(next<std::string>()).value_or(engine::date_time{});
}

}  // namespace kelvara
