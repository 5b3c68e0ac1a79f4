// Sign-in, links, the request wrappers, server time and prize items.
#include <gmock/gmock.h>

#include "online/backend/backend_client.h"
#include "online/social/zu_facebook.h"
#include "online/zu_mobile.h"

namespace kelvara::testing {
namespace {

using code = zu_playfab_error::ERROR_CODE;

// Keeps the last answer and counts how often one came. The callback captures this object's
// address, so the object must stay in place until the request has been answered.
template <typename Result>
struct told_once {
  int times = 0;
  std::optional<Result> result;
  std::optional<zu_playfab_error> error;

  zu_playfab_callback<Result> callback() {
    return [this](std::optional<Result> r, std::optional<zu_playfab_error> e) {
      ++times;
      result = std::move(r);
      error = std::move(e);
    };
  }
};

using backend_sign_in = backend_client;

// Nothing is settled before the checks, so the refusals have to arrive inside the calls
// themselves.
TEST_F(backend_sign_in, signed_out_requests_are_refused_at_once_and_send_nothing) {
  told_once<protocol::leaderboard_result> board;
  playfab->get_leaderboard("test_00", 0, 25, board.callback());
  EXPECT_EQ(board.times, 1);
  EXPECT_EQ(board.error->error_code, code::NOT_SIGNED_IN);
  told_once<protocol::consume_item_result> item;
  playfab->consume_item("item", 1, item.callback());
  EXPECT_EQ(item.error->error_code, code::NOT_SIGNED_IN);
  // No callback: nothing happens, and nothing breaks.
  playfab->update_single_statistic({"test_00", 1}, nullptr);
  playfab->get_server_time(false, nullptr);
  EXPECT_TRUE(backend->calls.empty());
}

// With no display name and no statistics in the login payload, the client has to fill in both. The
// id ABCDEF7788 gives the name KELVARA7788, and one default statistic, test_00, is posted.
TEST_F(backend_sign_in, a_device_sign_in_names_a_new_player_and_posts_missing_defaults) {
  auto login = account("ABCDEF7788");
  login.payload.profile->display_name.reset();
  login.payload.statistics->clear();
  sign_in(login);

  const auto sent =
      backend->requests<protocol::device_login_request>(protocol::call::login_with_device);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].device_id, "DEVICE01");
  EXPECT_EQ(sent[0].device_secret, "device-secret");
  EXPECT_TRUE(sent[0].create_account);
  EXPECT_EQ(save->username, "KELVARA7788");
  const auto posted =
      backend->requests<protocol::update_statistics_request>(protocol::call::update_statistics);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].statistics.size(), 1u);
  EXPECT_EQ(posted[0].statistics[0].statistic_name, "test_00");
  EXPECT_EQ(playfab->user_master_id(), "ABCDEF7788");
  EXPECT_EQ(backend->count(protocol::call::get_time), 1u);

  // A second start while signed in sends no second sign-in.
  playfab->REFRESH_playfab();
  backend->settle();
  EXPECT_EQ(backend->count(protocol::call::login_with_device), 1u);
  // The secret travels in the request but must not turn up in any logged message.
  for (const auto& line : log.messages) {
    EXPECT_EQ(line.find("device-secret"), std::string::npos);
  }
}

// The social sign-in is tried first. Only its account_not_found answer leads to the device
// sign-in, after which link_social ties the social account to the player just signed in.
TEST_F(backend_sign_in, an_unknown_social_account_falls_back_to_the_device_and_is_linked_to_it) {
  auto& social = playfab->object().add<zu_facebook>();
  world.settle();
  playfab->facebook = &social;
  social.fb_init();
  social.fb_login_CALLBACK(protocol::social_sign_in_result{"SOCIAL9", "social-token", 0});
  ASSERT_TRUE(social.fb_is_logged_in());

  // Answers are set up before sign_in, because the whole chain of requests runs inside that call.
  backend->fail(protocol::call::login_with_social, protocol::error_code::account_not_found);
  backend->answer_with(protocol::call::link_social, protocol::empty_result{});
  sign_in();
  EXPECT_EQ(backend->count(protocol::call::login_with_social), 1u);
  EXPECT_EQ(backend->count(protocol::call::login_with_device), 1u);
  const auto links = backend->requests<protocol::link_social_request>(protocol::call::link_social);
  ASSERT_EQ(links.size(), 1u);
  // The link reuses the token from the social sign-in, so the player is not asked for it a second
  // time.
  EXPECT_EQ(links[0].access_token, "social-token");
  EXPECT_TRUE(save->cloud_sync_enabled);
  log.errors.clear();
}

