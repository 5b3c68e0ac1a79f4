// What the game's connection makes of the real server's refusals of an upload.

#include <chrono>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "server/backend.h"
#include "server/clock.h"
#include "server/http_server.h"
#include "server/secrets.h"
#include "services/backend/http_backend.h"

namespace kelvara::services {
namespace {

using namespace std::chrono_literals;

template <typename Result>
struct answer {
  std::optional<Result> result;
  std::optional<service_error> error;
  // Tells a reply that has not run from one that has, whatever it was given.
  bool came = false;

  // Writes through `this`, so a record may be returned or go out of scope only after wait_for has
  // seen its reply.
  reply<Result> catcher() {
    return [this](std::optional<Result> r, std::optional<service_error> e) {
      result = std::move(r);
      error = std::move(e);
      came = true;
    };
  }
};

/// The real server on a loopback port of its own, with a data folder that goes with it.
class real_server {
 public:
  explicit real_server(server::backend::options options) {
    // Comes before the backend is made, so that its secrets are ready for use.
    server::secrets::init();
    // mkdtemp writes the name it chose over the six X characters, so it needs a string it may
    // change.
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvara-uploads-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("no temporary folder");
    }
    folder_ = pattern;
    backend_ = std::make_unique<server::backend>(folder_, clock_, std::move(options));
    // Port 0 lets the system pick a free one, so test runs side by side do not collide. bind
    // reports the number, which address() then hands out.
    http_ = std::make_unique<server::http_server>(
        *backend_, server::http_options{.host = "127.0.0.1", .port = 0});
    port_ = http_->bind();
    http_->start();
  }
  real_server(const real_server&) = delete;
  real_server& operator=(const real_server&) = delete;
  ~real_server() {
    // Takes things down in the reverse order: the HTTP server uses the backend and the backend
    // uses the folder, so each goes before what it stands on.
    http_->stop();
    http_.reset();
    backend_.reset();
    std::filesystem::remove_all(folder_);
  }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  server::system_clock clock_;
  std::filesystem::path folder_;
  std::unique_ptr<server::backend> backend_;
  std::unique_ptr<server::http_server> http_;
  int port_ = 0;
};

template <typename Result>
void wait_for(http_backend& backend, const answer<Result>& a) {
  // At most 1,000 rounds of 10 ms, about ten seconds.
  for (int round = 0; round < 1'000 && !a.came; ++round) {
    backend.wait(10ms);
    backend.poll();
  }
  ASSERT_TRUE(a.came);
}

/// Starts an upload of `name` and puts `size` bytes to its address.
answer<protocol::empty_result> put_file(http_backend& backend, const protocol::entity_key& entity,
                                        const std::string& name, std::size_t size) {
  answer<protocol::initiate_uploads_result> started;
  backend.initiate_file_uploads({entity, {name}}, started.catcher());
  wait_for(backend, started);
  answer<protocol::empty_result> put;
  // Without an address there is nothing to put to. The test is marked as failed here and the
  // caller gets a record with neither a result nor an error.
  if (!started.result || started.result->upload_details.empty()) {
    ADD_FAILURE() << (started.error ? started.error->report() : "no upload address");
    return put;
  }
  backend.http_put(started.result->upload_details.front().upload_url, bytes(size, 7),
                   put.catcher());
  wait_for(backend, put);
  return put;
}

TEST(upload_refusal, a_full_account_gets_the_servers_own_words_and_other_failures_get_none) {
  server::backend::options options;
  // One megabyte is 1,048,576 bytes: the first file of 600,000 fits, and a second would make
  // 1,200,000.
  options.storage_quota_bytes = 1024 * 1024;
  real_server server(options);
  http_backend backend(server.address());
  answer<protocol::login_result> login;
  backend.login_with_device({.device_model = "test phone",
                             .device_id = "uploader-phone",
                             .device_secret = "a-secret-made-once-1234",
                             .create_account = true},
                            login.catcher());
  wait_for(backend, login);
  ASSERT_TRUE(login.result) << login.error->report();
  const auto entity = login.result->entity;

  const auto first = put_file(backend, entity, "first.zip", 600'000);
  ASSERT_TRUE(first.result) << first.error->report();
  answer<protocol::files_result> kept;
  // Finishes the first upload before the second starts, so its bytes belong to the account when
  // the quota is checked.
  backend.finalize_file_uploads({entity, {"first.zip"}}, kept.catcher());
  wait_for(backend, kept);
  ASSERT_TRUE(kept.result);

  // The second would take the account past its megabyte.
  const auto second = put_file(backend, entity, "second.zip", 600'000);
  ASSERT_TRUE(second.error);
  // The text names the quota set above, so a player learns the real limit and what to do about it.
  EXPECT_EQ(upload_refusal_for_player(*second.error),
            "Your files on the server may hold 1 MB in all. Delete some of them first.");

  // A refusal of another kind, and no answer at all, leave the words to the game.
  answer<protocol::empty_result> unknown;
  // This address was never handed out by the server, so it is refused as unknown and not for its
  // size.
  backend.http_put("/files/up/0123456789abcdef0123456789abcdef", bytes(10, 1), unknown.catcher());
  wait_for(backend, unknown);
  ASSERT_TRUE(unknown.error);
  EXPECT_EQ(unknown.error->code, protocol::error_code::file_not_found);
  EXPECT_EQ(upload_refusal_for_player(*unknown.error), std::nullopt);
  // Built by hand with a message only. That message describes a lost connection and must not be
  // shown to the player as the server's words.
  service_error lost;
  lost.message = "an upload got no answer: Timeout was reached.";
  EXPECT_EQ(upload_refusal_for_player(lost), std::nullopt);
}

}  // namespace
}  // namespace kelvara::services
