#include "services/backend/http_backend.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace kelvara::services {
namespace {

constexpr long first_success_status = 200;
constexpr long last_success_status = 299;
constexpr long first_error_status = 400;

// What a finished call hands to its reply: exactly one of the two is set.
struct outcome {
  std::optional<std::string> answer;
  std::optional<service_error> error;
};

using delivery = std::function<void(outcome)>;

/// Hands a plain transfer's outcome to its reply: the error, or the answer as `take` reads it.
template <typename Result, typename Take>
delivery deliver_to(reply<Result> on_reply, Take take) {
  return [on_reply = std::move(on_reply), take = std::move(take)](outcome done) {
    if (!on_reply) {
      return;
    }
    if (done.error) {
      on_reply(std::nullopt, std::move(done.error));
      return;
    }
    on_reply(take(*done.answer), std::nullopt);
  };
}

service_error transport_error(std::string message, int http_status = 0) {
  service_error error;
  error.message = std::move(message);
  error.http_status = http_status;
  return error;
}

void start_curl_once() {
  static std::once_flag started;
  std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// A host name, an IPv4 address or a bracketed IPv6 one, then ":PORT". Anything else (a path, a
// user name, a second scheme) could point the calls somewhere the player did not ask for.
bool is_host_and_port(std::string_view server) {
  const std::size_t colon = server.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == server.size()) {
    return false;
  }
  const std::string_view host = server.substr(0, colon);
  const std::string_view port = server.substr(colon + 1);
  const bool host_ok = std::ranges::all_of(host, [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
  const bool port_ok = port.size() <= 5 &&
                       std::ranges::all_of(port, [](unsigned char c) { return std::isdigit(c); });
  return host_ok && port_ok;
}

// The calls that open a session, or that do not belong to one, go without the ticket.
bool is_sign_in(std::string_view call) {
  return call == protocol::call::login_with_device || call == protocol::call::login_with_social ||
         call == protocol::call::social_sign_in;
}

// One call on its way. Owns its handle; the handle must have left the multi handle first.
struct transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  /// The call's name for messages. Never the address: file addresses carry a one-time secret.
  std::string label;
  /// "POST" or "PUT" with `request_body`, or nothing for a GET.
  const char* method = nullptr;
  /// Must outlive the handle, which sends it without a copy.
  std::string request_body;
  std::string answer;
  std::size_t answer_cap = 0;
  bool answer_too_large = false;
  delivery deliver;

  transfer() = default;
  transfer(const transfer&) = delete;
  transfer& operator=(const transfer&) = delete;
  ~transfer() {
    if (easy) {
      curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headers);
  }
};

std::size_t take_answer(char* data, std::size_t size, std::size_t count, void* user) {
  transfer& t = *static_cast<transfer*>(user);
  const std::size_t length = size * count;
  if (t.answer.size() + length > t.answer_cap) {
    t.answer_too_large = true;
    return 0;  // curl ends the transfer with a write error
  }
  t.answer.append(data, length);
  return length;
}

outcome finish(const transfer& t, CURLcode code) {
  if (t.answer_too_large || code == CURLE_FILESIZE_EXCEEDED) {
    return {.error = transport_error(
                fmt::format("The answer to {} is longer than {} bytes.", t.label, t.answer_cap))};
  }
  if (code != CURLE_OK) {
    return {.error = transport_error(
                fmt::format("{} got no answer: {}.", t.label, curl_easy_strerror(code)))};
  }
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  if (status >= first_success_status && status <= last_success_status) {
    return {.answer = t.answer};
  }
  const int http_status = static_cast<int>(status);
  if (status >= first_error_status) {
    if (auto reply = protocol::from_json<protocol::error_reply>(t.answer)) {
      return {.error = service_error{.code = reply->code,
                                     .error = std::move(reply->error),
                                     .message = std::move(reply->message),
                                     .http_status = http_status}};
    }
  }
  return {.error = transport_error(
              fmt::format("The answer to {} could not be read (HTTP {}).", t.label, status),
              http_status)};
}

}  // namespace

struct http_backend::transfers {
  /// "http://HOST:PORT", or empty when the server was malformed.
  std::string base_url;
  http_backend_options options;
  CURLM* multi = nullptr;
  std::map<CURL*, std::unique_ptr<transfer>> running;
  /// Calls that could not even start; they fail in the next `poll`, never inside the call.
  std::vector<std::pair<delivery, service_error>> refused;
  /// Calls whose reply has not run yet.
  std::size_t undelivered = 0;
  /// Cleared by the destructor, so that a reply that destroys the backend stops `poll` short.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  void refuse(transfer& t, std::string_view why) {
    refused.emplace_back(std::move(t.deliver), transport_error(fmt::format("{} {}", t.label, why)));
  }

