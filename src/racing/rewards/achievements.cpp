/*
 * Counts the player's actions towards goals, pays out claimed rewards and keeps the page in step.
 * Reports come in through count, which only changes memory, or add_value, which also saves. A
 * claim runs through pay, which credits the reward and stores a receipt, and then save, which
 * removes the receipt once the claim itself is written. If that is interrupted, load_metadata
 * finds the receipt and finishes the claim without paying again.
 */
#include "racing/rewards/achievements.h"

#include "engine/core/preferences.h"
#include "engine/core/world.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "racing/rewards/exp_meter.h"
#include "racing/rewards/journal.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

// A claim changes two files: the wallet's and the achievements'. So a receipt is stored in the same
// write as the payment, and stands for the claim until the achievements' file has it too.
std::string receipt_key(const achievement& data) {
  return "achievement_paid_" + data.id;
}

engine::preferences& receipts() {
  return engine::the<engine::preferences>();
}

bool has_receipt(const achievement& data) {
  return receipts().has(receipt_key(data));
}

}  // namespace

void achievements::load_metadata() {
  const std::vector<achievement_state>& states = zu::core->save->achievement_states;
  for (std::size_t i = 0; i < achievement_list.size(); ++i) {
    achievement& data = achievement_list[i];
    // Goals added to the list since the last save have no state at their position and start from
    // zero.
    static_cast<achievement_state&>(data) = i < states.size() ? states[i] : achievement_state{};
    if (has_receipt(data)) {
      // Adding the full maximum completes the goal whatever its saved counter was. The result is
      // ignored, so nothing is announced or credited a second time.
      data.advance(data.counter_max);
      data.claimed = true;
    }
  }
  if (std::ranges::any_of(achievement_list, has_receipt)) {
    save();
  }
  load_buttons();
  toggle_mode(achievement_mode::all);
}

void achievements::add_value(std::string_view id, int value) {
  count(id, value);
  save();
}

void achievements::count(std::string_view id, int value) {
  for (achievement& data : achievement_list) {
    // Several goals may count the same action, so the loop goes on after a match. The id is tested
    // first because advance changes the counter.
    if (data.action_id == id && data.advance(value)) {
      zu::core->menu->overlay->message(fmt::format("[ACHIEVEMENT UNLOCKED]: \"{}\"", data.title),
                                       overlay_message_type::achievement);
    }
  }
}

void achievements::claim_achievement(achievement& data) {
  if (!data.claimable()) {
    return;
  }
  // Payment comes before the tiles and filters are reloaded, since both read the claimed flag that
  // it sets.
  pay(data);

  zu_menu& menu = *zu::core->menu;
  const std::string text =
      fmt::format("{}- Completed! You earned ${} and {} exp.", data.title, data.cash, data.exp);
  menu.info_stripe->send_message("icon_cash_stack", text, [&menu] {
    menu.update_top_bar();
    menu.exp_meter->update_exp_bars();
  });
  load_tiles();
  load_buttons();
  zu::core->audio->Play("fx_chirp_reward");
  zu::core->audio->Play("fx_cash_register");
  menu.journal->add_log("[ACHIEVEMENT CLAIMED]: " + text);
}

void achievements::pay(achievement& data) {
  data.claimed = true;
  // The receipt has to be set before save_core_data, so that it is stored along with the credit,
  // and before save, which looks for it.
  receipts().set_int(receipt_key(data), 1);
  zu::core->save->credit(data.cash, payout_type::cash);
  zu::core->menu->exp_meter->credit(data.exp);
  zu::core->save->save_core_data();
  save();
}

void achievements::save() {
  zu_save& saved = *zu::core->save;
  // A claim must never reach the disk ahead of its payment.
  const bool settling = std::ranges::any_of(achievement_list, has_receipt);
  // If the receipts cannot be written, the claims stay off the disk too; the receipts remain in
  // place, so the next save tries again.
  if (settling && !receipts().flush()) {
    return;
  }
  saved.achievement_states.assign(achievement_list.begin(), achievement_list.end());
  // Receipts go only after the achievements are written. The second core save makes their removal
  // last; until then a leftover receipt merely repeats the same claim on loading.
  if (saved.save_achievements() && settling) {
    for (const achievement& data : achievement_list) {
      receipts().erase(receipt_key(data));
    }
    saved.save_core_data();
  }
}

void achievements::toggle_mode(achievement_mode chosen) {
  mode = chosen;
  for (std::size_t i = 0; i < filters.size(); ++i) {
    filters[i]->set_selected(static_cast<achievement_mode>(i) == mode);
  }
  load_tiles();
  content->set_scroll({});
}

void achievements::load_buttons() {
  filters[static_cast<std::size_t>(achievement_mode::claim)]->show(any_claimable());
}

void achievements::load_tiles() {
  if (mode == achievement_mode::claim && !any_claimable()) {
    // Claiming the last reward leaves this filter empty. The nested call redraws the tiles under
    // all, where this branch cannot be taken again, hence the return.
    toggle_mode(achievement_mode::all);
    return;
  }
  bool any_shown = false;
  for (std::size_t i = 0; i < achievement_list.size(); ++i) {
    const bool admitted = achievement_list[i].admitted_by(mode);
    achievement_tiles[i].root->set_active(admitted);
    achievement_tiles[i].load_metadata(achievement_list[i]);
    any_shown |= admitted;
  }
  empty->set_active(!any_shown);
  // Counts the whole list whatever the filter, including goals completed but not yet claimed.
  const auto done = std::ranges::count(achievement_list, true, &achievement::completed);
  tally->set_text(fmt::format("{} / {}", done, achievement_list.size()));
}

bool achievements::any_claimable() const {
  return std::ranges::any_of(achievement_list, &achievement::claimable);
}

}  // namespace kelvara
