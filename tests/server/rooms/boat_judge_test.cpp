// The room host's judgement of a run against the boat that ran it: a boat's true run stands, and a
// run quicker or faster than its boat can go, or than any boat can go, does not.

#include "server/rooms/boat_judge.h"

#include <gmock/gmock.h>

#include "saves/records/boat_record.h"
#include "support/shipped_catalogue.h"

namespace kelvara::server::rooms {
namespace {

using enum boat_classification;

/// A quarter mile as the game publishes it: the finish, its speed, and a 660-ft split at the
/// share of the finish time that real runs reach it in.
published_run quarter(float seconds, float mph) {
  published_run run;
  run.race_mode = 2;
  run.time_0 = 0.3f;
  run.time_60 = seconds * 0.15f;
  run.time_660 = seconds * 0.57f;
  run.time_1320 = seconds;
  run.speed_60 = mph * 0.3f;
  run.speed_660 = mph * 0.8f;
  run.speed_1320 = mph;
  return run;
}

struct judged {
  const char* what;
  boat_classification drag_class;
  int build;  ///< 0 stock, 3 fully built.
  published_run run;
  const char* refusal;  ///< Empty for a run that stands.
};

TEST(boat_judge, a_run_stands_only_within_the_pace_of_the_boat_that_ran_it) {
  testing::shipped_catalogue shipped;
  boat_judge judge;
  // Each true run as the play-tester drives it down the strip (`kelvara-playtest balance`).
  const judged cases[] = {
      {"a stock boat's true run", drag_pwc, 0, quarter(14.10f, 64.9f), ""},
      {"a fully built boat's true run", drag_pwc, 3, quarter(6.07f, 160.6f), ""},
      {"the fastest boat's true run", drag_sx, 3, quarter(2.727f, 377.5f), ""},
      {"a built boat of the third class", drag_pro, 3, quarter(3.203f, 304.4f), ""},
      {"a stock boat in 4 s at 300 mph", drag_pwc, 0, quarter(4.0f, 300), "than its boat"},
      {"a stock boat with a built one's time", drag_sx, 0, quarter(2.727f, 180), "quicker"},
      {"a stock boat at a built one's speed", drag_pwc, 0, quarter(14.10f, 160.6f), "faster"},
      {"quicker than any boat, in the fastest", drag_sx, 3, quarter(2.6f, 377.5f), "no boat"},
      {"quicker than any boat, in the slowest", drag_pwc, 0, quarter(2.6f, 377.5f), "no boat"},
  };
  for (const judged& each : cases) {
    const auto record = encode_boat(*shipped.new_boat(each.drag_class, each.build));
    const auto refusal = judge.refusal(each.run, record);
    if (*each.refusal == '\0') {
      EXPECT_EQ(refusal, std::nullopt) << each.what;
    } else {
      EXPECT_THAT(refusal.value_or("taken"), ::testing::HasSubstr(each.refusal)) << each.what;
    }
  }
}

TEST(boat_judge, bytes_that_are_no_buildable_boat_are_refused_and_each_boat_is_worked_out_once) {
  testing::shipped_catalogue shipped;
  boat_judge judge;
  auto record = encode_boat(*shipped.new_boat(drag_elm, 3));
  const auto pace = judge.pace_of(record);
  ASSERT_TRUE(pace);
  // A boat's best beats its true run, and its beams follow one another.
  EXPECT_LT(pace->seconds_1320, 4.344f);
  EXPECT_GT(pace->seconds_1320, pace->seconds_1000);
  EXPECT_GT(pace->seconds_1000, pace->seconds_660);
  EXPECT_EQ(judge.pace_of(record)->seconds_1320, pace->seconds_1320);
  EXPECT_EQ(judge.kept(), 1u);

  auto unknown_model = *shipped.new_boat(drag_elm, 3);
  unknown_model.id = "no_such_boat";
  std::vector<std::uint8_t> cut(record.begin(), record.begin() + record.size() / 2);
  for (const auto& bytes : {encode_boat(unknown_model), cut, std::vector<std::uint8_t>{}}) {
    EXPECT_EQ(judge.pace_of(bytes), std::nullopt);
    EXPECT_THAT(judge.refusal(quarter(14.1f, 60), bytes).value_or("taken"),
                ::testing::HasSubstr("none that the game builds"));
  }
}

}  // namespace
}  // namespace kelvara::server::rooms
