// The room host reads what the game publishes with a reader of its own: both must agree.

#include <gtest/gtest.h>

#include "online/statistics/statistic_config.h"
#include "saves/records/match_records.h"
#include "server/rooms/race_results.h"

namespace kelvara {
namespace {

namespace rooms = server::rooms;

// Every value goes through the game's own writer and the host's separate reader, so a layout
// change made on one side alone fails here.
TEST(published_records, the_host_reads_a_run_and_its_time_as_the_game_writes_and_packs_them) {
  time_block run;
  run.race_mode = race_mode::drag_heads_up;
  run.time_0 = 0.213f;
  run.time_60 = 0.62f;
  run.time_660 = 1.62f;
  run.time_1000 = 2.17f;
  run.time_1320 = 2.7305f;  // a half that rounds to even
  run.speed_1320 = 377.2f;
  run.dial_in_time = 9.5f;
  run.won_round = true;
  const auto read = rooms::read_run(BYTES_timeblock_save(run));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->race_mode, static_cast<int>(race_mode::drag_heads_up));
  // Exact equality, not a tolerance: the record must carry the float itself, so any rounding on
  // the way fails.
  EXPECT_EQ(read->time_60, run.time_60);
  EXPECT_EQ(read->time_1320, run.time_1320);
  EXPECT_EQ(read->speed_1320, run.speed_1320);
  EXPECT_EQ(read->dial_in_time, run.dial_in_time);
  EXPECT_TRUE(read->won_round);
  EXPECT_TRUE(rooms::is_plausible(*read));
  // The expected number comes from the game's own packing rather than a literal, so the host must
  // round and scale just as the game does.
  EXPECT_EQ(
      rooms::fastest_time_value(*read),
      kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC::TEST_PLAYER_DRAG_TIME, run.time_1320)
          .value);
}

// The host edits the serialized bytes in place. Loading them with the game's reader then proves
// that the flag changed, the record still parses and the username kept its text.
TEST(published_records, the_host_marks_a_newcomers_invite_as_paid_in_the_games_own_record) {
  const network_player_settings_profile settings{
      .boat_direction = direction::west, .username = "Racer One", .promo_redeemed = false};
  auto bytes = BYTES_player_settings_save(settings);
  EXPECT_TRUE(rooms::claims_newcomer(bytes));
  rooms::mark_invite_paid(bytes);
  EXPECT_FALSE(rooms::claims_newcomer(bytes));
  const auto read = BYTES_player_settings_load(bytes);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->promo_redeemed);
  EXPECT_EQ(read->username, "Racer One");
}

}  // namespace
}  // namespace kelvara
