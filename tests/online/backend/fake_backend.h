#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol/backend.h"
#include "services/backend/backend_service.h"

namespace kelvara::testing {

/// An in-memory backend: each call is answered by the handler for its name, and the answers run on
/// the next `poll`, as the real one's do.
class fake_backend final : public services::backend_service {
 public:
  struct answer {
    std::optional<std::string> body;
    std::optional<services::service_error> error;
  };
  using handler = std::function<answer(const std::string& body)>;

  struct sent {
    std::string call;
    std::string body;
  };

  std::vector<sent> calls;
  std::map<std::string, handler, std::less<>> handlers;
  /// Files that GET hands out, by address; a missing one fails.
  std::map<std::string, engine::bytes> downloads;
  std::map<std::string, engine::bytes> uploads;
  bool fail_puts = false;
  /// Set: every PUT is turned away with this error, as the server answered it.
  std::optional<services::service_error> put_refusal;

  void send(std::string_view call, std::string body, raw_reply on_reply) override {
    calls.push_back({std::string(call), body});
    const auto found = handlers.find(call);
    answer reply = found == handlers.end() ? failure(protocol::error_code::internal_error)
                                           : found->second(body);
    queued.push_back([on_reply = std::move(on_reply), reply = std::move(reply)] {
      on_reply(reply.body, reply.error);
    });
  }

  void http_get(std::string url, services::reply<engine::bytes> on_reply) override {
    calls.push_back({"GET", url});
    const auto found = downloads.find(url);
    queued.push_back([on_reply = std::move(on_reply), found, this] {
      if (found == downloads.end()) {
        on_reply(std::nullopt, failure(404).error);
      } else {
        on_reply(found->second, std::nullopt);
      }
    });
  }

  void http_put(std::string url, engine::bytes body,
                services::reply<protocol::empty_result> on_reply) override {
    calls.push_back({"PUT", url});
    if (!fail_puts && !put_refusal) {
      uploads[url] = std::move(body);
    }
    queued.push_back([on_reply = std::move(on_reply), this] {
      if (put_refusal) {
        on_reply(std::nullopt, put_refusal);
      } else if (fail_puts) {
        on_reply(std::nullopt, failure(500).error);
      } else {
        on_reply(protocol::empty_result{}, std::nullopt);
      }
    });
  }

  std::size_t pending() const override { return queued.size(); }

  void poll() override {
    // Answers that these answers cause wait for the next poll.
    auto now = std::move(queued);
    queued.clear();
    for (auto& reply : now) {
      reply();
    }
  }

  /// Runs answers until none is left.
  void settle() {
    for (int round = 0; round < 100 && !queued.empty(); ++round) {
      poll();
    }
  }

  void sign_in(std::string ticket = "ticket") { keep_session(std::move(ticket)); }

  template <typename Record>
  void answer_with(std::string_view call, Record record) {
    handlers[std::string(call)] = [json = protocol::to_json(record)](const std::string&) {
      return answer{json, std::nullopt};
    };
  }

  void fail(std::string_view call, int code) {
    handlers[std::string(call)] = [code](const std::string&) { return failure(code); };
  }

  /// The server's answer to an upload past the account's storage quota.
  static services::service_error storage_full() {
    return {.code = protocol::error_code::file_too_large,
            .error = "FileTooLarge",
            .message = "Your files on the server may hold 8 MB in all. Delete some of them first.",
            .http_status = 413};
  }

  static answer failure(int code) {
    services::service_error error;
    error.code = code;
    error.error = "Failure";
    error.message = "failed with " + std::to_string(code);
    return {std::nullopt, error};
  }

  std::size_t count(std::string_view call) const {
    std::size_t found = 0;
    for (const auto& item : calls) {
      found += item.call == call ? 1 : 0;
    }
    return found;
  }

  /// The requests of one call, read back.
  template <typename Request>
  std::vector<Request> requests(std::string_view call) const {
    std::vector<Request> found;
    for (const auto& item : calls) {
      if (item.call == call) {
        found.push_back(protocol::from_json<Request>(item.body).value());
      }
    }
    return found;
  }

 private:
  std::deque<std::function<void()>> queued;
};

}  // namespace kelvara::testing
