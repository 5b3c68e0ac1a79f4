// What one client may do: make accounts, fail to sign in, keep files, and choose names.

#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using limits = server_test;

TEST_F(limits, one_address_makes_a_households_accounts_but_not_a_crowds) {
  for (int i = 0; i < 30; ++i) {
    ASSERT_EQ(post(call::login_with_device, device_login("new-" + std::to_string(i))).code(), 0)
        << i;
  }
  EXPECT_EQ(post(call::login_with_device, device_login("new-30")).code(), code::too_many_attempts);
  // Devices that have accounts sign in as before.
  EXPECT_EQ(post(call::login_with_device, device_login("new-0")).code(), 0);
  clock.advance(60 * 60'000 + 1);
  EXPECT_EQ(post(call::login_with_device, device_login("new-30")).code(), 0);
}

TEST_F(limits, failed_sign_ins_hold_back_the_device_or_account_not_the_address) {
  auto social = [&](const std::string& name, const std::string& passphrase, bool create = false) {
    return post(call::social_sign_in, p::social_sign_in_request{name, passphrase, create}).code();
  };
  ASSERT_EQ(social("victim", "right passphrase", true), 0);
  ASSERT_EQ(social("bystander", "right passphrase", true), 0);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(social("victim", "wrong passphrase"), code::invalid_credentials);
  }
  sign_in("target-phone");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(
        post(call::login_with_device, device_login("target-phone", "not-the-secret-at-all")).code(),
        code::invalid_credentials);
  }
  EXPECT_EQ(social("victim", "right passphrase"), code::too_many_attempts);
  EXPECT_EQ(post(call::login_with_device, device_login("target-phone")).code(),
            code::too_many_attempts);
  // Everyone else behind the same address goes on signing in.
  EXPECT_EQ(social("bystander", "right passphrase"), 0);
  EXPECT_EQ(post(call::login_with_device, device_login("bystander-phone")).code(), 0);
}

/// The server behind a trusted balancer, so that a test can call from any client address.
class limits_by_address : public server_test {
 protected:
  void SetUp() override {
    trusted_proxies = {"127.0.0.1"};
    server_test::SetUp();
  }

  /// A call as the balancer forwards it for `address`; none at all when `address` is empty.
  template <typename Request>
  int post_from(const std::string& address, std::string_view name, const Request& request) {
    httplib::Headers headers;
    if (!address.empty()) {
      headers.emplace("X-Forwarded-For", address);
    }
    return post_text(name, p::to_json(request), "", headers).code();
  }

  int social_from(const std::string& address, const std::string& name,
                  const std::string& passphrase, bool create = false) {
    return post_from(address, call::social_sign_in,
                     p::social_sign_in_request{name, passphrase, create});
  }

  int device_from(const std::string& address, const std::string& device_id,
                  const std::string& secret = "a-secret-made-once-1234") {
    return post_from(address, call::login_with_device, device_login(device_id, secret));
  }
};

TEST_F(limits_by_address, a_stranger_cannot_lock_an_owner_out) {
  const std::string home = "10.0.0.1";
  ASSERT_EQ(social_from(home, "Skipper", "right passphrase", true), 0);
  ASSERT_EQ(device_from(home, "owner-phone"), 0);

  // Somebody who knows the name and the device id tries five times from each of ten addresses:
  // each address is held back after its fifth, the account after twenty in all.
  int refused_at_once = 0;
  for (int a = 1; a <= 10; ++a) {
    const std::string stranger = "20.0.0." + std::to_string(a);
    for (int i = 0; i < 5; ++i) {
      for (const int answer : {social_from(stranger, "skipper", "a guess " + std::to_string(i)),
                               device_from(stranger, "owner-phone", "guessed-secret-00000")}) {
        ASSERT_TRUE(answer == code::invalid_credentials || answer == code::too_many_attempts)
            << answer;
        refused_at_once += answer == code::too_many_attempts;
      }
    }
    EXPECT_EQ(social_from(stranger, "skipper", "right passphrase"), code::too_many_attempts);
    EXPECT_EQ(device_from(stranger, "owner-phone"), code::too_many_attempts);
  }
  EXPECT_EQ(refused_at_once, 2 * (50 - 20));
  // The owner, where they signed in before, goes on signing in.
  EXPECT_EQ(social_from(home, "Skipper", "right passphrase"), 0);
  EXPECT_EQ(device_from(home, "owner-phone"), 0);
  // An address new to the account waits a while, even with the right secret.
  EXPECT_EQ(social_from("30.0.0.1", "Skipper", "right passphrase"), code::too_many_attempts);
  EXPECT_EQ(device_from("30.0.0.1", "owner-phone"), code::too_many_attempts);
  clock.advance(hour_ms + 1);
  EXPECT_EQ(social_from("30.0.0.1", "Skipper", "right passphrase"), 0);
  EXPECT_EQ(device_from("30.0.0.1", "owner-phone"), 0);
}

