#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace kelvara::server {

class backend;
class turn_queue;

/// Where and how the server listens. With a certificate and a key it speaks only TLS.
struct http_options {
  std::string host = "127.0.0.1";
  /// 0 takes any free port.
  int port = 47800;
  std::string certificate_file;
  std::string key_file;
  /// Connections served at once; more wait in line. A kept-alive connection holds its thread
  /// until it goes quiet.
  int threads = 512;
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
  /// Serves until `stop`, on the calling thread.
  void run();
  /// Serves on a thread of its own.
  void start();
  void stop();

  int port() const { return port_; }
  bool secure() const { return !options_.certificate_file.empty(); }

 private:
  void add_routes();

  server::backend& backend_;
  http_options options_;
  std::unique_ptr<httplib::Server> server_;
  std::unique_ptr<turn_queue> turns_;
  std::thread thread_;
  std::atomic<bool> finished_{false};
  int port_ = 0;
  int listening_socket_ = -1;
};

}  // namespace kelvara::server
