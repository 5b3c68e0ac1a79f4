#include <algorithm>
#include <cmath>

#include "engine/core/assets.h"
#include "framework/ui_hud.h"
#include "racing/events/race_career.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

/// The posters' height in the designed 1280x720 window, with room left under them for a line of
/// tip and the foot's buttons.
constexpr float posters_height = 488;
/// A taller window, as 4:3 is, gives the posters its height up to where the garage's card would
/// stand a tenth taller than it is wide: beyond that its picture loses the boat's ends. What is
/// left centres them.
constexpr float tallest_garage_card = 1.1f;

/// Grows the posters into the height that a taller window adds.
class posters_fit : public component {
 public:
  void on_update() override {
    const float room = middle->bounds().height() - tip->bounds().height() - theme::spacing;
    const float tallest = garage->bounds().width() * tallest_garage_card;
    const float wanted = std::max(posters_height, std::min(room, tallest));
    if (std::abs(wanted - height_) >= 1) {
      height_ = wanted;
      posters->height(wanted);
    }
  }

  ui::element* middle = nullptr;
  ui::element* posters = nullptr;
  ui::element* garage = nullptr;
  ui::element* tip = nullptr;

 private:
  float height_ = posters_height;
};

/// A button that is all picture, with its name on a shade along the foot.
ui::button& poster(ui::parent parent, std::string name, std::string title,
                   std::string_view sprite) {
  auto& button = ui::add<ui::button>(parent, std::move(name), theme::looks::card).grow();
  auto& frame = ui::add(button, "frame").fill(3).clip();
  theme::picture(frame, sprite).fill().fit(ui::picture_fit::cover);
  auto& foot = theme::row(frame)
                   .dock(ui::edge::bottom)
                   .padding({theme::spacing, theme::margin, theme::spacing, theme::gap})
                   .background({.fill = theme::palette::ink.with_alpha(0),
                                .fill_to = theme::palette::ink.with_alpha(0.92f)});
  theme::text(foot, std::move(title), theme::styles::heading.shadowed());
  return button;
}

ui::element& add_garage_poster(zu_menu& menu, ui::parent parent) {
  const auto enter_garage = [&menu] { menu.EVENT_main_menu_primary.raise(); };
  auto& garage = poster(parent, "garage_poster", "YOUR GARAGE", "tile_garage").on_tap(enter_garage);
  theme::primary_button(garage, "PLAY", "icon_play")
      .named("play")
      .at(ui::anchor::bottom_right, {-theme::spacing, theme::spacing})
      .width(220)
      .shortcut(engine::key::enter)
      .on_tap(enter_garage);
  return garage;
}

}  // namespace

void build_home_page(stage& stage) {
  using enum zu_menu_state;
  zu_menu& menu = stage.menu;
  auto& page = menu_page(stage, main_menu_home, "home_page", "").column(theme::spacing);

  auto& middle = theme::column(page, theme::spacing).grow().justify(ui::align::center);
  auto& posters = theme::row(middle, theme::spacing).stretch_items().height(posters_height);
  auto& fit = page.object().add<posters_fit>();
  fit.middle = &middle;
  fit.posters = &posters;
  fit.garage = &add_garage_poster(menu, posters);
  auto& right = theme::column(posters, theme::spacing).grow();
  auto& racing = theme::row(right, theme::spacing).stretch_items().grow();
  poster(racing, "quick_race", "QUICK RACE", "tile_race").on_tap([&menu] {
    menu.EVENT_main_menu_secondary.raise();
  });
  poster(racing, "two_players", "TWO PLAYERS", "tile_multiplayer").on_tap([&menu] {
    menu.toggle("multiplayer");
  });
  poster(racing, "tutorial", "TUTORIAL", "tile_help").on_tap([&menu] {
    menu.EVENT_main_menu_help.raise();
  });
  auto& career = theme::row(right, theme::spacing).stretch_items().grow();
  const auto opens = [&menu](std::string_view type) {
    return [&menu, type] { menu.toggle(type); };
  };
  poster(career, "achievements", "ACHIEVEMENTS", "tile_achievements").on_tap(opens("achievements"));
  poster(career, "journal", "JOURNAL", "tile_journal").on_tap(opens("journal"));

  // The tip has a line of its own: beside the level and the buttons it had room for a word a line.
  auto& hint = theme::row(middle, theme::gap);
  fit.tip = &hint;
  theme::icon(hint, "icon_info", theme::icon_size, theme::palette::water);
  menu.tip = &theme::paragraph(hint, {}, theme::styles::note).grow();
  auto& foot = theme::row(page, theme::spacing).named("home_foot");
  theme::spacer(foot);
  theme::secondary_button(foot, "PRACTICE", "icon_timer")
      .named("practice")
      .on_tap([&hud = stage.hud] {
        hud.leave_event_then([] { race_career::current->toggle_practice(); });
      });
  theme::secondary_button(foot, "HOW TO RACE", "icon_help").named("help").on_tap([&menu] {
    menu.open(zu_menu_state::main_menu_help_menu);
  });

  menu.tips = engine::assets::load_json("data/menus/tips.json")["home"].as_list<std::string>();
  menu.EVENT_main_menu_primary.listen([&hud = stage.hud] { hud.return_to_game(); });
}

}  // namespace kelvara
