/*
 * Carries out each trade in two stages. First the changes are written within a save_step, with
 * copies kept of the values in memory, which are put back by hand if a write or the commit fails.
 * Only after the commit do the garage spot, the stored list and the messages follow, so these
 * never show a trade that was refused. The sale question and the check of what a player can afford
 * only read this state.
 */
#include "garage/prep/boat_trade.h"

#include <algorithm>

#include "engine/core/text.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/home/garage.h"
#include "online/zu_mobile.h"
#include "racing/rewards/achievements.h"
#include "racing/rewards/journal.h"
#include "saves/data_manager.h"
#include "saves/save_step.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

// For a boat in the garage, storage_index is the index of its spot; -1 can't be mistaken for one.
constexpr int warehouse = -1;
constexpr int first_boat_fuel_level = 100;

garage& home() {
  return *GameManager::instance->garage;
}

std::string news_line(const boat_profile& boat, std::string_view news) {
  return fmt::format("[{}]: {}", boat.get_name(), news);
}

/// Writes the journal's line within the change it tells of, so that the two land together.
bool write_journal(const std::string& line) {
  zu::core->menu->journal->write(line);
  return zu::core->save->save_logs();
}

void announce(const std::string& line) {
  zu::core->menu->overlay->message(line, overlay_message_type::reward);
}

/// Saves the boat as being in another place, with the journal's line when there is one; a failure
/// leaves it where it was.
bool move_to(boat_profile& boat, int storage_index, const std::string& line = {}) {
  // The index changes before the save, so that the file holds the new place. The old one is kept
  // for a failure.
  const int before = std::exchange(boat.storage_index, storage_index);
  const std::vector<journal_entry> journal_before = zu::core->save->journal_list;
  save_step step;
  // The tests stop at the first failure, so the commit is reached only when the earlier writes
  // have succeeded. An empty line skips the journal, as when a boat is stored.
  if (!DataManager::instance->save_boat(boat) || (!line.empty() && !write_journal(line)) ||
      !step.commit_or_discard()) {
    boat.storage_index = before;
    zu::core->save->journal_list = journal_before;
    tell_boat_not_saved();
    return false;
  }
  return true;
}

}  // namespace

bool buy_boat(const boat_profile& offer, payout_type currency) {
  zu_save& save = *zu::core->save;
  // The second check uses the currency that the first settles on, so an offer refused for cash can
  // still go through in gold. Both come before anything is changed, and a refusal here has nothing
  // to undo.
  if (!save.check_payout(offer.payout, currency, false)) {
    currency = payout_type::gold;
  }
  if (!save.check_payout(offer.payout, currency, true)) {
    return false;
  }

  // The dealer's build comes race-ready: its nitrous and its dial-ins are sold with it.
  const std::shared_ptr<boat_profile> bought = offer.relocated();
  bought->is_empty = false;
  bought->sale_index = DataManager::instance->next_sale_index();
  bought->storage_index = home().current_garage_spot_index;
  bought->license_group.unlock_license(bought->classification);
  // Read before the flag is set below; otherwise the first boat would miss its starting fuel.
  if (!save.starting_boat_loaded) {
    bought->level_fuel = first_boat_fuel_level;
  }
  // The boat file, its price and the journal's line land together, or the purchase is refused.
  const core_data before = save;
  const std::vector<journal_entry> journal_before = save.journal_list;
  const std::string line = news_line(*bought, "PURCHASED");
  save_step step;
  save.starting_boat_loaded = true;
  // Keeps the count above every index handed out here, and never lowers it. With a count of 5 and
  // a sale_index of 7 it becomes 8; with a count of 9 it stays 9.
  save.sale_count = std::max(save.sale_count, bought->sale_index + 1);
  save.process_payout(offer.payout, currency);
  if (!DataManager::instance->save_boat(*bought) || !write_journal(line) ||
      !step.commit_or_discard()) {
    // Assigning through the base type restores only the core_data part of the save, so the journal
    // is put back separately. The top bar is redrawn after that, to show the restored amounts.
    static_cast<core_data&>(save) = before;
    save.journal_list = journal_before;
    zu::core->menu->update_top_bar();
    tell_boat_not_saved();
    return false;
  }
  home().park(bought);
  zu::core->mobile->playfab->request_backup();
  announce(line);
  zu::core->menu->achievements->add_value("buy_boat", 1);
  return true;
}

