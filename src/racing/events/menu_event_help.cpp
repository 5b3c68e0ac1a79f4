/*
 * Sends the rules of a race mode to the message stripe, one message a page in the order of the
 * list. Pages that several lists need are defined once and copied in at compile time, so a change
 * of wording reaches every list that uses them.
 */
#include <span>

#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "racing/events/menu_event.h"

namespace kelvara {
namespace {

// Both views own nothing and point at string literals, which last as long as the program. An empty
// picture marks a page of text alone.
struct help_page {
  std::string_view picture;
  std::string_view text;
};

constexpr help_page launch{"screen_beam", "Only cross this line when the timer hits 0!"};
constexpr help_page double_foul{
    "icon_x",
    "If both racers DQ, whoever BREAKS OUT the least is awarded the round. The same goes with the "
    "red light DQ."};
constexpr help_page package_sum{"icon_time", "PACKAGE TIME =  R/T + deviation from dial-in time."};
constexpr help_page package_wins{"", "The racer with the shortest PACKAGE time wins the round!"};

constexpr auto indexed_help = std::to_array<help_page>({
    launch,
    {"icon_flag",
     "Never reach the finish line quicker than the INDEXED time or you are disqualified!"},
    double_foul,
    {"", "The racer closest to the INDEXED time wins the round!"},
});

constexpr auto bracket_help = std::to_array<help_page>({
    {"screen_beam",
     "Based on your dial-in time, you may launch earlier or after your opponent. Keep track of "
     "your side of the light tree and timer at the top of the screen!"},
    launch,
    {"icon_flag", "Never run quicker than your DIAL-IN time or you are disqualified! (BREAKOUT)"},
    double_foul,
    package_sum,
    package_wins,
});

constexpr auto heads_up_help = std::to_array<help_page>({
    launch,
    {"screen_beam", "If both racers DQ, whoever FOUL STARTS the least is awarded the round."},
    {"", "The fastest boat with the shortest ET + R/T time wins!"},
});

// Taking a span lets lists of different lengths share this function. The text is copied into
// strings for the stripe, so the pages need not outlive the call.
void send(std::span<const help_page> pages) {
  info_stripe& stripe = *zu::core->menu->info_stripe;
  for (const auto& [picture, text] : pages) {
    if (picture.empty()) {
      stripe.send_message(std::string{text});
    } else {
      stripe.send_message(std::string{picture}, std::string{text});
    }
  }
}

}  // namespace

void menu_event::toggle_race_info(race_mode mode) {
  if (mode == race_mode::drag_indexed) {
    send(indexed_help);
  } else if (mode == race_mode::drag_bracket) {
    send(bracket_help);
  } else {
    // Any mode other than the two above gets the heads-up rules.
    send(heads_up_help);
  }
}

void menu_event::toggle_race_package_info() {
  // The temporary array lives until the end of this statement, long enough for send(), which must
  // therefore not keep the span.
  send(std::array{package_sum, package_wins});
}

}  // namespace kelvara
