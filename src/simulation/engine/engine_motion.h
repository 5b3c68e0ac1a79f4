#pragma once

#include "framework/prelude.h"

namespace kelvara {

class engine_model;
enum class machine_part_type;

/// Turns an engine model's crank, camshafts and belts at its `rpm`, and makes the pistons follow.
class engine_motion : public component {
 public:
  /// Between a rod's two pins, in the space of its piston's pivot.
  static constexpr float rod_length = 0.07880055f;

  engine_model* root = nullptr;

  /// Places each piston that is there, the shop's previewed ones too, and aims its rod.
  void update_pistons();

  void on_update() override;

 private:
  /// Turns the first `count` pivots of the slot about their own z.
  void turn(machine_part_type type, std::size_t count, float degrees);
  void scroll(machine_part_type belt, float distance);
};

}  // namespace kelvara
