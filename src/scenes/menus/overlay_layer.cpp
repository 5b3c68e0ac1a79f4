#include <cmath>
#include <limits>

#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay_text.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/zu_object.h"
#include "framework/zu.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;
namespace palette = theme::palette;

constexpr int pooled_toasts = 6;
constexpr float designed_width = 1280;
/// The widest a toast may be, longer ones wrap: the room between the standard sheets at both edges,
/// so that the stack under the top bar does not lie over a sheet.
constexpr float toast_room =
    designed_width - 2 * (theme::margin + theme::sheet_width + theme::spacing);

/// Keeps the toast stack in the gap between the sheets that stand beside it, so that a wider
/// sheet than the standard one, such as a tuning page, never has a corner hidden by a toast.
class toast_lane : public engine::component {
 public:
  explicit toast_lane(ui::element& column) : column_(column) {}

  void on_late_update() override {
    if (column_.children().empty()) {
      return;
    }
    const float scale = ui::canvas::scale();
    const ui::box lane = column_.screen_bounds();
    // Where the stack would stand without a shift, in pixels.
    const float middle = lane.center().x - column_.position().x * scale;
    float left = -std::numeric_limits<float>::infinity();
    float right = std::numeric_limits<float>::infinity();
    for (ui::canvas* canvas : ui::canvases()) {
      gather(*canvas, lane, middle, left, right);
    }
    const float edge = theme::spacing * scale;
    float shift = 0;
    float width = widest;
    if (std::isfinite(left) || std::isfinite(right)) {
      left = std::isfinite(left) ? left : 0;
      right = std::isfinite(right) ? right : ui::canvas::extent().x * scale;
      const float room = (right - left - 2 * edge) / scale;
      if (room >= least_room) {
        width = std::min(widest, room);
        shift = ((left + right) / 2 - middle) / scale;
      }
    }
    // The overlay sets the stack's height for a race or the menus; any lift comes on top of that.
    if (column_.position().y != placed_height_) {
      set_height_ = column_.position().y;
    }
    const float lift = lift_over_message(lane, column_.position().y - set_height_, scale);
    placed_height_ = set_height_ + lift;
    if (shift != column_.position().x || placed_height_ != column_.position().y ||
        width != width_) {
      width_ = width;
      column_.set_position({shift, placed_height_});
      column_.width(width);
    }
  }

 private:
  /// Narrower than this, a toast would wrap into a tower: better over a corner than unreadable.
  static constexpr float least_room = 280;
  /// Wider than this, a long line is hard to take in at a glance.
  static constexpr float widest = 560;

  /// How far to raise the stack, in canvas units, so that it stands above the band of a modal
  /// message rather than over its top: a toast that says why the message came must not hide it.
  static float lift_over_message(const ui::box& lane, float lifted, float scale) {
    if (zu::core == nullptr || zu::core->menu == nullptr) {
      return 0;
    }
    const info_stripe* stripe = zu::core->menu->info_stripe;
    if (stripe == nullptr || stripe->band == nullptr ||
        !stripe->band->object().active_in_hierarchy()) {
      return 0;
    }
    const ui::box band = stripe->band->screen_bounds();
    const float gap = theme::spacing * scale;
    // Pixels, with y up; the lane as it would lie unlifted.
    const float bottom = lane.min.y - lifted * scale;
    const float top = lane.max.y - lifted * scale;
    const bool over = bottom < band.max.y + gap && top > band.min.y;
    return over ? (band.max.y + gap - bottom) / scale : 0;
  }

  /// Narrows [left, right] to what the shown sheets that share the stack's height leave free.
  static void gather(ui::element& element, const ui::box& lane, float middle, float& left,
                     float& right) {
    for (ui::element* child : element.children()) {
      if (auto* sheet = dynamic_cast<theme::sheet_view*>(child);
          sheet != nullptr && sheet->object().name() == "sheet") {
        const ui::box area = sheet->screen_bounds();
        const bool level = area.min.y < lane.max.y && area.max.y > lane.min.y;
        if (level && area.center().x < middle) {
          left = std::max(left, area.max.x);
        } else if (level) {
          right = std::min(right, area.min.x);
        }
        continue;
      }
      gather(*child, lane, middle, left, right);
    }
  }

