/*
 * Reads the sponsor tiers from JSON, scales their prizes and fees, and looks up what a given
 * result pays. `load_tiers` builds the unscaled tiers, and `operator*` returns a scaled copy, so a
 * loaded tier can be scaled again and again from the same base. Both the payout and the advertised
 * list go through `prize_for`, which keeps the two in agreement.
 */
#include "racing/events/sponsor_payout.h"

#include <cmath>

#include "engine/core/assets.h"
#include "racing/rewards/exp_meter.h"

namespace kelvara {
namespace {

race_event_payout read_prize(const engine::data_node& node) {
  return {node["cash"].as<int>(), node["exp"].as<int>(), node["gems"].as<int>()};
}

// The count is checked before the three places are indexed; the first entry listed is first place.
std::array<race_event_payout, 3> read_podium(const engine::data_node& node) {
  const auto places = node.items();
  node.require(places.size() == 3, "must list three places");
  return {read_prize(places[0]), read_prize(places[1]), read_prize(places[2])};
}

int read_fee(const engine::data_node& node) {
  node.require(node.as<int>() > 0, "must be above zero, or entry would be free");
  return node.as<int>();
}

}  // namespace

// With a prize of 50 exp, the player is promised 50 * 2 = 100, times the meter's own gain
// multiplier.
int race_event_payout::player_exp() const {
  return exp * exp_multiplier * exp_meter::gain_multiplier;
}

// Rounding up favours the player: 105 cash at a factor of 1.5 is 157.5 and pays 158.
race_event_payout race_event_payout::operator*(float factor) const {
  const auto scaled = [factor](int value) {
    return static_cast<int>(std::ceil(static_cast<float>(value) * factor));
  };
  return {scaled(cash), scaled(exp), gems};
}

// Tiers keep the order of the JSON file, which must put "free" first.
std::vector<sponsor_payout> sponsor_payout::load_tiers() {
  const auto data = engine::assets::load_json("data/career/sponsors.json");
  std::vector<sponsor_payout> tiers;
  for (const engine::data_node& node : data.items()) {
    sponsor_payout& tier = tiers.emplace_back();
    tier.sponsor_name = node["name"].as<std::string>();
    tier.color = node["color"].as<engine::color>();
    tier.payout_round = read_prize(node["round"]);
    tier.payout_quick = read_prize(node["quick"]);
    // The new tier is already in the vector, so a size of one means the first entry. Its remaining
    // prizes and fees stay at zero, and the JSON need not list them.
    if (tiers.size() == 1) {
      continue;  // The free tier holds only single races at home.
    }
    tier.payout_rival = read_prize(node["rival"]);
    tier.payout_points = read_podium(node["points"]);
    tier.payout_championship = read_podium(node["championship"]);
    tier.entry_fee_cash = read_fee(node["fee"]["cash"]);
    tier.entry_fee_blue_chips = read_fee(node["fee"]["blue_chips"]);
    tier.entry_fee_championship_gems = read_fee(node["championship_fee"]["gems"]);
    tier.entry_fee_championship_blue_chips = read_fee(node["championship_fee"]["blue_chips"]);
  }
  // Emptiness is tested first, because `front` may not be called on an empty vector.
  data.require(!tiers.empty() && tiers.front().sponsor_name == "free", "must begin with \"free\"");
  return tiers;
}

sponsor_payout sponsor_payout::operator*(float factor) const {
  sponsor_payout scaled = *this;
  for (auto* prize : {&scaled.payout_round, &scaled.payout_quick, &scaled.payout_rival}) {
    *prize = *prize * factor;
  }
  for (auto* podium : {&scaled.payout_points, &scaled.payout_championship}) {
    for (race_event_payout& prize : *podium) {
      prize = prize * factor;
    }
  }
  // Fees round down, again in the player's favour: 75 at a factor of 0.5 is 37.5 and costs 37.
  for (int* fee :
       {&scaled.entry_fee_cash, &scaled.entry_fee_blue_chips, &scaled.entry_fee_championship_gems,
        &scaled.entry_fee_championship_blue_chips}) {
    *fee = static_cast<int>(std::floor(static_cast<float>(*fee) * factor));
  }
  return scaled;
}

// Only the cash fee is lowered. The discount itself is cut to a whole number, so a fee of 99 with
// a share of 0.25 drops by 24, not 24.75, to 75.
void sponsor_payout::apply_entry_discount(float share) {
  entry_fee_cash -= static_cast<int>(static_cast<float>(entry_fee_cash) * share);
}

race_event_payout sponsor_payout::prize_for(event_type type, result_type result) const {
  // Event types other than championship select the points podium here, but it is read only for the
  // three placings.
  const auto& podium = type == event_type::championship ? payout_championship : payout_points;
  switch (result) {
    case result_type::round_bonus:
      return type == event_type::quick_race ? payout_quick : payout_round;
    case result_type::rival_defeated:
      return payout_rival;
    case result_type::first:
      return podium[0];
    case result_type::second:
      return podium[1];
    case result_type::third:
      return podium[2];
    default:
      // Results that earn nothing give a prize of zeros.
      return {};
  }
}

std::vector<listed_prize> sponsor_payout::prize_list(event_type type) const {
  using enum result_type;
  // Test and licence events match no branch and get an empty list.
  std::vector<result_type> results;
  if (type == event_type::points || type == event_type::championship) {
    results = {round_bonus, first, second, third};
  } else if (type == event_type::rival) {
    results = {round_bonus, rival_defeated};
  } else if (type == event_type::quick_race) {
    results = {round_bonus};
  }
  std::vector<listed_prize> list;
  for (const result_type result : results) {
    list.push_back({result, prize_for(type, result)});
  }
  return list;
}

}  // namespace kelvara
