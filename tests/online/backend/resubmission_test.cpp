// A boat-show entry sent again in the same week, by the game's client against the real server on
// loopback.
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "online/backend/zu_playfab.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "server/backend.h"
#include "server/clock.h"
#include "server/http_server.h"
#include "services/backend/http_backend.h"
#include "services/connections.h"

namespace kelvara::testing {
namespace {

namespace fs = std::filesystem;
using code = zu_playfab_error::ERROR_CODE;

/// Monday 6 May 2024, 12:00 UTC: entries are open.
constexpr protocol::unix_ms monday_noon = 1'714'996'800'000;

// Both ends run in one process: a real backend and HTTP server on a temporary folder, and the
// game's client in a world that talks to them through a loopback port. The clock stands still
// unless a test moves it, so both entries fall in the same week.
class resubmission : public ::testing::Test {
 protected:
  resubmission() {
    std::string pattern = (fs::temp_directory_path() / "kelvara-resubmit-XXXXXX");
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    server = std::make_unique<server::backend>(folder, clock);
    http = std::make_unique<server::http_server>(
        *server, server::http_options{.host = "127.0.0.1", .port = 0});
    // Port 0 asks the system for a free port. bind returns the one it got, so it must run before
    // the client's address is put together.
    const int port = http->bind();
    http->start();

    auto made = std::make_unique<services::http_backend>("127.0.0.1:" + std::to_string(port));
    // Ownership moves to the connections service on the next line. This raw pointer stays usable
    // until the destructor resets that backend.
    connection = made.get();
    world.get<services::connections>().backend = std::move(made);
    scene_object& holder = world.root().add_child("online");
    save = &holder.add<zu_save>();
    playfab = &holder.add<zu_playfab>();
    playfab->save = save;
    playfab->device = {"Test desktop", "DEVICE-RESUBMIT", "a-device-secret-of-the-test"};
    // The client only hands boats on as bytes: any boat record that the server takes will do.
    playfab->boat_to_bytes = [](const boat_profile&) -> std::optional<engine::bytes> {
      boat_profile boat;
      boat.id = "pwc_stock";
      return encode_boat(boat);
    };
    world.settle();
  }

  // The client's connection goes first, then the HTTP server, which was built on the backend, then
  // the backend itself. The folder is removed last, when nothing is left that works in it.
  ~resubmission() override {
    world.get<services::connections>().backend.reset();
    http.reset();
    server.reset();
    fs::remove_all(folder);
  }

  /// Runs the replies until nothing is out.
  void settle() {
    // The bound on rounds turns a reply that never comes into a failed assertion instead of a hung
    // test.
    for (int round = 0; round < 500 && connection->pending() > 0; ++round) {
      connection->wait(std::chrono::milliseconds(100));
      connection->poll();
    }
    ASSERT_EQ(connection->pending(), 0u);
  }

  // UNDEFINED means that the callback came without an error. SEE_PLAYFAB_ERROR means that the
  // callback never ran.
  code submit(bool force) {
    static char marker = 0;
    // The boat_to_bytes function above ignores its argument, so any non-null address will do as
    // the boat. The empty deleter keeps the shared pointer from freeing a static.
    const std::shared_ptr<boat_profile> boat{reinterpret_cast<boat_profile*>(&marker),
                                             [](boat_profile*) {}};
    std::optional<code> told;
    playfab->boat_contest_submit_boat(
        boat, [&told](auto, auto error) { told = error ? error->error_code : code::UNDEFINED; },
        force);
    settle();
    return told.value_or(code::SEE_PLAYFAB_ERROR);
  }

  // An error gives -1 and a callback that never ran gives an empty optional, so neither can pass
  // for a real count.
  std::optional<int> entrants() {
    std::optional<int> count;
    playfab->boat_contest_get_current_entrant_count(
        true, [&count](auto result, auto) { count = result ? *result : -1; });
    settle();
    return count;
  }

  engine::log::capture log;
  // Declared before the server, so it is built earlier and destroyed later than the backend that
  // is given it.
  server::manual_clock clock{monday_noon};
  fs::path folder;
  std::unique_ptr<server::backend> server;
  std::unique_ptr<server::http_server> http;
  engine::world world;
  services::http_backend* connection = nullptr;
  zu_save* save = nullptr;
  zu_playfab* playfab = nullptr;
};

TEST_F(resubmission, a_forced_entry_in_the_same_week_replaces_the_first) {
  playfab->load_metadata();
  settle();
  ASSERT_TRUE(playfab->playfab_is_logged_in());
  ASSERT_TRUE(playfab->boat_contest_submission_is_active().value_or(false));

  EXPECT_EQ(submit(false), code::UNDEFINED);
  EXPECT_TRUE(playfab->boat_contest_has_submitted_boat());
  EXPECT_EQ(submit(false), code::BOAT_CONTEST_SUBMISSION_ALREADY_EXISTS);
  EXPECT_EQ(submit(true), code::UNDEFINED);
  // Still one entrant, with its file in place.
  EXPECT_EQ(entrants(), 1);
  EXPECT_EQ(log.errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace kelvara::testing
