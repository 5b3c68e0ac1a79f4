/*
 * Presents a round that has been decided and leads back to the board. The banner comes first, then
 * the timeslips with the money rain, then a promotion if one is due, and at last the event moves
 * to its next stage. All of it reads the career's last_round, which must be filled before
 * load_timeslip() is called. The countdown to a promotion lives in the save, while promo_active
 * carries its verdict from the banner to the continue button.
 */
#include "boat_model/boat_profile.h"
#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "framework/menus/earn_page.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "racing/events/menu_event.h"
#include "racing/events/race_career.h"
#include "racing/events/result_texts.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr color won_green = color::hex(0x46D37B);
constexpr color lost_red = color::hex(0xFF3B47);
constexpr float shortest_rain_seconds = 5;
constexpr float heaviest_rain = 50;
constexpr int fewest_rounds_between_promos = 3;
constexpr int most_rounds_between_promos = 4;
constexpr std::string_view promoted_app = "skiffwell";

race_career& career() {
  return *race_career::current;
}

info_stripe& stripe() {
  return *zu::core->menu->info_stripe;
}

// The sign comes from the outcome and not from delta, whose absolute value is used. A delta of
// 0.324 reads "-0.32" after a loss and "+0.32" after a win in which both racers ran clean. A solo
// win, or one with a disqualification on either side, has no meaningful margin and reads "-".
std::string margin_of(const round_result& round) {
  const std::string margin = engine::format_fixed(std::abs(round.player_run.delta), 2);
  if (round.outcome == result_type::round_lost) {
    return "-" + margin;
  }
  const bool raced_to_the_line = round.outcome == result_type::round_bonus &&
                                 !round.player_run.disqualified && !round.rival_run.disqualified &&
                                 !career().current_event->is_solo();
  return raced_to_the_line ? "+" + margin : "-";
}

bool has_promo_to_show() {
  const auto& offers = zu::core->menu->purchase_earn_gold->promotions;
  // Offer names are lowered before they are compared, so promoted_app has to stay in lower case.
  return !zu::core->save->app_promo_redeemed && std::ranges::any_of(offers, [](const auto& offer) {
    return engine::to_lower(offer.app_name) == promoted_app;
  });
}

}  // namespace

void menu_event::load_timeslip() {
  const round_result& round = career().last_round;
  const bool won = round.outcome == result_type::round_bonus;
  // A solo event has nobody to beat, so its success is worded as finishing; a failed one still
  // takes its texts from the outcome.
  const bool solo_finish = won && career().current_event->is_solo();
  const color mood = won ? won_green : lost_red;

  text_smash
      ->set_text(solo_finish ? "FINISHED!" : std::string{result_texts::of(round.outcome).banner})
      .set_color(mood);
  reward_result->set_text(solo_finish ? "FINISHED!"
                                      : std::string{result_texts::of(round.result).result});
  // The banner and the margin share a colour taken from the outcome, while the reward group below
  // depends on the result, which may be a placing.
  reward_time->set_text(margin_of(round)).set_color(mood);
  group_reward->set_active(is_rewarded(round.result));
  reward_cash->set_text(fmt::format("+${}", round.prize.cash));
  reward_rp->set_text(fmt::format("+{}", round.prize.gems));
  update_toggle_display();
  count_down_to_promo();

  show_window(group_banner);
  zu::core->audio->Play(won ? "fx_won" : "fx_lost");
}

void menu_event::toggle_buffer() {
  const round_result& round = career().last_round;
  show_window(group_timeslip);
  race_career::show_settlement();
  career().EVENT_result_paid.raise();

  if (is_rewarded(round.result)) {
    zu::core->audio->Random("fx_cash_register");
    // The handle is kept so that the continue button can cut the rain short.
    rain_ = start(rain_routine(round.prize.cash));
  }
  if (round.result == result_type::first || round.result == result_type::rival_defeated) {
    zu::core->audio->Play("fx_yes");
  }
  if (const result_texts& texts = result_texts::of(round.result); !texts.hint.empty()) {
    stripe().send_message(std::string{texts.hint_picture}, std::string{texts.hint});
  }
}

void menu_event::toggle_display() {
  zu::core->save->pro_display_on = !zu::core->save->pro_display_on;
  update_toggle_display();
}

