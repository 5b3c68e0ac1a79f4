#pragma once

#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace kelvara::engine {

/// Shipped data that is missing or wrong. The message names the file and the key.
class data_error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// One value in a JSON document. Asking it for what it does not hold throws a `data_error`.
class data_node {
 public:
  static data_node parse(std::string_view json, std::string file_name);

  data_node operator[](std::string_view key) const;
  std::optional<data_node> find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key).has_value(); }

  std::vector<data_node> items() const;
  /// An object's members in the file's order; each knows its `key`.
  std::vector<data_node> members() const;
  const std::string& key() const { return key_; }

  bool is_array() const;
  bool is_object() const;
  bool is_text() const;

  /// For bool, int, float, std::string, vec2, vec3, vec4 (arrays) and color ("#RRGGBB[AA]").
  template <typename Value>
  Value as() const;

  template <typename Value>
  std::vector<Value> as_list() const {
    std::vector<Value> values;
    for (const data_node& item : items()) {
      values.push_back(item.as<Value>());
    }
    return values;
  }

  /// The enumerator whose name this is, with `names` in the enumeration's order.
  template <typename Enum>
  Enum as_enum(std::span<const std::string_view> names) const {
    return static_cast<Enum>(index_in(names));
  }

  /// A member that may be left out.
  template <typename Value>
  Value get(std::string_view key, Value fallback) const {
    const auto member = find(key);
    return member ? member->as<Value>() : fallback;
  }

  /// Rejects this value unless `holds`.
  void require(bool holds, std::string_view complaint) const;
  [[noreturn]] void fail(std::string_view complaint) const;

 private:
  struct document;

  data_node child(const void* value, std::string key, std::string path) const;
  std::size_t index_in(std::span<const std::string_view> names) const;

  std::shared_ptr<const document> document_;
  const void* value_ = nullptr;  // opaque, to keep the JSON library out of every includer
  std::string key_;
  std::string path_;
};

}  // namespace kelvara::engine
