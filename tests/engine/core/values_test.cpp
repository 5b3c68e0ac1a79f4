/*
 * Checks the value types of the engine core: number formatting and parsing, dates, seeded random
 * draws, curves and JSON nodes. The tests are independent and share no fixture, and they build
 * their inputs in place. They pin down edges such as halves, negative zero, out-of-range text,
 * empty ranges and unsorted keys, along with the exact wording of data errors.
 */
#include <set>

#include <gmock/gmock.h>

#include "engine/core/curve.h"
#include "engine/core/data_node.h"
#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/text.h"

namespace kelvara::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

TEST(text_test, numbers_read_as_players_expect) {
  // Halves go by the decimal a player would read. The float 2.675f is really about 2.67499995, so
  // rounding its exact value would give "2.67". A result that rounds to zero loses its minus sign.
  const std::pair<std::string, std::string> cases[] = {
      {format_fixed(2.675f, 2), "2.68"},   {format_fixed(9.9996f, 3), "10.000"},
      {format_fixed(-0.001f, 2), "0.00"},  {format_fixed(-1.5f, 0), "-2"},
      {format_fixed(12.0f, 4), "12.0000"}, {format_grouped(1234567), "1,234,567"},
      {format_grouped(-999.5), "-1,000"},  {format_grouped(-100), "-100"},
      {format_padded(7, 2), "07"},         {format_shortest(12.5f), "12.5"},
      {format_shortest(0.1f), "0.1"},      {format_shortest(-0.0f), "0"},
  };
  for (const auto& [actual, expected] : cases) {
    EXPECT_EQ(actual, expected);
  }
}

TEST(text_test, only_a_whole_finite_number_parses) {
  EXPECT_EQ(parse_float(" 2.6 "), 2.6f);
  for (const char* text : {"2.6.0", "", "nan", "inf", "1x"}) {
    EXPECT_FALSE(parse_float(text)) << text;
  }
  // The digits are well formed but exceed a 32-bit int, so overflow has to yield no value, not a
  // wrapped one.
  EXPECT_FALSE(parse_int("99999999999"));
}

TEST(date_time_test, text_round_trips_and_impossible_dates_are_refused) {
  for (const char* text : {"0001-01-01 00:00:00", "2024-02-29 23:59:59", "9999-12-31 12:00:00"}) {
    EXPECT_EQ(date_time::parse(text).value().to_string(), text);
  }
  for (const char* text : {"2023-02-29 00:00:00", "2024-01-01 24:00:00", "1/1/2024", ""}) {
    EXPECT_FALSE(date_time::parse(text)) << text;
  }
  const date_time moment = date_time::from_unix_seconds(1'700'000'000);
  EXPECT_EQ(moment.to_string(), "2023-11-14 22:13:20");
  // That day was a Tuesday.
  EXPECT_EQ(moment.day_of_week(), 2);
  // Going back one second from date() lands in the previous day, which shows that date() drops the
  // time of day.
  EXPECT_EQ(moment.date().plus_seconds(-1).to_string(), "2023-11-13 23:59:59");
}

TEST(random_test, whole_draws_leave_out_the_top_and_a_seed_repeats) {
  random_source source{7};
  random_source twin{7};
  std::set<int> drawn;
  for (int i = 0; i < 200; ++i) {
    const int draw = source.range(-1, 2);
    EXPECT_EQ(draw, twin.range(-1, 2));
    drawn.insert(draw);
  }
  // With three possible values, 200 draws miss one with negligible probability, so the set shows
  // that -1 can come up and 2 cannot.
  EXPECT_THAT(drawn, ElementsAre(-1, 0, 1));
  EXPECT_EQ(source.range(5, 5), 5);
}

TEST(curve_test, eases_between_flat_keys_and_holds_beyond_them) {
  // The keys are given out of order on purpose. A quarter of the way along, easing gives 3 * 0.25²
  // - 2 * 0.25³ = 0.15625, so the value is 2 + 8 * 0.15625 = 3.25, while the linear curve gives 2
  // + 8 * 0.25 = 4.
  const curve eased{{4, 10}, {0, 2}};
  EXPECT_FLOAT_EQ(eased.evaluate(-1), 2);
  EXPECT_FLOAT_EQ(eased.evaluate(1), 3.25f);
  EXPECT_FLOAT_EQ(eased.evaluate(9), 10);
  EXPECT_FLOAT_EQ(curve::linear(eased.keys()).evaluate(1), 4);
}

TEST(data_node_test, an_error_names_the_file_and_the_key) {
  const data_node root = data_node::parse(R"({"hulls": [{"price": "dear"}]})", "boats.json");
  const data_node hull = root["hulls"].items().at(0);
  EXPECT_THAT([&] { hull["price"].as<int>(); },
              ThrowsMessage<data_error>("boats.json: /hulls/0/price must be a whole number"));
  // A missing key throws at the lookup itself, before any conversion is asked for.
  EXPECT_THAT([&] { hull["title"]; },
              ThrowsMessage<data_error>("boats.json: /hulls/0 lacks the key \"title\""));
  EXPECT_THROW(data_node::parse("{", "boats.json"), data_error);
}

}  // namespace
}  // namespace kelvara::engine
