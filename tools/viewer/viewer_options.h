#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kelvara::viewer {

using triple = std::array<float, 3>;

/// What to show and how, as the command line gives it.
struct viewer_options {
  std::vector<std::string> models;
  std::string level;
  std::vector<std::string> hidden_nodes;
  std::string output = "view.png";

  std::string light = "studio";
  float hour = 13;
  bool water = false;

  std::optional<triple> eye;
  std::optional<triple> target;
  float yaw = 215;
  float pitch = 18;
  float field_of_view = 35;

  std::array<int, 2> size{960, 540};
  int quality = 1;
  float render_scale = 1;
  std::string anti_aliasing = "msaa";
  bool effects = false;
  int timed_frames = 0;
};

/// Builds the models, light and camera into the current world.
void build_scene(const viewer_options& options);

}  // namespace kelvara::viewer
