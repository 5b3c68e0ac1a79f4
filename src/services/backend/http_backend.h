#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "services/backend/backend_service.h"

namespace kelvara::services {

struct http_backend_options {
  /// https, with the server's certificate checked against the system's authorities, or against
  /// `ca_file` alone when one is given (a server with its own certificate).
  bool use_tls = false;
  std::string ca_file;
  std::chrono::milliseconds connect_timeout{3'000};
  /// For the whole call, connecting included.
  std::chrono::milliseconds total_timeout{15'000};
  /// A longer answer is refused as a transport failure.
  std::size_t max_answer_bytes = 2 * 1024 * 1024;
};

/// The backend reached over HTTP: many calls at once on one thread, each advanced by `poll`.
class http_backend final : public backend_service {
 public:
  /// `server` is "HOST:PORT". A malformed one makes every call fail as a transport failure.
  explicit http_backend(std::string server, http_backend_options options = {});
  /// Drops every call still out; none of their replies runs.
  ~http_backend() override;
  http_backend(const http_backend&) = delete;
  http_backend& operator=(const http_backend&) = delete;

  void send(std::string_view call, std::string body, raw_reply on_reply) override;
  void http_get(std::string url, reply<bytes> on_reply) override;
  void http_put(std::string url, bytes body, reply<protocol::empty_result> on_reply) override;

  std::size_t pending() const override;
  void poll() override;

  /// Blocks until a call has news or `longest` has passed, for a program with nothing else to do.
  /// Replies still run only in `poll`.
  void wait(std::chrono::milliseconds longest);

 private:
  struct transfers;
  std::unique_ptr<transfers> transfers_;
};

}  // namespace kelvara::services