// A damaged device key leaves the install a new identity. Signing in with the social account
// finds the old account, and the new key is bound to it for good.
TEST_F(backend_sign_in, a_new_device_key_is_bound_to_the_account_that_the_player_signs_in_to) {
  auto& social = playfab->object().add<zu_facebook>();
  world.settle();
  playfab->facebook = &social;
  social.fb_init();
  social.fb_login_CALLBACK(protocol::social_sign_in_result{"SOCIAL9", "social-token", 0});

  // The old account knows DEVICE_LOST while this install calls itself DEVICE01. That difference is
  // what makes the client send link_device after the sign-in.
  protocol::login_result earlier = account("PLAYER_OLD");
  earlier.payload.account->social_id = "SOCIAL9";
  earlier.payload.account->android_device_id = "DEVICE_LOST";
  backend->answer_with(protocol::call::login_with_social, earlier);
  backend->answer_with(protocol::call::link_device, protocol::empty_result{});
  backend->answer_with(protocol::call::get_time, protocol::time_result{1'715'000'000'000});
  backend->answer_with(protocol::call::get_files, protocol::files_result{});
  backend->answer_with(protocol::call::update_statistics, protocol::empty_result{});
  // The sign-in is started directly here, with each answer it needs set by hand above.
  playfab->load_metadata();
  backend->settle();

  ASSERT_TRUE(playfab->playfab_is_logged_in());
  EXPECT_EQ(playfab->user_master_id(), "PLAYER_OLD");
  // A device sign-in asks for an account to be created, so sending one here could give the player
  // a second, empty account.
  EXPECT_EQ(backend->count(protocol::call::login_with_device), 0u);
  const auto links = backend->requests<protocol::link_device_request>(protocol::call::link_device);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].device_id, "DEVICE01");
  EXPECT_EQ(links[0].device_secret, "device-secret");
  // The link is forced, so that a device id already tied to another account moves to this one.
  EXPECT_TRUE(links[0].force_link);
  log.errors.clear();
}

// Unlike an unknown account, a rejected token is of no use for linking. The client drops the
// social session, and so the sign-in that follows sends no link_social.
TEST_F(backend_sign_in, a_rejected_social_token_signs_out_of_the_social_account_first) {
  auto& social = playfab->object().add<zu_facebook>();
  world.settle();
  playfab->facebook = &social;
  social.fb_init();
  social.fb_login_CALLBACK(protocol::social_sign_in_result{"SOCIAL9", "stale", 0});
  backend->fail(protocol::call::login_with_social, protocol::error_code::invalid_social_token);
  sign_in();
  EXPECT_FALSE(social.fb_is_logged_in());
  EXPECT_EQ(backend->count(protocol::call::link_social), 0u);
  log.errors.clear();
}

// The names sit on both sides of the limits: 2 characters fail and 3 pass, 25 pass and 26 fail.
// Three spaces have a good length but are refused as blank.
TEST_F(backend_sign_in, display_names_are_checked_and_sent_one_at_a_time) {
  sign_in();
  backend->answer_with(protocol::call::update_display_name,
                       protocol::update_display_name_result{"ABC"});
  struct name_case {
    std::string name;
    bool sent;
  };
  for (const auto& [name, sent] :
       {name_case{"AB", false}, name_case{"   ", false}, name_case{std::string(26, 'X'), false},
        name_case{"ABC", true}, name_case{std::string(25, 'X'), true}}) {
    told_once<protocol::update_display_name_result> answer;
    // The number of calls before the request shows whether a name was refused locally or went out
    // to the backend.
    const std::size_t before = backend->calls.size();
    playfab->update_username(name, answer.callback());
    if (sent) {
      EXPECT_EQ(backend->calls.size(), before + 1) << name;
      // The first request is still unanswered at this point, so the same name sent again is
      // refused at once. Settling only afterwards is what keeps the first one pending.
      told_once<protocol::update_display_name_result> second;
      playfab->update_username(name, second.callback());
      EXPECT_EQ(second.error->error_code, code::IDENTICAL_REQUEST_ALREADY_PENDING);
      backend->settle();
      EXPECT_TRUE(answer.result) << name;
    } else {
      EXPECT_EQ(backend->calls.size(), before) << name;
      EXPECT_EQ(answer.error->error_code, code::INVALID_PARAMETERS);
      EXPECT_EQ(answer.error->error_message,
                "Username must not be blank and must be between 3 and 25 characters.");
    }
  }
  // A name can pass the local checks and still be refused by the backend. The error then carries
  // name_taken, which lets a caller tell this case from other failures.
  backend->fail(protocol::call::update_display_name, protocol::error_code::name_not_available);
  told_once<protocol::update_display_name_result> taken;
  playfab->update_username("TAKEN", taken.callback());
  backend->settle();
  EXPECT_TRUE(taken.error->name_taken);
}

