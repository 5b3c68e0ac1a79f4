/*
 * Sends malformed, oversized, unauthenticated and unknown calls to the server and checks the HTTP
 * status and the error code in each answer.
 */
#include "server_fixture.h"

namespace kelvara::server::testing {
namespace {

using wire = server_test;

TEST_F(wire, bad_requests_get_an_error_body) {
  const auto who = sign_in("phone-1");
  struct row {
    const char* what;
    answer got;
    int status;
    int code;
  };
  // Trailing spaces are legal JSON whitespace, so "{}" followed by these is still well-formed, at
  // max_request_bytes + 3 bytes.
  const std::string big(p::max_request_bytes + 1, ' ');
  // Filling the table sends the requests, in row order; the loop below only compares answers
  // already received.
  const row rows[] = {
      {"not json", post_text(call::get_leaderboard, "{oops", who.ticket), 400,
       code::invalid_request},
      {"missing member",
       post_text(call::get_leaderboard, R"({"StatisticName":"test_00"})", who.ticket), 400,
       code::invalid_request},
      {"wrong type",
       post_text(call::get_leaderboard,
                 R"({"StatisticName":"test_00","StartPosition":"0","MaxResultsCount":10})",
                 who.ticket),
       400, code::invalid_request},
      {"too large", post_text(call::get_time, "{}" + big, who.ticket), 413, code::invalid_request},
      {"no ticket", post(call::get_inventory, p::empty_result{}), 401, code::not_authenticated},
      {"no such call", post_text("GrantEverything", "{}", who.ticket), 404, code::invalid_request},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(r.got.status, r.status) << r.what;
    EXPECT_EQ(r.got.code(), r.code) << r.what;
  }
}

}  // namespace
}  // namespace kelvara::server::testing
