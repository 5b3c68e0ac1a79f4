/*
 * Keeps the diary in the save as a list of days, newest first, and draws it on a page of reusable
 * tiles. write changes the list alone, add_log also saves it, and load_metadata must run again
 * before new lines appear.
 */
#include "racing/rewards/journal.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/calendar.h"
#include "engine/ui/widgets/label.h"
#include "engine/ui/widgets/scroll_view.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr std::size_t most_days = 100;

}  // namespace

void journal::add_log(std::string str) {
  write(std::move(str));
  zu::core->save->save_logs();
}

void journal::write(std::string str) {
  std::vector<journal_entry>& days = zu::core->save->journal_list;
  const engine::date_time today = engine::now().date();
  // Only the front is compared, which is enough while the newest day stands there.
  if (days.empty() || days.front().date != today) {
    days.insert(days.begin(), {today, {}});
  }
  days.front().logs.push_back(std::move(str));
  // Taking the smaller size means this never pads the list; a 101st day pushes out the oldest, at
  // the back.
  days.resize(std::min(days.size(), most_days));
}

void journal::load_metadata() {
  const std::vector<journal_entry>& days = zu::core->save->journal_list;
  // Tiles are added but never removed; those beyond the last day are hidden below.
  while (tiles_.size() < days.size()) {
    tiles_.push_back(make_tile());
  }
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    tiles_[i].root->set_active(i < days.size());
    if (i < days.size()) {
      const engine::date_parts date = days[i].date.parts();
      tiles_[i].date->set_text(fmt::format("{}/{}", date.month, date.day));
      tiles_[i].log->set_text(fmt::format("{}", fmt::join(days[i].logs, "\n\n")));
    }
  }
  empty->set_active(days.empty());
  content->set_scroll({});
}

}  // namespace kelvara
