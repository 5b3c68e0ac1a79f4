/*
 * Drives http_backend against servers that the tests run in the same process, and checks what its
 * replies are given. A test starts a call with a catcher bound to a local answer record, then
 * settle or poll_until alternates wait and poll until the reply has run on the test's own thread.
 * The server's handlers run on threads of their own, so what they share with a test sits behind a
 * mutex or in an atomic. Calls that cannot succeed take the same path: they too end in a reply
 * from poll.
 */
#include "services/backend/http_backend.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "services/backend/fake_servers.h"
#include "services/backend/self_signed.h"

namespace kelvara::services {
namespace {

using namespace std::chrono_literals;
using testing::fake_server;
using testing::fake_tls_server;
using testing::mute_listener;
using testing::refusing_port;
using testing::self_signed;

// Recorded in place of a missing header, so that a request without a ticket still leaves an entry
// and the lists of tickets show order and count.
constexpr const char* no_ticket = "(none)";

// Runs its function when the scope ends, also when a failed ASSERT returns early. Where it is
// declared matters: locals declared after it are destroyed before it runs, those declared before
// it are still there.
struct at_exit {
  std::function<void()> run;
  // A destructor is noexcept by default, so `run` must be set and must not throw, or the program
  // ends.
  ~at_exit() { run(); }
};

/// What one call's reply was given, and on which thread it ran.
template <typename Result>
struct answer {
  // Counted rather than flagged, so that a reply run twice shows up as 2.
  int calls = 0;
  std::optional<Result> result;
  std::optional<service_error> error;
  // Names no thread until the reply has run.
  std::thread::id thread;

