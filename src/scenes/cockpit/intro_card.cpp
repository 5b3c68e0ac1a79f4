/*
 * Builds the card that introduces an event during the fly-over, and the weather table that the
 * card and the race strip both use. The builders create the labels and icons and store pointers to
 * them in level_intro and table_weather, so that the values can be filled in later. A tap on the
 * full-screen area, the SKIP button and Enter all end in the same skip_cutscene call. The screen
 * starts hidden and is registered with the hud as the last step.
 */
#include "framework/ui_hud.h"
#include "scenes/cockpit/cockpit.h"
#include "scenes/stage.h"
#include "scenes/theme/theme.h"
#include "simulation/cockpit/level_intro.h"
#include "simulation/cockpit/table_weather.h"

namespace kelvara {

using namespace theme;

table_weather& add_weather_table(ui::element& parent) {
  constexpr float cells_width = 264;
  // Where the window draws text larger than designed, the cells widen with it, or "OVERCAST"
  // and the wind's speed would lose their ends.
  auto& cells = grows_with_text(grid(parent, 2).width(cells_width), {cells_width, 0});
  auto& table = cells.object().add<table_weather>();
  // Writes the new label into the table's own field through a reference to the pointer, and
  // returns the icon for the two cells whose symbol is kept too.
  const auto cell = [&cells](const char* sprite, ui::label*& value) -> ui::image& {
    auto& line = row(cells);
    auto& symbol = icon(line, sprite, 24, palette::water);
    value = &text(line, {}, styles::strong.sized(16));
    return symbol;
  };
  cell("icon_time", table.time);
  table.icon_weather = &cell("icon_sun", table.weather_description);
  // The small cloud is a child of the sun icon, 16 units in the corner of 24, so it can be shown
  // with the sun or left out.
  table.clouds = &icon(*table.icon_weather, "icon_cloudy", 16).at(anchor::bottom_right).object();
  cell("icon_temperature", table.temperature);
  table.wind_icon = &cell("icon_wind_arrow", table.wind_direction).object();
  return table;
}

void build_intro_card(stage& stage) {
  auto& root = screen(stage.panels, "level_intro").hide();
  auto& intro = root.object().add<level_intro>();
  const auto skip = [&intro] { intro.skip_cutscene(); };

  auto& buffer = ui::add<ui::control>(root, "fly_over").fill().on_tap(skip);
  intro.buffer = &buffer.object();
  auto& skip_button = primary_button(action_bar(buffer), "SKIP", "icon_next").named("skip_intro");
  skip_button.silent().shortcut(engine::key::enter).on_tap(skip);

  // High on the left, over the sky and the far shore: the fly-over keeps the boats low and central.
  constexpr float card_width = 600;
  auto& card = grows_with_text(column(root, gap).width(card_width), {card_width, 0})
                   .at(anchor::top_left, {margin, -margin});
  card.padding({margin}).background(shapes::panel).enter(ui::entrance::from_left);
  intro.card = &card;
  intro.title = &text(card, {}, styles::title.sized(64));
  intro.subtitle = &text(card, {}, styles::heading.colored(palette::water));
  divider(card);

  auto& details = row(card, spacing);
  intro.event_icon = &picture(details, "icon_flag").size(touch_size);
  auto& event = column(details, 0).grow();
  intro.event_class = &text(event, {}, styles::heading);
  intro.event_status = &text(event, {}, styles::caption);
  intro.table_weather = &add_weather_table(details);

  stage.hud.level_intro = &intro;
  stage.hud.panels.push_back(&root.object());
}

}  // namespace kelvara
