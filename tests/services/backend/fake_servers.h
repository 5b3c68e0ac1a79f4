#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kelvara::services::testing {

/// An HTTP server on a free loopback port, answering from its handlers on its own threads.
template <typename Server>
class basic_fake_server {
 public:
  template <typename... Args>
  explicit basic_fake_server(Args&&... args) : server(std::forward<Args>(args)...) {
    // Else each answer that is written in two writes waits out the caller's delayed ack.
    server.set_tcp_nodelay(true);
    port_ = server.bind_to_any_port("127.0.0.1");
    // Already listening: calls queue up until the thread accepts them.
    thread_ = std::thread([this] { server.listen_after_bind(); });
  }
  ~basic_fake_server() {
    // A stop before the loop has begun would be lost, and the thread never end.
    while (!server.is_running()) {
      std::this_thread::yield();
    }
    server.stop();
    thread_.join();
  }
  basic_fake_server(const basic_fake_server&) = delete;
  basic_fake_server& operator=(const basic_fake_server&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  Server server;

 private:
  int port_ = 0;
  std::thread thread_;
};

using fake_server = basic_fake_server<httplib::Server>;
using fake_tls_server = basic_fake_server<httplib::SSLServer>;

/// A loopback port where something listens but never speaks HTTP: it hangs up on every caller at
/// once, or holds every call open until it is destroyed.
class mute_listener {
 public:
  enum class manner { hang_up, hold };

  explicit mute_listener(manner how) : how_(how) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 8);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { accept_all(); });
  }
  ~mute_listener() {
    ::shutdown(socket_, SHUT_RDWR);  // wakes the blocked accept
    thread_.join();
    ::close(socket_);
    for (int held : held_) {
      ::close(held);
    }
  }
  mute_listener(const mute_listener&) = delete;
  mute_listener& operator=(const mute_listener&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  void accept_all() {
    for (;;) {
      const int caller = ::accept(socket_, nullptr, nullptr);
      if (caller < 0) {
        return;
      }
      if (how_ == manner::hang_up) {
        ::close(caller);
      } else {
        held_.push_back(caller);
      }
    }
  }

  manner how_;
  int socket_ = -1;
  int port_ = 0;
  std::vector<int> held_;
  std::thread thread_;
};

/// A loopback port that is taken but not listened on, so that every call to it is refused.
class refusing_port {
 public:
  refusing_port() {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~refusing_port() { ::close(socket_); }
  refusing_port(const refusing_port&) = delete;
  refusing_port& operator=(const refusing_port&) = delete;

  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace kelvara::services::testing
