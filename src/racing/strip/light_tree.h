#pragma once

#include <array>
#include <optional>

#include "framework/prelude.h"

namespace kelvara::engine {
class lens_flare;
class mesh_renderer;
}  // namespace kelvara::engine
namespace kelvara::engine::ui {
class text_mesh;
}

namespace kelvara {

/// One lane's start lights, in one of three forms: a board with a digit, a tree of lamps on the
/// water, or the lamps of the HUD. A form may lack any lamp.
class light_tree : public component {
 public:
  enum class signal { prep, four, three, two, one, go, dq };
  static constexpr std::size_t signal_count = 7;

  struct lamp {
    engine::mesh_renderer* lens = nullptr;
    engine::lens_flare* flare = nullptr;
    ui::image* image = nullptr;
  };

  /// The amber lamp for that many seconds before green, if one is due.
  static std::optional<signal> count_signal(float seconds_left);

  /// By `signal`.
  std::array<lamp, signal_count> lamps;
  /// Only a board has one, and counts with it in place of lamps.
  ui::text_mesh* timer = nullptr;
  /// A red light stays lit through the rest of the countdown.
  bool disqualified = false;

  void Reset();
  void count_go() { show(signal::go); }
  void count_dq();
  void blink();
  void stop_blink();
  void update(float seconds_left);

 private:
  void show(std::optional<signal> lit);
  routine blink_routine();

  routine_handle blinking_;
};

}  // namespace kelvara
