/*
 * Drives the server's account calls through the fixture's post and checks the result codes and
 * decoded replies. A device signs in with its id and secret and receives a session ticket for
 * later calls; a social sign-in gives an access token, which can then be used to log in or be
 * linked to a player. Throttles and expiries are reached by advancing the fixture's clock instead
 * of waiting. Within a test the steps build on each other, since accounts, links and counted
 * attempts carry over.
 */
#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using accounts = server_test;

TEST_F(accounts, device_sign_in_makes_one_account_and_finds_it_again) {
  const auto first = post(call::login_with_device, device_login("phone-1"));
  // A fatal check, as the body is decoded as a login result on the next line and an error reply
  // would not hold one.
  ASSERT_EQ(first.code(), 0);
  const auto made = first.as<p::login_result>();
  EXPECT_TRUE(made.newly_created);
  EXPECT_EQ(made.entity.type, p::entity_type_title_player);
  // A player has two ids, one for the account and one for the title's entity, and they must not be
  // mixed up.
  EXPECT_NE(made.player_id, made.entity.id);
  // The parts of the payload are optional, so their presence is asserted before two of them are
  // dereferenced.
  ASSERT_TRUE(made.payload.account && made.payload.profile && made.payload.inventory &&
              made.payload.statistics && made.payload.title_data);
  EXPECT_EQ(made.payload.account->android_device_id, "phone-1");
  EXPECT_FALSE(made.payload.profile->display_name);
  // The secret is never sent back, not even in part.
  EXPECT_EQ(first.body.find("a-secret-made-once"), std::string::npos);

  const auto again = post(call::login_with_device, device_login("phone-1")).as<p::login_result>();
  EXPECT_FALSE(again.newly_created);
  EXPECT_EQ(again.player_id, made.player_id);
  EXPECT_EQ(again.entity.id, made.entity.id);
  // Each sign-in hands out a fresh ticket, even for the same account.
  EXPECT_NE(again.session_ticket, made.session_ticket);

  // The last argument turns account creation off, so an unknown device is reported instead of
  // getting an account.
  EXPECT_EQ(post(call::login_with_device, device_login("phone-2", "a-secret-made-once-1234", false))
                .code(),
            code::account_not_found);
}

TEST_F(accounts, sign_in_asks_only_for_the_info_it_wants) {
  auto request = device_login("phone-1");
  request.info = {.inventory = false,
                  .account_info = true,
                  .profile = false,
                  .statistics = false,
                  .title_data = false};
  const auto made = post(call::login_with_device, request).as<p::login_result>();
  EXPECT_TRUE(made.payload.account);
  EXPECT_FALSE(made.payload.profile || made.payload.inventory || made.payload.statistics ||
               made.payload.title_data);
}

