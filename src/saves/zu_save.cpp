/*
 * Loads and saves the player's wallet and progress through the preference store, and moves
 * currency in and out of it. Loading reads the store, then either fills in a new game's defaults
 * or settles a paid round whose result was not saved. Payments and rewards change a balance in
 * memory first and then write the core data, and the outcome of the write goes through one
 * reporting step. Notices wait in a list until the menu is ready, so one found while loading needs
 * no screen yet.
 */
#include "saves/zu_save.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/preferences.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/version.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "saves/core_data_store.h"
#include "saves/space_reserve.h"
#include "saves/zu_settings.h"

namespace kelvara {
namespace {

constexpr int starting_cash = 25000;
constexpr int starting_gold = 15;
constexpr int starting_blue_chips = 5;
constexpr int starting_network_rp = 1000;
constexpr int starting_quality = 1;

// A type not listed here, rp for one, costs 0, so paying with it takes nothing.
int price_in(const payout& price, payout_type type) {
  switch (type) {
    case payout_type::cash:
      return price.cash;
    case payout_type::gold:
      return price.gold;
    case payout_type::blue_chip:
      return price.blue_chip;
    default:
      return 0;
  }
}

// The sum is made in 64 bits and then held to the range of int, so a full wallet stays full
// instead of wrapping to a negative balance: 2147483000 + 1000 gives 2147483647.
int saturating_sum(int balance, std::int64_t change) {
  using limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(balance + change, limits::min(), limits::max()));
}

}  // namespace

zu_save::~zu_save() {
  // An exception leaving a destructor would end the program, so a failure here is only logged.
  try {
    auto& folder = engine::the<engine::save_folder>();
    // With nothing waiting, the reserve file is left in place for the next run.
    if (!folder.has_waiting_changes()) {
      return;
    }
    // This has to come before the commit: the room the reserve held is what may let the waiting
    // changes fit on a full disk.
    space_reserve::release();
    if (!folder.begin_step().commit()) {
      log::warning("Progress that could not be saved is lost with the game's close.");
    }
  } catch (const std::exception& problem) {
    log::error("The last saves could not be tried at the close: {}", problem.what());
  }
}

void zu_save::load_core_data() {
  const auto& store = engine::the<engine::preferences>();
  read_core_data(store, *this);
  const std::vector<std::string>& kept = store.set_aside_copies();
  // An empty store with copies set aside means the progress was there but unreadable, so the
  // player is told before the defaults are written.
  if (store.empty()) {
    if (!kept.empty()) {
      tell(
          fmt::format("Your saved progress was damaged and could not be read. It is kept as {}, "
                      "and a new game begins.",
                      fmt::join(kept, " and ")));
    }
    load_default_core_data();
    return;
  }
  if (store.salvaged()) {
    tell(
        fmt::format("Your saved progress was damaged. The game goes on with what could still be "
                    "read, and keeps the damaged files as {}.",
                    fmt::join(kept, " and ")));
  } else if (!kept.empty()) {
    tell(
        fmt::format("A damaged copy of your progress was set aside as {}. Your game goes on "
                    "from the sound copy.",
                    fmt::join(kept, " and ")));
  }
  // Only a folder without any progress is a new game: a lost flag must not reset the wallet.
  defaults_loaded = true;
  // Reached only when progress was read; a new game has returned above.
  settle_unsaved_round();
}

// The save that took an entry fee holds it until the save of the round's result clears it.
void zu_save::settle_unsaved_round() {
  if (unsettled_entry_fee > 0) {
    const auto currency = static_cast<payout_type>(unsettled_entry_currency);
    // The fee is cleared in memory before it is credited, and one save stores both. If the game
    // dies before that save, the disk still holds the fee and the next start gives it back; after
    // it, the fee is gone and cannot be paid twice.
    const int fee = std::exchange(unsettled_entry_fee, 0);
    credit(fee, currency);
    tell(fmt::format(
        "The game closed before the result of your last paid race was saved, so its entry fee "
        "of {} is back.",
        currency == payout_type::cash   ? fmt::format("${}", fee)
        : currency == payout_type::gold ? fmt::format("{} gems", fee)
                                        : fmt::format("{} blue chips", fee)));
    save_core_data();
  }
  // Cleared and saved at once, so that the next start does not tell it again.
  if (std::exchange(settlement_saved_late, false)) {
    tell(
        "The result of your last race, which could not be saved when it was raced, was saved "
        "later: nothing of it is lost.");
    save_core_data();
  }
}

// Before tell_notices() has run, the text only joins the list; afterwards it is shown in the same
// call.
void zu_save::tell(std::string text) {
  log::warning("{}", text);
  notices_.push_back(std::move(text));
  if (notices_open_) {
    tell_notices();
  }
}

