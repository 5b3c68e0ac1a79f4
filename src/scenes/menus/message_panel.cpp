/*
 * Builds the modal message band: one info_stripe component, a set of windows that share the band,
 * and the buttons that call back into the component. The builders only create elements and store
 * pointers to them in the stripe. Two helpers act later: band_clearance moves the band off the
 * throttle pedal as it is shown, and the animator fades it in and out and tells the stripe when
 * closing is done.
 */
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/number_slot.h"
#include "framework/ui_hud.h"
#include "racing/rewards/chest.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"
#include "simulation/cockpit/cockpit_control.h"
#include "simulation/cockpit/controls_boat.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;
using engine::key;

constexpr float stripe_width = 760;
constexpr float button_width = 200;
// The hint in the rename field spells this number out, so the two must change together.
constexpr std::size_t longest_name = 25;
constexpr ui::text_style message_style = theme::styles::body.sized(22);

ui::element& add_window(ui::element& stripe, std::string name) {
  return theme::column(stripe, theme::spacing)
      .named(std::move(name))
      .width(stripe_width)
      .align_items(ui::align::center);
}

// The picture pointer is null when with_picture is false, so code that uses a window's picture
// must know which kind it has.
info_stripe::window add_notice(ui::element& stripe, std::string name, bool with_picture) {
  auto& window = add_window(stripe, std::move(name));
  ui::image* picture = with_picture ? &theme::picture(window).size(stripe_width, 176) : nullptr;
  auto& message = theme::paragraph(window, "", message_style).centered().width(stripe_width);
  return {&window.object(), picture, &message};
}

// Escape always means no and enter means yes. The no button goes straight to toggle_no, while each
// window brings its own confirm action.
void add_answers(info_stripe& stripe, ui::parent window, std::string no, std::string yes,
                 std::function<void()> confirm) {
  auto& answers = theme::row(window, theme::spacing);
  theme::secondary_button(answers, std::move(no))
      .width(button_width)
      .shortcut(key::escape)
      .on_tap([&stripe] { stripe.toggle_no(); });
  theme::primary_button(answers, std::move(yes))
      .width(button_width)
      .shortcut(key::enter)
      .on_tap(std::move(confirm));
}

info_stripe::window add_question(info_stripe& stripe, ui::element& band) {
  const info_stripe::window window = add_notice(band, "yes_no", true);
  // Relies on the true passed above: without it there is no picture to resize. The height drops
  // from the usual 176 to 112.
  window.picture->height(112);
  add_answers(stripe, *window.root, "NO", "YES", [&stripe] { stripe.toggle_confirm(); });
  return window;
}

// Fixed text throughout, so only the root is returned: there is no picture or message to fill in
// later.
info_stripe::window add_prizes(ui::element& band) {
  constexpr std::array<std::pair<const char*, const char*>, 3> tiers{
      {{"trophy_gold", "TOP 10"}, {"trophy_silver", "TOP 25"}, {"trophy_bronze", "TOP 50"}}};
  auto& window = add_window(band, "prize_info");
  theme::text(window, "WEEKLY PRIZES", theme::styles::title);
  auto& podium = theme::row(window, theme::margin);
  for (const auto& [trophy, places] : tiers) {
    auto& tier = theme::card(podium).width(button_width);
    theme::picture(tier, trophy).height(128);
    theme::text(tier, places, theme::styles::heading).centered();
  }
  theme::text(window, "Prizes are sent out when the leaderboard resets each Monday.");
  return {&window.object()};
}

// Submitting the field and tapping CONFIRM share one action, so both ways of finishing a name
// behave alike.
info_stripe::window add_rename(info_stripe& stripe, ui::element& band) {
  const auto confirm = [&stripe] { stripe.toggle_confirm(); };
  auto& window = add_window(band, "rename");
  theme::text(window, "YOUR RACER NAME", theme::styles::title);
  stripe.rename_field = &theme::input_field(window, "rename_field", "3 to 25 characters")
                             .width(480)
                             .max_length(longest_name)
                             .on_submit([confirm](const std::string&) { confirm(); });
  add_answers(stripe, window, "CANCEL", "CONFIRM", confirm);
  return {&window.object()};
}

// One digit of the dial-in time, with an arrow above and below it. The place is what one step of
// this digit is worth in thousandths of a second.
number_slot& add_wheel(ui::element& wheels, const std::string& name, int place) {
  auto& wheel = theme::column(wheels).named(name);
  auto& slot = wheel.object().add<number_slot>();
  slot.place = place;
  // Press and release are passed on separately instead of as a tap, so the slot learns when a hold
  // begins and ends. The handlers outlive this function: they keep a reference to the slot, which
  // the scene owns, and a copy of the member pointer.
  const auto add_arrow = [&](const char* way, const char* icon, void (number_slot::*press)()) {
    theme::icon_button(wheel, icon, theme::looks::card)
        .named(name + way)
        .width(72)
        .silent()
        .on_press([&slot, press] { (slot.*press)(); })
        .on_release([&slot] { slot.toggle_release(); });
  };
  add_arrow("_up", "icon_chevron_up", &number_slot::toggle_up_down);
  slot.value = &theme::text(wheel, "0", theme::styles::timer.sized(56)).centered().height(88);
  slot.value->background(theme::shapes::well);
  add_arrow("_down", "icon_chevron_down", &number_slot::toggle_down_down);
  return slot;
}

