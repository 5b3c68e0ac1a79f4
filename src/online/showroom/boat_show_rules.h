#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/color.h"

// What the boat-show screens show, as plain rules: countdowns, phases, vote lines and buttons.
// Spans of time are in seconds; a negative span counts as zero.

namespace kelvara {

/// The garage button's phase of the week.
enum class BOAT_CONTEST_STATE {
  SUMISSION_STARTING = 0,
  SUBMISSION_IN_PROGRESS = 1,
  VOTING_STARTING = 2,
  VOTING_IN_PROGRESS = 3,
};

/// The two windows of the week as the server's clock has them now.
struct boat_show_calendar {
  bool submission_open = false;
  bool voting_open = false;
  double submission_until = 0;
  double submission_remaining = 0;
  double voting_until = 0;
  double voting_remaining = 0;
};

namespace boat_show {

/// Entrants that fill a week's show.
inline constexpr int max_participants = 100;
/// Votes a player may cast in one week.
inline constexpr int max_vote_count = 10;
/// Entries on one page: one for each bay of the showroom.
inline constexpr int num_to_fetch = 6;
/// Page dots: every page that a full show can have, and one more.
inline constexpr int pager_dot_count = max_participants / num_to_fetch + 1;

/// "1d5h", "59m30s", "40s". A span of exactly one day, hour or minute is shown in that unit.
std::string short_countdown(double seconds);
/// "1 day 5 hours", "59 minutes 30 seconds", "0 minutes 40 seconds".
std::string long_countdown(double seconds);

BOAT_CONTEST_STATE phase(const boat_show_calendar& now);

/// What the garage button shows in a phase.
struct button_face {
  std::string status;
  double countdown = 0;
  /// The attention mark: the player can act now.
  bool mark = false;
  /// A tap offers to enter the current boat, rather than opening the show.
  bool offers_entry = false;
};
button_face face_of(BOAT_CONTEST_STATE state, const boat_show_calendar& now, bool has_entered,
                    int entrants);

/// The show screen's countdown: what it counts to, and how long.
struct screen_countdown {
  std::string label;
  double seconds = 0;
};
screen_countdown countdown_of(const boat_show_calendar& now);

/// "1 vote", "12,345 votes".
std::string vote_line(int votes);
/// The boat's own name, or "KELVARA" and the first four characters of its owner's id when it has
/// none that shows.
inline constexpr std::string_view default_entry_description_format = "<b>{0}</b> by <b>{1}</b>";

std::string entry_boat_name(const std::string* own_name, std::string_view player_id);
/// The owner's display name, or, for a player who never set one, the name the game gives such a
/// player everywhere else: "KELVARA" and the last four characters of the id.
std::string entry_owner_name(std::string_view display_name, std::string_view player_id);
/// The screen's description format ({0} the boat, {1} the owner; "<b>{0}</b> by <b>{1}</b>" by
/// default) filled in as rich text in which both names read exactly as they were typed. A format
/// that cannot be filled gives the default's text.
std::string entry_description(std::string_view boat_name, std::string_view owner,
                              std::string_view format = default_entry_description_format);

struct vote_button {
  bool voted = false;
  bool usable = false;
};
vote_button vote_button_for(std::span<const std::string> voted_ids, std::string_view player_id,
                            bool voting_open);

/// The vote button's background says whether it can be pressed; its outline is that colour with
/// all four channels, transparency included, times `vote_outline_shade`.
inline constexpr float vote_outline_shade = 0.8f;
struct vote_colors {
  engine::color background;
  engine::color outline;
};
vote_colors vote_colors_for(bool usable, engine::color enabled, engine::color disabled);

/// Which page of the show is shown, and which dot says so.
struct pager {
  int current_offset = 0;
  int selected_dot = 0;

  int current_page_index() const { return current_offset / num_to_fetch; }
  bool has_prev_page() const { return current_offset > 0; }
  static bool has_next_page(int entries_shown) { return entries_shown == num_to_fetch; }

  /// Each is false, and changes nothing, where there is no such page.
  bool next_page(int entries_shown);
  bool prev_page();
};

}  // namespace boat_show
}  // namespace kelvara
