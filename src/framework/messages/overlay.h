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

/// Picks a toast's colour and chirps.
enum class overlay_message_type { notification, reward, achievement, mission_complete, error };

/// What lies over every screen: toasts, banners and the curtains.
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

  /// Words that show for a moment; the animator's "loop_title" hides them again.
  struct banner {
    engine::animator* animator = nullptr;
    engine::ui::label* text = nullptr;
  };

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

  int transitions_begun_ = 0;
};

}  // namespace kelvara