  void start(std::unique_ptr<transfer> t, const std::string& url) {
    ++undelivered;
    if (base_url.empty()) {
      refuse(*t, "has no server to go to.");
      return;
    }
    t->easy = curl_easy_init();
    if (!t->easy) {
      refuse(*t, "could not be started.");
      return;
    }
    t->answer_cap = options.max_answer_bytes;

    CURL* easy = t->easy;
    CURLcode set = CURLE_OK;
    const auto option = [&set, easy](CURLoption name, auto value) {
      if (set == CURLE_OK) {
        set = curl_easy_setopt(easy, name, value);
      }
    };
    option(CURLOPT_URL, url.c_str());
    // No other schemes, and no redirects: the addresses come from the network.
    option(CURLOPT_PROTOCOLS_STR, options.use_tls ? "https" : "http,https");
    option(CURLOPT_FOLLOWLOCATION, 0L);
    // Signals stay allowed, so that curl keeps a peer's hang-up (SIGPIPE) from ending the game.
    // Its resolver runs on a thread of its own and needs no alarm signal.
    option(CURLOPT_NOSIGNAL, 0L);
    option(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connect_timeout.count()));
    option(CURLOPT_TIMEOUT_MS, static_cast<long>(options.total_timeout.count()));
    option(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.max_answer_bytes));
    option(CURLOPT_WRITEFUNCTION, &take_answer);
    option(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    option(CURLOPT_SSL_VERIFYPEER, 1L);
    option(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.ca_file.empty()) {
      option(CURLOPT_CAINFO, options.ca_file.c_str());
    }
    option(CURLOPT_HTTPHEADER, t->headers);
    if (t->method) {
      option(CURLOPT_CUSTOMREQUEST, t->method);
      option(CURLOPT_POSTFIELDS, t->request_body.data());
      option(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request_body.size()));
    }
    if (set != CURLE_OK) {
      refuse(*t, fmt::format("could not be started: {}.", curl_easy_strerror(set)));
      return;
    }
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
      refuse(*t, "could not be started.");
      return;
    }
    running.emplace(easy, std::move(t));
  }

  // An address handed out by the server: absolute, or a path on the server itself.
  std::string resolve(const std::string& url) const {
    return url.starts_with('/') && !base_url.empty() ? base_url + url : url;
  }
};

http_backend::http_backend(std::string server, http_backend_options options)
    : transfers_(std::make_unique<transfers>()) {
  start_curl_once();
  transfers_->options = std::move(options);
  transfers_->multi = curl_multi_init();
  if (is_host_and_port(server)) {
    transfers_->base_url =
        fmt::format("{}://{}", transfers_->options.use_tls ? "https" : "http", server);
  } else {
    engine::log::warning("The server \"{}\" is not HOST:PORT; the game stays offline.", server);
  }
}

http_backend::~http_backend() {
  *transfers_->alive = false;
  for (auto& [easy, t] : transfers_->running) {
    curl_multi_remove_handle(transfers_->multi, easy);
  }
  transfers_->running.clear();
  curl_multi_cleanup(transfers_->multi);
}

void http_backend::send(std::string_view call, std::string body, raw_reply on_reply) {
  auto t = std::make_unique<transfer>();
  t->label = std::string(call);
  t->request_body = std::move(body);
  t->deliver = [on_reply = std::move(on_reply)](outcome done) {
    if (on_reply) {
      on_reply(std::move(done.answer), std::move(done.error));
    }
  };
  t->headers = curl_slist_append(t->headers, "Content-Type: application/json");
  t->headers = curl_slist_append(t->headers, "Accept: application/json");
  // Without this curl holds a longer body back for a second, waiting for "100 Continue".
  t->headers = curl_slist_append(t->headers, "Expect:");
  if (is_logged_in() && !is_sign_in(call)) {
    const std::string header = "X-Authorization: " + session_ticket();
    t->headers = curl_slist_append(t->headers, header.c_str());
  }
  t->method = "POST";
  transfers_->start(std::move(t), fmt::format("{}/api/{}", transfers_->base_url, call));
}

void http_backend::http_get(std::string url, reply<bytes> on_reply) {
  auto t = std::make_unique<transfer>();
  t->label = "a download";
  t->deliver = deliver_to(std::move(on_reply),
                          [](const std::string& answer) { return engine::to_bytes(answer); });
  transfers_->start(std::move(t), transfers_->resolve(url));
}

void http_backend::http_put(std::string url, bytes body, reply<protocol::empty_result> on_reply) {
  auto t = std::make_unique<transfer>();
  t->label = "an upload";
  t->request_body = engine::to_text(body);
  t->deliver =
      deliver_to(std::move(on_reply), [](const std::string&) { return protocol::empty_result{}; });
  t->headers = curl_slist_append(t->headers, "Content-Type: application/octet-stream");
  t->headers = curl_slist_append(t->headers, "Expect:");
  t->method = "PUT";
  transfers_->start(std::move(t), transfers_->resolve(url));
}

std::size_t http_backend::pending() const {
  return transfers_->undelivered;
}

void http_backend::poll() {
  transfers& s = *transfers_;
  std::vector<std::pair<delivery, outcome>> ready;
  for (auto& [deliver, error] : s.refused) {
    ready.emplace_back(std::move(deliver), outcome{.error = std::move(error)});
  }
  s.refused.clear();

  int still_running = 0;
  curl_multi_perform(s.multi, &still_running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(s.multi, &queued)) {
    if (message->msg != CURLMSG_DONE) {
      continue;
    }
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;  // `message` dies with the removal below
    curl_multi_remove_handle(s.multi, easy);
    const auto found = s.running.find(easy);
    if (found == s.running.end()) {
      continue;
    }
    const std::unique_ptr<transfer> t = std::move(found->second);
    s.running.erase(found);
    ready.emplace_back(std::move(t->deliver), finish(*t, code));
  }

  // A reply may send more calls, or even destroy this backend; the rest are then dropped.
  const std::shared_ptr<bool> alive = s.alive;
  for (auto& [deliver, done] : ready) {
    if (!*alive) {
      return;
    }
    --s.undelivered;
    deliver(std::move(done));
  }
}

void http_backend::wait(std::chrono::milliseconds longest) {
  if (!transfers_->refused.empty() || transfers_->running.empty()) {
    return;
  }
  curl_multi_poll(transfers_->multi, nullptr, 0, static_cast<int>(longest.count()), nullptr);
}

}  // namespace kelvara::services
