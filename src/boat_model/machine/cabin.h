#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "boat_model/machine/machine_part.h"

namespace kelvara::engine {
class animator;
}
namespace kelvara::engine::ui {
class text_mesh;
}

namespace kelvara {

class shader_group;

/// A cockpit's model. It holds every alternative fitting; the boat shows those that are fitted.
class cabin : public machine_part {
 public:
  /// The brands that make wings, in the order of `wing_shaders`.
  static constexpr std::array<std::string_view, 7> wing_brands{
      "oem", "diehard", "viper", "excelsior", "angel", "devil", "cyber"};

  scene_object* engine_root = nullptr;
  scene_object* engine_root_big = nullptr;
  scene_object* engine_holder = nullptr;
  scene_object* engine_holder_big = nullptr;

  scene_object* seat_A_pivot = nullptr;
  scene_object* seat_B_pivot = nullptr;  ///< None in a single-seater.
  scene_object* vcam_first = nullptr;
  /// Its "steering" runs from 0 (full left) to 1 (full right).
  engine::animator* steering_wheel_anim = nullptr;

  // How the rider sits.
  scene_object* target_look_at = nullptr;
  scene_object* target_left = nullptr;
  scene_object* target_right = nullptr;
  std::string anim_seating_position;

  scene_object* flag_pole = nullptr;
  scene_object* flag_pivot = nullptr;
  /// Halfway up the pole, where a close-up looks to see the flag and the deck it stands on.
  scene_object* flag_view = nullptr;

  scene_object* fuel_holder = nullptr;
  scene_object* fuel_small = nullptr;
  scene_object* fuel_large = nullptr;
  scene_object* fuel_premium = nullptr;

  scene_object* nos_holder = nullptr;
  /// Amid the cradle and its bottle, where a close-up looks.
  scene_object* nos_view = nullptr;
  scene_object* nos_small = nullptr;
  scene_object* nos_large = nullptr;
  scene_object* nos_premium = nullptr;

  scene_object* v_drive_direct = nullptr;
  scene_object* v_drive_2 = nullptr;
  scene_object* v_drive_3 = nullptr;

  std::vector<engine::ui::text_mesh*> name_labels;
  scene_object* pivot_wing = nullptr;
  /// Amid the wing that stands on its pivot, where a close-up looks.
  scene_object* wing_view = nullptr;
  std::array<shader_group*, wing_brands.size()> wing_shaders{};
};

}  // namespace kelvara
