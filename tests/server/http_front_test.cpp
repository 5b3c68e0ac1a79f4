// The server's front on its own, with a handler that echoes: what it holds for bodies at once.

#include "server/http_front.h"

#include <chrono>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvara::server {
namespace {

using namespace std::chrono_literals;

int connect_to(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
  timeval wait{2, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

void send_text(int fd, const std::string& text) {
  ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
}

/// The status line of the next answer, or "" when none comes within two seconds.
std::string status_line(int fd) {
  std::string got;
  char byte = 0;
  while (got.find("\r\n") == std::string::npos && ::recv(fd, &byte, 1, 0) == 1) {
    got += byte;
  }
  return got.substr(0, got.find("\r\n"));
}

std::string put_head(std::size_t length) {
  return "PUT /up HTTP/1.1\r\nHost: a\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

TEST(http_front, bodies_past_what_the_server_holds_at_once_are_refused_as_busy_until_it_frees) {
  front_limits limits;
  limits.bodies_held = 1000;
  limits.workers = 2;
  http_front front(
      {.host = "127.0.0.1"}, limits,
      [](httplib::Request& req, httplib::Response& res) {
        res.status = 200;
        res.set_content(std::to_string(req.body.size()), "text/plain");
      },
      [](const httplib::Request&, httplib::Response& res) { res.set_content("no", "text/plain"); });
  const int port = front.bind();
  std::jthread serving([&front] { front.run(); });

  // One slow upload holds 600 bytes of the 1000 while it comes.
  const int slow = connect_to(port);
  send_text(slow, put_head(600) + std::string(100, 'a'));
  std::this_thread::sleep_for(50ms);
  const int second = connect_to(port);
  send_text(second, put_head(600));
  EXPECT_EQ(status_line(second), "HTTP/1.1 503 Service Unavailable");
  ::close(second);
  // A body that fits beside it is taken, and one without a body always is.
  const int small = connect_to(port);
  send_text(small, put_head(300) + std::string(300, 'b'));
  EXPECT_EQ(status_line(small), "HTTP/1.1 200 OK");
  ::close(small);
  const int bodiless = connect_to(port);
  send_text(bodiless, "GET /up HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(status_line(bodiless), "HTTP/1.1 200 OK");
  ::close(bodiless);

  // Once the slow upload is answered, its share is free again.
  send_text(slow, std::string(500, 'a'));
  EXPECT_EQ(status_line(slow), "HTTP/1.1 200 OK");
  const int third = connect_to(port);
  send_text(third, put_head(900) + std::string(900, 'c'));
  EXPECT_EQ(status_line(third), "HTTP/1.1 200 OK");
  ::close(third);
  ::close(slow);
  front.stop();
}

}  // namespace
}  // namespace kelvara::server