  ui::element& column_;
  float width_ = toast_room;
  /// The height that the overlay gave the stack, and the height that it was last placed at.
  float set_height_ = 0;
  float placed_height_ = std::numeric_limits<float>::quiet_NaN();
};

void build_toast(scene_object& instance) {
  auto& plate = instance.add<ui::element>()
                    .padding({theme::margin, 6})
                    .background(theme::shapes::blade(palette::ink.with_alpha(0.86f)));
  auto& toast = instance.add<overlay_text>();
  toast.value = &theme::text(plate, "", theme::styles::strong)
                     .wrap()
                     .centered()
                     .tag_chip(palette::chips, palette::text);
  toast.colors = {palette::text, palette::cash, palette::gems, palette::water, palette::danger};
}

overlay::banner build_banner(ui::element& parent, std::string name, const ui::text_style& style,
                             float height) {
  auto& words = theme::text(parent, "", style).named(std::move(name)).hide();
  words.at(ui::anchor::center, {0, height});
  auto& animator = words.object().add<engine::animator>(engine::time_source::real);
  animator.state("loop_title")
      .scale(words.object(), engine::float_keys{{0, 1.5f}, {0.25f, 1, engine::easing::out}})
      .drive([&words](float shown) { words.look.opacity = shown; },
             {{0, 0}, {0.2f, 1}, {2, 1}, {2.4f, 0}})
      .on_end([&words] { words.hide(); });
  return {&animator, &words};
}

/// One half of the clamp: a slab with a bright lip, as tall as half the screen.
ui::element& build_jaw(ui::element& curtain, ui::edge lip) {
  auto& jaw = ui::add(curtain, "jaw").background(palette::ink);
  ui::add(jaw, "lip").dock(lip).height(4).background(palette::action);
  return jaw;
}

engine::animator& build_curtain(ui::element& parent) {
  auto& curtain = theme::screen(parent, "curtain").block_input().hide();
  auto& shade = ui::add(curtain, "shade").fill().background(engine::colors::black);
  auto& upper = build_jaw(curtain, ui::edge::bottom).between({0, 0.5f}, {1, 1});
  auto& lower = build_jaw(curtain, ui::edge::top).between({0, 0}, {1, 0.5f});
  theme::picture(upper, "logo").at(ui::anchor::bottom, {0, theme::margin}).size(360, 80);

  const auto darken = [&shade](float amount) { shade.look.opacity = amount; };
  const auto part = [&upper, &lower](float amount) {
    const vec2 shift{0, amount * ui::canvas::extent().y / 2};
    upper.set_position(shift);
    lower.set_position(-shift);
  };
  auto& animator = curtain.object().add<engine::animator>();
  const auto state = [&](const char* name, const engine::float_keys& dark,
                         const engine::float_keys& apart) {
    animator.state(name).drive(darken, dark, "dark").drive(part, apart, "apart");
  };
  state("fade_in_black", {{0, 0}, {0.3f, 1}}, {{0, 1}});
  state("fade_out_black", {{0, 1}, {0.33f, 0}}, {{0, 1}});
  state("clamp_close", {{0, 0}}, {{0, 1}, {0.7f, 0, engine::easing::bounce}});
  state("clamp_open", {{0, 0}}, {{0, 0}, {0.5f, 1, engine::easing::in}});
  return animator;
}

}  // namespace

void build_overlay(stage& stage, scene_object& layer) {
  auto& root = theme::screen(layer, "overlay");
  auto& overlay = root.object().add<kelvara::overlay>();
  stage.menu.overlay = &overlay;

  overlay.title_banner = build_banner(root, "title", theme::styles::hero.outlined(), 120);
  overlay.subtitle_banner = build_banner(root, "subtitle", theme::styles::title.outlined(), 48);
  overlay.message_rt =
      &theme::column(root, 4).named("toasts").width(toast_room).align_items(ui::align::center);
  overlay.message_rt->object().add<toast_lane>(*overlay.message_rt);
  overlay.curtain = &build_curtain(root);

  scene_object& toasts = stage.root.objects->objects->add_child("overlay_text");
  toasts.add<objectPooler>(pooled_toasts, build_toast).shouldExpand = true;
}

}  // namespace kelvara
