#include "framework/messages/pin_pop_up.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/label.h"
#include "framework/ui_hud.h"
#include "racing/map/menu_world_map.h"

namespace kelvara {
namespace {

struct kind_icon {
  std::string_view type;
  pin_icon icon;
};

/// A licence test shares the quick race's icon; any kind missing here has none.
constexpr std::array kind_icons{
    kind_icon{"rival", pin_icon::rival},
    kind_icon{"quick_race", pin_icon::quick_race},
    kind_icon{"test", pin_icon::quick_race},
    kind_icon{"tournament", pin_icon::tournament},
    kind_icon{"championship", pin_icon::championship},
    kind_icon{"points", pin_icon::points_event},
    kind_icon{"home", pin_icon::home},
};

std::optional<pin_icon> icon_of(std::string_view type) {
  const auto* found = std::ranges::find(kind_icons, type, &kind_icon::type);
  if (found == kind_icons.end()) {
    return std::nullopt;
  }
  return found->icon;
}

bool selects(std::string_view type, const pin* marker) {
  return type.empty() || (marker != nullptr && marker->type == type);
}

}  // namespace

void pin_pop_up::show(std::string_view type) {
  if (selects(type, pin)) {
    show_content();
  }
}

void pin_pop_up::hide(std::string_view type) {
  if (selects(type, pin)) {
    content->set_active(false);
  }
}

void pin_pop_up::clear_content() {
  content->set_active(false);
  for (scene_object* icon : icons) {
    icon->set_active(false);
  }
}

void pin_pop_up::show_content() {
  clear_content();
  if (pin == nullptr) {
    return;
  }
  // Named by its kind, so that a player's script can find "pin_points".
  content->set_name(fmt::format("pin_{}", pin->type.empty() ? "empty" : pin->type));
  const std::optional<pin_icon> icon = icon_of(pin->type);
  if (!icon) {
    return;
  }
  icons.at(static_cast<std::size_t>(*icon))->set_active(true);
  if (caption != nullptr) {
    caption->set_text(pin->caption);
  }
  content->set_active(true);
}

void pin_pop_up::update_position(const engine::camera& camera) {
  const vec3 point = pin->object().position();
  const vec3 screen = camera.world_to_screen(point);
  // A pin behind the camera would project mirrored onto the screen; flipping the pixels through
  // the corner puts its pop-up off screen instead.
  const vec2 pixel = screen.z < 0 ? -vec2{screen} : vec2{screen};
  position = {pixel, 0};
  rt->set_screen_position(pixel);
  distance = glm::distance(point, camera.object().position());
  if (!distance_limiter) {
    return;
  }

  const float span = distance_limiter_max - distance_limiter_min;
  const float raw = (span - (distance - distance_limiter_min)) / span;
  // The upper bound wins when the two cross.
  modifier = std::min(std::max(raw, min_scale), max_scale);
  delta = span;
  object().set_local_scale(vec3{modifier});
  keep_caption_legible();
  if (hide_beyond_max) {
    body->set_active(distance < distance_limiter_max);
  }

  if (!content->active_self()) {
    return;
  }
  menu_world_map& panel = *ui_hud::instance->menu_world_map;
  if (modifier > min_scale) {
    panel.register_pop_up_pin(*this);
  } else if (modifier == min_scale) {
    panel.deregister_pop_up_pin(*this);
  }
}

void pin_pop_up::keep_caption_legible() {
  if (caption == nullptr) {
    return;
  }
  // The pop-up shrinks with distance, but its caption grows back by just what it takes to stay
  // readable, so that a far pin in a small window still reads.
  const float on_screen = caption->style().size * engine::ui::canvas::scale() * modifier;
  const float boost = on_screen > 0 ? std::max(1.0f, least_caption_pixels / on_screen) : 1.0f;
  caption->object().set_local_scale(vec3{boost});
}

float pin_pop_up::caption_pixels() const {
  if (caption == nullptr) {
    return 0;
  }
  return caption->style().size * engine::ui::canvas::scale() * modifier *
         caption->object().local_scale().x;
}

void pin_pop_up::toggle() {
  event_handler.raise(object());
}

}  // namespace kelvara
