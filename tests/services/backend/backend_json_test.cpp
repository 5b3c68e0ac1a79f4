/*
 * Pins the JSON form of the backend records in both directions. Records are built in code and go
 * through expect_wire, which compares their text with a literal and then reads that literal back.
 * Other texts are given straight to from_json, which must answer with an empty optional when a
 * record cannot be read. The expected texts have their keys in alphabetical order at every level,
 * whatever the order of the struct's members.
 */
#include <gtest/gtest.h>

#include "protocol/backend.h"

namespace kelvara::protocol {
namespace {

// The exact texts on the wire. Both sides of a released game must keep reading each other, so a
// change in a key, a type or the handling of a missing optional member shows here first.

template <typename Record>
void expect_wire(const Record& record, std::string_view text) {
  // The comparison is of whole strings, so key order and spacing count as well as values.
  EXPECT_EQ(to_json(record), text);
  // Writing the parsed record again stands in for comparing structs: a member that from_json
  // dropped or altered would change the second text.
  const std::optional<Record> back = from_json<Record>(text);
  // Stops before an empty optional is dereferenced. It leaves only this helper, so the caller's
  // remaining records are still checked.
  ASSERT_TRUE(back.has_value()) << text;
  EXPECT_EQ(to_json(*back), text);
}

TEST(backend_json, records_keep_their_wire_text_and_read_back_the_same) {
  // The expiry, 1714953600000, does not fit in 32 bits, so it also shows that wide integers
  // survive the round trip as plain numbers.
  login_result login{.player_id = "P1",
                     .session_ticket = "T",
                     .entity = {"E1", "title_player_account"},
                     .session_expires = 1714953600000,
                     .newly_created = true};
  login.payload.account = account_info{.player_id = "P1", .social_id = "S1"};
  login.payload.profile = player_profile{.player_id = "P1"};
  login.payload.inventory = std::vector<item_instance>{{"prize_tier_global_2", "I1", 3}};
  login.payload.statistics = std::vector<statistic_value>{{"test_00", 985330, 2}};
  login.payload.title_data = std::map<std::string, std::string>{{"motd", "hi"}};
  expect_wire(
      login,
      R"({"EntityKey":{"Id":"E1","Type":"title_player_account"},"InfoResultPayload":{"AccountInfo":{"PlayerId":"P1","SocialId":"S1"},"PlayerProfile":{"PlayerId":"P1"},"PlayerStatistics":[{"StatisticName":"test_00","Value":985330,"Version":2}],"TitleData":{"motd":"hi"},"UserInventory":[{"ItemId":"prize_tier_global_2","ItemInstanceId":"I1","RemainingUses":3}]},"NewlyCreated":true,"PlayerId":"P1","SessionExpires":1714953600000,"SessionTicket":"T"})");

  files_result files{.entity = {"E1", "title_player_account"}};
  // The file name appears twice on the wire, as the key in Metadata and as FileName inside the
  // entry.
  files.metadata["KVR_backup.zip"] = {"KVR_backup.zip", "http://x/d", 1714953600000, 12};
  expect_wire(
      files,
      R"({"Entity":{"Id":"E1","Type":"title_player_account"},"Metadata":{"KVR_backup.zip":{"DownloadUrl":"http://x/d","FileName":"KVR_backup.zip","LastModified":1714953600000,"Size":12}}})");

  expect_wire(
      execute_function_result{.function_name = "boat_contest_cast_vote",
                              .error = script_error{"E", "M", "S"}},
      R"({"Error":{"Error":"E","Message":"M","StackTrace":"S"},"FunctionName":"boat_contest_cast_vote"})");
  // An empty display name and an unset next_reset leave no key at all, while a Position of 0 is
  // still written: zero is a value, not an absence.
  expect_wire(leaderboard_result{.leaderboard = {{"P1", std::nullopt, 7, 0}}, .version = 3},
              R"({"Leaderboard":[{"PlayerId":"P1","Position":0,"StatValue":7}],"Version":3})");
  // Only inventory is set here, yet all five flags are expected as true: the four left alone must
  // go out as true too.
  expect_wire(
      device_login_request{.device_model = "m",
                           .device_id = "d",
                           .device_secret = "s",
                           .create_account = true,
                           .info = {.inventory = true}},
      R"({"AndroidDevice":"m","AndroidDeviceId":"d","CreateAccount":true,"DeviceSecret":"s","InfoRequestParameters":{"GetPlayerProfile":true,"GetPlayerStatistics":true,"GetTitleData":true,"GetUserAccountInfo":true,"GetUserInventory":true}})");
  expect_wire(
      profile_policy_request{.entity = {"E1", "title_player_account"},
                             .statements = {{"Read", "Allow", "*", "pfrn:x"}}},
      R"({"Entity":{"Id":"E1","Type":"title_player_account"},"Statements":[{"Action":"Read","Effect":"Allow","Principal":"*","Resource":"pfrn:x"}]})");
  expect_wire(update_display_name_request{"KELVARA"}, R"({"DisplayName":"KELVARA"})");
  expect_wire(update_display_name_result{"KELVARA"}, R"({"DisplayName":"KELVARA"})");
  expect_wire(title_players_result{.title_player_accounts = {{"P1", {"E1", "t"}}}},
              R"({"TitlePlayerAccounts":{"P1":{"Id":"E1","Type":"t"}}})");
  expect_wire(empty_result{}, R"({})");
}

TEST(backend_json, a_missing_member_or_a_wrong_type_is_refused) {
  struct bad {
    const char* why;
    const char* text;
  };
  // Nothing is converted to fit: "5" is not read as 5, nor is 5.5 cut down to 5.
  for (const bad& each : {
           bad{"not JSON", R"({"Time": )"},
           bad{"a member left out", R"({})"},
           bad{"a string for a number", R"({"Time": "5"})"},
           bad{"a fraction for an integer", R"({"Time": 5.5})"},
       }) {
    EXPECT_FALSE(from_json<time_result>(each.text).has_value()) << each.why;
  }
  // 4294967296 is 2^32; cut to 32 bits it would become 0, so it has to be refused rather than
  // wrapped.
  EXPECT_FALSE(
      from_json<consume_item_request>(R"({"ItemInstanceId":"I","ConsumeCount":4294967296})")
          .has_value())
      << "an integer out of range";
  EXPECT_FALSE(from_json<login_result>(R"([])").has_value()) << "an array for a record";
  // An optional member may be left out or be null.
  const auto board = from_json<leaderboard_result>(
      R"({"Leaderboard":[{"PlayerId":"P","DisplayName":null,"StatValue":1,"Position":0}],)"
      R"("Version":0})");
  ASSERT_TRUE(board.has_value());
  ASSERT_EQ(board->leaderboard.size(), 1u);
  // display_name was sent as null and next_reset was not sent; both must read as empty.
  EXPECT_FALSE(board->leaderboard[0].display_name.has_value());
  EXPECT_FALSE(board->next_reset.has_value());
}

}  // namespace
}  // namespace kelvara::protocol
