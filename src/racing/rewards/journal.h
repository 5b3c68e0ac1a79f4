#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/prelude.h"

namespace kelvara {

namespace engine::ui {
class scroll_view;
}

/// One day on the journal's page.
struct tile_journal {
  scene_object* root = nullptr;
  ui::label* date = nullptr;
  ui::label* log = nullptr;
};

/// The diary of the player's last hundred days of racing, and its page.
class journal : public component {
 public:
  /// Writes a line under today's date, and saves.
  void add_log(std::string str);
  /// The same, for a caller that saves along with more of its own.
  void write(std::string str);
  /// Fills the page, newest day first.
  void load_metadata();

  /// Appends a tile to `content`.
  std::function<tile_journal()> make_tile;
  ui::scroll_view* content = nullptr;
  scene_object* empty = nullptr;

 private:
  std::vector<tile_journal> tiles_;
};

}  // namespace kelvara
