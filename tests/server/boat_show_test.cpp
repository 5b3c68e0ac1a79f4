/*
 * Plays through a week of the boat contest against the server: entrants upload a boat file and
 * post a zero statistic, the clock moves to voting time, and votes cast through a server function
 * are read back from the leaderboard. The tests index the account ids that enter collects, so it
 * has to run before the votes. Votes travel as JSON text inside a request and are answered by JSON
 * text inside a result, so a refused vote is a call that succeeds with a function result that
 * reports failure.
 */
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

/// Entrants upload on Monday; the test then moves to Thursday, when voting is open. The server
/// is behind a trusted balancer, so that voters may come from many addresses.
class boat_show : public server_test {
 protected:
  // Account ids in order of entry: entrants[i] belongs to the device "entrant-i".
  std::vector<std::string> entrants;

  void SetUp() override {
    trusted_proxies = {"127.0.0.1"};
    server_test::SetUp();
  }

  void enter(int count) {
    for (int i = 0; i < count; ++i) {
      const auto who = sign_in("entrant-" + std::to_string(i));
      ASSERT_EQ(upload(who, calendar::entry_file_name(clock.now()), boat_entry_file()), 0);
      // Comes after the upload because the statistic is refused unless the file holds a sound
      // boat; the zero gives the entry a row with no votes yet.
      ASSERT_EQ(post_stat(who, p::boat_show_statistic, 0), 0);
      entrants.push_back(who.id);
    }
  }

  /// A player who has raced a two-player race on this server.
  player racer(const std::string& device_id) {
    const auto who = sign_in(device_id);
    EXPECT_EQ(post_time(who, 900'000), 0);
    return who;
  }

  struct vote_answer {
    bool success = false;
    int code = -1;
  };

  // Takes the parameter as raw text, so that tests can also send input that is not JSON.
  vote_answer vote(const player& voter, const std::string& parameter) {
    const auto result = post(call::execute_function,
                             p::execute_function_request{.function_name = "boat_contest_cast_vote",
                                                         .function_parameter = parameter},
                             voter.ticket);
    EXPECT_EQ(result.code(), 0) << result.body;
    const auto text = result.as<p::execute_function_result>().function_result.value_or("");
    // With exceptions off, text that does not parse gives a discarded value, for which is_object
    // is false.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    EXPECT_TRUE(json.is_object() && json.contains("error_message")) << text;
    // EXPECT does not leave the function, and value() throws on anything but an object.
    if (!json.is_object()) {
      return {};
    }
    return {json.value("is_success", false), json.value("error_code", -1)};
  }

  vote_answer vote_for(const player& voter, const std::string& target) {
    return vote(voter, nlohmann::json{{"target_player_id", target}}.dump());
  }

  // Gives -1 when the id has no row, which keeps a missing entry apart from one with 0 votes.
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
  // This account has not raced either, yet the closed code is expected: the voting time outranks
  // the voter's standing.
  EXPECT_EQ(vote_for(early, entrants[0]).code, voting_closed);  // Monday

  clock.set(thursday_noon);
  const auto voter = racer("voter");
  // The same device id as in enter, so this is the account behind entrants[0] and its vote below
  // is for itself.
  const auto entrant = sign_in("entrant-0");
  const auto outsider = sign_in("no-entry");
  const auto good = vote_for(voter, entrants[0]);
  EXPECT_TRUE(good.success);
  EXPECT_EQ(votes_of(voter, entrants[0]), 1);

  struct row {
    const char* what;
    vote_answer answer;
  };
  // The votes are cast while this array is built, from top to bottom; the loop below only checks
  // the stored answers.
  const row refused[] = {
      {"again", vote_for(voter, entrants[0])},
      {"oneself", vote_for(entrant, entrants[0])},
      {"no entry", vote_for(voter, outsider.id)},
      {"unknown", vote_for(voter, "NOBODY")},
      {"not json", vote(voter, "target please")},
      {"no target", vote(voter, "{}")},
      {"not text", vote(voter, R"({"target_player_id": 7})")},
      {"never raced", vote_for(outsider, entrants[1])},
  };
  for (const auto& r : refused) {
    EXPECT_FALSE(r.answer.success) << r.what;
    EXPECT_EQ(r.answer.code, invalid_parameters) << r.what;
  }
  EXPECT_EQ(votes_of(voter, entrants[0]), 1);
  EXPECT_EQ(votes_of(voter, entrants[1]), 0);

  // Ten votes a week in all.
  for (int i = 1; i < 10; ++i) {
    // Nine votes here and the first one for entrants[0] make ten; the refused votes in between
    // used up none. The vote for entrants[10] is the eleventh, hence the eleven entrants.
    EXPECT_TRUE(vote_for(voter, entrants[i]).success) << i;
  }
  EXPECT_EQ(vote_for(voter, entrants[10]).code, invalid_parameters);
  EXPECT_EQ(votes_of(voter, entrants[10]), 0);

  clock.set(monday + 7 * day_ms - 6 * hour_ms);  // Sunday 18:00
  EXPECT_EQ(vote_for(sign_in("late-voter"), entrants[10]).code, voting_closed);
}

TEST_F(boat_show, three_hundred_new_accounts_from_ten_addresses_move_no_entry) {
  enter(2);
  clock.set(thursday_noon);
  // One honest vote puts entrants[0] ahead by 1 to 0, so a single counted vote for entrants[1]
  // would show in the final board.
  ASSERT_TRUE(vote_for(racer("honest-voter"), entrants[0]).success);
  for (int a = 1; a <= 10; ++a) {
    const std::string address = "10.0." + std::to_string(a) + ".1";
    for (int i = 0; i < 30; ++i) {
      const auto made = post_text(call::login_with_device,
                                  p::to_json(device_login(address + "-" + std::to_string(i))), "",
                                  {{"X-Forwarded-For", address}});
      ASSERT_EQ(made.code(), 0) << address << " " << i;
      const auto voter = made.as<p::login_result>();
      EXPECT_FALSE(
          vote_for({voter.player_id, voter.session_ticket, voter.entity}, entrants[1]).success);
    }
  }
  const auto board = top(sign_in("reader"), p::boat_show_statistic).leaderboard;
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0].player_id, entrants[0]);
  EXPECT_EQ(board[0].stat_value, 1);
  EXPECT_EQ(board[1].player_id, entrants[1]);
  EXPECT_EQ(board[1].stat_value, 0);
}

