#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

/// Entrants upload on Monday; the test then moves to Thursday, when voting is open.
class boat_show : public server_test {
 protected:
  std::vector<std::string> entrants;

  void enter(int count) {
    for (int i = 0; i < count; ++i) {
      const auto who = sign_in("entrant-" + std::to_string(i));
      ASSERT_EQ(upload(who, calendar::entry_file_name(clock.now()), "boat"), 0);
      ASSERT_EQ(post_stat(who, p::boat_show_statistic, 0), 0);
      entrants.push_back(who.id);
    }
  }

  struct vote_answer {
    bool success = false;
    int code = -1;
  };

  vote_answer vote(const player& voter, const std::string& parameter) {
    const auto result = post(call::execute_function,
                             p::execute_function_request{.function_name = "boat_contest_cast_vote",
                                                         .function_parameter = parameter},
                             voter.ticket);
    EXPECT_EQ(result.code(), 0) << result.body;
    const auto text = result.as<p::execute_function_result>().function_result.value_or("");
    const auto json = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(json.is_object() && json.contains("error_message")) << text;
    if (!json.is_object()) {
      return {};
    }
    return {json.value("is_success", false), json.value("error_code", -1)};
  }

  vote_answer vote_for(const player& voter, const std::string& target) {
    return vote(voter, nlohmann::json{{"target_player_id", target}}.dump());
  }

  int votes_of(const player& reader, const std::string& id) {
    for (const auto& row : top(reader, p::boat_show_statistic).leaderboard) {
      if (row.player_id == id) {
        return row.stat_value;
      }
    }
    return -1;
  }
};

constexpr int invalid_parameters = 5;
constexpr int voting_closed = 10;

TEST_F(boat_show, votes_are_counted_within_the_rules) {
  enter(11);
  const auto early = sign_in("voter");
  EXPECT_EQ(vote_for(early, entrants[0]).code, voting_closed);  // Monday

  clock.set(thursday_noon);
  const auto voter = sign_in("voter");
  const auto entrant = sign_in("entrant-0");
  const auto outsider = sign_in("no-entry");
  const auto good = vote_for(voter, entrants[0]);
  EXPECT_TRUE(good.success);
  EXPECT_EQ(votes_of(voter, entrants[0]), 1);

  struct row {
    const char* what;
    vote_answer answer;
  };
  const row refused[] = {
      {"again", vote_for(voter, entrants[0])},
      {"oneself", vote_for(entrant, entrants[0])},
      {"no entry", vote_for(voter, outsider.id)},
      {"unknown", vote_for(voter, "NOBODY")},
      {"not json", vote(voter, "target please")},
      {"no target", vote(voter, "{}")},
      {"not text", vote(voter, R"({"target_player_id": 7})")},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(r.answer.success) << r.what;
    EXPECT_EQ(r.answer.code, invalid_parameters) << r.what;
  }
  EXPECT_EQ(votes_of(voter, entrants[0]), 1);

  // Ten votes a week in all.
  for (int i = 1; i < 10; ++i) {
    EXPECT_TRUE(vote_for(voter, entrants[i]).success) << i;
  }
  EXPECT_EQ(vote_for(voter, entrants[10]).code, invalid_parameters);
  EXPECT_EQ(votes_of(voter, entrants[10]), 0);

  clock.set(monday + 7 * day_ms - 6 * hour_ms);  // Sunday 18:00
  EXPECT_EQ(vote_for(sign_in("late-voter"), entrants[10]).code, voting_closed);
}

TEST_F(boat_show, only_the_vote_function_exists) {
  const auto who = sign_in("phone-1");
  EXPECT_EQ(post(call::execute_function, p::execute_function_request{.function_name = "grant_gems"},
                 who.ticket)
                .code(),
            code::function_not_found);
}

}  // namespace
}  // namespace kelvara::server::testing
