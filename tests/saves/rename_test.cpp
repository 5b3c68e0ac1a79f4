#include <memory>

#include "engine/core/calendar.h"
#include "engine/ui/widgets/input_field.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/zu.h"
#include "online/backend/fake_backend.h"
#include "protocol/backend.h"
#include "saves/zu_save.h"
#include "services/connections.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

// Each case leaves the settings for the game, where a new save's first bonus of the day would stand
// in the way; this one has had today's.
struct rename_test : testing::running_game {
  rename_test() { zu::core->save->basic_chest_time_stamp = engine::now(); }
};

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

TEST_F(rename_test, a_name_is_sent_in_capitals_and_cut_to_what_the_backend_allows) {
  struct name_case {
    std::string kept;
    std::string sent;
  };
  // The field lets no one type more than 25 characters, but an older save may hold a longer name.
  const name_case cases[] = {
      {"speedy", "SPEEDY"},
      {"abcdefghijklmnopqrstuvwxyz1234", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      // A character outside the basic plane counts twice and is never split.
      {"abcdefghijklmnopqrstuvwx\U0001F6A4z", "ABCDEFGHIJKLMNOPQRSTUVWX"},
  };
  for (const auto& [kept, sent] : cases) {
    SCOPED_TRACE(kept);
    auto made = std::make_unique<testing::fake_backend>();
    made->sign_in();
    made->answer_with(protocol::call::update_display_name,
                      protocol::update_display_name_result{sent});
    const testing::fake_backend& backend = *made;
    world->get<services::connections>().backend = std::move(made);
    player.reach("settings");
    player.tap("settings");
    player.tap("rename");
    zu::core->menu->info_stripe->rename_field->set_text(kept);
    player.tap("CONFIRM");
    player.until([&] { return zu::core->save->username == sent; }, "the new name");
    const auto asked = backend.requests<protocol::update_display_name_request>(
        protocol::call::update_display_name);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().display_name, sent);
    player.reach("quality");
    player.tap("back");
  }
}

}  // namespace
}  // namespace kelvara
