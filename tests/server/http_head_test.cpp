// The request heads the server takes, and the status it refuses each other one with.

#include "server/http_head.h"

#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace kelvara::server {
namespace {

// Hands request heads to parse_head as plain text and checks the answer, which is either a
// request_head or an int status. The two refusal tests go through status_of, which flattens that
// pair of outcomes to one number, while the last test opens the request_head itself. Each head is
// passed without the blank line that ends it on the wire.
constexpr std::size_t max_body = 1000;

// Gives 0 for a head that is taken, a value no refusal uses, so one int column in the tables can
// hold both outcomes.
int status_of(const std::string& head) {
  const auto parsed = parse_head(head, max_body);
  return std::holds_alternative<int>(parsed) ? std::get<int>(parsed) : 0;
}

// The limit is inclusive: 1000 is taken and 1001 gets 413. The long row of nines is past what 64
// bits hold and gets 400 instead, like text that is no number.
TEST(http_head, lengths_that_are_not_plain_numbers_or_too_large_are_refused) {
  const struct {
    const char* length;
    int status;
  } cases[] = {
      {"1000", 0},
      {"0", 0},
      {"1001", 413},
      {"1000000000000", 413},
      {"99999999999999999999999", 400},
      {"-5", 400},
      {"1e12", 400},
      {"garbage", 400},
      {"", 400},
      {"12, 12", 400},
      {"+12", 400},
      {"0x10", 400},
      {"1 2", 400},
  };
  for (const auto& one : cases) {
    const std::string head =
        std::string("POST /api/GetTime HTTP/1.1\r\nHost: a\r\nContent-Length: ") + one.length;
    EXPECT_EQ(status_of(head), one.status) << "Content-Length: " << one.length;
  }
  // Two lengths must agree, or the body's end is in doubt.
  EXPECT_EQ(status_of("PUT /f HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 5"), 0);
  EXPECT_EQ(status_of("PUT /f HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6"), 400);
}

TEST(http_head, a_head_is_refused_for_what_the_server_cannot_serve) {
  const struct {
    const char* head;
    int status;
  } cases[] = {
      {"GET /files/down/x HTTP/1.1\r\nHost: a", 0},
      {"GET /files/down/x HTTP/1.0", 0},
      {"GET /x HTTP/2.0", 505},
      {"GET /x FTP/1.0", 400},
      {"GET x HTTP/1.1", 400},
      {"GET  /x HTTP/1.1", 400},
      {"GET /x", 400},
      {"G(T /x HTTP/1.1", 400},
      {"GET /x HTTP/1.1\r\nNo colon here", 400},
      {"GET /x HTTP/1.1\r\nName : value", 400},
      {"GET /x HTTP/1.1\r\nA: b\r\n folded", 400},
      {"GET /x HTTP/1.1\r\nA: b\x01", 400},
      {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked", 411},
      {"POST /x HTTP/1.1\r\nExpect: something-else", 417},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(status_of(one.head), one.status) << one.head;
  }
  std::string many = "GET /x HTTP/1.1";
  // Counts up to and including max_header_lines, so the head carries exactly one header line too
  // many.
  for (std::size_t i = 0; i <= max_header_lines; ++i) {
    many += "\r\nX-" + std::to_string(i) + ": y";
  }
  EXPECT_EQ(status_of(many), 431);
  // With a single header line only the size can refuse this head: the value alone fills
  // max_head_bytes, and the request line takes it past.
  EXPECT_EQ(status_of("GET /x HTTP/1.1\r\nX: " + std::string(max_head_bytes, 'y')), 431);
}

TEST(http_head, a_taken_head_tells_its_path_length_and_whether_to_keep_the_connection) {
  // These lines end in a bare \n, which is taken as \r\n is, and the capital in 100-Continue shows
  // that case does not matter there.
  const auto parsed = parse_head(
      "PUT /files/up/abc?x=1 HTTP/1.1\nHost: a\nContent-Length: 12\nExpect: 100-Continue\n"
      "X-Forwarded-For: 10.0.0.1\nX-Forwarded-For: 10.0.0.2",
      max_body);
  ASSERT_TRUE(std::holds_alternative<request_head>(parsed));
  const auto& head = std::get<request_head>(parsed);
  EXPECT_EQ(head.method, "PUT");
  EXPECT_EQ(head.target, "/files/up/abc?x=1");
  EXPECT_EQ(head.path, "/files/up/abc");
  EXPECT_EQ(head.content_length, 12u);
  EXPECT_TRUE(head.expects_continue);
  EXPECT_TRUE(head.keep_alive);
  // A repeated header stays as separate entries in the order sent, so index 4 is the second
  // X-Forwarded-For. The ASSERT keeps that index in range.
  ASSERT_EQ(head.headers.size(), 5u);
  EXPECT_EQ(head.headers[4].second, "10.0.0.2");

  // HTTP/1.1 keeps the connection unless told to close, and HTTP/1.0 the reverse. Close also
  // counts inside a list.
  const struct {
    const char* head;
    bool keep_alive;
  } cases[] = {
      {"GET /x HTTP/1.1", true},
      {"GET /x HTTP/1.1\r\nConnection: close", false},
      {"GET /x HTTP/1.1\r\nConnection: Upgrade, Close", false},
      {"GET /x HTTP/1.0", false},
      {"GET /x HTTP/1.0\r\nConnection: keep-alive", true},
  };
  for (const auto& one : cases) {
    const auto read = parse_head(one.head, max_body);
    ASSERT_TRUE(std::holds_alternative<request_head>(read)) << one.head;
    EXPECT_EQ(std::get<request_head>(read).keep_alive, one.keep_alive) << one.head;
  }
}

}  // namespace
}  // namespace kelvara::server
