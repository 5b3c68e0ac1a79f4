#include <memory>

#include "framework/zu.h"
#include "online/backend/fake_backend.h"
#include "protocol/backend.h"
#include "saves/zu_save.h"
#include "services/connections.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

using rename_test = testing::running_game;

TEST_F(rename_test, offline_it_gives_the_true_reason_and_lets_the_player_go) {
  player.tap("settings");
  player.tap("rename");
  player.type("speedy");
  player.tap("CONFIRM");
  player.until("You are offline");
  player.tap("ok");
  player.reach("quality");
  EXPECT_EQ(zu::core->save->username, "");
}

TEST_F(rename_test, a_failed_request_says_why_and_never_shows_an_empty_box) {
  struct failure_case {
    int code;
    std::string shown;
  };
  const failure_case cases[] = {
      {services::service_error::connection_failed, "The server could not be reached"},
      {protocol::error_code::invalid_request, "failed with 1000"},
      {protocol::error_code::name_not_available, "already taken"},
  };
  for (const auto& [code, shown] : cases) {
    SCOPED_TRACE(shown);
    auto made = std::make_unique<testing::fake_backend>();
    made->sign_in();
    made->fail(protocol::call::update_display_name, code);
    world->get<services::connections>().backend = std::move(made);
    player.reach("settings");
    player.tap("settings");
    player.tap("rename");
    player.type("speedy");
    player.tap("CONFIRM");
    player.until(shown);
    player.tap("ok");
    // A taken name asks for another; leave that question as the player would.
    if (code == protocol::error_code::name_not_available) {
      player.tap("CANCEL");
    }
    player.reach("quality");
    player.tap("back");
    EXPECT_EQ(zu::core->save->username, "");
  }
}

}  // namespace
}  // namespace kelvara
