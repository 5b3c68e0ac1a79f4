#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace kelvara::server {

/// How the front treats its connections.
struct front_limits {
  /// Connections that one address (an IPv6 /64) may hold open; trusted balancers have no cap.
  std::size_t connections_per_address = 64;
  /// Connections open at once, of all addresses; the open-files limit may lower it. When full,
  /// the oldest connection still sending its request gives way to the newcomer.
  std::size_t connections = 20'000;
  /// Threads that run handlers, each on one whole request at a time.
  std::size_t workers = 32;
  /// The longest body taken on any path; longer ones are refused from their Content-Length.
  std::size_t max_body = 1'000'000;
  /// The longest body taken on a path, if shorter than `max_body`; none: `max_body` everywhere.
  std::function<std::size_t(std::string_view path)> max_body_of;
  /// Bytes of bodies held at once, in requests being read, worked on or answered: past it a new
  /// request with a body is refused as busy, so that a crowd of large bodies cannot fill memory.
  std::size_t bodies_held = 256 * 1024 * 1024;
  /// Requests on one connection before it is closed.
  std::size_t requests_per_connection = 1000;
};

/// Where the front listens; with a certificate and a key it speaks only TLS.
struct front_address {
  std::string host;
  int port = 0;  ///< 0 takes any free port.
  std::string certificate_file;
  std::string key_file;
  /// Addresses whose connections are not capped: load balancers carry many clients each.
  std::vector<std::string> uncapped;
};

/// The server's front door: one thread that holds every connection without a thread of its own,
/// reads each request whole (head and body, against a deadline) and only then hands it to a
/// worker. A slow or silent client so costs a socket and a few kilobytes, never a thread, and the
/// caps on connections keep one address from holding more than its share.
class http_front {
 public:
  /// Runs a whole request; the response is sent once it returns.
  using handler = std::function<void(httplib::Request&, httplib::Response&)>;
  /// Gives a body to a response that the front refuses itself (its status is set).
  using refusal = std::function<void(const httplib::Request&, httplib::Response&)>;

  /// Fails when the certificate or the key cannot be loaded.
  http_front(front_address address, front_limits limits, handler handle, refusal refuse);
  http_front(const http_front&) = delete;
  http_front& operator=(const http_front&) = delete;
  ~http_front();

  /// Takes the port and listens; returns its number. Fails when it is in use.
  int bind();
  /// Serves until `stop`, on the calling thread. Throws when serving ends for any other reason.
  void run();
  /// Safe from any thread, also before `run`.
  void stop();

  int port() const { return port_; }

 private:
  struct impl;
  std::unique_ptr<impl> impl_;
  int port_ = 0;
};

}  // namespace kelvara::server
