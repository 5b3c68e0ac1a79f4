#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>

#include "online/backend/zip_archive.h"
#include "protocol/backend.h"
#include "saves/records/boat_record.h"
#include "server/backend.h"
#include "server/calendar.h"
#include "server/clock.h"
#include "server/http_server.h"
#include "server/store.h"
#include "test_postgres.h"

namespace kelvara::server::testing {

namespace p = protocol;
namespace call = protocol::call;
namespace code = protocol::error_code;

/// Monday 6 May 2024, 00:00 UTC: the start of a boat-show week.
inline constexpr unix_ms monday = 1'714'953'600'000;
/// Monday noon: entries open, voting closed.
inline constexpr unix_ms monday_noon = monday + 12 * hour_ms;
/// Thursday noon: voting open, entries closed.
inline constexpr unix_ms thursday_noon = monday + 3 * day_ms + 12 * hour_ms;

/// One answer of the server.
struct answer {
  int status = 0;
  std::string body;

  template <typename Result>
  Result as() const {
    auto result = p::from_json<Result>(body);
    EXPECT_TRUE(result) << "status " << status << ": " << body;
    return result.value_or(Result{});
  }
  /// The error code, or 0 on success.
  int code() const {
    if (status == 200) {
      return 0;
    }
    const auto error = p::from_json<p::error_reply>(body);
    EXPECT_TRUE(error) << "status " << status << " without an error body: " << body;
    return error ? error->code : -1;
  }
};

/// A boat that any game could hold.
inline boat_profile sound_boat() {
  boat_profile boat;
  boat.id = "pwc_stock";
  boat.name = "SHOW BOAT";
  return boat;
}

/// A boat-show entry file as the game sends it: one boat record, by its name, in a zip archive.
inline std::string entry_file_of(const engine::bytes& record,
                                 const std::string& member = "BOAT_ENTRY.pb") {
  const auto archive = zip_archive::write({{member, record}}).value();
  return {archive.begin(), archive.end()};
}

inline std::string boat_entry_file(const boat_profile& boat = sound_boat()) {
  return entry_file_of(encode_boat(boat));
}

/// A signed-in player as the tests use it.
struct player {
  std::string id;
  std::string ticket;
  p::entity_key entity;
};

/// Whether the server's tests run on PostgreSQL (KELVARA_TEST_STORE=postgres) rather than on a
/// data folder. CTest runs them both ways.
inline bool testing_on_postgres() {
  const char* kind = std::getenv("KELVARA_TEST_STORE");
  return kind != nullptr && std::string_view(kind) == "postgres";
}

/// The real server on a free loopback port, with a data folder (or a PostgreSQL schema) of its
/// own and a clock that the test moves.
class server_test : public ::testing::Test {
 protected:
  manual_clock clock{monday_noon};
  /// What `start` runs the backend with; a test may change it before `SetUp`.
  server::backend::options options;
  std::filesystem::path folder;
  std::unique_ptr<postgres_scratch> scratch;
  std::unique_ptr<server::backend> backend;
  std::unique_ptr<http_server> http;
  std::unique_ptr<httplib::Client> client;
  /// The load balancers that the server trusts; a test may change them and restart.
  std::vector<std::string> trusted_proxies;
  /// Calls the server works on at once (0: its own choice); a test may change it and restart.
  int calls_at_once = 0;

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvara-server-XXXXXX");
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    if (testing_on_postgres()) {
      const auto postgres = find_test_postgres();
      if (!postgres.address) {
        GTEST_SKIP() << postgres.why_missing;
      }
      scratch = std::make_unique<postgres_scratch>(*postgres.address);
    }
    start();
  }

  /// The store the server opens: the same one again after a restart.
  server::store open_store() const {
    return scratch ? server::store::postgres(scratch->address()) : server::store(folder);
  }

  void TearDown() override {
    stop();
    scratch.reset();
    std::filesystem::remove_all(folder);
  }

  void start() {
    backend = std::make_unique<server::backend>(open_store(), clock, options);
    http =
        std::make_unique<http_server>(*backend, http_options{.host = "127.0.0.1",
                                                             .port = 0,
                                                             .calls_at_once = calls_at_once,
                                                             .trusted_proxies = trusted_proxies});
    const int port = http->bind();
    http->start();
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_tcp_nodelay(true);
  }

