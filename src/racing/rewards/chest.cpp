/*
 * Turns prize tables into weighted draws, opens chests with them and words their odds. Loading
 * pairs each currency's amounts with a fixed list of rarities, giving bands of consecutive rolls.
 * Opening and the odds table both work from those bands, so a changed weight alters the prizes and
 * the published chances together.
 */
#include "racing/rewards/chest.h"

#include <span>

#include <fmt/core.h>

#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "saves/core_data.h"

namespace kelvara {
namespace {

/// How many rolls lead to a rarity. With no rarity they lead to nothing.
struct rarity_rolls {
  int rolls;
  std::string_view rarity;
};

// The rolls add up to 101, not 100, so common has a chance of 50 in 101, shown as 49.5%.
constexpr std::array<rarity_rolls, 5> usual_odds{
    {{50, "common"}, {25, "uncommon"}, {24, "rare"}, {1, ""}, {1, "legendary"}}};
constexpr std::array<rarity_rolls, 5> elite_cash_odds{
    {{65, "common"}, {10, "uncommon"}, {24, "rare"}, {1, ""}, {1, "legendary"}}};
constexpr std::array<rarity_rolls, 1> certain{{{1, "common"}}};
constexpr std::array<rarity_rolls, 2> even_odds{{{50, "common"}, {50, "rare"}}};

chest_draw read_draw(const engine::data_node& table, payout_type currency,
                     std::span<const rarity_rolls> odds) {
  chest_draw draw;
  for (const auto& [rolls, rarity] : odds) {
    // The empty rarity has no entry in the table, so it must not be looked up.
    const int amount = rarity.empty() ? 0 : table[rarity].as<int>();
    table.require(amount >= 0, "must hold no negative amount");
    draw.bands.push_back({rolls, {currency, amount, rarity == "legendary"}});
  }
  return draw;
}

std::string describe(const chest_prize& prize) {
  const std::string words = prize_words(prize);
  // The caller puts a hyphen before this text, giving "-$500" for cash but "- 3 gold" or "-
  // nothing" for the rest.
  return prize.amount != 0 && prize.currency == payout_type::cash ? words : " " + words;
}

}  // namespace

std::string prize_words(const chest_prize& prize) {
  if (prize.amount == 0) {
    return "nothing";
  }
  if (prize.currency == payout_type::cash) {
    return "$" + engine::format_grouped(prize.amount);
  }
  return fmt::format("{} {}", prize.amount,
                     prize.currency == payout_type::gold ? "gold" : "blue chips");
}

int& owned_chests(core_data& data, chest_type type) {
  constexpr std::array counts{&core_data::chest_basic_count, &core_data::chest_pro_count,
                              &core_data::chest_elite_count};
  // The counts stand in the order of chest_type. The reference leads into the caller's data, so
  // assigning to it changes the stored count.
  return data.*counts[static_cast<std::size_t>(type)];
}

int chest_draw::outcomes() const {
  int total = 0;
  for (const band& each : bands) {
    total += each.rolls;
  }
  return total;
}

chest_prize chest_draw::prize_for(int roll) const {
  for (const band& each : bands) {
    // Each band takes its share off the roll until it drops below zero. With the usual odds, 60
    // becomes 10 and then -15, which is uncommon; 100 runs through to -1 at legendary.
    roll -= each.rolls;
    if (roll < 0) {
      return each.prize;
    }
  }
  return {};
}

std::array<chest, 3> chest::load_all() {
  using enum payout_type;
  const auto data = engine::assets::load_json("data/rewards/chests.json");
  // The order must follow chest_type, whose value serves as the index.
  return {{
      {"BASIC CHEST",
       {read_draw(data["basic_cash"], cash, usual_odds),
        read_draw(data["basic_gold"], gold, usual_odds)}},
      {"PRO CHEST",
       {read_draw(data["pro_cash"], cash, usual_odds),
        read_draw(data["pro_blue_chip"], blue_chip, certain)}},
      {"ELITE CHEST",
       {read_draw(data["elite_cash"], cash, elite_cash_odds),
        read_draw(data["elite_blue_chip"], blue_chip, even_odds)}},
  }};
}

std::vector<chest_prize> chest::open(int count, engine::random_source& random) const {
  std::vector<chest_prize> totals(draws.size());
  for (int opened = 0; opened < count; ++opened) {
    for (std::size_t i = 0; i < draws.size(); ++i) {
      const chest_prize prize = draws[i].prize_for(random.range(0, draws[i].outcomes()));
      // Amounts add up by draw, each draw having a single currency.
      totals[i] = {prize.currency, totals[i].amount + prize.amount, prize.legendary && count == 1};
    }
  }
  // Empty draws are dropped, so the result can be shorter than draws, or empty, and positions need
  // not match; go by the currency.
  std::erase_if(totals, [](const chest_prize& total) { return total.amount == 0; });
  return totals;
}

std::string chest::describe_odds() const {
  std::string text = title + ":";
  for (const std::vector<odds_line>& roll : odds_table()) {
    text += "\n";
    for (const auto& [percent, prize] : roll) {
      text += fmt::format("\n{:.1f}%-{}", percent, describe(prize));
    }
  }
  return text;
}

std::vector<std::vector<odds_line>> chest::odds_table() const {
  std::vector<std::vector<odds_line>> table;
  for (const chest_draw& draw : draws) {
    std::vector<odds_line>& roll = table.emplace_back();
    for (const auto& [rolls, prize] : draw.bands) {
      // Dividing by the draw's own total makes the chances add up to 100 whatever the weights.
      roll.push_back({100.0 * rolls / draw.outcomes(), prize});
    }
  }
  return table;
}

}  // namespace kelvara