  // The reply writes through `this`, so the record must stay where it is until the reply has run
  // or the backend has dropped it.
  reply<Result> catcher() {
    return [this](std::optional<Result> r, std::optional<service_error> e) {
      ++calls;
      result = std::move(r);
      error = std::move(e);
      thread = std::this_thread::get_id();
    };
  }
};

// Polls until `done`, with a bound so that a fault fails the test instead of hanging it.
template <typename Done>
void poll_until(http_backend& backend, Done done) {
  // `done` is checked before the first wait, so a condition that already holds costs nothing. With
  // full waits the bound is 2,000 times 10 ms, about 20 seconds.
  for (int round = 0; round < 2'000 && !done(); ++round) {
    backend.wait(10ms);
    backend.poll();
  }
  // A failed ASSERT returns from this helper only and the calling test goes on, which is why the
  // tests check the call count again before they read an answer.
  ASSERT_TRUE(done());
}

// Waits for every call of the backend, so it cannot be used while a server holds one answer back
// on purpose.
void settle(http_backend& backend) {
  poll_until(backend, [&] { return backend.pending() == 0; });
}

// A header that is present but empty gives an empty string, not no_ticket, so the two stay apart
// in the recorded lists.
std::string ticket_of(const httplib::Request& request) {
  return request.has_header("X-Authorization") ? request.get_header_value("X-Authorization")
                                               : no_ticket;
}

void answer_json(httplib::Response& response, int status, const std::string& body) {
  response.status = status;
  response.set_content(body, "application/json");
}

std::string not_authenticated_reply() {
  return protocol::to_json(protocol::error_reply{.code = protocol::error_code::not_authenticated,
                                                 .error = "NotAuthenticated",
                                                 .message = "The session has ended."});
}

TEST(http_backend_test, a_typed_call_goes_out_as_json_and_its_answer_runs_only_in_poll) {
  fake_server fake;
  std::mutex lock;
  std::string seen_body;
  std::string seen_type;
  // One entry leaves out the position and the other the display name, so fields left at their
  // defaults make the trip as well.
  const protocol::leaderboard_result sent{
      .leaderboard = {{.player_id = "P1", .display_name = "ANNA", .stat_value = 1234},
                      {.player_id = "P2", .stat_value = 99, .position = 1}},
      .version = 3,
      .next_reset = 1'700'000'000'000};
  fake.server.Post("/api/GetLeaderboard", [&](const auto& request, auto& response) {
    const std::lock_guard hold{lock};
    seen_body = request.body;
    seen_type = request.get_header_value("Content-Type");
    answer_json(response, 200, protocol::to_json(sent));
  });

  http_backend backend{fake.address()};
  const protocol::leaderboard_request asked{
      .statistic_name = "test_00", .start_position = 10, .max_results_count = 20};
  answer<protocol::leaderboard_result> got;
  backend.get_leaderboard(asked, got.catcher());
  // A call counts as pending from the moment it is made until its reply has run.
  EXPECT_EQ(backend.pending(), 1u);
  // Gives the answer time to arrive. Even then nothing may run, since waiting alone hands out no
  // replies.
  backend.wait(20ms);
  EXPECT_EQ(got.calls, 0);

  settle(backend);
  ASSERT_EQ(got.calls, 1);
  EXPECT_EQ(got.thread, std::this_thread::get_id());
  EXPECT_FALSE(got.error);
  ASSERT_TRUE(got.result);
  // Comparing the JSON texts covers all the fields that are sent, in one check.
  EXPECT_EQ(protocol::to_json(*got.result), protocol::to_json(sent));
  const std::lock_guard hold{lock};
  EXPECT_EQ(seen_body, protocol::to_json(asked));
  EXPECT_EQ(seen_type, "application/json");
}

TEST(http_backend_test, an_error_answer_carries_the_servers_code_or_counts_as_a_transport_failure) {
  struct error_case {
    const char* name;
    int status;
    std::string body;
    service_error expected;
  };
  // Cases that name no code or error text expect the defaults of service_error. An unreadable
  // success has the status 0 and not 200, the same as a call that got no answer at all.
  const std::vector<error_case> cases = {
      {"the server's error",
       400,
       protocol::to_json(protocol::error_reply{
           .code = 1001, .error = "AccountNotFound", .message = "No account for this device."}),
       {.code = 1001,
        .error = "AccountNotFound",
        .message = "No account for this device.",
        .http_status = 400}},
      {"a page that is no error reply", 500, "<html>Internal</html>", {.http_status = 500}},
      {"a redirect, which is not followed", 302, "", {.http_status = 302}},
      {"a success that cannot be read", 200, R"({"Time": )", {.http_status = 0}},
  };
  fake_server fake;
  // Read by the server's thread to pick the case. The test moves it on only after settle, so no
  // request can see the next case's answer.
  std::atomic<std::size_t> current = 0;
  fake.server.Post("/api/GetTime", [&](const auto&, auto& response) {
    const error_case& c = cases[current];
    if (c.status == 302) {
      response.set_redirect("/api/GetTime2");
      return;
    }
    answer_json(response, c.status, c.body);
  });
  // Answers properly on purpose: were the redirect followed, the call would succeed and the check
  // for no result would fail.
  fake.server.Post("/api/GetTime2", [](const auto&, auto& response) {
    answer_json(response, 200, R"({"Time": 5})");
  });

  http_backend backend{fake.address()};
  for (current = 0; current < cases.size(); ++current) {
    const error_case& c = cases[current];
    SCOPED_TRACE(c.name);
    answer<protocol::time_result> got;
    backend.get_time(got.catcher());
    settle(backend);
    ASSERT_EQ(got.calls, 1);
    EXPECT_FALSE(got.result);
    ASSERT_TRUE(got.error);
    EXPECT_EQ(got.error->code, c.expected.code);
    EXPECT_EQ(got.error->error, c.expected.error);
    EXPECT_EQ(got.error->http_status, c.expected.http_status);
    // Only the case with a server's message fixes the text. For the others the wording is left
    // open.
    if (!c.expected.message.empty()) {
      EXPECT_EQ(got.error->message, c.expected.message);
    }
  }
}

TEST(http_backend_test, the_ticket_goes_with_every_call_after_a_sign_in_until_it_is_turned_away) {
  fake_server fake;
  std::mutex lock;
  // Together with `released`, lets a handler hold back the refusal of a rejected ticket until the
  // test says so.
  std::condition_variable released_changed;
  bool released = false;
  int sign_ins = 0;
  std::set<std::string> rejected;
  std::vector<std::string> seen;
  std::vector<std::string> sign_in_tickets;
  fake.server.Post("/api/LoginWithAndroidDeviceID", [&](const auto& request, auto& response) {
    const std::lock_guard hold{lock};
    sign_in_tickets.push_back(ticket_of(request));
    const protocol::login_result login{.player_id = "P1",
                                       .session_ticket = "ticket-" + std::to_string(++sign_ins)};
    answer_json(response, 200, protocol::to_json(login));
  });
  fake.server.Post("/api/GetTime", [&](const auto& request, auto& response) {
    std::unique_lock hold{lock};
    const std::string ticket = ticket_of(request);
    seen.push_back(ticket);
    if (rejected.contains(ticket)) {
      // The wait gives up the mutex, so a sign-in can be served while this answer is held. With
      // `released` already true it does not wait at all.
      released_changed.wait(hold, [&] { return released; });
      answer_json(response, 401, not_authenticated_reply());
      return;
    }
    answer_json(response, 200, R"({"Time": 5})");
  });
  // Whatever happens below, a held answer must not keep the server from stopping.
  const auto release = [&] {
    const std::lock_guard hold{lock};
    released = true;
    released_changed.notify_all();
  };
  // Declared after the server and before the backend, so an early return destroys the backend
  // first, then frees a held handler, and only then stops the server.
  const at_exit release_at_end{release};

  http_backend backend{fake.address()};
  const auto time_call = [&] {
    auto got = std::make_shared<answer<protocol::time_result>>();
    // The reply keeps its record alive, for the calls whose answer is not looked at.
    backend.get_time([got, catcher = got->catcher()](auto result, auto error) {
      catcher(std::move(result), std::move(error));
    });
    return got;
  };
  const auto sign_in = [&] {
    answer<protocol::login_result> got;
    backend.login_with_device({.device_model = "Linux desktop", .device_id = "d"}, got.catcher());
    // Waits for this one reply instead of calling settle: the last sign-in happens while another
    // call is held, and pending would not reach zero.
    poll_until(backend, [&] { return got.calls == 1; });
    ASSERT_TRUE(got.result);
  };

  time_call();
  settle(backend);
  sign_in();
  EXPECT_EQ(backend.session_ticket(), "ticket-1");
  time_call();
  settle(backend);
  {
    const std::lock_guard hold{lock};
    rejected.insert("ticket-1");
    // Set before the call, so that this first refusal comes at once.
    released = true;
  }
  const auto turned_away = time_call();
  settle(backend);
  ASSERT_TRUE(turned_away->error);
  EXPECT_EQ(turned_away->error->code, protocol::error_code::not_authenticated);
  EXPECT_EQ(turned_away->error->http_status, 401);
  // The refusal of the current ticket drops it, so the next call goes out without one.
  EXPECT_FALSE(backend.is_logged_in());
  time_call();
  settle(backend);

  // A late refusal of an old ticket leaves the one from a sign-in since.
  sign_in();
  {
    const std::lock_guard hold{lock};
    rejected.insert("ticket-2");
    released = false;
  }
  const auto late = time_call();
  // The handler records the ticket before it waits. The five entries are one call before the
  // sign-in, three up to the one after the refusal, and this one. Seeing the fifth proves that it
  // left with ticket-2 before the next sign-in replaces that ticket.
  poll_until(backend, [&] {
    const std::lock_guard hold{lock};
    return seen.size() == 5;
  });
  sign_in();
  release();
  settle(backend);
  ASSERT_TRUE(late->error);
  EXPECT_EQ(late->error->code, protocol::error_code::not_authenticated);
  // The refusal was for ticket-2, so it must not end the session that ticket-3 opened.
  EXPECT_EQ(backend.session_ticket(), "ticket-3");

  // Destroyed before release_at_end, which takes the same mutex. The other way round the thread
  // would lock it twice.
  const std::lock_guard hold{lock};
  EXPECT_THAT(seen,
              ::testing::ElementsAre(no_ticket, "ticket-1", "ticket-1", no_ticket, "ticket-2"));
  // A sign-in opens a session of its own, even over an old one.
  EXPECT_THAT(sign_in_tickets, ::testing::ElementsAre(no_ticket, no_ticket, no_ticket));
}

TEST(http_backend_test, a_call_that_gets_no_whole_answer_fails_as_a_transport_failure) {
  refusing_port refused;
  mute_listener hangs_up{mute_listener::manner::hang_up};
  mute_listener silent{mute_listener::manner::hold};
  fake_server cuts_off;
  // Promises 1,000 bytes and sends 12, so the client can tell from the length that the body is not
  // whole.
  cuts_off.server.Post("/api/GetTime", [](const auto&, auto& response) {
    response.set_content_provider(1000, "application/json",
                                  [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    sink.write(R"({"Time": 5, )", 12);
                                    return false;  // hangs up with the rest unsent
                                  });
  });

  struct transport_case {
    const char* name;
    std::string server;
    http_backend_options options;
  };
  // Only the silent server needs a short timeout. The last two cases fail on the address itself,
  // before there is anything to connect to.
  const std::vector<transport_case> cases = {
      {"no server", refused.address()},
      {"a server that hangs up", hangs_up.address()},
      {"a body cut off", cuts_off.address()},
      {"a server that never answers", silent.address(), {.total_timeout = 150ms}},
      {"a server that is not HOST:PORT", "127.0.0.1:80/elsewhere?"},
      {"no server named", ""},
  };
  for (const transport_case& c : cases) {
    SCOPED_TRACE(c.name);
    http_backend backend{c.server, c.options};
    answer<protocol::time_result> got;
    backend.get_time(got.catcher());
    // Holds for the bad addresses too: a failure that could be known at once still waits for poll,
    // so a caller never has its reply run inside the call.
    EXPECT_EQ(got.calls, 0);
    EXPECT_EQ(backend.pending(), 1u);
    settle(backend);
    ASSERT_EQ(got.calls, 1);
    EXPECT_FALSE(got.result);
    ASSERT_TRUE(got.error);
    EXPECT_EQ(got.error->code, service_error::connection_failed);
    EXPECT_EQ(got.error->http_status, 0);
  }
}

TEST(http_backend_test, an_answer_longer_than_the_cap_is_refused) {
  constexpr std::size_t cap = 1024;
  struct size_case {
    std::size_t length;
    bool chunked;
    bool accepted;
  };
  // A plain answer announces its length up front, a chunked one does not, so the cap has to hold
  // both for a stated length and for bytes counted as they come. Exactly 1,024 bytes pass and
  // 1,025 do not.
  const std::vector<size_case> cases = {
      {cap, false, true}, {cap + 1, false, false}, {cap, true, true}, {4 * cap, true, false}};
  fake_server fake;
  std::atomic<std::size_t> current = 0;
  fake.server.Post("/api/GetTime", [&](const auto&, auto& response) {
    const size_case c = cases[current];
    std::string body = R"({"Time": 5})";
    // Spaces after a JSON value are allowed, so the padded body still parses and its length alone
    // decides the outcome.
    body.resize(c.length, ' ');
    if (!c.chunked) {
      answer_json(response, 200, body);
      return;
    }
    response.set_chunked_content_provider(
        "application/json", [body](std::size_t offset, httplib::DataSink& sink) {
          constexpr std::size_t chunk = 100;
          if (offset >= body.size()) {
            sink.done();
          } else {
            // For 1,024 bytes this sends ten chunks of 100 and one of 24. The next call has offset
            // 1,024 and ends the answer.
            sink.write(body.data() + offset, std::min(chunk, body.size() - offset));
          }
          return true;
        });
  });

  http_backend backend{fake.address(), {.max_answer_bytes = cap}};
  for (current = 0; current < cases.size(); ++current) {
    const size_case& c = cases[current];
    SCOPED_TRACE(::testing::Message() << c.length << (c.chunked ? " chunked" : ""));
    answer<protocol::time_result> got;
    backend.get_time(got.catcher());
    settle(backend);
    EXPECT_EQ(got.result.has_value(), c.accepted);
    if (!c.accepted) {
      ASSERT_TRUE(got.error);
      EXPECT_EQ(got.error->code, service_error::connection_failed);
      EXPECT_THAT(got.error->message, ::testing::HasSubstr("longer than 1024 bytes"));
    }
  }
}

TEST(http_backend_test, bytes_put_to_a_file_address_come_back_and_never_carry_the_ticket) {
  fake_server fake;
  std::mutex lock;
  std::map<std::string, std::string> files;
  std::vector<std::string> tickets;
  fake.server.Post("/api/LoginWithAndroidDeviceID", [](const auto&, auto& response) {
    answer_json(response, 200, protocol::to_json(protocol::login_result{.session_ticket = "t"}));
  });
  fake.server.Put("/files/(.*)", [&](const httplib::Request& request, auto& response) {
    const std::lock_guard hold{lock};
    tickets.push_back(ticket_of(request));
    files[request.matches[1]] = request.body;
    response.status = 204;
  });
  fake.server.Get("/files/(.*)", [&](const httplib::Request& request, auto& response) {
    const std::lock_guard hold{lock};
    tickets.push_back(ticket_of(request));
    const auto found = files.find(request.matches[1]);
    if (found == files.end()) {
      // The body carries the error code, so a failed download reports the server's code like a
      // typed call does.
      answer_json(
          response, 404,
          protocol::to_json(protocol::error_reply{.code = protocol::error_code::file_not_found,
                                                  .error = "EntityFileNotFound"}));
      return;
    }
    response.set_content(found->second, "application/octet-stream");
  });

  http_backend backend{fake.address()};
  // An empty reply is allowed. The sign-in still takes effect, as the check after settle shows.
  backend.login_with_device({}, {});
  settle(backend);
  ASSERT_TRUE(backend.is_logged_in());

  bytes boat(3000);
  for (std::size_t i = 0; i < boat.size(); ++i) {
    // Keeps the low eight bits: 37 * 7 = 259 is stored as 3. As 7 is odd, each run of 256 bytes
    // holds every value once, zero included, so a copy that stops at a zero byte would be noticed.
    boat[i] = static_cast<std::uint8_t>(i * 7);
  }
  answer<protocol::empty_result> put;
  backend.http_put("http://" + fake.address() + "/files/boat.zip", boat, put.catcher());
  settle(backend);
  EXPECT_TRUE(put.result);

  answer<bytes> by_address;
  answer<bytes> by_path;
  answer<bytes> missing;
  backend.http_get("http://" + fake.address() + "/files/boat.zip", by_address.catcher());
  // A path without a host goes to the backend's own server. The three downloads are under way
  // together, each with its own record.
  backend.http_get("/files/boat.zip", by_path.catcher());
  backend.http_get("/files/none.zip", missing.catcher());
  settle(backend);
  EXPECT_EQ(by_address.result, boat);
  EXPECT_EQ(by_path.result, boat);
  ASSERT_TRUE(missing.error);
  EXPECT_EQ(missing.error->code, protocol::error_code::file_not_found);
  EXPECT_EQ(missing.error->http_status, 404);

  answer<bytes> other_scheme;
  backend.http_get("file:///etc/hostname", other_scheme.catcher());
  settle(backend);
  ASSERT_TRUE(other_scheme.error);
  EXPECT_EQ(other_scheme.error->code, service_error::connection_failed);

  const std::lock_guard hold{lock};
  // Each also holds for an empty list, so the count is needed. Four stands for one upload and
  // three downloads, and shows that the file: address never reached the server.
  EXPECT_THAT(tickets, ::testing::Each(no_ticket));
  EXPECT_EQ(tickets.size(), 4u);
}

TEST(http_backend_test, a_tls_server_is_trusted_for_its_certificate_alone) {
  const self_signed certificate;
  fake_tls_server fake{certificate.certificate, certificate.key};
  fake.server.Post("/api/GetTime", [](const auto&, auto& response) {
    answer_json(response, 200, R"({"Time": 5})");
  });
  // Really has the file, so the failed download at the end comes from the client's refusal and not
  // from a missing file.
  fake_server plain;
  plain.server.Get("/files/boat.zip", [](const auto&, auto& response) {
    response.set_content("boat", "application/octet-stream");
  });

  struct tls_case {
    const char* name;
    http_backend_options options;
    bool accepted;
  };
  // The same server and answer throughout, so only the client's options decide. A self-signed
  // certificate is unknown to the system's authorities.
  const std::vector<tls_case> cases = {
      {"trusting its certificate", {.use_tls = true, .ca_file = certificate.pem_path}, true},
      {"trusting the system's authorities", {.use_tls = true}, false},
      {"speaking plain HTTP to it", {}, false},
  };
  for (const tls_case& c : cases) {
    SCOPED_TRACE(c.name);
    http_backend backend{fake.address(), c.options};
    answer<protocol::time_result> got;
    backend.get_time(got.catcher());
    settle(backend);
    EXPECT_EQ(got.result.has_value(), c.accepted);
    if (!c.accepted) {
      ASSERT_TRUE(got.error);
      EXPECT_EQ(got.error->code, service_error::connection_failed);
    }
  }

  // Once on TLS, a file address handed out in the clear is not followed.
  http_backend backend{fake.address(), cases[0].options};
  answer<bytes> download;
  backend.http_get("http://" + plain.address() + "/files/boat.zip", download.catcher());
  settle(backend);
  EXPECT_FALSE(download.result);
  EXPECT_TRUE(download.error);
}

TEST(http_backend_test, no_reply_runs_once_the_backend_is_gone) {
  mute_listener silent{mute_listener::manner::hold};
  int replies = 0;
  // Generic, because the three calls below hand over different result types.
  const auto count = [&replies](auto, auto) { ++replies; };
  {
    http_backend backend{silent.address()};
    backend.get_time(count);
    backend.http_get("/files/boat.zip", count);
    backend.http_put("/files/boat.zip", bytes(10), count);
    backend.poll();
    EXPECT_EQ(backend.pending(), 3u);
  }
  {
    // This call has already failed for want of a server, but without a poll its reply is dropped
    // with the backend.
    http_backend offline{""};
    offline.get_time(count);
  }
  EXPECT_EQ(replies, 0);

  // A reply that ends the backend stops the replies after it.
  auto backend = std::make_unique<http_backend>("");
  // Destroys the backend from inside its own poll, so poll may not touch its members once this
  // reply returns. The reply itself uses nothing of the backend after the reset.
  backend->get_time([&](auto, auto) {
    ++replies;
    backend.reset();
  });
  backend->get_time(count);
  backend->poll();
  EXPECT_EQ(replies, 1);
  EXPECT_FALSE(backend);
}

}  // namespace
}  // namespace kelvara::services