// Two separate rules are checked: an item is not consumed while an inventory request is out, and a
// cloud function that threw is handed on as an error even though the request itself was answered.
TEST_F(backend_sign_in, consumption_waits_for_no_poll_and_a_thrown_function_is_an_error) {
  sign_in();
  backend->answer_with(protocol::call::get_inventory, protocol::inventory_result{});
  // Left unsettled on purpose: the pending inventory request is the conflict that consume_item
  // must notice.
  playfab->get_inventory(true);
  told_once<protocol::consume_item_result> item;
  playfab->consume_item("I1", 1, item.callback());
  EXPECT_EQ(item.error->error_code, code::CONFLICTING_REQUEST_IN_PROGRESS);
  backend->settle();

  // The reply is a normal result with a script error inside. The callback must get no result, and
  // a message made of the script's message and its stack trace, parted by a line break.
  protocol::execute_function_result thrown;
  thrown.function_name = "boat_contest_cast_vote";
  thrown.error = protocol::script_error{"JavascriptException", "boom", "at line 3"};
  backend->answer_with(protocol::call::execute_function, thrown);
  told_once<protocol::execute_function_result> function;
  playfab->execute_cloud_script("boat_contest_cast_vote", "{}", function.callback());
  backend->settle();
  EXPECT_FALSE(function.result);
  EXPECT_EQ(function.error->error_code, code::INNER_CLOUD_SCRIPT_ERROR);
  EXPECT_EQ(function.error->error_message, "Playfab Error: boom\nat line 3");
  EXPECT_EQ(backend->requests<protocol::execute_function_request>(protocol::call::execute_function)
                .front()
                .specific_revision,
            13);
}

// Both requests fail with the same text in the log, and only the level differs: a connection that
// failed is a warning, an answer from the backend that refuses is an error.
TEST_F(backend_sign_in, a_lost_connection_is_a_warning_and_a_refusal_an_error) {
  sign_in();
  // Drops what the sign-in may have logged, so that the count of one below belongs to the
  // inventory request alone.
  log.warnings.clear();
  backend->fail(protocol::call::get_inventory, services::service_error::connection_failed);
  playfab->get_inventory(true);
  backend->settle();
  EXPECT_EQ(log.errors, std::vector<std::string>{});
  ASSERT_EQ(log.warnings.size(), 1u);
  EXPECT_THAT(log.warnings[0], ::testing::HasSubstr("'GetUserInventory' has returned error"));

  backend->fail(protocol::call::get_inventory, protocol::error_code::internal_error);
  playfab->get_inventory(true);
  backend->settle();
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_THAT(log.errors[0], ::testing::HasSubstr("'GetUserInventory' has returned error"));
  log.errors.clear();
}

