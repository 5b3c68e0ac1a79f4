// The pure rules of the backend client: error reports, the statistics encoding, the calendar.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "online/backend/zip_archive.h"
#include "online/backend/zu_day_of_week_range.h"
#include "online/backend/zu_playfab_error.h"
#include "online/statistics/statistic_config.h"

namespace kelvara {
namespace {

using code = zu_playfab_error::ERROR_CODE;

TEST(backend_error, report_prefers_the_server_then_the_message_then_the_code) {
  services::service_error server;
  server.code = 1001;
  server.error = "AccountNotFound";
  server.message = "No such account";
  EXPECT_EQ(zu_playfab_error::of_service(server).GenerateErrorReport(), server.report());
  EXPECT_EQ(zu_playfab_error::of_code(code::UNEXPECTED_ERROR, "Odd.").GenerateErrorReport(),
            "Odd.");
  // A message of blanks counts as none, so the report falls back to the code's name.
  EXPECT_EQ(zu_playfab_error::of_code(code::NOT_SIGNED_IN, "  ").GenerateErrorReport(),
            "Playfab error: Custom ZU error code: 'NOT_SIGNED_IN'.");

  // name_taken follows the server's code; the error built from a local code leaves it false.
  server.code = protocol::error_code::name_not_available;
  EXPECT_TRUE(zu_playfab_error::of_service(server).name_taken);
  EXPECT_FALSE(zu_playfab_error::of_code(code::INVALID_PARAMETERS).name_taken);
}

// High values rank first, so a time is stored as 1000000 minus its milliseconds: 14.67 s gives
// 1000000 - 14670 = 985330.
TEST(statistics, fastest_times_rank_the_lowest_time_highest) {
  const auto packed =
      kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC::TEST_PLAYER_DRAG_TIME, 14.67f);
  EXPECT_EQ(packed.statistic_name, "test_00");
  EXPECT_EQ(packed.value, 1000000 - 14670);

  struct row_case {
    float time;
    int value;
  };
  // At 1000 s the value reaches 0, and 5000 s stays there instead of going to -4000000. Half
  // milliseconds go to the even side: 0.5 ms counts as 0 and 1.5 ms as 2.
  for (const auto [time, value] : {row_case{1000, 0}, row_case{5000, 0}, row_case{0.0005f, 1000000},
                                   row_case{0.0015f, 999998}}) {
    EXPECT_EQ(
        kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC::TEST_PLAYER_DRAG_TIME, time).value,
        value)
        << time;
  }
  EXPECT_EQ(kvr_playfab_statistic_config::pack_stat(KVR_STATISTIC::BEST_BOAT, 7).value, 7);
}

TEST(statistics, rows_decode_with_default_texts_and_names) {
  const auto fast = kvr_playfab_statistic_config::unpack_stat(
      KVR_STATISTIC::TEST_PLAYER_DRAG_TIME, {"A1B2C3D4E5", "ACE", 1000000 - 14670, 0});
  EXPECT_EQ(fast.display_name, "ACE");
  EXPECT_EQ(fast.position, 1);
  EXPECT_FLOAT_EQ(fast.stat_value, 14.67f);
  EXPECT_EQ(fast.pretty_stat_value, "14.670 s");

  // A row without a name gets "KELVARA" and the last four characters of the id. Its value 0
  // decodes to 1000 s, the slowest time the encoding can hold, and is shown as "--". Positions
  // arrive counted from 0, so 9 becomes 10.
  const auto none = kvr_playfab_statistic_config::unpack_stat(KVR_STATISTIC::TEST_PLAYER_DRAG_TIME,
                                                              {"A1B2C3D4E5", std::nullopt, 0, 9});
  EXPECT_EQ(none.display_name, "KELVARAD4E5");
  EXPECT_EQ(none.position, 10);
  EXPECT_EQ(none.stat_value, 1000);
  EXPECT_EQ(none.pretty_stat_value, "--");
}

TEST(statistics, only_missing_statistics_that_start_with_a_default_are_posted) {
  const auto fresh = kvr_playfab_statistic_config::missing_defaults({{"best_boat", 3, 0}});
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].statistic_name, "test_00");
  EXPECT_EQ(fresh[0].value, 0);
  // "best_boat" is missing here and still nothing is posted, because only "test_00" starts with a
  // default.
  EXPECT_TRUE(kvr_playfab_statistic_config::missing_defaults({{"test_00", 5, 0}}).empty());
}

/// The boat show's windows at a given server time, read at the moment it was set.
struct calendar_case {
  engine::date_parts utc;
  bool submission_open;
  // Expected to be 0 while the window is open. voting_until follows the same rule, and
  // voting_remaining is 0 while voting is closed.
  double submission_until;  // seconds
  bool voting_open;
  double voting_until;
  double voting_remaining;
};