  void stop() {
    client.reset();
    http.reset();
    backend.reset();
  }

  /// Stops the server object and opens the same data folder again.
  void restart() {
    stop();
    start();
  }

  answer post_text(std::string_view name, const std::string& body, const std::string& ticket = "",
                   httplib::Headers headers = {}) {
    if (!ticket.empty()) {
      headers.emplace("X-Authorization", ticket);
    }
    auto res =
        client->Post(("/api/" + std::string(name)).c_str(), headers, body, "application/json");
    if (!res) {
      ADD_FAILURE() << "no answer to " << name;
      return {};
    }
    return {res->status, res->body};
  }

  template <typename Request>
  answer post(std::string_view name, const Request& request, const std::string& ticket = "") {
    return post_text(name, p::to_json(request), ticket);
  }

  static std::string path_of(const std::string& url) { return url.substr(url.find("/files/")); }

  answer put(const std::string& url, const std::string& bytes) {
    auto res = client->Put(path_of(url).c_str(), bytes, "application/octet-stream");
    return res ? answer{res->status, res->body} : answer{};
  }

  answer get(const std::string& url) {
    auto res = client->Get(path_of(url).c_str());
    return res ? answer{res->status, res->body} : answer{};
  }

  static p::device_login_request device_login(const std::string& device_id,
                                              const std::string& secret = "a-secret-made-once-1234",
                                              bool create = true) {
    return {.device_model = "test phone",
            .device_id = device_id,
            .device_secret = secret,
            .create_account = create};
  }

  player sign_in(const std::string& device_id) {
    const auto result = post(call::login_with_device, device_login(device_id));
    EXPECT_EQ(result.code(), 0) << result.body;
    const auto login = result.as<p::login_result>();
    return {login.player_id, login.session_ticket, login.entity};
  }

  /// Initiate, PUT and finalize; the code of the first step that fails, else 0.
  int upload(const player& who, const std::string& name, const std::string& bytes) {
    const auto initiated =
        post(call::initiate_file_uploads, p::file_names_request{who.entity, {name}}, who.ticket);
    if (initiated.code() != 0) {
      return initiated.code();
    }
    const auto details = initiated.as<p::initiate_uploads_result>().upload_details;
    EXPECT_EQ(details.size(), 1u);
    if (const auto sent = put(details.at(0).upload_url, bytes); sent.code() != 0) {
      return sent.code();
    }
    return post(call::finalize_file_uploads, p::file_names_request{who.entity, {name}}, who.ticket)
        .code();
  }

  p::files_result files(const player& who, const p::entity_key& entity) {
    return post(call::get_files, p::files_request{entity}, who.ticket).as<p::files_result>();
  }

  int post_stat(const player& who, std::string_view name, int value) {
    return post(call::update_statistics, p::update_statistics_request{{{std::string(name), value}}},
                who.ticket)
        .code();
  }

  /// What the room host reports when `who`'s account ran a race with this fastest time.
  void ran(const player& who, int value) {
    backend->record_room_race("room-of-" + who.id, {{who.id, "127.0.0.1", "nick", value}});
  }

  /// What the room host reports when the first run of `who`'s race is in, the other awaited.
  void finishing(const player& who) {
    backend->record_room_race_finishing("room-of-" + who.id, {{who.id, "127.0.0.1", "nick", 0}});
  }

  /// A fastest time run in a race on this server, then posted.
  int post_time(const player& who, int value) {
    if (value != 0) {
      ran(who, value);
    }
    return post_stat(who, p::fastest_times_statistic, value);
  }

  p::leaderboard_result top(const player& who, std::string_view name, int start = 0,
                            int count = 100) {
    return post(call::get_leaderboard, p::leaderboard_request{std::string(name), start, count},
                who.ticket)
        .as<p::leaderboard_result>();
  }

  std::vector<p::item_instance> inventory(const player& who) {
    return post(call::get_inventory, p::empty_result{}, who.ticket)
        .as<p::inventory_result>()
        .inventory;
  }
};

}  // namespace kelvara::server::testing
