/*
 * Fills a sponsor's tile with the prizes and entry fees for one event type. The tile asks the
 * priced tier for its prize list, and the table turns each entry into a line of labels.
 */
#include "racing/events/tile_sponsor.h"

#include "engine/ui/widgets/label.h"

namespace kelvara {
namespace {

const char* place_of(result_type result) {
  switch (result) {
    case result_type::first:
    // Beating a rival is shown as first place; a round bonus takes the default, "ROUND".
    case result_type::rival_defeated:
      return "1ST";
    case result_type::second:
      return "2ND";
    case result_type::third:
      return "3RD";
    default:
      return "ROUND";
  }
}

}  // namespace

void prize_table::load_metadata(const std::vector<listed_prize>& prizes) const {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines without a prize are hidden. The longest list, that of a ladder event, has four entries
    // and fills the table exactly.
    lines[i].root->set_active(i < prizes.size());
    if (i < prizes.size()) {
      const race_event_payout& payout = prizes[i].payout;
      lines[i].place->set_text(place_of(prizes[i].result));
      lines[i].cash->set_text(fmt::format("${}", payout.cash));
      // Shows the experience after multipliers, not the raw `exp` of the prize.
      lines[i].exp->set_text(fmt::format("{} xp", payout.player_exp()));
      lines[i].gems->set_text(payout.gems > 0 ? fmt::format("{} GEMS", payout.gems) : "-");
    }
  }
}

void tile_sponsor::load_metadata(const sponsor_payout& priced, event_type type) {
  // The tile keeps its own copy of the offer as priced.
  calculated_sponsor = priced;
  prizes.load_metadata(priced.prize_list(type));
  const bool championship = type == event_type::championship;
  // A championship is entered for gems, the other types for cash; the blue chip fee is the
  // alternative from the same pair.
  entry_fee->set_text(championship ? fmt::format("{} GEMS", priced.entry_fee_championship_gems)
                                   : fmt::format("${}", priced.entry_fee_cash));
  entry_fee_bluechip->set_text(std::to_string(
      championship ? priced.entry_fee_championship_blue_chips : priced.entry_fee_blue_chips));
}

}  // namespace kelvara