void zu_save::tell_notices() {
  notices_open_ = true;
  // What the start found goes in one message, read at one glance.
  if (!notices_.empty()) {
    zu::core->menu->info_stripe->send_message("icon_warning",
                                              fmt::format("{}", fmt::join(notices_, "\n\n")));
    notices_.clear();
  }
}

void zu_save::load_default_core_data() {
  defaults_loaded = true;
  network_rp = starting_network_rp;
  cash = starting_cash;
  gold = starting_gold;
  blue_chips = starting_blue_chips;
  username.clear();
  sound = true;
  signal = true;
  music = true;
  side_random = true;
  jukebox_album = "oem";
  timestamp_cloud = {};
  // Taken once and shared with the promotion timer below, so both start from the same moment.
  timestamp_last_login = engine::now();
  // The phone services reckon their promotion timer from the first start. A save can stand alone
  // (a cloud restore checks one without a running game), so each manager may be missing.
  zu* const root = zu::core;
  if (root != nullptr && root->mobile != nullptr) {
    root->mobile->interstitual_ad_timestamp = timestamp_last_login;
  }
  ad_countdown = 0;
  quality_index = starting_quality;
  if (root != nullptr && root->settings != nullptr) {
    root->settings->update_quality();
  }
  // Comes last, so that the file holds the complete set of defaults.
  save_core_data();
}

// Stamps the time and the version, copies the fields into the store and flushes it. The stamps
// come first because the copy is what reaches the file.
bool zu_save::save_core_data() {
  timestamp_last_login = engine::now();
  version_number = app_version_number;
  auto& store = engine::the<engine::preferences>();
  write_core_data(*this, store);
  return report_save(store.flush());
}

// The flag follows the latest result, so a run of failures gives one message: fail, fail, succeed,
// fail tells the player twice, at the first and the last.
bool zu_save::report_save(bool saved) {
  if (!saved && !failure_told_) {
    zu::core->menu->info_stripe->send_message(
        "icon_warning",
        "Your progress could not be saved. Is the save folder full or read-only? The game keeps "
        "it and tries again at the next save.");
  }
  failure_told_ = !saved;
  return saved;
}

bool zu_save::check_payout(int value, payout_type type, bool prompt) {
  const int* balance = balance_of(type);
  // A type without a spendable balance counts as payable. Having exactly the price is enough.
  if (balance == nullptr || *balance >= value) {
    return true;
  }
  // A shortage of rp is refused without a message, since the prompt speaks of buying gems and
  // earning cash.
  if (prompt && type != payout_type::rp) {
    prompt_purchase_screen(type == payout_type::blue_chip);
  }
  return false;
}

bool zu_save::check_payout(const payout& price, payout_type type, bool prompt) {
  // A price holds no rp amount to compare, so rp passes without a look at the balance.
  return type == payout_type::rp || check_payout(price_in(price, type), type, prompt);
}

// Call check_payout() first: the balance may go below zero here, as 100 cash less a price of 250
// leaves -150. The product is made in 64 bits, so 1500000 times 2000 does not overflow before the
// sum is limited.
void zu_save::process_payout(int value, payout_type type, int quantity) {
  zu::core->audio->Play("fx_cash_register");
  if (int* balance = balance_of(type)) {
    *balance = saturating_sum(*balance, -std::int64_t{value} * quantity);
  }
  zu::core->menu->update_top_bar();
  save_core_data();
}

void zu_save::process_payout(const payout& price, payout_type type, int quantity) {
  process_payout(price_in(price, type), type, quantity);
}

void zu_save::add_currency(int value, payout_type type) {
  credit(value, type);
  zu::core->menu->update_top_bar();
  save_core_data();
}

void zu_save::credit(int value, payout_type type) {
  // network_rp is not among the spendable balances and stops at zero: 300 with a change of -500
  // becomes 0. The others may go negative.
  if (type == payout_type::network_rp) {
    network_rp = std::max(0, saturating_sum(network_rp, value));
  } else if (int* balance = balance_of(type)) {
    *balance = saturating_sum(*balance, value);
  }
}

void zu_save::prompt_purchase_screen(bool blue_chip) {
  zu::core->menu->info_stripe->send_message(
      "gold_250", "Insufficient funds..buy gems or earn cash by playing!");
  if (blue_chip) {
    zu::core->menu->open(zu_menu_state::purchase_blue_chip);
  }
}

// The pointer leads to the live field, so writing through it changes the wallet itself. network_rp
// is left out on purpose of spending: it gets null here and credit() handles it by name.
int* zu_save::balance_of(payout_type type) {
  switch (type) {
    case payout_type::cash:
      return &cash;
    case payout_type::gold:
      return &gold;
    case payout_type::blue_chip:
      return &blue_chips;
    case payout_type::rp:
      return &rp;
    default:
      return nullptr;
  }
}

}  // namespace kelvara
