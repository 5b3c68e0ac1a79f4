#include "engine/core/data_node.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace kelvara::engine {
namespace {

using json = nlohmann::ordered_json;

const json& json_of(const void* value) {
  return *static_cast<const json*>(value);
}

template <typename Vector>
Vector read_vector(const data_node& node) {
  const auto numbers = node.as_list<float>();
  if (std::ssize(numbers) != Vector::length()) {
    node.fail(fmt::format("must hold {} numbers", Vector::length()));
  }
  Vector vector;
  for (int i = 0; i < Vector::length(); ++i) {
    vector[i] = numbers[i];
  }
  return vector;
}

}  // namespace

struct data_node::document {
  json root;
  std::string file_name;
};

data_node data_node::parse(std::string_view text, std::string file_name) {
  auto parsed = std::make_shared<document>();
  try {
    parsed->root = json::parse(text);
  } catch (const json::exception& error) {
    throw data_error{fmt::format("{}: {}", file_name, error.what())};
  }
  parsed->file_name = std::move(file_name);
  data_node root;
  root.value_ = &parsed->root;
  root.document_ = std::move(parsed);
  return root;
}

data_node data_node::operator[](std::string_view key) const {
  if (auto member = find(key)) {
    return std::move(*member);
  }
  fail(fmt::format("lacks the key \"{}\"", key));
}

std::optional<data_node> data_node::find(std::string_view key) const {
  require(is_object(), "must be an object");
  const json& object = json_of(value_);
  const auto member = object.find(std::string{key});
  if (member == object.end()) {
    return std::nullopt;
  }
  return child(&*member, std::string{key}, fmt::format("{}/{}", path_, key));
}

std::vector<data_node> data_node::items() const {
  require(is_array(), "must be a list");
  std::vector<data_node> nodes;
  for (const json& item : json_of(value_)) {
    nodes.push_back(child(&item, {}, fmt::format("{}/{}", path_, nodes.size())));
  }
  return nodes;
}

std::vector<data_node> data_node::members() const {
  require(is_object(), "must be an object");
  std::vector<data_node> nodes;
  for (const auto& [key, value] : json_of(value_).get_ref<const json::object_t&>()) {
    nodes.push_back(child(&value, key, fmt::format("{}/{}", path_, key)));
  }
  return nodes;
}

bool data_node::is_array() const {
  return json_of(value_).is_array();
}

bool data_node::is_object() const {
  return json_of(value_).is_object();
}

bool data_node::is_text() const {
  return json_of(value_).is_string();
}

template <>
bool data_node::as() const {
  require(json_of(value_).is_boolean(), "must be true or false");
  return json_of(value_).get<bool>();
}

template <>
int data_node::as() const {
  const json& value = json_of(value_);
  require(value.is_number_integer() && value == value.get<int>(), "must be a whole number");
  return value.get<int>();
}

template <>
float data_node::as() const {
  require(json_of(value_).is_number(), "must be a number");
  return json_of(value_).get<float>();
}

template <>
std::string data_node::as() const {
  require(is_text(), "must be text");
  return json_of(value_).get<std::string>();
}

template <>
vec2 data_node::as() const {
  return read_vector<vec2>(*this);
}

template <>
vec3 data_node::as() const {
  return read_vector<vec3>(*this);
}

template <>
vec4 data_node::as() const {
  return read_vector<vec4>(*this);
}

template <>
color data_node::as() const {
  const auto parsed = color::parse(as<std::string>());
  require(parsed.has_value(), "must be a colour such as \"#FF6A1A\"");
  return *parsed;
}

void data_node::require(bool holds, std::string_view complaint) const {
  if (!holds) {
    fail(complaint);
  }
}

void data_node::fail(std::string_view complaint) const {
  throw data_error{
      fmt::format("{}: {} {}", document_->file_name, path_.empty() ? "/" : path_, complaint)};
}

data_node data_node::child(const void* value, std::string key, std::string path) const {
  data_node node;
  node.document_ = document_;
  node.value_ = value;
  node.key_ = std::move(key);
  node.path_ = std::move(path);
  return node;
}

std::size_t data_node::index_in(std::span<const std::string_view> names) const {
  const auto name = as<std::string>();
  const auto found = std::ranges::find(names, name);
  if (found == names.end()) {
    fail(fmt::format("cannot be \"{}\"", name));
  }
  return static_cast<std::size_t>(found - names.begin());
}

}  // namespace kelvara::engine