bool retrieve_boat(const std::shared_ptr<boat_profile>& stored) {
  const std::string line = news_line(*stored, "RETRIEVED");
  if (!move_to(*stored, home().current_garage_spot_index, line)) {
    return false;
  }
  home().park(stored);
  announce(line);
  // The pointer is copied because stored may refer to an element of this very list, which
  // std::erase would overwrite while it is still comparing against it.
  std::erase(DataManager::instance->stored_boat_list, std::shared_ptr{stored});
  return true;
}

bool store_boat() {
  if (!move_to(current_profile(), warehouse)) {
    return false;
  }
  // The copy joins the list before the spot is cleared, so at no moment is the boat missing from
  // both.
  DataManager::instance->stored_boat_list.push_back(current_profile().relocated());
  home().current_spot().clear();
  return true;
}

bool sell_boat() {
  zu_save& save = *zu::core->save;
  const boat_profile& boat = current_profile();
  // The cast drops the fraction: 1234.9 becomes 1234. The same whole number goes into the cash and
  // the journal's line.
  const auto price = static_cast<int>(boat.calculate_sale_price());

  // The price, the boat file's removal and the journal's line land together, or the sale is
  // refused.
  const core_data before = save;
  const std::vector<journal_entry> journal_before = save.journal_list;
  const std::string line = news_line(boat, fmt::format("Sold boat for ${}", price));
  save_step step;
  save.cash += price;
  if (!save.save_core_data() || !DataManager::instance->delete_boat(boat) || !write_journal(line) ||
      !step.commit_or_discard()) {
    static_cast<core_data&>(save) = before;
    save.journal_list = journal_before;
    tell_boat_not_saved("sold");
    return false;
  }

  zu::core->menu->update_top_bar();
  zu::core->audio->Play("fx_cash_register");
  announce(line);
  home().current_spot().clear();
  // Only a player who keeps a cloud copy wants it updated; the check within asks before replacing
  // a copy that this device has not seen.
  zu::core->mobile->playfab->request_backup();
  return true;
}

// Stops at the first build within reach. For a build at 5000 cash, level 3 or 50 gold, a player at
// level 2 with 6000 cash and 10 gold fails both ways; at level 3 the cash is enough.
bool affords_a_boat(const dealership& dealer, int cash, int gold, int level) {
  for (const boat_grouping& model : dealer.dealership_list) {
    for (const std::shared_ptr<boat_profile>& build : model.profiles) {
      const payout& price = build->payout;
      const bool by_cash =
          !price.gold_only && level >= price.level_requirement && cash >= price.cash;
      if (by_cash || gold >= price.gold) {
        return true;
      }
    }
  }
  return false;
}

std::string sale_question() {
  const zu_save& save = *zu::core->save;
  const float price = current_profile().calculate_sale_price();
  std::string question = fmt::format("Sell boat for ${}?", engine::format_shortest(price));

  const auto owned_here = std::ranges::count_if(
      home().garage_spots, [](const garage_spot* spot) { return spot->has_boat(); });
  // The boat being sold still stands in its spot and is counted, so a total of 1 means that none
  // would be left.
  const bool last_boat = owned_here + std::ssize(DataManager::instance->stored_boat_list) <= 1;
  // Truncates the price as sell_boat does, so the check uses the cash the player will really have.
  const int cash_after = save.cash + static_cast<int>(price);
  if (last_boat && !affords_a_boat(*DataManager::instance, cash_after, save.gold, save.level)) {
    question += fmt::format(
        " It is your only boat, and ${} buys no other: you would have no boat "
        "to race.",
        engine::format_grouped(cash_after));
  }
  return question;
}

}  // namespace kelvara