TEST_F(limits_by_address, an_address_unseen_for_90_days_is_new_again) {
  options.account_sign_in_limits = {.failures = 2, .window_ms = hour_ms};
  restart();
  ASSERT_EQ(device_from("10.0.0.1", "owner-phone"), 0);
  ASSERT_EQ(device_from("10.0.0.2", "owner-phone"), 0);
  clock.advance(60 * day_ms);
  ASSERT_EQ(device_from("10.0.0.2", "owner-phone"), 0);
  clock.advance(31 * day_ms);
  for (const char* stranger : {"20.0.0.1", "20.0.0.2"}) {
    ASSERT_EQ(device_from(stranger, "owner-phone", "guessed-secret-00000"),
              code::invalid_credentials);
  }
  // Seen 31 days ago, and 91: only the first still counts as the owner's.
  EXPECT_EQ(device_from("10.0.0.2", "owner-phone"), 0);
  EXPECT_EQ(device_from("10.0.0.1", "owner-phone"), code::too_many_attempts);
}

TEST_F(limits_by_address, a_guesser_at_home_does_not_lock_the_household_out) {
  const std::string home = "10.0.0.1";
  for (const char* name : {"mum", "dad", "kid"}) {
    ASSERT_EQ(social_from(home, name, "family passphrase", true), 0) << name;
  }
  ASSERT_EQ(social_from("10.0.0.2", "cousin", "family passphrase", true), 0);
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(social_from(home, "guess-" + std::to_string(i), "family passphrase"),
              code::invalid_credentials);
  }
  // Names that signed in here before go on; a name new to this address waits, but not elsewhere.
  for (const char* name : {"mum", "dad", "kid"}) {
    EXPECT_EQ(social_from(home, name, "family passphrase"), 0) << name;
  }
  EXPECT_EQ(social_from(home, "cousin", "family passphrase"), code::too_many_attempts);
  EXPECT_EQ(social_from("10.0.0.2", "cousin", "family passphrase"), 0);
}

TEST_F(limits_by_address, every_spelling_of_an_address_is_one_client) {
  // Five new name-and-passphrase accounts from one client, then the same client spelt otherwise.
  const struct {
    const char* first;
    std::vector<std::string> same;
    const char* other;
  } cases[] = {
      {"10.0.0.1", {"::ffff:10.0.0.1", "[10.0.0.1]", " [::FFFF:10.0.0.1] "}, "10.0.0.2"},
      {"2001:db8:1:2::1", {"2001:DB8:1:2:ffff::9", "[2001:db8:1:2::1]"}, "2001:db8:1:3::1"},
      // What is no address counts as the balancer itself, never as a client of its own.
      {"", {"010.0.0.1", "10.0.0.01", "0x0a.0.0.1", "not an address", "127.0.0.1"}, "10.0.0.3"},
  };
  int made = 0;
  for (const auto& c : cases) {
    for (int i = 0; i < 5; ++i) {
      ASSERT_EQ(social_from(c.first, "racer-" + std::to_string(made++), "long passphrase", true), 0)
          << c.first;
    }
    for (const auto& spelling : c.same) {
      EXPECT_EQ(social_from(spelling, "racer-" + std::to_string(made++), "long passphrase", true),
                code::too_many_attempts)
          << spelling;
    }
    EXPECT_EQ(social_from(c.other, "racer-" + std::to_string(made++), "long passphrase", true), 0)
        << c.other;
  }
}

