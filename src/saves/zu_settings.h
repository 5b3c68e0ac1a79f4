#pragma once

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

struct zu_playfab_error;

/// The settings page. Each toggle steps its setting on, and applies it at once.
class zu_settings : public component {
 public:
  /// Applies every setting and refreshes its label.
  void update_all();
  void update_quality();
  void update_name();
  /// How the cloud backup stands: when it last went up, or why the last one failed.
  void update_backup();

  // Saved when the page is left.
  void toggle_sound();
  void toggle_music();
  void toggle_signal();
  void toggle_quality();
  void toggle_tod();
  void toggle_side();
  // Saved at once.
  void toggle_camera();
  void toggle_aa();
  void toggle_dogbox();

  void toggle_rename();
  void toggle_cloud_save();

  engine::ui::label* signal = nullptr;
  engine::ui::label* music = nullptr;
  engine::ui::label* sound = nullptr;
  engine::ui::label* quality = nullptr;
  engine::ui::label* tod = nullptr;
  engine::ui::label* username = nullptr;
  engine::ui::label* camera = nullptr;
  engine::ui::label* side = nullptr;
  engine::ui::label* aa_mode = nullptr;
  engine::ui::label* dogbox = nullptr;
  engine::ui::label* backup = nullptr;

 private:
  void update_sound();
  void update_aa();
  void update_race_labels();
  void rename_callback_function();
  void rename_error(const zu_playfab_error& error);
  void rename_success(std::string name);
};

}  // namespace kelvara