TEST_F(accounts, wrong_device_secrets_are_refused_then_throttled_until_they_cool_down) {
  sign_in("phone-1");
  // Five wrong secrets are each answered as wrong. The sixth attempt is turned away before its
  // secret counts, which is why the right one fails as well.
  for (int attempt = 0; attempt < 5; ++attempt) {
    EXPECT_EQ(
        post(call::login_with_device, device_login("phone-1", "not-the-secret-at-all")).code(),
        code::invalid_credentials);
  }
  // Now even the right secret waits on that device; another device at the same address does not.
  EXPECT_EQ(post(call::login_with_device, device_login("phone-1")).code(), code::too_many_attempts);
  EXPECT_EQ(post(call::login_with_device, device_login("phone-2")).code(), 0);
  // In milliseconds: 61 seconds is enough for the device to be let in again.
  clock.advance(61'000);
  EXPECT_EQ(post(call::login_with_device, device_login("phone-1")).code(), 0);
}

TEST_F(accounts, new_social_accounts_are_throttled_by_address_taken_names_included) {
  auto create = [&](const std::string& name) {
    return post(call::social_sign_in, p::social_sign_in_request{name, "long passphrase", true})
        .code();
  };
  EXPECT_EQ(create("first"), 0);
  // Names are compared without regard to case, so this one is taken. The failed attempt still uses
  // up one of the allowance: with "first" and the three racers it makes five, and the sixth is
  // refused.
  EXPECT_EQ(create("FIRST"), code::name_not_available);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(create("racer-" + std::to_string(i)), 0);
  }
  EXPECT_EQ(create("one-too-many"), code::too_many_attempts);
  // Signing in to an account made already is not held back.
  EXPECT_EQ(post(call::social_sign_in, p::social_sign_in_request{"first", "long passphrase", false})
                .code(),
            0);
  // Ten minutes and one millisecond, just past the time for which the address is held back.
  clock.advance(10 * 60'000 + 1);
  EXPECT_EQ(create("one-too-many"), 0);
}

TEST_F(accounts, calls_need_a_live_session_ticket) {
  const auto who = sign_in("phone-1");
  EXPECT_EQ(post(call::get_time, p::empty_result{}).code(), code::not_authenticated);
  // An unknown ticket gets the same answer as no ticket at all.
  EXPECT_EQ(post(call::get_time, p::empty_result{}, "0123abcd").code(), code::not_authenticated);
  const auto time = post(call::get_time, p::empty_result{}, who.ticket);
  ASSERT_EQ(time.code(), 0);
  // Exact equality works because the server's time comes from the clock that the test controls.
  EXPECT_EQ(time.as<p::time_result>().time, clock.now());

  // A full day after sign-in the ticket no longer works, though it was used in between.
  clock.advance(day_ms);
  EXPECT_EQ(post(call::get_time, p::empty_result{}, who.ticket).code(), code::not_authenticated);
}

TEST_F(accounts, social_accounts_sign_in_link_and_expire) {
  auto social = [&](const std::string& name, const std::string& passphrase, bool create) {
    return post(call::social_sign_in, p::social_sign_in_request{name, passphrase, create});
  };
  const auto made = social("Skipper", "long passphrase", true);
  ASSERT_EQ(made.code(), 0);
  const auto token = made.as<p::social_sign_in_result>();
  EXPECT_GT(token.expires, clock.now());
  // With creation asked for, a taken name is reported as taken; without it, the next call is
  // judged on its passphrase.
  EXPECT_EQ(social("SKIPPER", "other passphrase", true).code(), code::name_not_available);
  EXPECT_EQ(social("skipper", "wrong passphrase", false).code(), code::invalid_credentials);
  const auto again = social("skipper", "long passphrase", false);
  ASSERT_EQ(again.code(), 0);
  EXPECT_EQ(again.as<p::social_sign_in_result>().user_id, token.user_id);

  auto social_login = [&](const std::string& access_token, bool create) {
    return post(call::login_with_social, p::social_login_request{access_token, create, {}});
  };
  // Two different refusals: the first token is unknown, while the second is valid but belongs to
  // no player yet.
  EXPECT_EQ(social_login("feedface", false).code(), code::invalid_social_token);
  EXPECT_EQ(social_login(token.access_token, false).code(), code::account_not_found);

  // The device's account takes the social account; signing in with it then finds that account.
  const auto device = sign_in("phone-1");
  ASSERT_EQ(post(call::link_social, p::link_social_request{token.access_token, true}, device.ticket)
                .code(),
            0);
  const auto linked = social_login(token.access_token, false).as<p::login_result>();
  EXPECT_EQ(linked.player_id, device.id);
  ASSERT_TRUE(linked.payload.account);
  EXPECT_EQ(linked.payload.account->social_id, token.user_id);

  // Without force a social account already taken elsewhere stays where it is.
  const auto other = sign_in("phone-2");
  EXPECT_EQ(post(call::link_social, p::link_social_request{token.access_token, false}, other.ticket)
                .code(),
            code::not_allowed);

  // Eight days outlast the access token too, so the login that worked above is now refused because
  // of the token, not the account.
  clock.advance(8 * day_ms);
  EXPECT_EQ(social_login(token.access_token, false).code(), code::invalid_social_token);
}

TEST_F(accounts, linking_a_device_needs_its_secret_and_force_moves_it) {
  const auto first = sign_in("phone-1");
  const auto second = sign_in("phone-2");
  // Every call made through this helper is about "phone-1", which belongs to the first player at
  // the start; only the caller, the secret and force vary.
  auto link = [&](const player& who, const std::string& secret, bool force) {
    return post(call::link_device, p::link_device_request{"phone-1", secret, force}, who.ticket)
        .code();
  };
  // Force can take a device from another account but does not replace its secret: a wrong secret
  // fails even with force, and the right one without force is still not allowed.
  EXPECT_EQ(link(second, "somebody-elses-secret", true), code::invalid_credentials);
  EXPECT_EQ(link(second, "a-secret-made-once-1234", false), code::not_allowed);
  EXPECT_EQ(link(second, "a-secret-made-once-1234", true), 0);

  // The device signs in with the same secret as before the move, but now reaches the second
  // player's account.
  const auto moved = post(call::login_with_device, device_login("phone-1")).as<p::login_result>();
  EXPECT_EQ(moved.player_id, second.id);
  EXPECT_NE(moved.player_id, first.id);

  // A device never seen before is linked with the secret it brings.
  EXPECT_EQ(post(call::link_device, p::link_device_request{"tablet", "tablet-secret-12345", false},
                 first.ticket)
                .code(),
            0);
  EXPECT_EQ(post(call::login_with_device, device_login("tablet", "tablet-secret-12345"))
                .as<p::login_result>()
                .player_id,
            first.id);
}

TEST_F(accounts, display_names_follow_the_rules) {
  const auto who = sign_in("phone-1");
  const auto rival = sign_in("phone-2");
  auto rename = [&](const player& p, const std::string& name) {
    return post(call::update_display_name, p::update_display_name_request{name}, p.ticket).code();
  };
  const std::string boat = "\xF0\x9F\x9A\xA4";  // one emoji: two UTF-16 code units
  struct row {
    std::string name;
    int expected;
  };
  // Names may have 3 to 25 UTF-16 code units, not bytes or characters. Twelve boats make 24 units
  // and pass although they take 48 bytes; thirteen make 26 and fail. The rows rename the same
  // player in turn, so the accepted "SPEED DEMON" has to stay last: the checks after the loop rely
  // on it being the current name.
  const row rows[] = {
      {"AB", code::invalid_request},
      {"ABC", 0},
      {std::string(25, 'K'), 0},
      {std::string(26, 'K'), code::invalid_request},
      {"BAD\tNAME", code::invalid_request},
      {"   ", code::invalid_request},
      {[&] {
         std::string s;
         for (int i = 0; i < 12; ++i)
           s += boat;
         return s;
       }(),
       0},
      {[&] {
         std::string s;
         for (int i = 0; i < 13; ++i)
           s += boat;
         return s;
       }(),
       code::invalid_request},
      {"SPEED DEMON", 0},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(rename(who, r.name), r.expected) << r.name;
  }
  // Text that is not UTF-8 cannot even be read as a request.
  EXPECT_EQ(
      post_text(call::update_display_name, "{\"DisplayName\":\"\xC3\x28 broken\"}", who.ticket)
          .code(),
      code::invalid_request);
  EXPECT_EQ(rename(rival, "speed demon"), code::name_not_available);
  EXPECT_EQ(rename(who, "Speed Demon"), 0);  // one's own name in another case

  const auto login = post(call::login_with_device, device_login("phone-1")).as<p::login_result>();
  ASSERT_TRUE(login.payload.profile);
  // The name comes back in its newest spelling, so a change of case alone is stored and not
  // dropped as no change.
  EXPECT_EQ(login.payload.profile->display_name, "Speed Demon");
}

TEST_F(accounts, title_players_are_found_by_master_id) {
  const auto who = sign_in("phone-1");
  const auto found =
      post(call::get_title_players, p::title_players_request{{who.id, "NOBODY"}}, who.ticket)
          .as<p::title_players_result>();
  // An id that matches nobody is left out of the reply and does not fail the request: two were
  // asked for and one is returned.
  ASSERT_EQ(found.title_player_accounts.size(), 1u);
  EXPECT_EQ(found.title_player_accounts.at(who.id).id, who.entity.id);

  // A list of 101 ids is refused for its length. They are all the same id, so repeats count
  // towards the limit.
  const std::vector<std::string> too_many(101, who.id);
  EXPECT_EQ(post(call::get_title_players, p::title_players_request{too_many}, who.ticket).code(),
            code::invalid_request);
}

}  // namespace
}  // namespace kelvara::server::testing
