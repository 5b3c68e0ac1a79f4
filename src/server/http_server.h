#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace kelvara::server {

class backend;
class http_front;
class turn_queue;

/// Where and how the server listens. With a certificate and a key it speaks only TLS.
struct http_options {
  std::string host = "127.0.0.1";
  /// 0 takes any free port.
  int port = 47800;
  std::string certificate_file;
  std::string key_file;
  /// Connections that one client address (an IPv6 /64) may hold open at once. Trusted proxies
  /// have no cap.
  std::size_t connections_per_address = 64;
  /// Connections open at once, of every address; the open-files limit may lower it. When full, the
  /// connection that has spent longest on a request it has not finished sending is closed.
  std::size_t connections = 20'000;
  /// Calls worked on at once; the others wait their turn in the order they came. 0: twice the
  /// cores this process may run on.
  int calls_at_once = 0;
  /// Load balancers in front of the server, by address: a request from one of them carries the
  /// client's address as the last entry of its X-Forwarded-For header.
  std::vector<std::string> trusted_proxies;
};

/// The backend over HTTP: `POST /api/<call>` with JSON, and the file transfers
/// `PUT /files/up/<token>` and `GET /files/down/<token>`.
class http_server {
 public:
  /// Fails when the certificate or the key cannot be loaded.
  http_server(server::backend& backend, http_options options);
  http_server(const http_server&) = delete;
  http_server& operator=(const http_server&) = delete;
  ~http_server();

  /// Takes the port; returns its number. Fails when it is in use.
  int bind();
  /// Serves until `stop`, on the calling thread. Throws when serving ends for another reason,
  /// such as the listening socket failing.
  void run();
  /// Serves on a thread of its own. When serving ends there by itself, the failure is told on the
  /// standard error and `failed` turns true.
  void start();
  void stop();
  bool failed() const { return failed_; }

  int port() const { return port_; }
  bool secure() const { return !options_.certificate_file.empty(); }

 private:
  using handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  struct route {
    std::string method;
    std::regex path;
    handler handle;
  };

  void add_routes();
  void on(std::string method, const std::string& path, handler handle);
  /// Finds the route of a whole request and runs it.
  void dispatch(httplib::Request& req, httplib::Response& res) const;

  server::backend& backend_;
  http_options options_;
  std::vector<route> routes_;
  std::unique_ptr<turn_queue> turns_;
  std::unique_ptr<http_front> front_;
  std::jthread thread_;
  std::atomic<bool> failed_{false};
  int port_ = 0;
};

}  // namespace kelvara::server