// The wheels run from the largest place to the smallest, and slots keeps that order. Wheels that
// read 1, 2, 3, 4 and 5 show 12.345 seconds, which is 10000 + 2000 + 300 + 40 + 5 = 12345
// thousandths.
info_stripe::window add_dial_in(info_stripe& stripe, ui::element& band) {
  auto& window = add_window(band, "dial_in");
  theme::text(window, "DIAL-IN TIME", theme::styles::title);
  auto& wheels = theme::row(window);
  stripe.slots[0] = &add_wheel(wheels, "tens", 10000);
  stripe.slots[1] = &add_wheel(wheels, "ones", 1000);
  theme::text(wheels, ".", theme::styles::hero.colored(theme::palette::gems));
  stripe.slots[2] = &add_wheel(wheels, "tenth", 100);
  stripe.slots[3] = &add_wheel(wheels, "hundredth", 10);
  stripe.slots[4] = &add_wheel(wheels, "thousandth", 1);
  add_answers(stripe, window, "CANCEL", "CONFIRM", [&stripe] { stripe.toggle_dial_in_confirm(); });
  return {&window.object()};
}

// This window is kept in the stripe's rate field and not in its list of windows.
void add_rating(info_stripe& stripe, ui::element& band) {
  auto& window = add_window(band, "rating");
  stripe.rate = &window.object();
  theme::text(window, "HOW DO YOU LIKE KELVARA?", theme::styles::title);
  auto& stars = theme::row(window);
  // Ratings count from one and the array from zero: star_1 is stored at index 0. The handler
  // copies value, as the loop variable is gone by the time of a tap.
  for (int value = 1; value <= std::ssize(stripe.rate_stars); ++value) {
    auto& star = ui::add<ui::button>(stars, fmt::format("star_{}", value), theme::looks::ghost);
    star.size(80).on_tap([&stripe, value] { stripe.toggle_star(value); });
    stripe.rate_stars.at(value - 1) = &theme::icon(star, "icon_star", 64);
  }
  add_answers(stripe, window, "LATER", "SEND", [&stripe] { stripe.toggle_send_rating(); });
}

/// A chest's odds: its name, then for each roll a line for each prize, the chance to the right.
/// The shipped odds never change while the game runs, so a table is set out once.
void set_out_odds(ui::element& table, const chest& contents) {
  // Rows already present mean the table is done. A later call with other contents would leave the
  // first ones standing.
  if (!table.object().children().empty()) {
    return;
  }
  theme::text(table, contents.title, theme::styles::heading).centered();
  // The divider comes before each roll, so it also parts the title from the first one. Chances are
  // rounded to one decimal: 12.34 shows as "12.3 %".
  for (const std::vector<odds_line>& roll : contents.odds_table()) {
    theme::divider(table);
    for (const odds_line& line : roll) {
      auto& row = theme::row(table, theme::gap).named("odds_row");
      theme::text(row, prize_words(line.prize), theme::styles::body).grow();
      theme::text(row, fmt::format("{:.1f} %", line.percent), theme::styles::number)
          .right_aligned();
    }
  }
}

void add_odds(info_stripe& stripe, ui::element& band) {
  auto& window = theme::grid(band, 3, theme::spacing).named("chest_info").width(stripe_width + 200);
  stripe.chest_info = &window.object();
  for (const auto& [type, sprite] :
       {std::pair{chest_type::basic, "chest_basic"}, std::pair{chest_type::pro, "chest_pro"},
        std::pair{chest_type::elite, "chest_elite"}}) {
    auto& card = theme::card(window);
    theme::picture(card, sprite).height(96);
    // The chests list different numbers of prizes: each table sits at the top of the room under
    // its chest, so that the lines of the three read across.
    auto& table = theme::column(card, theme::gap / 2).grow();
    // The enum's value picks the slot, not the order of the loop. The table stays empty until the
    // callback is first called with a chest, and the callback refers to the table, so it must not
    // be used after the card is gone.
    stripe.show_odds.at(static_cast<std::size_t>(type)) = [&table](const chest& contents) {
      set_out_odds(table, contents);
    };
  }
}

/// Lifts the band clear of the race's throttle pedal, so that a lesson about the pedal leaves it in
/// view and a thumb already on it is not under the band. Anywhere else the band stays centred.
class band_clearance : public engine::component {
 public:
  explicit band_clearance(ui::element& band) : band_(band) {}

