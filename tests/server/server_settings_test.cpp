// What a server is told when it starts: the load balancers in front of it, and where its players
// find the match rooms.

#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using server_settings = server_test;

TEST_F(server_settings, a_trusted_balancer_names_the_client_and_nobody_else_can) {
  auto create_from = [&](const std::string& forwarded, const std::string& name) {
    httplib::Headers headers{{"X-Forwarded-For", forwarded}};
    return post_text(call::social_sign_in,
                     p::to_json(p::social_sign_in_request{name, "long passphrase", true}), "",
                     headers)
        .code();
  };
  constexpr int allowed = 5;

  // Not trusted: the header is the client's own word, and every request counts for the one
  // address that the connection came from.
  for (int i = 0; i < allowed; ++i) {
    EXPECT_EQ(create_from("10.0.0." + std::to_string(i), "plain-" + std::to_string(i)), 0);
  }
  EXPECT_EQ(create_from("10.0.0.99", "plain-more"), code::too_many_attempts);

  // Behind a trusted balancer each client counts apart, by the entry the balancer added last;
  // entries before it were written by the client and change nothing.
  trusted_proxies = {"127.0.0.1"};
  clock.advance(hour_ms);
  restart();
  for (int i = 0; i < allowed; ++i) {
    EXPECT_EQ(create_from("10.0.0.1", "first-" + std::to_string(i)), 0);
  }
  EXPECT_EQ(create_from("10.0.0.1", "first-more"), code::too_many_attempts);
  EXPECT_EQ(create_from("10.0.0.7, 10.0.0.1", "forged"), code::too_many_attempts);
  EXPECT_EQ(create_from("10.0.0.1, 10.0.0.2", "second"), 0);
  // A header that holds no address is no client's: the balancer's own address stands.
  EXPECT_EQ(create_from("not an address", "nobody"), 0);
}

TEST_F(server_settings, the_sign_in_names_the_room_host_only_when_there_is_one) {
  auto title_data = [&] {
    return post(call::login_with_device, device_login("phone-1"))
        .as<p::login_result>()
        .payload.title_data.value_or(std::map<std::string, std::string>{});
  };
  EXPECT_FALSE(title_data().contains(std::string(p::room_host_title_key)));
  options.room_host = "rooms.example.net:47900";
  restart();
  EXPECT_EQ(title_data()[std::string(p::room_host_title_key)], "rooms.example.net:47900");
}

}  // namespace
}  // namespace kelvara::server::testing
