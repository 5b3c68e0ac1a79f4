/*
 * Loads models on first request and keeps every outcome, failures included, so that `instantiate`
 * can go through `find` each time without reading a file twice.
 */
#include "engine/render/model_library.h"

#include <stdexcept>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace kelvara::engine {
namespace {

std::string file_of(const std::string& name) {
  return "models/" + name + ".glb";
}

std::optional<model> load(const std::string& name) {
  const auto file = assets::read(file_of(name));
  if (!file) {
    log::error("Model {} is missing.", name);
    return std::nullopt;
  }
  try {
    return model::parse(*file);
  } catch (const std::exception& problem) {
    log::error("Model {} is broken: {}", name, problem.what());
    return std::nullopt;
  }
}

}  // namespace

bool model_library::exists(const std::string& name) const {
  return assets::exists(file_of(name));
}

const model* model_library::find(const std::string& name) {
  // The empty entry goes in before loading, and a failed load leaves it empty, which is what stops
  // a second read and a second log line.
  const auto [entry, is_new] = loaded_.try_emplace(name);
  if (is_new) {
    entry->second = load(name);
  }
  return entry->second ? &*entry->second : nullptr;
}

scene_object& model_library::instantiate(const std::string& name, scene_object& parent) {
  // For "props/buoy" the slash is at 5, so the name starts at 6; without a slash, npos + 1 wraps
  // to 0 and keeps it whole.
  scene_object& top = parent.add_child(name.substr(name.rfind('/') + 1));
  if (const model* source = find(name)) {
    source->build_under(top);
  }
  return top;
}

}  // namespace kelvara::engine
