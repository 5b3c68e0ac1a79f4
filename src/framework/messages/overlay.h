#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

namespace engine {
class animator;
}
class overlay_text;
class pin;
class pin_pop_up;

/// Picks a toast's colour and chirps.
enum class overlay_message_type { notification, reward, achievement, mission_complete, error };

/// What lies over every screen: toasts, banners, the curtains, and the labels of the globe's pins.
class overlay : public component {
 public:
  /// A line that types itself out and is gone after three seconds.
  void message(std::string text, overlay_message_type type = overlay_message_type::notification);
  void pop_message(overlay_text& entry);
  /// Toasts stack high up during a race, and low down everywhere else.
  void set_overlay_top();
  void set_overlay_bottom();

  void title(std::string value);
  void subtitle(std::string value);

  /// Close a curtain, call `post_event` behind it, and open it again.
  void transition_fade(std::function<void()> post_event);
  void transition_clamp(std::function<void()> post_event);

  // The globe's pins. They stay registered for the whole game; their pop-ups are loaded only
  // while the globe is shown.
  /// Appends, with no test for a pin already there.
  void register_pin(kelvara::pin& marker);
  void deregister_pin(kelvara::pin& marker);
  /// One pop-up from the pool for each registered pin.
  void load_pop_ups();
  /// Gives every pop-up back; the pins stay registered.
  void unload_pop_ups();
  /// Gives every pop-up back and forgets every pin.
  void flush_pins();
  /// Shows or hides the pop-ups of pins of that kind; empty means every kind.
  void show(std::string_view type);
  void hide(std::string_view type);

  /// Places the pop-ups after the camera has moved, the nearest drawn last.
  void on_late_update() override;
  int step_order() const override { return after_the_camera; }

  /// Words that show for a moment; the animator's "loop_title" hides them again.
  struct banner {
    engine::animator* animator = nullptr;
    engine::ui::label* text = nullptr;
  };

  /// Late updates run by this order, the camera rig's first.
  static constexpr int after_the_camera = 2000;

  /// In registration order.
  std::vector<kelvara::pin*> pins;
  /// By distance from the camera, nearest first, once a frame has placed them.
  std::vector<pin_pop_up*> pop_ups;
  /// Where the pop-ups lie.
  engine::ui::element* display = nullptr;
  /// Oldest first.
  std::vector<overlay_text*> messages;
  engine::ui::element* message_rt = nullptr;
  engine::animator* curtain = nullptr;
  banner title_banner;
  banner subtitle_banner;
  /// Raised while the clamp is shut, after its own post event.
  event<> EVENT_clamp_shut;

 private:
  struct curtain_style;
  routine curtain_routine(const curtain_style& style, std::function<void()> post_event);
  void load_pin(kelvara::pin& marker);
  static void give_back(pin_pop_up& pop_up);

  int transitions_begun_ = 0;
};

}  // namespace kelvara
