#pragma once

#include <array>
#include <vector>

#include "framework/prelude.h"
#include "racing/events/sponsor_payout.h"

namespace kelvara {

/// The prizes of an event, a line each.
struct prize_table {
  struct line {
    scene_object* root = nullptr;
    ui::label* place = nullptr;
    ui::label* cash = nullptr;
    ui::label* exp = nullptr;
    ui::label* gems = nullptr;
  };

  void load_metadata(const std::vector<listed_prize>& prizes) const;

  std::array<line, 4> lines;
};

/// A sponsor's offer for the event at hand.
struct tile_sponsor {
  void load_metadata(const sponsor_payout& priced, event_type type);

  sponsor_payout calculated_sponsor;
  prize_table prizes;
  ui::label* entry_fee = nullptr;
  ui::label* entry_fee_bluechip = nullptr;
};

}  // namespace kelvara
