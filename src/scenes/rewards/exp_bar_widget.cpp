/*
 * Builds an experience bar under any parent and adds it to the list of the menu's exp_meter, so
 * one meter can serve several bars. The exp_bar component gets pointers to texts that start empty
 * and to level-up effects that start hidden. The menu's exp_meter must be set before the first
 * call, as it is used without a check.
 */
#include "framework/menus/zu_menu.h"
#include "racing/rewards/exp_meter.h"
#include "scenes/rewards/rewards.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace palette = theme::palette;

constexpr float bar_width = 380;
constexpr float plate_width = 72;
constexpr float bar_thickness = 12;

void add_level_plate(exp_bar& bar, ui::element& root) {
  auto& plate = ui::add(root, "level")
                    .size(plate_width, theme::touch_size)
                    .background(theme::shapes::blade(palette::water));
  bar.level_current = &theme::text(plate, "", theme::styles::title.colored(palette::ink));
  // Star i takes the sprite numbered i + 1, so the first is icon_star_1. All have the same place
  // and size, so they lie on top of each other and not side by side.
  for (int i = 0; i < prestige::most_stars; ++i) {
    bar.stars[i] = &theme::picture(plate, fmt::format("icon_star_{}", i + 1))
                        .at(ui::anchor::top, {4, 14})
                        .size(plate_width, 13)
                        .set_color(palette::gems)
                        .object();
  }
}

}  // namespace

exp_bar& add_exp_bar(zu_menu& menu, ui::parent parent) {
  auto& root = theme::row(parent).named("exp_bar").size(bar_width, theme::touch_size);
  // Its name and figures keep their room where the window draws text larger than designed.
  theme::grows_with_text(root, {bar_width, 0});
  root.background(theme::shapes::blade(palette::card)).padding({0, 0, theme::margin, 0});
  auto& bar = root.object().add<exp_bar>();
  // The meter keeps a bare pointer, so a bar must not be destroyed while it is still in this list.
  menu.exp_meter->exp_bars.push_back(&bar);
  add_level_plate(bar, root);

  auto& lines = theme::column(root, theme::gap / 2).grow();
  auto& words = theme::row(lines).height(24);
  bar.title = &theme::text(words, "", theme::styles::strong).plain().grow();
  bar.exp_total = &theme::text(words, "", theme::styles::number.sized(16).colored(palette::water));
  bar.ratio = &theme::text(words, "", theme::styles::number.sized(16).colored(palette::muted));
  bar.bar = &theme::progress_bar(lines, palette::water, bar_thickness);

  const ui::shape_style glow{.fill = palette::gems.with_alpha(0.25f),
                             .radius = 3,
                             .shadow_size = 14,
                             .shadow = palette::gems.with_alpha(0.6f)};
  // The burst and the badge hang on the track, not on the part that fills, so their place does not
  // depend on how full the bar is.
  auto& track = *bar.bar->parent_element();
  bar.bar_explode =
      &ui::add(track, "burst").fill().background(glow).enter(ui::entrance::fade).hide().object();
  bar.level_up = &theme::badge(track, "LEVEL UP!", palette::gems)
                      .at(ui::anchor::top_left, {0, -bar_thickness - 4})
                      .enter(ui::entrance::pop)
                      .hide()
                      .object();
  return bar;
}

}  // namespace kelvara
