/*
 * Checks the boat show's rules as plain functions, with no screen or server running. A calendar of
 * open windows and waiting times gives the phase; the phase, with the player's entry and the
 * number of participants, gives the button's face and the countdown it shows. Other cases cover
 * the text built from names and votes, the vote button's state and colours, and paging. The pager
 * is the one object here that keeps state between calls, so the order of its calls matters.
 */
#include "online/showroom/boat_show_rules.h"

#include <gtest/gtest.h>

#include "engine/ui/text/rich_text.h"

namespace kelvara::boat_show {
namespace {

namespace ui = engine::ui;

constexpr double minute = 60;
constexpr double hour = 60 * minute;
constexpr double day = 24 * hour;

// Units below the second one are cut, not rounded: 2 days, 1 hour and 59 seconds reads "2d1h", and
// 45.9 seconds reads 45. A time already past counts as zero. Under a minute the two forms part:
// the button drops the minutes, while the screen keeps "0 minutes".
TEST(boat_show_countdown, shows_the_two_largest_units_and_never_a_zero_for_a_whole_unit) {
  struct {
    double seconds;
    const char* button;
    const char* screen;
  } const cases[] = {
      {day + 5 * hour, "1d5h", "1 day 5 hours"},
      {59 * minute + 30, "59m30s", "59 minutes 30 seconds"},
      {40, "40s", "0 minutes 40 seconds"},
      // Whole units: the unit itself, not the one below it at zero.
      {day, "1d0h", "1 day 0 hours"},
      {hour, "1h0m", "1 hour 0 minutes"},
      {minute, "1m0s", "1 minute 0 seconds"},
      {2 * day + hour + 59, "2d1h", "2 days 1 hour"},
      {day - 1, "23h59m", "23 hours 59 minutes"},
      {1, "1s", "0 minutes 1 second"},
      {0, "0s", "0 minutes 0 seconds"},
      {-30, "0s", "0 minutes 0 seconds"},
      {45.9, "45s", "0 minutes 45 seconds"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(short_countdown(each.seconds), each.button) << each.seconds;
    EXPECT_EQ(long_countdown(each.seconds), each.screen) << each.seconds;
  }
}

// With neither window open, the shorter wait decides: 30 minutes against 47 hours on Monday gives
// submissions, 30 minutes against 5 days on Tuesday gives voting.
TEST(boat_show_phase, follows_the_open_window_or_the_one_that_opens_sooner) {
  using enum BOAT_CONTEST_STATE;
  // Monday 00:30: submissions open in half an hour, voting in nearly two days.
  const boat_show_calendar monday{.submission_until = 30 * minute, .voting_until = 47 * hour};
  // Tuesday 23:30: voting opens before next week's submissions.
  const boat_show_calendar tuesday{.submission_until = 5 * day, .voting_until = 30 * minute};
  const boat_show_calendar submitting{.submission_open = true, .submission_remaining = hour};
  const boat_show_calendar voting{.voting_open = true, .voting_remaining = hour};
  EXPECT_EQ(phase(monday), SUMISSION_STARTING);
  EXPECT_EQ(phase(tuesday), VOTING_STARTING);
  EXPECT_EQ(phase(submitting), SUBMISSION_IN_PROGRESS);
  EXPECT_EQ(phase(voting), VOTING_IN_PROGRESS);

  // The countdown must be the 30 minutes until voting, not the 5 days until submissions.
  const button_face before_voting = face_of(VOTING_STARTING, tuesday, false, 3);
  EXPECT_EQ(before_voting.status, "PREVIEW\nSHOW!");
  EXPECT_EQ(short_countdown(before_voting.countdown), "30m0s");
  EXPECT_FALSE(before_voting.offers_entry);
  EXPECT_EQ(countdown_of(tuesday).label, "VOTING BEGINS IN");
  EXPECT_EQ(countdown_of(monday).label, "SUBMISSIONS BEGIN IN");
}

TEST(boat_show_phase, offers_entry_only_to_a_player_who_has_not_entered_a_show_with_room) {
  // The two durations differ so that the countdown reveals which one was used: 2 hours to the end
  // of submissions, 3 hours to the start of voting.
  const boat_show_calendar open{
      .submission_open = true, .submission_remaining = 2 * hour, .voting_until = 3 * hour};
  const auto state = BOAT_CONTEST_STATE::SUBMISSION_IN_PROGRESS;
  // One place is left, the highest count that still offers entry.
  const button_face fresh = face_of(state, open, false, max_participants - 1);
  EXPECT_EQ(fresh.status, "SUBMIT\nNOW!");
  EXPECT_TRUE(fresh.mark);
  EXPECT_TRUE(fresh.offers_entry);
  EXPECT_EQ(fresh.countdown, 2 * hour);
  // Either reason closes entry by itself: the player is already in a show with room, or has not
  // entered but the show is full. The button then counts down to voting instead.
  for (const button_face& closed :
       {face_of(state, open, true, 5), face_of(state, open, false, max_participants)}) {
    EXPECT_EQ(closed.status, "PREVIEW\nSHOW!");
    EXPECT_FALSE(closed.mark);
    EXPECT_FALSE(closed.offers_entry);
    EXPECT_EQ(closed.countdown, 3 * hour);
  }
}

TEST(boat_show_entry, vote_lines_group_thousands_and_say_vote_only_for_one) {
  EXPECT_EQ(vote_line(0), "0 votes");
  EXPECT_EQ(vote_line(1), "1 vote");
  EXPECT_EQ(vote_line(2), "2 votes");
  EXPECT_EQ(vote_line(12345), "12,345 votes");
  EXPECT_EQ(vote_line(1000000), "1,000,000 votes");
}

// The fallback is a fixed prefix and the first four characters of the id, so "A1B2C3D4" gives
// "A1B2"; a shorter id is used whole. A null pointer, an empty name and one of spaces and tabs all
// count as no name.
TEST(boat_show_entry, a_boat_without_a_name_that_shows_takes_its_owners_id) {
  const std::string named = "SEA WITCH";
  const std::string blank = " \t ";
  const std::string empty;
  EXPECT_EQ(entry_boat_name(&named, "A1B2C3D4"), "SEA WITCH");
  EXPECT_EQ(entry_boat_name(&blank, "A1B2C3D4"), "KELVARAA1B2");
  EXPECT_EQ(entry_boat_name(&empty, "A1B2C3D4"), "KELVARAA1B2");
  EXPECT_EQ(entry_boat_name(nullptr, "A1B2C3D4"), "KELVARAA1B2");
  EXPECT_EQ(entry_boat_name(nullptr, "AB"), "KELVARAAB");
}

// Owners take the last four characters of the id, "C3D4", where boats take the first four.
TEST(boat_show_entry, an_owner_without_a_display_name_reads_as_everywhere_else) {
  EXPECT_EQ(entry_owner_name("Skipper", "A1B2C3D4"), "Skipper");
  EXPECT_EQ(entry_owner_name("", "A1B2C3D4"), "KELVARAC3D4");
  EXPECT_EQ(entry_owner_name("  ", "A1B2C3D4"), "KELVARAC3D4");
  EXPECT_EQ(entry_owner_name("", "AB"), "KELVARAAB");
}

// Both names carry markup of their own. Stripping the description's tags must give them back
// unchanged, and no run may pick up their colour or size.
TEST(boat_show_entry, names_in_the_description_read_exactly_as_typed) {
  const std::string boat = "<color=#FF0000>RED</color>";
  const std::string owner = "</b><size=300%>BIG";
  const std::string description = entry_description(boat, owner);
  EXPECT_EQ(ui::strip_tags(description), boat + " by " + owner);
  const auto runs = ui::parse_rich_text(description);
  for (const ui::text_run& run : runs) {
    EXPECT_FALSE(run.color.has_value());
    EXPECT_EQ(run.scale, 1);
  }
  EXPECT_TRUE(runs.front().bold);
  // The owner's name begins with a closing bold tag; the last run stays bold only if that tag is
  // read as text.
  EXPECT_TRUE(runs.back().bold);

  // The screen's own format, and one it cannot fill, which reads as the default.
  EXPECT_EQ(entry_description("Bolt", "Ann", "{1}'s {0}"), "Ann's Bolt");
  // There is no argument 2 and the last brace is never closed, so this format cannot be filled.
  EXPECT_EQ(entry_description("Bolt", "Ann", "{2} {0"), "<b>Bolt</b> by <b>Ann</b>");
}

TEST(boat_show_vote, the_button_is_usable_only_in_the_window_for_a_new_entry_with_votes_left) {
  const std::vector<std::string> three{"P1", "P2", "P3"};
  std::vector<std::string> ten;
  // Fills the list to the vote limit, so a new entry is refused for want of votes alone.
  for (int i = 0; i < max_vote_count; ++i) {
    ten.push_back("Q" + std::to_string(i));
  }
  struct {
    const std::vector<std::string>* voted;
    const char* entry;
    bool open;
    bool voted_for;
    bool usable;
  } const cases[] = {
      {&three, "P9", true, false, true},   {&three, "P2", true, true, false},
      {&three, "P9", false, false, false}, {&ten, "P9", true, false, false},
      {&ten, "Q3", true, true, false},
  };
  for (const auto& each : cases) {
    const vote_button button = vote_button_for(*each.voted, each.entry, each.open);
    // Having voted for an entry shows even when no votes are left, as with Q3 in the full list.
    EXPECT_EQ(button.voted, each.voted_for) << each.entry;
    EXPECT_EQ(button.usable, each.usable) << each.entry << " " << each.voted->size();
  }
}

// Each channel is multiplied by 0.8, alpha too: 0.5 becomes 0.4 and an opaque background gets an
// outline of 0.8.
TEST(boat_show_vote, the_outline_is_the_background_a_fifth_darker_transparency_included) {
  const engine::color enabled{1.0f, 0.5f, 0.25f, 1.0f};
  const engine::color disabled{0.5f, 0.25f, 1.0f, 0.5f};
  const vote_colors usable = vote_colors_for(true, enabled, disabled);
  EXPECT_EQ(usable.background, enabled);
  EXPECT_EQ(usable.outline, (engine::color{0.8f, 0.4f, 0.2f, 0.8f}));
  const vote_colors unusable = vote_colors_for(false, enabled, disabled);
  EXPECT_EQ(unusable.background, disabled);
  EXPECT_EQ(unusable.outline, (engine::color{0.4f, 0.2f, 0.8f, 0.4f}));
}

TEST(boat_show_pager, pages_by_six_only_past_full_pages_and_moves_its_dot) {
  pager pages;
  EXPECT_EQ(pager_dot_count, 17);
  EXPECT_FALSE(pages.prev_page());
  // The argument is the number of entries on the current page; five of six means nothing follows.
  // A refused move leaves the offset alone.
  EXPECT_FALSE(pages.next_page(5));
  EXPECT_EQ(pages.current_offset, 0);

  EXPECT_TRUE(pages.next_page(6));
  EXPECT_TRUE(pages.next_page(6));
  EXPECT_EQ(pages.current_offset, 12);
  EXPECT_EQ(pages.selected_dot, 2);
  EXPECT_EQ(pages.current_page_index(), 2);
  EXPECT_TRUE(pages.prev_page());
  // One page back from offset 12 and dot 2: both must step down together.
  EXPECT_EQ(std::tie(pages.current_offset, pages.selected_dot), std::tuple(6, 1));

  // The last dot stays lit on pages beyond it.
  pager far{.current_offset = 16 * num_to_fetch, .selected_dot = 16};
  EXPECT_TRUE(far.next_page(6));
  // Dots count from 0, so 16 is the last of the 17. The page still turns, but the dot has nowhere
  // further to go.
  EXPECT_EQ(far.selected_dot, 16);
}

}  // namespace
}  // namespace kelvara::boat_show
