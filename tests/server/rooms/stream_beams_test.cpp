// The room host's view of a boat's run from the stream it relayed: where the boat crossed each
// beam, measured from where it stood at the countdown, and whether the published run agrees.

#include "server/rooms/stream_beams.h"

#include <bit>
#include <cmath>

#include <gmock/gmock.h>

namespace kelvara::server::rooms {
namespace {

constexpr float feet_per_metre = 3.28084f;
constexpr float run_up_metres = 35.1335f;

/// A boat staged at `stage`, heading along +x, that accelerates evenly from rest: it covers the
/// run-up and the quarter mile in `quarter_s` after passing the 0-ft beam. Ticks ten a second on
/// a shared clock that starts near its wrap.
beam_watch streamed_run(float quarter_s, std::array<float, 3> stage = {100, 0, -40}) {
  beam_watch watch;
  watch.stage(stage);
  const float total_m = run_up_metres + 1320 / feet_per_metre;
  // Distance from rest: a t^2 / 2; the 0-ft beam at t0, the finish at t0 + quarter_s.
  const float t0 =
      quarter_s * std::sqrt(run_up_metres) / (std::sqrt(total_m) - std::sqrt(run_up_metres));
  const float a = 2 * run_up_metres / (t0 * t0);
  const std::uint32_t clock = 0xFFFF'F000u;
  for (int tick = 0; tick <= static_cast<int>((t0 + quarter_s + 1) * 10); ++tick) {
    const float t = tick / 10.0f;
    const float x = stage[0] + a * t * t / 2;
    watch.sample(clock + static_cast<std::uint32_t>(tick * 100), {x, 0.3f, stage[2]});
  }
  return watch;
}

published_run quarter(float t60, float t660, float t1320) {
  published_run run;
  run.time_60 = t60;
  run.time_660 = t660;
  run.time_1320 = t1320;
  return run;
}

TEST(stream_beams, the_stream_times_each_beam_from_the_boat_at_the_stage) {
  const beam_watch watch = streamed_run(8);
  const auto& seen = watch.seen();
  EXPECT_NEAR(seen[3], 8, 0.05f);  // the finish, though the clock wrapped on the way
  EXPECT_GT(seen[1], seen[0]);
  EXPECT_GT(seen[2], seen[1]);
  EXPECT_GT(seen[3], seen[2]);
}

TEST(stream_beams, a_published_run_must_agree_with_its_stream_at_every_beam) {
  const beam_watch watch = streamed_run(8);
  const auto& seen = watch.seen();
  struct judged {
    const char* what;
    published_run run;
    const char* refusal;
  };
  const judged cases[] = {
      {"the same run", quarter(seen[0], seen[1], seen[3]), ""},
      {"late by a little at every beam", quarter(seen[0] + 0.3f, seen[1] + 0.3f, seen[3] + 0.3f),
       ""},
      {"a finish a second quicker", quarter(seen[0], seen[1], seen[3] - 1), "differs"},
      {"a 660-ft split a second late", quarter(seen[0], seen[1] + 1, seen[3]), "differs"},
      {"a 4 s run of an 8 s boat", quarter(0.7f, 2.3f, 4), "differs"},
  };
  for (const judged& each : cases) {
    const auto refusal = stream_disagrees(each.run, watch);
    if (*each.refusal == '\0') {
      EXPECT_EQ(refusal, std::nullopt) << each.what;
    } else {
      EXPECT_THAT(refusal.value_or("taken"), ::testing::HasSubstr(each.refusal)) << each.what;
    }
  }
  // A stream that stopped short of the finish shows no finish to agree with.
  beam_watch short_of_it;
  short_of_it.stage({0, 0, 0});
  short_of_it.sample(0, {0, 0, 0});
  short_of_it.sample(3000, {run_up_metres + 100, 0, 0});
  EXPECT_THAT(stream_disagrees(quarter(0.4f, 3, 8), short_of_it).value_or("taken"),
              ::testing::HasSubstr("not seen to cross"));
}

TEST(stream_beams, only_a_well_framed_transform_section_gives_a_position) {
  std::vector<std::uint8_t> tick{1, 2, 0xAA, 0xBB};  // a messenger section first
  tick.push_back(2);
  tick.push_back(24);
  for (const float each : {1.5f, -2.0f, 300.0f, 0.0f, 0.0f, 0.0f}) {
    const auto bits = std::bit_cast<std::uint32_t>(each);
    for (unsigned i = 0; i < 4; ++i) {
      tick.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
  }
  const auto position = streamed_position(tick);
  ASSERT_TRUE(position);
  EXPECT_EQ(*position, (std::array<float, 3>{1.5f, -2.0f, 300.0f}));
  auto cut = tick;
  cut.resize(cut.size() - 13);
  EXPECT_EQ(streamed_position(cut), std::nullopt);
  EXPECT_EQ(streamed_position({1, 2, 0xAA, 0xBB}), std::nullopt);
}

}  // namespace
}  // namespace kelvara::server::rooms