void menu_event::update_toggle_display() {
  const round_result& round = career().last_round;
  const bool pro = zu::core->save->pro_display_on;
  const auto print = [pro](const timeslip& slip, std::string name, const time_block& run) {
    slip.load_metadata(std::move(name),
                       timeslip_rows(run, career().race_mode, career().race_length, pro),
                       run.won_round);
  };
  button_display->set_text(pro ? "PRO" : "LITE");
  print(player_timeslip, career().name_of(career().racer_player), round.player_run);
  print(rival_timeslip, round.rival_name, round.rival_run);
  // The rival's slip is filled even in a solo event and then hidden, which also brings it back for
  // the next event with an opponent.
  rival_timeslip.root->set_active(!career().current_event->is_solo());
}

void menu_event::timeslip_toggle_continue() {
  zu::core->audio->Play("fx_card_update");
  // The flag is used up here whether or not an offer is found. A second press on the promotion
  // window therefore falls through to the board.
  if (std::exchange(promo_active, false) && has_promo_to_show()) {
    show_window(group_promo);
    return;
  }
  rain_.stop();
  // A stopped routine never reaches its own closing raise(0), so the banknotes are halted here.
  career().EVENT_money_rain.raise(0);
  career().EVENT_results_left.raise();
  // The stage must advance before the board is loaded, since the board draws its title, status and
  // buttons from it. The announcement comes after as well, because it asks whether the event is
  // now over.
  career().current_event->next_stage();
  load_tournament_board();
  announce_outcome();
}

void menu_event::announce_outcome() {
  const race_event& event = *career().current_event;
  const bool promoted = career().last_round.promoted;
  // A licence test is a single verdict, so it is announced whichever way it went. Of the other
  // events, a championship alone has news, and not before it is over.
  if (event.type == event_type::license_test) {
    stripe().send_message(promoted ? "You unlocked a new license!"
                                   : "You did not qualify for the license. Upgrade your engine "
                                     "build to improve your time!");
    return;
  }
  const bool over = event.stage == event_stage::finished || career().eliminated();
  if (event.type != event_type::championship || !over) {
    return;
  }
  std::string news = "You lost the championship...\n\nCome in 1st PLACE to unlock a new region!";
  // This case has to be tested before the plain promotion, which would otherwise catch it and
  // promise another region when none is left.
  if (promoted && current_profile().license_group.current_license().maxed_out) {
    news =
        "You won all championships! Congrats!\n\nBuy another boat in a different class to compete "
        "in more events.";
  } else if (promoted) {
    news = "Congratulations you won the Championship!\n\n A new region has been unlocked!";
  }
  stripe().send_message("badge_championship", std::move(news));
}

void menu_event::count_down_to_promo() {
  zu_save& save = *zu::core->save;
  // From a count of 3, two rounds pass and the third brings it to 0. A networked round is due at
  // once and skips the decrement, though it still draws a new count below.
  promo_active = career().networked || --save.ad_countdown <= 0;
  if (promo_active) {
    save.ad_countdown =
        engine::random().range(fewest_rounds_between_promos, most_rounds_between_promos + 1);
    // The count can wait for the next save if this one fails.
    save.save_core_data();
  }
}

void menu_event::toggle_app_promo() {
  // Marked as redeemed before continuing, so has_promo_to_show() is false from here on and the
  // player is not sent back to the same window.
  zu::core->save->app_promo_redeemed = true;
  zu::core->menu->toggle_app_promotion(promoted_app);
  timeslip_toggle_continue();
}

routine menu_event::rain_routine(int cash) {
  // Without cash the rate would be 0 and the duration a division by zero.
  if (cash < 1) {
    co_return;
  }
  // A prize of 100 falls at 20 a second for 5 seconds. A prize of 1000 would need 200 a second, is
  // held to 50 and lasts 20 seconds. The cap takes over above 250.
  const float rate = std::min(static_cast<float>(cash) / shortest_rain_seconds, heaviest_rain);
  career().EVENT_money_rain.raise(rate);
  co_await real_seconds(static_cast<float>(cash) / rate);
  career().EVENT_money_rain.raise(0);
}

}  // namespace kelvara
