// The top of the race view: the options, the two lanes either side of the clock, and the weather.
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/race/race_manager.h"
#include "scenes/cockpit/cockpit.h"
#include "scenes/theme/theme.h"
#include "simulation/cockpit/controls_boat.h"
#include "simulation/cockpit/table_weather.h"

namespace kelvara {
namespace {

using namespace theme;

// Wide enough for a racer's full name with a nickname, beside the portrait.
constexpr float lane_width = 240;
constexpr float clock_width = 176;
constexpr float lamp_size = 24;
// The share of its colour that an unlit lamp keeps: a channel of 1 becomes 0.3.
constexpr float dim = 0.3f;

void add_options(controls_boat& cockpit, ui::element& rig) {
  // Offsets grow upwards, so a negative y moves down from the top edge.
  auto& corner = column(rig).at(anchor::top_left, {spacing, -spacing});
  auto& options = row(corner);
  const auto option = [&options](const char* name, const char* sprite) -> ui::button& {
    return icon_button(options, sprite).named(name);
  };
  auto& pause = option("pause", "icon_pause").silent().shortcut(engine::key::escape);
  pause.on_tap([&cockpit] { cockpit.toggle_pause(); });
  auto& camera = option("camera", "icon_camera").shortcut(engine::key::v);
  camera.on_tap([&cockpit] { cockpit.toggle_camera(); });
  key_hint(camera, "V").at(anchor::bottom_right, {gap / 2, -gap / 2});
  option("steering_mode", "icon_steering").on_tap([&cockpit] { cockpit.toggle_recalibrate(); });
  // The question comes first and quit_race runs from its callback, so a stray tap doesn't end the
  // race. The menu and the race manager are looked up at the tap, so neither has to exist while
  // the strip is built.
  option("forfeit", "icon_flag_plain").on_tap([] {
    zu::core->menu->info_stripe->send_yes_no("icon_flag_plain", "Give up this round?",
                                             [] { RaceManager::instance->quit_race(); });
  });

  cockpit.button_repair = &secondary_button(corner, "REPAIR", "icon_repair").named("quick_repair");
  cockpit.button_repair->on_tap(
      [] { ui_hud::instance->switch_menu(menu_state::quick_repair, true); });
}

start_lamps add_lamps(ui::element& lane) {
  auto& tree =
      row(lane).justify(align::center).padding({6}).background(shapes::round(palette::panel));
  // Each lamp starts unlit. The alpha is put back to 1 after the dimming, so that the lens stays
  // opaque even if the product scales alpha too.
  const auto lamp = [&tree](color light) {
    auto& lens = ui::add<ui::image>(tree, "lamp").size(lamp_size);
    lens.background(shapes::round(engine::colors::white));
    return &lens.set_color((light * dim).with_alpha(1));
  };
  // A braced list is evaluated from left to right, so the lamps join the row in the order of the
  // fields they fill. Reordering the entries moves the lamps on the screen as well.
  return {lamp(palette::gems), lamp(palette::gems), lamp(palette::gems),
          lamp(palette::gems), lamp(palette::cash), lamp(palette::danger)};
}

racer_card add_racer_card(ui::element& lane) {
  auto& plate = row(lane).padding({gap}).background(shapes::panel);
  // The portrait is added while the card is initialised, before the column of words, which puts it
  // first in the row.
  racer_card card{.root = &plate, .portrait = &picture(plate).size(40)};
  auto& words = column(plate, 0).grow();
  card.text_racer = &text(words, {}, styles::strong.sized(16)).plain();
  card.text_boat = &text(words, {}, styles::note).plain();
  card.dial_in_time = &text(words, {}, styles::timer.sized(16));
  return card;
}

// Fills the caller's lamps and card in place. Both lanes have the same width, so the clock stays
// in the middle of the strip: 240 + 176 + 240 = 656 units, plus the gaps.
void add_lane(ui::element& strip, start_lamps& lamps, racer_card& card) {
  auto& lane = column(strip, gap / 2).width(lane_width);
  lamps = add_lamps(lane);
  card = add_racer_card(lane);
}

// Turns the given plate into a row and returns it with its empty value label, so a caller can hide
// the whole readout or change the number alone. The plate may be a plain panel or, as for the
// dial-in, a button.
time_readout add_readout(ui::element& plate, const char* name) {
  plate.row(gap).justify(align::center).padding({gap});
  text(plate, name, styles::caption);
  return {&plate.object(), &text(plate, {}, styles::number)};
}

void add_clock(controls_boat& cockpit, ui::element& strip) {
  auto& middle = column(strip, gap / 2).width(clock_width);
  auto& face = ui::add(middle, "clock").height(touch_size).background(shapes::panel);
  cockpit.timer = &text(face, "0.000", styles::timer).fill({gap}).centered();

  cockpit.index_display = add_readout(ui::add(middle, "index").background(shapes::panel), "INDEX");
  auto& dial_in = ui::add<ui::button>(middle, "dial_in", looks::card).height(touch_size);
  dial_in.on_tap([&cockpit] { cockpit.toggle_dial_in(); });
  cockpit.dial_in_display = add_readout(dial_in, "DIAL-IN");
}

}  // namespace

void build_race_strip(controls_boat& cockpit, ui::element& rig) {
  add_options(cockpit, rig);

  auto& strip = row(rig).at(anchor::top, {0, -spacing}).align_items(align::start);
  add_lane(strip, cockpit.ui_west, cockpit.racer_west);
  add_clock(cockpit, strip);
  add_lane(strip, cockpit.ui_east, cockpit.racer_east);

  auto& weather = column(rig).at(anchor::top_right, {-spacing, -spacing});
  weather.padding({12}).background(shapes::panel);
  cockpit.weather = &weather.object();
  cockpit.table_weather = &add_weather_table(weather);
}

}  // namespace kelvara
