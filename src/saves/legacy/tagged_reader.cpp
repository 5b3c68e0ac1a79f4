/*
 * Indexes an old save once, on construction, as a map from each tag to a view of its record, and
 * decodes no value until its tag is asked for. `open` then finds the record, steps over its type
 * header and leaves a reader at the value. Damage is remembered rather than thrown, so it matters
 * only when a lookup fails.
 */
#include "saves/legacy/tagged_reader.h"

#include "engine/core/log.h"

namespace kelvara {
namespace {

constexpr std::uint8_t end_of_records = 0x00;
constexpr std::uint8_t record_start = 0x7E;
constexpr std::uint8_t record_end = 0x7B;
constexpr std::uint8_t last_type_key = 0x50;
constexpr std::uint8_t dictionary_marker = 0x52;
constexpr std::uint8_t last_collection_marker = 0x64;
constexpr std::uint8_t type_hash_marker = 0xFF;

void skip_header(record_reader& reader) {
  bool dictionary = false;
  for (;;) {
    const std::uint8_t marker = reader.take(1).front();
    // A type key ends the header, with one more byte to skip if a dictionary marker came just
    // before; a type hash ends it too, with four bytes, or eight for a dictionary.
    if (marker <= last_type_key) {
      reader.take(dictionary ? 1 : 0);
      return;
    }
    if (marker == type_hash_marker) {
      reader.take(sizeof(std::int32_t) * (dictionary ? 2 : 1));
      return;
    }
    if (marker <= last_collection_marker) {
      engine::log::warning("An old save holds a collection where one value belongs.");
      dictionary = marker == dictionary_marker;
    } else if (marker != record_end) {
      throw record_error{"a record's header is invalid"};
    }
  }
}

}  // namespace

// The records that come before any damage can still be read.
tagged_reader::tagged_reader(byte_view data) {
  record_reader reader{data};
  try {
    while (!reader.at_end()) {
      const std::uint8_t marker = reader.take(1).front();
      if (marker != record_start) {
        damaged_ = marker != end_of_records;
        return;
      }
      auto tag = reader.next<std::string>();
      // A repeated tag keeps its first record, since `emplace` does not overwrite.
      records_.emplace(std::move(tag), reader.take(reader.count()));
    }
  } catch (const record_error&) {
    damaged_ = true;
  }
}

bool tagged_reader::has(const std::string& tag) const {
  const bool found = records_.contains(tag);
  // The record may lie beyond the damage, so its absence cannot be reported as a plain no.
  if (!found && damaged_) {
    throw record_error{"the file is damaged"};
  }
  return found;
}

record_reader tagged_reader::open(const std::string& tag) const {
  if (!has(tag)) {
    throw record_error{fmt::format("the data \"{}\" does not exist", tag)};
  }
  record_reader reader{records_.at(tag)};
  skip_header(reader);
  return reader;
}

}  // namespace kelvara
