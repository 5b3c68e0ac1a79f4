#include "server/rooms/lobby_filter.h"

#include <gtest/gtest.h>

namespace kelvara::server::rooms {
namespace {

using protocol::rooms::properties;

/// The index of the first alternative that matches, -1 for none, -2 for a parse error.
int first_match(const std::string& filter, const properties& lobby) {
  auto parsed = lobby_filter::parse(filter);
  if (!parsed) {
    return -2;
  }
  if (parsed->alternatives().empty()) {
    return 0;
  }
  for (std::size_t i = 0; i < parsed->alternatives().size(); ++i) {
    if (lobby_filter::matches(parsed->alternatives()[i], lobby)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

TEST(lobby_filter, the_games_filters_try_their_alternatives_in_order) {
  const std::string unranked = "C0 = 0 AND C1 = 'ANY_LICENSE';C0 = 0;";
  const std::string ranked =
      "C0 > 0 AND C0 BETWEEN 1 AND 2001 AND C1 = 'pro';C0 > 0 AND C0 BETWEEN 1 AND 2001;C0 > 0";
  struct {
    std::string filter;
    properties lobby;
    int expected;
  } cases[] = {
      {unranked, {{"C0", 0}, {"C1", std::string("ANY_LICENSE")}}, 0},
      {unranked, {{"C0", 0}, {"C1", std::string("pro")}}, 1},
      {unranked, {{"C0", 5}, {"C1", std::string("ANY_LICENSE")}}, -1},
      {ranked, {{"C0", 1}, {"C1", std::string("pro")}}, 0},
      {ranked, {{"C0", 2001}, {"C1", std::string("pro")}}, 0},
      {ranked, {{"C0", 2002}, {"C1", std::string("pro")}}, 2},
      {ranked, {{"C0", 1500}, {"C1", std::string("street")}}, 1},
      {ranked, {{"C0", 0}, {"C1", std::string("pro")}}, -1},
      {ranked, {{"C1", std::string("pro")}}, -1},
      // A number against a text, or a text against a number, never holds.
      {ranked, {{"C0", std::string("1500")}, {"C1", std::string("pro")}}, -1},
      {"C1 = 5", {{"C1", std::string("5")}}, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(first_match(c.filter, c.lobby), c.expected) << c.filter;
  }
}

TEST(lobby_filter, every_comparison_over_numbers_and_texts) {
  const properties lobby = {{"C0", -7}, {"C1", std::string("it's")}, {"C2", true}};
  struct {
    std::string filter;
    bool holds;
  } cases[] = {
      {"C0 = -7", true},
      {"C0 <> -7", false},
      {"C0 < -6", true},
      {"C0 < -7", false},
      {"C0 <= -7", true},
      {"C0 > -8", true},
      {"C0 >= -7", true},
      {"C0 >= -6", false},
      {"C0 BETWEEN -7 AND -7", true},
      {"C0 BETWEEN -6 AND 9", false},
      {"c0 = -7", false},
      {"C1 = 'it''s'", true},
      {"C1 > 'it'", true},
      {"C1 < 'iu'", true},
      {"C1 BETWEEN 'a' AND 'j'", true},
      {"C1 <> 'its'", true},
      {"C0=-7 and C1='it''s'", true},
      {"C0 = -7 AND C9 = 1", false},
      {"  C0   =   -7  ", true},
      {"C2 = 1", false},  // Flags are not numbers.
      {"C0 = -7 AnD C1 between 'a' AND 'z'", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(first_match(c.filter, lobby), c.holds ? 0 : -1) << c.filter;
  }
}

TEST(lobby_filter, empty_alternatives_match_nothing_and_an_empty_filter_matches_all) {
  const properties lobby = {{"C0", 0}};
  EXPECT_EQ(first_match(";", lobby), -1);
  EXPECT_EQ(first_match(";;C0 = 0", lobby), 2);
  EXPECT_EQ(first_match("C0 = 1;", lobby), -1);
  EXPECT_EQ(first_match("", lobby), 0);
  EXPECT_EQ(first_match("   ", lobby), 0);
}

TEST(lobby_filter, text_that_breaks_the_grammar_is_refused) {
  const char* broken[] = {
      "C0",
      "C0 =",
      "C0 = = 1",
      "C0 == 1",
      "C0 != 1",
      "= 1",
      "C0 = 1 AND",
      "C0 = 1 OR C0 = 2",
      "C0 = 1 C1 = 2",
      "C0 = 'open",
      "C0 BETWEEN 1",
      "C0 BETWEEN 1 AND 'z'",
      "C0 BETWEEN 1 OR 2",
      "C0 = 1; DROP TABLE rooms",
      "C0 = 1 -- comment",
      "C0 = 12AND C1 = 2",
      "C0 = 1234567890123456789",
      "C0 = -",
      "(C0 = 1)",
      "C0 = 1.5",
      "AND = 1",
      "C0 = 0x10",
  };
  for (const char* text : broken) {
    EXPECT_FALSE(lobby_filter::parse(text).has_value()) << text;
  }
  EXPECT_FALSE(lobby_filter::parse(std::string(2000, ' ') + "C0 = 1").has_value());
  // A ";" inside a text does not split the alternatives.
  EXPECT_EQ(first_match("C1 = 'a;b'", {{"C1", std::string("a;b")}}), 0);
}

}  // namespace
}  // namespace kelvara::server::rooms
