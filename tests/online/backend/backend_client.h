/*
 * Provides the fixture for tests of the online client, with fake_backend standing in for the
 * server. The constructor wires zu_playfab to a save, a device and recorded player dialogs; a test
 * then registers answers on the backend, calls sign_in(), starts an operation and runs
 * backend->settle() before looking at the result. Time comes from the world's calendar at first
 * and from the server time given to sign_in() afterwards.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "online/backend/fake_backend.h"
#include "online/backend/zu_playfab.h"
#include "saves/zu_save.h"
#include "services/connections.h"

namespace kelvara::testing {

/// A backend client on an in-memory backend, with a save and a scratch save folder, on a
/// simulated calendar.
class backend_client : public ::testing::Test {
 protected:
  backend_client() {
    world.calendar.set(engine::date_time({2024, 5, 6, 12, 0, 0}));
    auto made = std::make_unique<fake_backend>();
    // Taken before the move below, which gives ownership to the connections service; the raw
    // pointer is for the tests' use only.
    backend = made.get();
    world.get<services::connections>().backend = std::move(made);
    scene_object& holder = world.root().add_child("online");
    save = &holder.add<zu_save>();
    playfab = &holder.add<zu_playfab>();
    playfab->save = save;
    playfab->device = {"Test desktop", "DEVICE01", "device-secret"};
    playfab->ask_player = [this](std::string, std::string text, std::function<void()> yes,
                                 std::function<void()> no) {
      // The question is recorded and its callbacks kept even when can_ask is false; the return
      // value alone tells the client whether it could be shown.
      questions.push_back(std::move(text));
      say_yes = std::move(yes);
      say_no = std::move(no);
      return can_ask;
    };
    playfab->tell_player = [this](std::string text) { told.push_back(std::move(text)); };
    world.settle();
  }

  // Ids derive from the player id: PLAYER0001 gets the ticket "ticket-PLAYER0001" and the entity
  // "TITLE-PLAYER0001", which tests can expect in requests.
  static protocol::login_result account(std::string player_id = "PLAYER0001") {
    protocol::login_result login;
    login.player_id = player_id;
    login.session_ticket = "ticket-" + player_id;
    login.entity = {"TITLE-" + player_id, std::string(protocol::entity_type_title_player)};
    login.payload.account = protocol::account_info{.player_id = player_id};
    login.payload.profile = protocol::player_profile{player_id, "RACER"};
    login.payload.statistics = std::vector<protocol::statistic_value>{{"test_00", 5, 0}};
    return login;
  }

  /// Signs in by device with `login`, the server's clock at `utc`.
  void sign_in(protocol::login_result login = account(),
               engine::date_time utc = engine::date_time({2024, 5, 6, 12, 0, 0})) {
    backend->forget_session();  // a second call signs in afresh
    backend->answer_with(protocol::call::login_with_device, login);
    // The answer is in whole milliseconds, hence the factor of 1000 and the rounding.
    backend->answer_with(protocol::call::get_time,
                         protocol::time_result{std::llround(utc.unix_seconds() * 1000)});
    // A test's own answers stand.
    if (!backend->handlers.contains(protocol::call::get_files)) {
      backend->answer_with(protocol::call::get_files, protocol::files_result{});
    }
    backend->answer_with(protocol::call::update_statistics, protocol::empty_result{});
    // Starts the sign-in, so the answers must be registered before it; settle() then lets the
    // calls finish.
    playfab->load_metadata();
    backend->settle();
    // A failed assertion leaves only this function, and the calling test carries on.
    ASSERT_TRUE(playfab->playfab_is_logged_in());
  }

  engine::save_folder& folder() { return engine::the<engine::save_folder>(); }

  engine::log::capture log;
  engine::world world;
  fake_backend* backend = nullptr;
  zu_save* save = nullptr;
  zu_playfab* playfab = nullptr;
  std::vector<std::string> questions;
  /// Whether a question can be put to the player (there is somewhere to show it).
  bool can_ask = true;
  std::vector<std::string> told;
  // Empty until the client asks something; calling it before then throws std::bad_function_call.
  std::function<void()> say_yes;
  std::function<void()> say_no;
};

}  // namespace kelvara::testing