  void on_late_update() override {
    if (!band_.object().active_in_hierarchy()) {
      return;
    }
    const float scale = ui::canvas::scale();
    // Where the band would lie unlifted, in pixels with y up.
    ui::box area = band_.screen_bounds();
    // Takes out the lift from the last frame. Measured where it now lies, a lifted band would seem
    // clear of the pedal, drop back, overlap again and so flicker between two heights.
    area.min.y -= band_.position().y * scale;
    area.max.y -= band_.position().y * scale;
    float lift = 0;
    if (const ui::element* pedal = shown_pedal()) {
      const ui::box foot = const_cast<ui::element*>(pedal)->screen_bounds();
      // How far the pedal's top, plus a gap, reaches above the band's bottom edge. Zero or less
      // means they are already clear of each other.
      const float overlap = foot.max.y + theme::spacing * scale - area.min.y;
      const bool below = foot.max.x > area.min.x && foot.min.x < area.max.x;
      // Never so far that the band's top leaves the screen.
      const float room = ui::canvas::extent().y * scale - area.max.y;
      // With an overlap of 90 pixels, 60 pixels of room and a scale of 1.5, the lift is 60 / 1.5 =
      // 40 canvas units. Negative room counts as none, and a pedal off to one side gives no lift.
      lift = below && overlap > 0 ? std::min(overlap, std::max(room, 0.0f)) / scale : 0;
    }
    // Writes only on a change, and keeps x as it is.
    if (lift != band_.position().y) {
      band_.set_position({band_.position().x, lift});
    }
  }

 private:
  // Gives null when any link from the HUD to the pedal is absent or the pedal is not active, and
  // the band then returns to the centre.
  static ui::element* shown_pedal() {
    const ui_hud* hud = ui_hud::instance;
    if (hud == nullptr || hud->controls_boat == nullptr || hud->controls_boat->pedal == nullptr) {
      return nullptr;
    }
    ui::element* place = hud->controls_boat->pedal->place;
    return place != nullptr && place->object().active_in_hierarchy() ? place : nullptr;
  }

  ui::element& band_;
};

// One amount drives both looks: at 0 the root is clear and the band at 0.8 of its size, at 0.5 the
// band is at 0.9, and at 1 both are full.
void add_animation(info_stripe& stripe, ui::element& root, ui::element& band) {
  const auto show = [&root, &band](float amount) {
    root.look.opacity = amount;
    band.object().set_local_scale({1, engine::lerp(0.8f, 1.0f, amount), 1});
  };
  stripe.anim = &root.object().add<engine::animator>(engine::time_source::real);
  stripe.anim->state("open").drive(show, {{0, 0}, {0.18f, 1, engine::easing::out}}, "shown");
  // finish_message waits for the end of the fade, so the stripe's last step comes after the band
  // has faded from view.
  stripe.anim->state("close").drive(show, {{0, 1}, {0.15f, 0}}, "shown").on_end([&stripe] {
    stripe.finish_message();
  });
}

}  // namespace

void build_message_panel(stage& stage, scene_object& layer) {
  auto& root = theme::screen(layer, "info_stripe").hide();
  auto& stripe = root.object().add<info_stripe>();
  stage.menu.info_stripe = &stripe;

  theme::scrim(root);
  // Anchored across the full width at mid-height, so a y position of 0 is the centre and
  // band_clearance can use y purely as its lift.
  auto& band = theme::column(root, theme::margin)
                   .between({0, 0.5f}, {1, 0.5f})
                   .padding({0, 32})
                   .align_items(ui::align::center)
                   .background(theme::palette::panel.with_alpha(0.98f));
  for (const ui::edge side : {ui::edge::top, ui::edge::bottom}) {
    ui::add(band, "rule").dock(side).height(3).background(theme::palette::water);
  }
  // The toast stack also reads this pointer, to rise above the band while it is active.
  stripe.band = &band.named("band");
  band.object().add<band_clearance>(band);

  // The stripe gets these by position alone, so a new order changes which window an index means. A
  // braced list is evaluated left to right, so the windows also join the band in this order.
  stripe.windows = {add_notice(band, "text", false),
                    add_notice(band, "picture", true),
                    add_question(stripe, band),
                    add_notice(band, "chest", true),
                    add_prizes(band),
                    add_rename(stripe, band),
                    add_dial_in(stripe, band)};
  add_rating(stripe, band);
  add_odds(stripe, band);
  // Belongs to the band and not to one window. Both enter and escape press it, the same keys that
  // the answer buttons use in their own windows.
  stripe.button = &theme::primary_button(band, "OK")
                       .named("ok")
                       .width(button_width)
                       .shortcut(key::enter)
                       .shortcut(key::escape)
                       .on_tap([&stripe] { stripe.toggle_ok(); })
                       .object();
  add_animation(stripe, root, band);
}

}  // namespace kelvara
