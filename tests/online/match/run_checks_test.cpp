// What a rival's run must hold to: times that rise with the distance, no faster than its boat,
// and close to what this game's beams saw of that boat.

#include "online/match/run_checks.h"

#include <gmock/gmock.h>

namespace kelvara {
namespace {

struct beams {
  float t60, t660, t875, t1000, t1320;
  float mph = 60;
  float reaction = 0.4f;  ///< Below zero, a red light.
};

time_block run_of(const beams& at) {
  time_block run;
  run.time_0 = at.reaction;
  run.time_60 = at.t60;
  run.time_660 = at.t660;
  run.time_875 = at.t875;
  run.time_1000 = at.t1000;
  run.time_1320 = at.t1320;
  run.speed_60 = run.speed_660 = run.speed_875 = run.speed_1000 = run.speed_1320 = at.mph;
  return run;
}

struct judged {
  const char* name;
  beams run;
  race_length length;
  const char* refusal;  ///< Empty for a run that a boat of 100 mph can make.
};

TEST(run_checks, a_run_stands_only_if_its_times_rise_and_no_beam_comes_too_soon) {
  using enum race_length;
  const judged cases[] = {
      {"a quarter mile as the record carries it", {2, 9, 0, 0, 14}, drag_quarter, ""},
      {"a quarter mile with its splits", {2, 9, 10.5f, 11.5f, 14}, drag_quarter, ""},
      {"1000 feet", {2, 9, 10.5f, 12, 0}, drag_1000, ""},
      {"a red light is still a run", {2, 9, 0, 0, 14, 60, -0.2f}, drag_quarter, ""},
      {"no time at all", {0, 0, 0, 0, 0}, drag_quarter, "misses a beam"},
      {"no finish", {2, 9, 0, 0, 0}, drag_quarter, "misses a beam"},
      {"1000 feet timed at the quarter", {2, 9, 0, 0, 14}, drag_1000, "misses a beam"},
      {"a negative split", {-2, 9, 0, 0, 14}, drag_quarter, "misses a beam"},
      {"times that fall", {14, 9, 0, 0, 2}, drag_quarter, "do not rise"},
      {"two beams at once", {2, 9, 0, 0, 9}, drag_quarter, "do not rise"},
      {"a split past the finish", {2, 9, 15, 0, 14}, drag_quarter, "do not rise"},
      {"a split before its neighbour", {2, 9, 8, 0, 14}, drag_quarter, "do not rise"},
      // 100 mph is some 147 feet a second: no quarter mile in under 9 s.
      {"a quarter mile too soon", {0.5f, 4, 0, 0, 8.5f}, drag_quarter, "quicker than the boat"},
      {"a speed beyond the boat", {2, 9, 0, 0, 14, 150}, drag_quarter, "faster than the boat"},
  };
  for (const judged& each : cases) {
    const auto refusal = run_checks::impossible(run_of(each.run), each.length, 100);
    if (*each.refusal == '\0') {
      EXPECT_EQ(refusal, std::nullopt) << each.name;
    } else {
      EXPECT_THAT(refusal.value_or("taken"), ::testing::HasSubstr(each.refusal)) << each.name;
    }
  }
}

TEST(run_checks, a_published_run_must_stay_within_half_a_second_of_its_boat_as_seen) {
  const time_block published = run_of({2, 9, 0, 0, 14});
  struct seen_case {
    beams seen;
    const char* refusal;
  };
  const seen_case cases[] = {
      {{2, 9, 0, 0, 14}, ""},
      // Late by the same at every beam, as a slow stream draws it; the splits are not compared.
      {{2.45f, 9.45f, 11, 12, 14.45f}, ""},
      {{1.6f, 8.6f, 0, 0, 13.6f}, ""},
      {{2, 9, 0, 0, 14.6f}, "differs"},
      {{2, 9.6f, 0, 0, 14}, "differs"},
      {{3.5f, 10.5f, 0, 0, 15.5f}, "differs"},
      {{2, 9, 0, 0, 0}, "not seen to cross"},
  };
  for (const seen_case& each : cases) {
    const auto refusal =
        run_checks::disagrees(published, run_of(each.seen), race_length::drag_quarter);
    if (*each.refusal == '\0') {
      EXPECT_EQ(refusal, std::nullopt) << each.seen.t1320;
    } else {
      EXPECT_THAT(refusal.value_or("taken"), ::testing::HasSubstr(each.refusal)) << each.seen.t1320;
    }
  }
}

}  // namespace
}  // namespace kelvara

namespace kelvara {
namespace {

TEST(run_checks, the_stream_times_each_beam_on_the_senders_clock_between_two_samples) {
  // The clock wraps during the run; a stale sample and one that moves nothing change nothing.
  const std::uint32_t start = 0xffffffffu - 500;
  run_checks::stream_watch watch;
  watch.sample(start, -10);
  watch.sample(start + 1000, 10);  // Over the 0-ft beam half way: at 0.5 s.
  watch.sample(start + 900, 5000);
  watch.sample(start + 2000, 110);   // Over 60 ft at 1.5 s.
  watch.sample(start + 3000, 1400);  // Over 660, 875 and 1320 ft in one gap.
  const time_block& run = watch.run();
  EXPECT_FLOAT_EQ(run.time_60, 1.0f);
  EXPECT_NEAR(run.time_660, 1.5f + 550.0f / 1290, 1e-4);
  EXPECT_NEAR(run.time_875, 1.5f + 765.0f / 1290, 1e-4);
  EXPECT_NEAR(run.time_1320, 1.5f + 1210.0f / 1290, 1e-4);
  EXPECT_TRUE(watch.finished(race_length::drag_quarter));
  EXPECT_TRUE(watch.finished(race_length::drag_1000));

  // A boat already past the 0-ft beam when the stream starts is timed from nowhere.
  run_checks::stream_watch late;
  late.sample(100, 30);
  late.sample(1100, 1400);
  EXPECT_FALSE(late.finished(race_length::drag_quarter));
  EXPECT_EQ(late.run(), time_block{});
}

}  // namespace
}  // namespace kelvara