TEST_F(boat_show, an_entry_must_be_a_boat_the_game_reads) {
  const std::string name = calendar::entry_file_name(clock.now());
  const engine::bytes record = encode_boat(sound_boat());
  const engine::bytes cut(record.begin(), record.begin() + std::ssize(record) / 2);
  engine::bytes longer = record;
  longer.push_back(0);
  boat_profile wrecked = sound_boat();
  wrecked.health_hull = 5;
  boat_profile bay = sound_boat();
  bay.is_empty = true;
  const struct {
    const char* what;
    std::string file;
  } refused[] = {
      {"no bytes", ""},
      {"not an archive", "boat"},
      {"a bare record", std::string(record.begin(), record.end())},
      {"a record under another name", entry_file_of(record, "OTHER.pb")},
      {"a record cut short", entry_file_of(cut)},
      {"bytes after the record", entry_file_of(longer)},
      {"a boat no game could hold", boat_entry_file(wrecked)},
      {"an empty bay", boat_entry_file(bay)},
  };
  const auto who = sign_in("entrant");
  for (const auto& r : refused) {
    // The upload itself accepts any of these bytes; the contents are judged when the statistic is
    // posted.
    ASSERT_EQ(upload(who, name, r.file), 0) << r.what;
    EXPECT_EQ(post_stat(who, p::boat_show_statistic, 0), code::invalid_request) << r.what;
  }
  EXPECT_TRUE(top(who, p::boat_show_statistic).leaderboard.empty());
  ASSERT_EQ(upload(who, name, boat_entry_file()), 0);
  ASSERT_EQ(post_stat(who, p::boat_show_statistic, 0), 0);

  // An entry whose file is swapped for something else afterwards takes no votes.
  ASSERT_EQ(upload(who, name, "boat"), 0);
  clock.set(thursday_noon);
  // This voter has raced and voting is open, so the refusal can only come from the entry.
  const auto voted = vote_for(racer("voter"), who.id);
  EXPECT_FALSE(voted.success);
  EXPECT_EQ(voted.code, invalid_parameters);
}

TEST_F(boat_show, only_the_vote_function_exists) {
  const auto who = sign_in("phone-1");
  // An unknown function fails the call itself, unlike a refused vote, whose call answers 0.
  EXPECT_EQ(post(call::execute_function, p::execute_function_request{.function_name = "grant_gems"},
                 who.ticket)
                .code(),
            code::function_not_found);
}

}  // namespace
}  // namespace kelvara::server::testing
