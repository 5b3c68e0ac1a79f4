/*
 * Turns the boat show's calendar, entries and votes into what its screens show: countdown texts,
 * the phase, button faces, names, descriptions and page turns. The phase is worked out from the
 * calendar, and the button's face is then chosen from a phase that the caller passes in. The
 * screen's countdown reads the calendar again with the same tests in the same order, so its title
 * agrees with the phase. Apart from the pager, which moves its own offset and dot, the functions
 * work from their arguments alone.
 */
#include "online/showroom/boat_show_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/ui/text/rich_text.h"

namespace kelvara::boat_show {
namespace {

constexpr std::int64_t minute = 60;
constexpr std::int64_t hour = 60 * minute;
constexpr std::int64_t day = 24 * hour;
/// The length of an owner's id that names a boat with no name of its own.
constexpr std::size_t fallback_id_length = 4;

/// A span in its parts, counted in whole seconds.
struct span_parts {
  std::int64_t total = 0;
  std::int64_t days = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
};

// A negative span counts as zero and fractions are dropped. Each part is the remainder of the next
// larger unit: 93784.9 seconds gives a total of 93784, split into 1 day, 2 hours, 3 minutes and 4
// seconds.
span_parts split_span(double seconds) {
  const auto total = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0)));
  return {.total = total,
          .days = total / day,
          .hours = total % day / hour,
          .minutes = total % hour / minute,
          .seconds = total % minute};
}

std::string counted(std::int64_t count, std::string_view unit) {
  return count == 1 ? fmt::format("{} {}", count, unit) : fmt::format("{} {}s", count, unit);
}

}  // namespace

// A span of a whole day has 0 in its hours part, so the test is "at least", not "more than":
// otherwise exactly one day would read "0h0m".
std::string short_countdown(double seconds) {
  const span_parts span = split_span(seconds);
  if (span.total >= day) {
    return fmt::format("{}d{}h", span.days, span.hours);
  }
  if (span.total >= hour) {
    return fmt::format("{}h{}m", span.hours, span.minutes);
  }
  if (span.total >= minute) {
    return fmt::format("{}m{}s", span.minutes, span.seconds);
  }
  return fmt::format("{}s", span.seconds);
}

std::string long_countdown(double seconds) {
  const span_parts span = split_span(seconds);
  if (span.total >= day) {
    return counted(span.days, "day") + " " + counted(span.hours, "hour");
  }
  if (span.total >= hour) {
    return counted(span.hours, "hour") + " " + counted(span.minutes, "minute");
  }
  // There is no shorter form below a minute, so 45 seconds reads "0 minutes 45 seconds".
  return counted(span.minutes, "minute") + " " + counted(span.seconds, "second");
}

BOAT_CONTEST_STATE phase(const boat_show_calendar& now) {
  using enum BOAT_CONTEST_STATE;
  if (now.submission_open) {
    return SUBMISSION_IN_PROGRESS;
  }
  if (now.voting_open) {
    return VOTING_IN_PROGRESS;
  }
  // With neither window open, the one that opens sooner names the phase: 100 seconds to
  // submissions and 500 to voting gives SUMISSION_STARTING. A tie goes to voting.
  return now.submission_until < now.voting_until ? SUMISSION_STARTING : VOTING_STARTING;
}

button_face face_of(BOAT_CONTEST_STATE state, const boat_show_calendar& now, bool has_entered,
                    int entrants) {
  switch (state) {
    case BOAT_CONTEST_STATE::SUMISSION_STARTING:
      return {"GET\nREADY!", now.submission_until, false, false};
    case BOAT_CONTEST_STATE::SUBMISSION_IN_PROGRESS:
      if (!has_entered && entrants < max_participants) {
        return {"SUBMIT\nNOW!", now.submission_remaining, true, true};
      }
      // Reached by a player who has already entered, or by anyone once the entrants reach
      // max_participants; it counts to the start of voting, not to the close of submissions.
      return {"PREVIEW\nSHOW!", now.voting_until, false, false};
    case BOAT_CONTEST_STATE::VOTING_STARTING:
      return {"PREVIEW\nSHOW!", now.voting_until, false, false};
    case BOAT_CONTEST_STATE::VOTING_IN_PROGRESS:
      return {"VOTE\nNOW!", now.voting_remaining, true, false};
  }
  return {};
}

screen_countdown countdown_of(const boat_show_calendar& now) {
  if (now.submission_open) {
    return {"SUBMISSIONS CLOSE IN", now.submission_remaining};
  }
  if (now.voting_open) {
    return {"VOTING ENDS IN", now.voting_remaining};
  }
  if (now.submission_until < now.voting_until) {
    return {"SUBMISSIONS BEGIN IN", now.submission_until};
  }
  return {"VOTING BEGINS IN", now.voting_until};
}

std::string vote_line(int votes) {
  return engine::format_grouped(votes) + (votes == 1 ? " vote" : " votes");
}

std::string entry_boat_name(const std::string* own_name, std::string_view player_id) {
  // A name of nothing but blanks counts as none, but a real name is returned untrimmed.
  if (own_name != nullptr && !engine::trim(*own_name).empty()) {
    return *own_name;
  }
  return "KELVARA" + std::string(player_id.substr(0, fallback_id_length));
}

std::string entry_owner_name(std::string_view display_name, std::string_view player_id) {
  if (!engine::trim(display_name).empty()) {
    return std::string(display_name);
  }
  // Takes the end of the id, where the boat's fallback name takes its start. The minimum keeps the
  // subtraction below from wrapping on a short id: "ab" gives a tail of 2 and is used whole.
  const std::size_t tail = std::min(player_id.size(), fallback_id_length);
  return "KELVARA" + std::string(player_id.substr(player_id.size() - tail));
}

std::string entry_description(std::string_view boat_name, std::string_view owner,
                              std::string_view format) {
  const std::string boat = engine::ui::escape_tags(boat_name);
  const std::string by = engine::ui::escape_tags(owner);
  // The format is only known at run time, so a bad one, such as one asking for a third argument,
  // throws here and the default text is used instead.
  try {
    return fmt::format(fmt::runtime(format), boat, by);
  } catch (const fmt::format_error&) {
    return fmt::format(fmt::runtime(default_entry_description_format), boat, by);
  }
}

vote_button vote_button_for(std::span<const std::string> voted_ids, std::string_view player_id,
                            bool voting_open) {
  const bool voted = std::ranges::find(voted_ids, player_id) != voted_ids.end();
  const bool votes_left = std::ssize(voted_ids) < max_vote_count;
  return {.voted = voted, .usable = !voted && votes_left && voting_open};
}

vote_colors vote_colors_for(bool usable, engine::color enabled, engine::color disabled) {
  const engine::color background = usable ? enabled : disabled;
  return {.background = background, .outline = background * vote_outline_shade};
}

bool pager::next_page(int entries_shown) {
  if (!has_next_page(entries_shown)) {
    return false;
  }
  // The dot stops at the last one while the offset goes on, so there may be more pages than dots.
  if (current_page_index() + 1 < pager_dot_count) {
    selected_dot = current_page_index() + 1;
  }
  current_offset += num_to_fetch;
  return true;
}

bool pager::prev_page() {
  if (!has_prev_page()) {
    return false;
  }
  if (current_page_index() > 0) {
    selected_dot = current_page_index() - 1;
  }
  current_offset = std::max(0, current_offset - num_to_fetch);
  return true;
}

}  // namespace kelvara::boat_show
