#include "engine/anim/animator.h"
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

void build_toast(scene_object& instance) {
  auto& plate = instance.add<ui::element>()
                    .padding({theme::margin, 6})
                    .background(theme::shapes::blade(palette::ink.with_alpha(0.86f)));
  auto& toast = instance.add<overlay_text>();
  toast.value = &theme::text(plate, "", theme::styles::strong).wrap().centered();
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
  overlay.curtain = &build_curtain(root);

  scene_object& toasts = stage.root.objects->objects->add_child("overlay_text");
  toasts.add<objectPooler>(pooled_toasts, build_toast).shouldExpand = true;
}

}  // namespace kelvara
