/*
 * Plays the reward screens in a running game and restarts it at awkward moments to see what was
 * really saved. Experience, claims and chest prizes have to reach the save when they are earned,
 * not when the animation ends or the message is answered. A typical test notes the old balance,
 * acts, calls restart() and compares the loaded save with what was shown. Achievements live in a
 * file of their own, so some tests make that file and the main save disagree.
 */
#include <filesystem>

#include "engine/core/save_folder.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "racing/rewards/achievements.h"
#include "racing/rewards/exp_meter.h"
#include "racing/rewards/journal.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

// save(), menu() and first_win() start from zu::core on each call, so they can be used again after
// restart() where a stored reference could not be relied on.
class rewards : public testing::running_game {
 protected:
  static zu_save& save() { return *zu::core->save; }
  static zu_menu& menu() { return *zu::core->menu; }
  // The result of the search is dereferenced unchecked, so the list must contain this id.
  static achievement& first_win() {
    auto& list = menu().achievements->achievement_list;
    return *std::ranges::find(list, "win_race_x1", &achievement::id);
  }

  /// The number in the message on screen, which is then dismissed.
  int take_prize() {
    player.until("You won");
    // Copied before the tap, because answering the message removes it from the queue.
    const std::string text = menu().info_stripe->queue.front().message;
    player.tap("ok");
    player.wait(0.5f);
    // Skips to the first digit and stops at the first character after the number: "You won $250"
    // gives 250. A text with no digit makes substr throw.
    return std::stoi(text.substr(text.find_first_of("0123456789")));
  }
};

TEST_F(rewards, overlapping_gains_are_saved_at_once_and_to_the_point) {
  // Experience is tripled here: 1000 and 7 arrive as 3000 and 21.
  const exp_progress expected = menu().exp_meter->tables.after_gain({}, 3000 + 21);
  menu().add_exp(1000);
  player.wait(0.7f);
  menu().add_exp(7);
  // The bar is still climbing when the game restarts, so the full total below can only come from a
  // save made at the time of the gain.
  EXPECT_LT(menu().exp_meter->shown().level, expected.level);

  restart();
  EXPECT_EQ((exp_progress{save().level, save().exp}), expected);
  // Each level reached brings one basic chest.
  EXPECT_EQ(save().chest_basic_count, expected.level);
}

TEST_F(rewards, the_bar_catches_up_and_announces_chests_once_a_gain) {
  save().username = "Åsa Långstrump";
  menu().add_exp(1000);
  menu().add_exp(7);
  player.until("LEVEL UP!");
  player.wait(4);
  EXPECT_TRUE(player.sees(fmt::format("{}/", save().exp)));
  EXPECT_TRUE(player.sees("+21 xp"));
  // The name is cut to ten characters and two dots. Å and å take two bytes each in UTF-8, so
  // counting bytes would cut it sooner.
  EXPECT_TRUE(player.sees("Åsa Långst.."));
  // The two gains overlap, and a single message announces their chests.
  EXPECT_EQ(menu().info_stripe->queue.size(), 1U);
}

TEST_F(rewards, a_claim_pays_once_though_the_game_ends_before_its_message_is_answered) {
  const int cash = save().cash;
  menu().achievements->add_value("win_race", 1);
  player.until("[ACHIEVEMENT UNLOCKED]: \"First Splash\"");
  // The first restart shows that the unlocked achievement was saved; the one after the claim ends
  // the game before its message is answered.
  restart();

  player.tap("achievements");
  player.tap("filter_claim");
  player.tap("claim_win_race_x1");
  // Nothing is left to claim, so the list falls back to showing everything.
  EXPECT_EQ(menu().achievements->mode, achievement_mode::all);
  restart();

  EXPECT_EQ(save().cash, cash + first_win().cash);
  EXPECT_EQ(save().exp, 3 * first_win().exp);
  player.tap("achievements");
  player.reach("filter_all");
  EXPECT_FALSE(player.can_press("filter_claim"));
  player.tap("home");
  player.tap("journal");
  player.until("[ACHIEVEMENT CLAIMED]: First Splash- Completed!");
}

TEST_F(rewards, a_paid_claim_holds_though_the_achievements_file_missed_it) {
  menu().achievements->add_value("win_race", 1);
  // A folder in the file's place makes the write fail.
  const std::filesystem::path file = engine::the<engine::save_folder>().path_of("ach.pb");
  const std::string unclaimed = file.string() + ".before";
  std::filesystem::rename(file, unclaimed);
  std::filesystem::create_directory(file);
  menu().achievements->claim_achievement(first_win());
  // Read after the claim, so it already includes the prize; an equal figure after the restart
  // means that it was not paid again.
  const int cash = save().cash;
  EXPECT_FALSE(log.errors.empty());
  // The failed write had to be logged. The list is then emptied so that this expected error does
  // not linger in it.
  log.errors.clear();
  std::filesystem::remove(file);
  // The older file returns, still calling the prize unclaimed while the main save has paid it. On
  // loading, the save has to win.
  std::filesystem::rename(unclaimed, file);

  restart();
  EXPECT_TRUE(first_win().claimed);
  EXPECT_EQ(save().cash, cash);
}

