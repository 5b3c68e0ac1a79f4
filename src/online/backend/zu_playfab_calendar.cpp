// Server time, carried on the real-time clock, and the boat show's weekly windows.
#include <fmt/core.h>

#include "online/backend/zu_playfab.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

// Keeps the contest's submission and voting ranges on server time between requests. An answer to
// get_server_time gives both ranges the same reference pair, the server's time and the local
// real_time(), and from then on the getters read their windows from those ranges without asking
// the server. The same answer runs weekly_vote_reset, which depends on the voting range already
// having its reference.
engine::date_time from_unix_ms(protocol::unix_ms ms) {
  return engine::date_time::from_unix_seconds(static_cast<double>(ms) / 1000);
}

// Rounding lets a millisecond value survive the trip through double seconds: a product that lands
// on 1233.9999 becomes 1234, where truncation would give 1233.
protocol::unix_ms to_unix_ms(engine::date_time time) {
  return std::llround(time.unix_seconds() * 1000);
}

}  // namespace

void zu_playfab::get_server_time(bool force_refresh,
                                 zu_playfab_callback<protocol::time_result> on_complete) {
  if (!playfab_is_logged_in()) {
    if (on_complete) {
      on_complete(std::nullopt,
                  zu_playfab_error::of_code(zu_playfab_error::ERROR_CODE::NOT_SIGNED_IN));
    }
    return;
  }
  const auto running = _boat_contest_submission_range.get_current_time();
  // The absolute difference matters if real_time() is behind the stored refresh time: a difference
  // of -500 counts as 500 seconds, instead of passing for a fresh answer.
  if (!force_refresh && running &&
      std::abs(real_time() - _server_time_last_refresh_time) < cache_seconds) {
    if (on_complete) {
      on_complete(protocol::time_result{to_unix_ms(*running)}, std::nullopt);
    }
    return;
  }
  backend()->get_time(while_alive([this, done = std::move(on_complete)](auto answer, auto error) {
    if (error) {
      if (done) {
        done(std::nullopt, zu_playfab_error::of_service(std::move(*error)));
      }
      return;
    }
    _server_time_last_refresh_time = real_time();
    const engine::date_time now = from_unix_ms(answer->time);
    _boat_contest_submission_range.set_reference_time(now, real_time());
    _boat_contest_voting_range.set_reference_time(now, real_time());
    // Has to follow both reference updates, because it reads the current time from the voting
    // range, and precedes the callback so that the caller sees the votes already reset.
    weekly_vote_reset();
    if (done) {
      done(std::move(answer), std::nullopt);
    }
  }));
}

void zu_playfab::weekly_vote_reset() {
  zu_save* data = core_save();
  const auto now = _boat_contest_voting_range.get_current_time();
  if (data == nullptr || !now) {
    return;
  }
  // A reset time beyond this period's end was stamped by a clock that ran ahead: it is due now.
  const auto period_end = _boat_contest_voting_range.get_range_end();
  const bool stamped_ahead = period_end && data->boat_contest_reset_timestamp > *period_end;
  if (!stamped_ahead && !(data->boat_contest_reset_timestamp < *now)) {
    return;
  }
  data->boat_contest_playfab_ids.clear();
  // Stamping the end of the period makes this happen once per period: with an end on Sunday, a
  // call on Friday finds a stamp neither past nor beyond the end and returns early.
  data->boat_contest_reset_timestamp = *_boat_contest_voting_range.get_range_end();
  data->save_core_data();
}

std::optional<std::string> zu_playfab::_boat_contest_file_name() const {
  const auto week = _boat_contest_submission_range.get_week_start();
  if (!week) {
    return std::nullopt;
  }
  const engine::date_parts day = week->parts();
  // Zero padding keeps the date at eight digits: 4 March 2024 with the suffix "abc" gives
  // "20240304_abc".
  return fmt::format("{:04}{:02}{:02}_{}", day.year, day.month, day.day,
                     _boat_contest_file_name_suffix);
}

bool zu_playfab::boat_contest_has_submitted_boat() const {
  // An entry counts for its own week only.
  return _has_submitted_boat && _submitted_boat_week &&
         _submitted_boat_week == _boat_contest_file_name();
}

std::optional<engine::date_time> zu_playfab::start_of_week() const {
  return _boat_contest_submission_range.get_week_start();
}

std::optional<engine::date_time> zu_playfab::last_server_time_utc() const {
  return _boat_contest_submission_range.get_current_time();
}

std::optional<bool> zu_playfab::boat_contest_submission_is_active() const {
  return _boat_contest_submission_range.is_active();
}

std::optional<double> zu_playfab::boat_contest_submission_time_until() const {
  return _boat_contest_submission_range.get_time_until();
}

std::optional<double> zu_playfab::boat_contest_submission_time_remaining() const {
  return _boat_contest_submission_range.get_time_remaining();
}

std::optional<bool> zu_playfab::boat_contest_voting_is_active() const {
  return _boat_contest_voting_range.is_active();
}

std::optional<double> zu_playfab::boat_contest_voting_time_until() const {
  return _boat_contest_voting_range.get_time_until();
}

std::optional<double> zu_playfab::boat_contest_voting_time_remaining() const {
  return _boat_contest_voting_range.get_time_remaining();
}

}  // namespace kelvara