TEST_F(limits, an_account_keeps_a_few_megabytes_of_files_and_is_told_when_full) {
  const auto who = sign_in("phone-1");
  const std::string file(990'000, 'x');
  int kept = 0;
  for (; kept < 20 && upload(who, "file-" + std::to_string(kept) + ".bin", file) == 0; ++kept) {
  }
  EXPECT_EQ(kept, 8);  // 8 MiB in all
  const auto initiated =
      post(call::initiate_file_uploads, p::file_names_request{who.entity, {"more.bin"}}, who.ticket)
          .as<p::initiate_uploads_result>();
  const auto refused = put(initiated.upload_details.at(0).upload_url, file);
  EXPECT_EQ(refused.code(), code::file_too_large);
  EXPECT_NE(refused.body.find("8 MB"), std::string::npos) << refused.body;
  // A file sent again in place of itself fits; a deleted one makes room.
  EXPECT_EQ(upload(who, "file-0.bin", file), 0);
  ASSERT_EQ(post(call::delete_files, p::file_names_request{who.entity, {"file-1.bin"}}, who.ticket)
                .code(),
            0);
  EXPECT_EQ(upload(who, "file-9.bin", file), 0);
  // Another account has room of its own.
  EXPECT_EQ(upload(sign_in("phone-2"), "file-0.bin", file), 0);
}

TEST_F(limits, names_must_show_something_and_compare_as_they_look) {
  const auto who = sign_in("phone-1");
  auto rename = [&](const player& p, const std::string& name) {
    return post(call::update_display_name, p::update_display_name_request{name}, p.ticket).code();
  };
  const struct {
    const char* what;
    std::string name;
  } refused[] = {
      {"ideographic spaces", "\u3000\u3000\u3000"},
      {"zero-width characters", "\u200b\u200b\u200b\u200d"},
      {"a hangul filler", "\u3164\u3164\u3164"},
      {"a right-to-left override", "Racer \u202eenO"},
      {"a left-to-right mark", "Racer\u200e One"},
      {"a line separator", "Racer\u2028One"},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(rename(who, r.name), code::invalid_request) << r.what;
  }
  ASSERT_EQ(rename(who, "Racer One"), 0);
  const auto rival = sign_in("phone-2");
  // Other spacings, cases and widths, and letters of other scripts that look the same: a Cyrillic
  // "а", a Greek "Ο", a digit zero.
  for (const char* alike :
       {"Racer\u00a0One", "RACER ONE", "\uff32acer \uff2fne", "Racer  One", "Racer\u200b One",
        "R\u0430cer One", "Racer \u039fne", "Racer 0ne", "R\u0430\u0441\u0435r \u039fn\u0435"}) {
    EXPECT_EQ(rename(rival, alike), code::name_not_available) << alike;
  }
  EXPECT_EQ(rename(rival, "Racer Two"), 0);
  EXPECT_EQ(rename(rival, "Straße"), 0);
  EXPECT_EQ(rename(who, "STRASSE"), code::name_not_available);

  // Social names follow the same rules when made, and sign in however they are typed.
  EXPECT_EQ(post(call::social_sign_in,
                 p::social_sign_in_request{"\u2003\u2003\u2003", "long passphrase", true})
                .code(),
            code::invalid_request);
  ASSERT_EQ(
      post(call::social_sign_in, p::social_sign_in_request{"Ana Lía", "long passphrase", true})
          .code(),
      0);
  EXPECT_EQ(post(call::social_sign_in,
                 p::social_sign_in_request{"ANA\u00a0LI\u0301A", "long passphrase", false})
                .code(),
            0);
  ASSERT_EQ(
      post(call::social_sign_in, p::social_sign_in_request{"Racer One", "long passphrase", true})
          .code(),
      0);
  for (const char* alike : {"R\u0430cer One", "Racer \u039fne"}) {
    EXPECT_EQ(post(call::social_sign_in, p::social_sign_in_request{alike, "other passphrase", true})
                  .code(),
              code::name_not_available)
        << alike;
  }
}

TEST_F(limits, names_kept_under_the_older_rule_are_compared_by_their_look_too) {
  // Two accounts whose keys were kept before names were compared by their look: one of them a
  // Cyrillic look-alike of a name that another account takes afterwards.
  const auto first = sign_in("phone-1");
  const auto second = sign_in("phone-2");
  {
    auto db = backend->store().connect();
    db->prepare("UPDATE players SET display_name = ?, name_key = ? WHERE player_id = ?")
        .bind_all("R\u0430cer One", "r\u0430cer one", first.id)
        .run();
    db->prepare("UPDATE players SET display_name = ?, name_key = ? WHERE player_id = ?")
        .bind_all("Racer Two", "racer two", second.id)
        .run();
    db->prepare("INSERT INTO invite_rewards(newcomer_key, rival_key, paid) VALUES(?, ?, 1)")
        .bind_all(first.id, second.id)
        .run();
    db->prepare("DELETE FROM migrations").run();
  }
  restart();
  // A reward is kept by the two accounts, which the new name rule leaves as they were.
  EXPECT_FALSE(backend->take_invite_reward(first.id, second.id));
  auto rename = [&](const player& p, const std::string& name) {
    return post(call::update_display_name, p::update_display_name_request{name}, p.ticket).code();
  };
  EXPECT_EQ(rename(sign_in("phone-3"), "Racer One"), code::name_not_available);
  EXPECT_EQ(rename(sign_in("phone-4"), "RACER TWO"), code::name_not_available);
  // Each keeps its own name.
  EXPECT_EQ(rename(first, "R\u0430cer One"), 0);
  EXPECT_EQ(rename(second, "Racer Two"), 0);
}

}  // namespace
}  // namespace kelvara::server::testing
