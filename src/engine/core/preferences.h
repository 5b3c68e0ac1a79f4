#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/system.h"

namespace kelvara::engine {

class save_folder;

/// Named values kept in the save folder, in two copies. A copy that cannot be read is moved aside
/// for the player to rescue, and the other is used.
class preferences : public system {
 public:
  /// In the current world's save folder.
  preferences();
  explicit preferences(save_folder& folder);

  /// A key that was never set, or was set as another type, reads as 0 or "".
  int get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  std::string get_string(std::string_view key) const;
  bool has(std::string_view key) const { return values_.contains(key); }

  void set_int(std::string_view key, int value) { set(key, value); }
  void set_float(std::string_view key, float value) { set(key, value); }
  void set_string(std::string_view key, std::string value) { set(key, std::move(value)); }
  void erase(std::string_view key);

  /// Writes what has changed. After a failure the values stay in memory for the next try.
  [[nodiscard]] bool flush();

 private:
  using stored_value = std::variant<int, float, std::string>;

  void set(std::string_view key, stored_value value);
  bool load(std::string_view file);
  bool set_aside(std::string_view file);
  template <typename Value>
  Value get(std::string_view key) const;

  save_folder& folder_;
  std::map<std::string, stored_value, std::less<>> values_;
  std::vector<std::string_view> unreadable_;  // not moved aside yet, so not to be written
  bool changed_ = false;
  /// The folder's count of discarded steps when this store last wrote.
  int discards_seen_ = 0;
};

}  // namespace kelvara::engine