TEST(boat_show_calendar, windows_follow_the_servers_week) {
  engine::world world;
  // The two numbers trim the window in hours: submission runs from Monday 01:00, 1 hour after the
  // day begins, to Tuesday 23:00, 1 hour before it ends; voting runs from Wednesday 00:00 to
  // Sunday 18:00. The end is outside the window, so at Tuesday 23:00 submission is closed and next
  // opens in 5 days and 2 hours.
  const zu_day_of_week_range submission(day_of_week::monday, day_of_week::tuesday, 1, 1,
                                        day_of_week::monday);
  const zu_day_of_week_range voting(day_of_week::wednesday, day_of_week::sunday, 0, 6,
                                    day_of_week::monday);
  constexpr double hour = 3600;
  constexpr double day = 24 * hour;
  // 6 May 2024 was a Monday.
  const calendar_case cases[] = {
      {{2024, 5, 6, 0, 30, 0}, false, 0.5 * hour, false, day + 23.5 * hour, 0},
      {{2024, 5, 7, 22, 59, 59}, true, 0, false, hour + 1, 0},
      {{2024, 5, 7, 23, 0, 0}, false, 5 * day + 2 * hour, false, hour, 0},
      {{2024, 5, 12, 17, 59, 0}, false, 7 * hour + 60, true, 0, 60},
      {{2024, 5, 12, 18, 0, 0}, false, 7 * hour, false, 2 * day + 6 * hour, 0},
  };
  for (const auto& item : cases) {
    zu_day_of_week_range open = submission;
    zu_day_of_week_range vote = voting;
    open.set_reference_time(engine::date_time(item.utc));
    vote.set_reference_time(engine::date_time(item.utc));
    const std::string at = engine::date_time(item.utc).to_string();
    EXPECT_EQ(open.is_active(), item.submission_open) << at;
    EXPECT_DOUBLE_EQ(*open.get_time_until(), item.submission_until) << at;
    EXPECT_EQ(vote.is_active(), item.voting_open) << at;
    EXPECT_DOUBLE_EQ(*vote.get_time_until(), item.voting_until) << at;
    EXPECT_DOUBLE_EQ(*vote.get_time_remaining(), item.voting_remaining) << at;
  }
}

TEST(boat_show_calendar, sunday_night_belongs_to_the_week_that_began_on_monday) {
  engine::world world;
  zu_day_of_week_range range(day_of_week::monday, day_of_week::tuesday, 1, 1, day_of_week::monday);
  // Without a server time the range has no week start and counts as closed.
  EXPECT_FALSE(range.get_week_start());
  EXPECT_FALSE(range.is_active());

  range.set_reference_time(engine::date_time({2024, 5, 12, 23, 0, 0}));
  EXPECT_EQ(*range.get_week_start(), engine::date_time({2024, 5, 6}));
  // The clock runs on in real time: an hour later the week has moved on.
  world.step(3600);
  // 23:00 plus 3600 s is midnight exactly, which already belongs to the new week.
  EXPECT_EQ(*range.get_week_start(), engine::date_time({2024, 5, 13}));
}

TEST(zip_archives, only_flat_save_names_within_the_limits_are_read) {
  const engine::bytes data{1, 2, 3};
  const auto good = zip_archive::write({{"boat_0.pb", data}, {"backup.pb", data}});
  ASSERT_TRUE(good);
  const auto read = zip_archive::read(*good);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0].data, data);

  // The names in turn climb out of the folder, sit in a subfolder, carry another ending, have
  // nothing before the ending, and start at the root.
  for (const char* name : {"../boat_0.pb", "sub/boat_0.pb", "boat_0.txt", ".pb", "/abs.pb"}) {
    // The writer takes any name; the reader must refuse it.
    const auto bad = zip_archive::write({{name, data}});
    ASSERT_TRUE(bad) << name;
    EXPECT_FALSE(zip_archive::read(*bad)) << name;
  }
  // Each limit is set one below what the good archive holds: 1 against its 2 entries, then 2
  // against its 3 bytes per entry.
  EXPECT_FALSE(zip_archive::read(*good, {.max_entries = 1}));
  EXPECT_FALSE(zip_archive::read(*good, {.max_entry_bytes = 2}));
  // These bytes begin like a zip entry but stop before its header is complete.
  EXPECT_FALSE(zip_archive::read(engine::bytes{'P', 'K', 3, 4, 0, 0}));
}

}  // namespace
}  // namespace kelvara
