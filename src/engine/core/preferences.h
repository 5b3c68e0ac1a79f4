#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/system.h"

namespace kelvara::engine {

class save_folder;

/// Named values kept in the save folder, in two copies that each carry a checksum and a sequence
/// number. The newest copy that passes its check is used. A copy that fails is moved aside, under
/// a numbered name, for the player to rescue; it is never the source of a later write.
///
/// Files from before the checksum are read as they are, and written in the new form at the next
/// flush. In such a file a value that is missing or of another type is taken from the other copy.
/// In a sound copy, only a value of another type (or beyond its type's range) is: a key that is
/// missing was erased.
/// When no copy passes its check, the damaged ones are read that way too, rather than losing all.
class preferences : public system {
 public:
  /// In the current world's save folder.
  preferences();
  explicit preferences(save_folder& folder);

  /// A key that was never set, or was set as another type, reads as 0 or "". A whole float reads
  /// as an int, and an int as a float.
  int get_int(std::string_view key) const { return find_int(key).value_or(0); }
  float get_float(std::string_view key) const { return find_float(key).value_or(0); }
  std::string get_string(std::string_view key) const { return find_string(key).value_or(""); }
  /// The same, with nothing for a key that holds no value of the type.
  std::optional<int> find_int(std::string_view key) const;
  std::optional<float> find_float(std::string_view key) const;
  std::optional<std::string> find_string(std::string_view key) const;
  bool has(std::string_view key) const { return values_.contains(key); }

  void set_int(std::string_view key, int value) { set(key, value); }
  void set_float(std::string_view key, float value) { set(key, value); }
  void set_string(std::string_view key, std::string value) { set(key, std::move(value)); }
  void erase(std::string_view key);

  /// Writes what has changed. After a failure the values stay in memory for the next try.
  [[nodiscard]] bool flush();

  /// No value was loaded, or all were erased.
  bool empty() const { return values_.empty(); }
  /// No copy passed its check, so the values are what the damaged copies still held.
  bool salvaged() const { return salvaged_; }
  /// The names that damaged copies were moved to when the values were loaded.
  const std::vector<std::string>& set_aside_copies() const { return set_aside_copies_; }

 private:
  using stored_value = std::variant<int, float, std::string>;
  using value_map = std::map<std::string, stored_value, std::less<>>;
  using key_set = std::set<std::string, std::less<>>;
  struct copy;

  void set(std::string_view key, stored_value value);
  std::optional<copy> load(std::string_view file) const;
  std::optional<std::string> set_aside(std::string_view file);
  template <typename Value>
  std::optional<Value> find(std::string_view key) const;
  void keep_older_values(const value_map& older, const key_set& unusable);

  save_folder& folder_;
  value_map values_;
  /// The other copy of a file from before the checksum, for values that the used one lacks.
  value_map fallback_;
  std::int64_t sequence_ = 0;
  std::vector<std::string_view> unreadable_;  // not moved aside yet, so not to be written
  std::vector<std::string> set_aside_copies_;
  bool changed_ = false;
  bool salvaged_ = false;
  /// The folder's count of discarded steps when this store last wrote.
  int discards_seen_ = 0;
};

}  // namespace kelvara::engine