TEST_F(rewards, restored_achievements_replace_the_ones_in_play) {
  ASSERT_TRUE(save().MOBILE_write_backup());
  menu().achievements->add_value("win_race", 1);
  ASSERT_TRUE(engine::the<engine::save_folder>().write("ach.pb", encode_achievements({})));
  ASSERT_TRUE(DataManager::instance->MOBILE_flush_save({}));
  // Progress made after the restore must not write the old list, with its finished win, over the
  // restored file.
  menu().achievements->add_value("buy_boat", 1);

  restart();
  EXPECT_FALSE(first_win().completed);
}

TEST_F(rewards, the_journal_groups_lines_by_day_and_keeps_a_hundred_days) {
  for (int day = 0; day < 101; ++day) {
    // The date moves on before each entry, so each gets a day of its own. With 101 days and room
    // for 100, "day 0" drops out and "day 1" becomes the oldest, at the back.
    world->calendar.set(world->calendar.now().plus_seconds(engine::seconds_per_day));
    menu().journal->add_log(fmt::format("day {}", day));
  }
  // Written on the same date as "day 100", so it joins that group instead of starting another.
  menu().journal->add_log("evening");
  restart();

  ASSERT_EQ(save().journal_list.size(), 100U);
  EXPECT_EQ(save().journal_list.back().logs, std::vector<std::string>{"day 1"});
  player.tap("journal");
  player.until("9/10");
  EXPECT_EQ(save().journal_list.front().logs, (std::vector<std::string>{"day 100", "evening"}));
}

TEST_F(rewards, the_daily_chest_joins_the_owned_ones_and_all_pay_what_is_shown) {
  save().chest_basic_count = 3;
  // Today's bonus: primed, and stamped now.
  save().timed_basic_chest_primed = true;
  save().basic_chest_time_stamp = engine::now();
  // Copies the balances, which the live save will change below.
  const core_data before = save();
  player.tap("wallet_cash");
  player.tap("open_basic");
  // Three owned chests and the daily one make four.
  player.until("4 CHESTS REMAINING");
  player.tap("open_all");
  // The prizes come as one message per currency, cash first and then gold, so these two calls must
  // stay in this order.
  const int cash = take_prize();
  const int gold = take_prize();
  player.tap("queue_next");

  restart();
  EXPECT_EQ(save().cash, before.cash + cash);
  EXPECT_EQ(save().gold, before.gold + gold);
  EXPECT_EQ(save().chest_basic_count, 0);
  EXPECT_FALSE(save().timed_basic_chest_primed);
}

TEST_F(rewards, a_bought_chest_survives_until_the_moment_it_pays) {
  save().gold = 25;
  const core_data before = save();
  player.tap("wallet_cash");
  player.tap("buy_pro");
  player.until("1 CHEST REMAINING");
  EXPECT_FALSE(player.can_press("open_all"));
  player.tap("open_chest");
  // The restart comes while the chest is still opening. The gold is spent but no prize has been
  // paid, so the chest must still be owned.
  player.wait(2);
  restart();
  EXPECT_EQ(std::tuple(save().gold, save().cash, save().chest_pro_count),
            std::tuple(0, before.cash, 1));

  player.tap("wallet_cash");
  player.tap("open_pro");
  player.tap("open_chest");
  player.until("You won");
  // Once the prize is on screen the chest is used up and the chips are saved, though the message
  // was never answered.
  restart();
  EXPECT_EQ(save().chest_pro_count, 0);
  EXPECT_GT(save().blue_chips, before.blue_chips);
}

TEST_F(rewards, a_pro_chest_is_sold_even_to_an_owner_and_opens_with_the_owned_one) {
  save().gold = 25;
  save().chest_pro_count = 1;
  player.tap("wallet_cash");
  player.tap("buy_pro");
  player.until("2 CHESTS REMAINING");
  // The gold is gone, so the second chest was bought and the owned one was not simply opened in
  // its place.
  EXPECT_EQ(save().gold, 0);
}

TEST_F(rewards, the_store_sells_only_what_the_gems_cover) {
  // One short of what 50 chips cost. The 20 chips cost 100 and leave 99, which is too little for
  // the elite chest, so both refusals and the one sale show in the final balance.
  save().gold = 199;
  const int chips = save().blue_chips;
  player.tap("wallet_chips");
  player.tap("buy_blue_chip_50");
  player.until("Insufficient funds");
  player.tap("ok");
  player.tap("buy_blue_chip_20");
  player.until("You obtained 20 Blue Chip Tokens!");
  player.tap("ok");
  player.tap("tab_chests");
  player.tap("buy_elite");
  player.until("Insufficient funds");

  restart();
  EXPECT_EQ(std::tuple(save().gold, save().blue_chips, save().chest_elite_count),
            std::tuple(99, chips + 20, 0));
}

}  // namespace
}  // namespace kelvara
