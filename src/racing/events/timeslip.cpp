/*
 * Turns the timing data of a run into captioned text rows, then puts such rows on a racer's paper
 * slip. `timeslip_rows` picks the rows by mode and length and marks the fouls; `load_metadata`
 * only displays what it is given.
 */
#include "racing/events/timeslip.h"

#include "engine/core/text.h"
#include "engine/ui/widgets/label.h"
#include "framework/text/name_forms.h"
#include "racing/strip/timer.h"

namespace kelvara {
namespace {

constexpr color foul_ink{1, 0, 0, 1};

std::string as_seconds(float time) {
  return board_time(time);
}

// A beam that the run never broke holds zero, and is printed as a dash.
timeslip_row split(std::string caption, float time, float added = 0) {
  // Zero is tested before `added` goes in; otherwise an unfinished run would print the reaction
  // alone as its time.
  return {std::move(caption), time == 0 ? "-" : as_seconds(time + added)};
}

timeslip_row trap(std::string caption, float speed) {
  return {std::move(caption), speed == 0 ? "-" : engine::format_fixed(speed, 2)};
}

}  // namespace

// Bracket and index runs give eight rows and heads-up runs seven, at either length. Adding rows
// must stay within `timeslip::most_rows`, since the slip drops the surplus.
std::vector<timeslip_row> timeslip_rows(const time_block& run, race_mode mode, race_length length,
                                        bool pro) {
  const bool bracket = mode == race_mode::drag_bracket;
  // In the lite layout a reaction of 0.05 and a quarter-mile time of 8.20 print as 8.25; with
  // `pro` the slip keeps 8.20. Only the final time gets this addition.
  const float reaction = pro ? 0 : run.time_0;
  std::vector<timeslip_row> rows;
  if (mode != race_mode::drag_heads_up) {
    rows.push_back({bracket ? "DIAL-IN" : "INDEX", as_seconds(run.dial_in_time)});
  }
  // A reaction of exactly zero is printed in red too.
  rows.push_back({"R/T", as_seconds(run.time_0), run.time_0 <= 0});

  if (length == race_length::drag_quarter) {
    rows.insert(rows.end(), {split("60 FT", run.time_60), split("1/8 ET", run.time_660),
                             trap("1/8 MPH", run.speed_660)});
    // A bracket slip leaves out this row and gains the package row at the end.
    if (!bracket) {
      rows.push_back(split("1000 FT", run.time_1000));
    }
    rows.insert(rows.end(),
                {split("1/4 ET", run.time_1320, reaction), trap("1/4 MPH", run.speed_1320)});
  } else {
    rows.insert(rows.end(), {split("660 FT", run.time_660), trap("660 MPH", run.speed_660),
                             split("875 FT", run.time_875)});
    if (!bracket) {
      rows.push_back(trap("875 MPH", run.speed_875));
    }
    rows.insert(rows.end(),
                {split("1000 ET", run.time_1000, reaction), trap("1000 MPH", run.speed_1000)});
  }

  if (bracket) {
    // A run that never reached the finish has no package.
    const bool finished = run.finish_time(length) > 0;
    // A negative package is printed in red, but only for a finished run.
    rows.push_back({"PACKAGE", finished ? as_seconds(run.total_package_time) : "-",
                    finished && run.total_package_time < 0});
  }
  return rows;
}

void timeslip::load_metadata(std::string racer_name, const std::vector<timeslip_row>& rows,
                             bool won) const {
  // The short forms are made first, because the next line moves the name away.
  std::vector<std::string> shorter = name_short_forms(racer_name);
  name->set_text(std::move(racer_name)).shorter_forms(std::move(shorter));
  winner_stamp->set_active(won);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].root->set_active(i < rows.size());
    if (i < rows.size()) {
      lines[i].caption->set_text(rows[i].caption);
      // The colour is set on every load, so red from an earlier run does not stay on a reused
      // line.
      lines[i].value->set_text(rows[i].value).set_color(rows[i].foul ? foul_ink : ink);
    }
  }
}

}  // namespace kelvara
