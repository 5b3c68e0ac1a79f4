#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class animator;
class mesh_renderer;
struct texture;
}  // namespace engine

/// An album: one piece each for the garage, the shop and the world map.
struct album_metadata {
  /// Is saved, and names its pieces, its brand's marks and its cover.
  std::string id;
  std::string album_name;
  std::array<std::string, 3> song_names;
};

/// The jukebox, where the player leafs through the albums and puts one on.
class menu_jukebox : public component {
 public:
  void load_metadata();
  void close();

  void toggle_next() { leaf(1); }
  void toggle_previous() { leaf(-1); }
  void toggle_play();

  std::vector<album_metadata> albums;

  engine::ui::label* album_name = nullptr;
  std::array<engine::ui::label*, 3> song_names{};
  engine::ui::image* brand_title = nullptr;
  engine::ui::image* brand_icon = nullptr;
  scene_object* button_playing = nullptr;
  scene_object* button_play = nullptr;
  engine::mesh_renderer* mesh_album_cover = nullptr;
  engine::mesh_renderer* mesh_disc_label = nullptr;
  engine::mesh_renderer* mesh_record_label = nullptr;
  engine::animator* anim = nullptr;
  scene_object* vcam = nullptr;

 private:
  void leaf(int steps);
  void update_album();

  int album_index = 0;
};

}  // namespace kelvara
