#include "engine/core/preferences.h"

#include <array>
#include <cmath>
#include <limits>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

using json = nlohmann::json;

constexpr std::string_view main_file = "preferences.json";
constexpr std::string_view spare_file = "preferences.spare.json";

// Two keys that no value can have, for the copy's own bookkeeping.
constexpr std::string_view checksum_key = "#checksum";
constexpr std::string_view sequence_key = "#sequence";

/// The older of two copies from before the checksum.
constexpr std::int64_t unchecked_sequence = -1;

// CRC-32 (the reflected 0xEDB88320 polynomial): every single-bit flip and every burst of up to
// 32 bits changes it.
constexpr std::uint32_t crc_polynomial = 0xEDB88320U;

constexpr std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
    std::uint32_t crc = byte;
    for (int bit = 0; bit < 8; ++bit) {
      crc = (crc & 1U) != 0 ? (crc >> 1) ^ crc_polynomial : crc >> 1;
    }
    table[byte] = crc;
  }
  return table;
}

std::string checksum_of(std::string_view text) {
  static constexpr auto table = crc_table();
  std::uint32_t crc = 0xFFFFFFFFU;
  for (const char c : text) {
    crc = table[(crc ^ static_cast<std::uint8_t>(c)) & 0xFFU] ^ (crc >> 8);
  }
  return fmt::format("{:08x}", crc ^ 0xFFFFFFFFU);
}

/// The text that the checksum covers: the document, the checksum aside, in its compact form.
std::string checked_text(const json& document) {
  return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool is_whole_int(double value) {
  return std::floor(value) == value && value >= std::numeric_limits<int>::min() &&
         value <= std::numeric_limits<int>::max();
}

}  // namespace

struct preferences::copy {
  value_map values;
  /// Keys whose values are of no type a value can have here (an object, a list, a number beyond
  /// any int or float): a newer version's, or damage.
  key_set unusable;
  std::int64_t sequence = unchecked_sequence;
  /// It is JSON, but its checksum does not match.
  bool failed_check = false;
};

preferences::preferences() : preferences(the<save_folder>()) {}

preferences::preferences(save_folder& folder)
    : folder_(folder), discards_seen_(folder.discarded_steps()) {
  std::vector<copy> sound;
  std::vector<copy> damaged;
  for (const std::string_view file : {main_file, spare_file}) {
    if (!folder_.exists(file)) {
      changed_ = true;  // the pair is incomplete
      continue;
    }
    auto loaded = load(file);
    if (loaded && !loaded->failed_check) {
      sound.push_back(std::move(*loaded));
      continue;
    }
    if (loaded) {
      damaged.push_back(std::move(*loaded));
    }
    changed_ = true;
    if (auto kept = set_aside(file)) {
      log::error("{} cannot be read and is kept aside as {}.", folder_.path_of(file), *kept);
      set_aside_copies_.push_back(std::move(*kept));
    } else {
      log::error("{} cannot be read and could not be moved aside.", folder_.path_of(file));
      unreadable_.push_back(file);
    }
  }
  if (sound.empty()) {
    // With no copy to trust, what the damaged ones still hold beats a new game: a flipped bit
    // costs one value, not the wallet. They are read as copies from before the checksum, each
    // filling in what the other lacks; the files themselves are kept as they were.
    salvaged_ = !damaged.empty();
    sound = std::move(damaged);
  }
  if (sound.empty()) {
    return;
  }
  // The newest wins; of two alike, the main copy, which is always written first.
  const bool spare_newer = sound.size() == 2 && sound[1].sequence > sound[0].sequence;
  copy& used = sound[spare_newer ? 1 : 0];
  values_ = std::move(used.values);
  sequence_ = std::max<std::int64_t>(used.sequence, 0);
  changed_ |= used.sequence == unchecked_sequence ||
              (sound.size() == 2 && sound[0].sequence != sound[1].sequence);
  if (used.sequence == unchecked_sequence && sound.size() == 2) {
    fallback_ = std::move(sound[spare_newer ? 0 : 1].values);
    for (const auto& [key, value] : fallback_) {
      values_.try_emplace(key, value);
    }
  } else if (sound.size() == 2) {
    keep_older_values(sound[spare_newer ? 0 : 1].values, used.unusable);
  }
}