// The stored reset, Sunday 5 May 18:00, lies before the server's Friday 10 May, so the votes are
// cleared and the next reset becomes Sunday 12 May 18:00. The entry's file name carries the Monday
// of that week, 20240506.
TEST_F(backend_sign_in, server_time_is_cached_for_five_minutes_and_clears_last_weeks_votes) {
  save->boat_contest_playfab_ids = {"OLD1", "OLD2"};
  save->boat_contest_reset_timestamp = engine::date_time({2024, 5, 5, 18, 0, 0});
  // Friday of the week of 6 May.
  sign_in(account(), engine::date_time({2024, 5, 10, 9, 0, 0}));
  EXPECT_TRUE(save->boat_contest_playfab_ids.empty());
  EXPECT_EQ(save->boat_contest_reset_timestamp, engine::date_time({2024, 5, 12, 18, 0, 0}));
  EXPECT_EQ(playfab->_boat_contest_file_name(), "20240506_BOAT_CONTEST_ENTRY.zip");

  save->boat_contest_playfab_ids = {"NEW1"};
  // After 299 seconds the cached time still serves and no request goes out. One more second makes
  // 300, and the next call asks the server again.
  world.step(299);
  playfab->get_server_time(false, nullptr);
  EXPECT_EQ(backend->count(protocol::call::get_time), 1u);
  world.step(1);
  playfab->get_server_time(false, nullptr);
  backend->settle();
  EXPECT_EQ(backend->count(protocol::call::get_time), 2u);
  // Before Sunday 18:00 this week's votes stay.
  EXPECT_EQ(save->boat_contest_playfab_ids, std::vector<std::string>{"NEW1"});
}

// A stamp from 2031 lies beyond the coming Sunday's reset. If it were kept, votes would not be
// cleared until 2031, so it counts as due and is replaced by 12 May 2024.
TEST_F(backend_sign_in, a_vote_reset_stamped_by_a_clock_ahead_is_due_now) {
  save->boat_contest_playfab_ids = {"AHEAD"};
  save->boat_contest_reset_timestamp = engine::date_time({2031, 5, 11, 18, 0, 0});
  sign_in(account(), engine::date_time({2024, 5, 10, 9, 0, 0}));
  EXPECT_TRUE(save->boat_contest_playfab_ids.empty());
  EXPECT_EQ(save->boat_contest_reset_timestamp, engine::date_time({2024, 5, 12, 18, 0, 0}));
}

// Payment follows the consumption's answer, not the sight of the item, so an item that could not
// be consumed pays nothing.
TEST_F(backend_sign_in, prize_items_are_consumed_whole_and_paid_once) {
  sign_in();
  auto& mobile = playfab->object().add<zu_mobile>();
  world.settle();
  mobile.playfab = playfab;
  std::vector<std::pair<int, int>> paid;
  std::vector<std::string> messages;
  mobile.pay_prize = [&paid](int gems, int cash) { paid.emplace_back(gems, cash); };
  mobile.queue_message = [&messages](std::string, std::string text) {
    messages.push_back(std::move(text));
  };
  // The answer is built from the request, so each reply names the very item that was consumed.
  backend->handlers[std::string(protocol::call::consume_item)] = [](const std::string& body) {
    const auto request = protocol::from_json<protocol::consume_item_request>(body).value();
    return fake_backend::answer{
        protocol::to_json(protocol::consume_item_result{request.item_instance_id, 0}),
        std::nullopt};
  };

  // Three items, one request: I1 is a prize with a count, I2 is not a prize, and I3 is a prize
  // without a count and is left alone.
  mobile.handle_inventory_update({{"prize_tier_global_2", "I1", 3},
                                  {"some_hat", "I2", 1},
                                  {"prize_tier_global_1", "I3", std::nullopt}});
  backend->settle();
  const auto consumed =
      backend->requests<protocol::consume_item_request>(protocol::call::consume_item);
  ASSERT_EQ(consumed.size(), 2u);
  EXPECT_EQ(consumed[0].item_instance_id, "I1");
  // All 3 uses go in a single request, yet the prize is paid once: 15 gems and 1500 cash, not
  // three times that.
  EXPECT_EQ(consumed[0].consume_count, 3);
  EXPECT_EQ(paid, (std::vector<std::pair<int, int>>{{15, 1500}}));
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "Congrats! You placed in the top 25 racers in KVR! Here are your prizes...",
                "You recieved 15 GEMS!", "You recieved $1500!",
                "Remember to check the home page for NEW contests every WEEK!"}));

  // The consumption is refused, so the list of payments stays at the one entry from before and the
  // refusal is logged as an error.
  backend->fail(protocol::call::consume_item, protocol::error_code::item_not_found);
  mobile.handle_inventory_update({{"prize_tier_global_3", "I4", 1}});
  backend->settle();
  EXPECT_EQ(paid.size(), 1u);
  EXPECT_EQ(log.errors.size(), 1u);
  log.errors.clear();
}

}  // namespace
}  // namespace kelvara::testing
