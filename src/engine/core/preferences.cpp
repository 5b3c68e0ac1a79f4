#include "engine/core/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"

namespace kelvara::engine {
namespace {

constexpr std::string_view main_file = "preferences.json";
constexpr std::string_view spare_file = "preferences.spare.json";

}  // namespace

preferences::preferences() : preferences(the<save_folder>()) {}

preferences::preferences(save_folder& folder)
    : folder_(folder), discards_seen_(folder.discarded_steps()) {
  for (const std::string_view file : {main_file, spare_file}) {
    if (!folder_.exists(file)) {
      continue;
    }
    if (load(file)) {
      changed_ = file == spare_file;
      return;
    }
    log::error("{} cannot be read and is kept aside.", folder_.path_of(file));
    if (!set_aside(file)) {
      unreadable_.push_back(file);
    }
  }
}

template <typename Value>
Value preferences::get(std::string_view key) const {
  const auto found = values_.find(key);
  const Value* value = found != values_.end() ? std::get_if<Value>(&found->second) : nullptr;
  return value != nullptr ? *value : Value{};
}

int preferences::get_int(std::string_view key) const {
  return get<int>(key);
}

float preferences::get_float(std::string_view key) const {
  return get<float>(key);
}

std::string preferences::get_string(std::string_view key) const {
  return get<std::string>(key);
}

void preferences::set(std::string_view key, stored_value value) {
  const auto [place, added] = values_.try_emplace(std::string{key});
  changed_ |= added || place->second != value;
  place->second = std::move(value);
}

void preferences::erase(std::string_view key) {
  changed_ |= values_.erase(std::string{key}) > 0;
}

bool preferences::flush() {
  if (folder_.discarded_steps() != discards_seen_) {
    changed_ = true;
    discards_seen_ = folder_.discarded_steps();
  }
  if (!changed_) {
    return true;
  }
  std::erase_if(unreadable_, [this](std::string_view file) { return set_aside(file); });
  if (!unreadable_.empty()) {
    return false;
  }
  auto document = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&entry = document[key]](const auto& plain) { entry = plain; }, value);
  }
  const bytes contents =
      to_bytes(document.dump(1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (!folder_.write(main_file, contents)) {
    return false;
  }
  // The values are safe now; a spare that fails is only tried again next time.
  changed_ = !folder_.write(spare_file, contents);
  return true;
}

bool preferences::load(std::string_view file) {
  const auto document = nlohmann::json::parse(folder_.read(file).value_or(bytes{}), nullptr, false);
  if (!document.is_object()) {
    return false;
  }
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer()) {
      values_[key] = value.get<int>();
    } else if (value.is_number_float()) {
      values_[key] = value.get<float>();
    } else if (value.is_string()) {
      values_[key] = value.get<std::string>();
    }
  }
  return true;
}

bool preferences::set_aside(std::string_view file) {
  for (int number = 1;; ++number) {
    const std::string kept = fmt::format("{}.damaged-{}", file, number);
    if (!folder_.exists(kept)) {
      return folder_.rename(file, kept);
    }
  }
}

}  // namespace kelvara::engine