// A sound copy may still hold a value that this version cannot take (another type, a number out
// of range): the older copy's value of that key stands instead, so that the next write keeps it
// rather than losing it in both copies.
void preferences::keep_older_values(const value_map& older, const key_set& unusable) {
  std::vector<std::string_view> replaced;
  for (const auto& [key, value] : older) {
    const auto newer = values_.find(key);
    if (newer == values_.end() ? unusable.contains(key) : newer->second.index() != value.index()) {
      replaced.push_back(key);
    }
  }
  if (!replaced.empty()) {
    log::warning(
        "The newer copy of the preferences holds {} in a form this version cannot use; "
        "the older copy's value is kept.",
        fmt::join(replaced, ", "));
    changed_ = true;
  }
  for (const std::string_view key : replaced) {
    values_.insert_or_assign(std::string{key}, older.find(key)->second);
  }
}

template <typename Value>
std::optional<Value> preferences::find(std::string_view key) const {
  for (const value_map* source : {&values_, &fallback_}) {
    const auto found = source->find(key);
    if (found == source->end()) {
      continue;
    }
    if (const Value* value = std::get_if<Value>(&found->second)) {
      return *value;
    }
    if constexpr (std::is_same_v<Value, int>) {
      if (const float* whole = std::get_if<float>(&found->second);
          whole != nullptr && is_whole_int(*whole)) {
        return static_cast<int>(*whole);
      }
    } else if constexpr (std::is_same_v<Value, float>) {
      if (const int* number = std::get_if<int>(&found->second)) {
        return static_cast<float>(*number);
      }
    }
  }
  return std::nullopt;
}

std::optional<int> preferences::find_int(std::string_view key) const {
  return find<int>(key);
}

std::optional<float> preferences::find_float(std::string_view key) const {
  return find<float>(key);
}

std::optional<std::string> preferences::find_string(std::string_view key) const {
  return find<std::string>(key);
}

void preferences::set(std::string_view key, stored_value value) {
  const auto [place, added] = values_.try_emplace(std::string{key});
  changed_ |= added || place->second != value;
  place->second = std::move(value);
}

void preferences::erase(std::string_view key) {
  changed_ |= values_.erase(std::string{key}) > 0;
  fallback_.erase(std::string{key});
}

bool preferences::flush() {
  if (folder_.discarded_steps() != discards_seen_) {
    changed_ = true;
    discards_seen_ = folder_.discarded_steps();
  }
  if (!changed_) {
    return true;
  }
  std::erase_if(unreadable_, [this](std::string_view file) {
    auto kept = set_aside(file);
    if (kept) {
      set_aside_copies_.push_back(std::move(*kept));
    }
    return kept.has_value();
  });
  if (!unreadable_.empty()) {
    return false;
  }
  auto document = json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&entry = document[key]](const auto& plain) { entry = plain; }, value);
  }
  document[sequence_key] = sequence_ + 1;
  document[checksum_key] = checksum_of(checked_text(document));
  const bytes contents = to_bytes(document.dump(1, ' ', false, json::error_handler_t::replace));
  if (!folder_.write(main_file, contents)) {
    return false;
  }
  ++sequence_;
  fallback_.clear();
  // The values are safe now; a spare that fails is only tried again next time.
  changed_ = !folder_.write(spare_file, contents);
  return true;
}

std::optional<preferences::copy> preferences::load(std::string_view file) const {
  const std::optional<bytes> contents = folder_.read(file);
  if (!contents) {
    return std::nullopt;
  }
  json document = json::parse(*contents, nullptr, false);
  if (!document.is_object()) {
    return std::nullopt;
  }
  copy loaded;
  if (const auto stored = document.find(checksum_key); stored != document.end()) {
    const json checksum = *stored;
    document.erase(stored);
    const auto sequence = document.find(sequence_key);
    loaded.failed_check = !checksum.is_string() ||
                          checksum.get<std::string>() != checksum_of(checked_text(document)) ||
                          sequence == document.end() || !sequence->is_number_integer() ||
                          sequence->get<std::int64_t>() < 0;
    if (!loaded.failed_check) {
      loaded.sequence = sequence->get<std::int64_t>();
    }
    if (sequence != document.end()) {
      document.erase(sequence);
    }
  }
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer() && is_whole_int(value.get<double>())) {
      loaded.values[key] = value.get<int>();
    } else if (value.is_number() && std::isfinite(value.get<float>())) {
      loaded.values[key] = value.get<float>();
    } else if (value.is_string()) {
      loaded.values[key] = value.get<std::string>();
    } else {
      loaded.unusable.insert(key);
    }
  }
  return loaded;
}

std::optional<std::string> preferences::set_aside(std::string_view file) {
  for (int number = 1;; ++number) {
    std::string kept = fmt::format("{}.damaged-{}", file, number);
    if (!folder_.exists(kept)) {
      if (!folder_.rename(file, kept)) {
        return std::nullopt;
      }
      return kept;
    }
  }
}

}  // namespace kelvara::engine
