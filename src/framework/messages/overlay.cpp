#include "framework/messages/overlay.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/element.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/messages/overlay_text.h"
#include "framework/messages/pin_pop_up.h"
#include "framework/pools/zu_object.h"
#include "framework/zu.h"

namespace kelvara {
namespace {

// Downwards from the screen's top edge, in canvas units. In a race the stack hangs below the lights
// and the timer; in the menus it hangs just under the 64-unit top bar, above the dialogs and the
// sliders and between the sheets at the edges, so that a toast covers nothing being touched.
constexpr float toast_offset_race = -189;
constexpr float toast_offset_menus = -72;

void show_banner(const overlay::banner& banner, std::string value) {
  banner.animator->object().set_active(true);
  banner.animator->restart("loop_title");
  banner.text->set_text(std::move(value));
}

}  // namespace

struct overlay::curtain_style {
  std::string_view closing;
  float closing_seconds;
  std::string_view opening;
  float opening_seconds;
};

namespace {

// "[TAG]: body" splits into its tag and its body; a text with no tag is all body.
std::pair<std::string_view, std::string_view> tag_and_body(std::string_view text) {
  const std::size_t close = text.starts_with('[') ? text.find("]:") : std::string_view::npos;
  if (close == std::string_view::npos) {
    return {{}, text};
  }
  return {text.substr(0, close + 1), text.substr(close + 2)};
}

/// A toast that repeats the one above it, by its tag (a second purchase) or by its body (another
/// camera "Active"), takes that one's place instead of piling up beneath it.
bool repeats(const overlay_text& newest, std::string_view text, overlay_message_type type) {
  if (newest.kind() != type) {
    return false;
  }
  const auto [tag, body] = tag_and_body(text);
  const auto [newest_tag, newest_body] = tag_and_body(newest.text);
  return newest.text == text || (!tag.empty() && tag == newest_tag) ||
         (!tag.empty() && !newest_tag.empty() && body == newest_body);
}

}  // namespace

void overlay::message(std::string text, overlay_message_type type) {
  if (!messages.empty() && repeats(*messages.back(), text, type)) {
    messages.back()->load_metadata(std::move(text), type);
    return;
  }
  scene_object* line = zu::core->objects->get("overlay_text");
  if (line == nullptr) {
    return;
  }
  messages.push_back(line->get<overlay_text>());
  messages.back()->load_metadata(std::move(text), type);
  line->attach_to(message_rt->object());
  line->set_sibling_index(static_cast<int>(message_rt->object().children().size()));
}

void overlay::pop_message(overlay_text& entry) {
  std::erase(messages, &entry);
  entry.object().set_active(false);
}

void overlay::set_overlay_top() {
  message_rt->at(engine::ui::anchor::top, {0, toast_offset_race}).pivot(engine::ui::anchor::top);
}

void overlay::set_overlay_bottom() {
  message_rt->at(engine::ui::anchor::top, {0, toast_offset_menus}).pivot(engine::ui::anchor::top);
}

void overlay::title(std::string value) {
  show_banner(title_banner, std::move(value));
}

void overlay::subtitle(std::string value) {
  show_banner(subtitle_banner, std::move(value));
}

void overlay::transition_fade(std::function<void()> post_event) {
  static constexpr curtain_style fade{"fade_in_black", 0.33f, "fade_out_black", 0.33f};
  start(curtain_routine(fade, std::move(post_event)));
}

void overlay::transition_clamp(std::function<void()> post_event) {
  static constexpr curtain_style clamp{"clamp_close", 1, "clamp_open", 0.5f};
  start(curtain_routine(clamp, [this, post_event = std::move(post_event)] {
    if (post_event) {
      post_event();
    }
    EVENT_clamp_shut.raise();
  }));
}

routine overlay::curtain_routine(const curtain_style& style, std::function<void()> post_event) {
  const int turn = ++transitions_begun_;
  curtain->object().set_active(true);
  curtain->restart(style.closing);
  co_await seconds(style.closing_seconds);
  if (post_event) {
    post_event();
  }
  // The curtain belongs to the latest transition, whose switch must not be uncovered.
  if (turn != transitions_begun_) {
    co_return;
  }
  curtain->restart(style.opening);
  co_await seconds(style.opening_seconds);
  if (turn == transitions_begun_) {
    curtain->object().set_active(false);
  }
}

void overlay::register_pin(kelvara::pin& marker) {
  pins.push_back(&marker);
}

void overlay::deregister_pin(kelvara::pin& marker) {
  std::erase(pins, &marker);
  if (marker.pop_up != nullptr) {
    std::erase(pop_ups, marker.pop_up);
    give_back(*marker.pop_up);
  }
}

void overlay::load_pop_ups() {
  for (kelvara::pin* marker : pins) {
    load_pin(*marker);
  }
  // In registration order until the first frame sorts them by distance.
  for (int i = 0; i < std::ssize(pop_ups); ++i) {
    pop_ups[i]->object().set_sibling_index(i);
  }
}

void overlay::load_pin(kelvara::pin& marker) {
  scene_object* instance = zu::core->objects->get("pin_pop_up");
  if (instance == nullptr) {
    return;
  }
  auto& pop_up = *instance->get<pin_pop_up>();
  pop_up.pin = &marker;
  marker.pop_up = &pop_up;
  instance->attach_to(display->object());
  instance->set_local_scale(1);
  pop_ups.push_back(&pop_up);
  pop_up.show_content();
  pop_up.update_position(*zu::core->camera->root);
}

void overlay::unload_pop_ups() {
  for (pin_pop_up* pop_up : pop_ups) {
    give_back(*pop_up);
  }
  pop_ups.clear();
}

void overlay::flush_pins() {
  unload_pop_ups();
  pins.clear();
}

void overlay::give_back(pin_pop_up& pop_up) {
  if (pop_up.pin != nullptr) {
    pop_up.pin->pop_up = nullptr;
  }
  pop_up.pin = nullptr;
  pop_up.object().set_active(false);
}

void overlay::show(std::string_view type) {
  for (pin_pop_up* pop_up : pop_ups) {
    pop_up->show(type);
  }
}

void overlay::hide(std::string_view type) {
  for (pin_pop_up* pop_up : pop_ups) {
    pop_up->hide(type);
  }
}

void overlay::on_late_update() {
  if (pop_ups.empty()) {
    return;
  }
  const engine::camera& camera = *zu::core->camera->root;
  for (pin_pop_up* pop_up : pop_ups) {
    pop_up->update_position(camera);
  }
  std::ranges::stable_sort(pop_ups, std::less{}, &pin_pop_up::distance);
  // The farthest becomes the first child and is drawn underneath, the nearest over them all.
  const int count = static_cast<int>(pop_ups.size());
  for (int i = 0; i < count; ++i) {
    scene_object& drawn = pop_ups[count - 1 - i]->object();
    if (drawn.sibling_index() != i) {
      drawn.set_sibling_index(i);
    }
  }
}

}  // namespace kelvara
