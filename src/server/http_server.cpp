#include "server/http_server.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>
#include <httplib.h>
#include <sched.h>
#include <sys/socket.h>

#include "server/backend.h"
#include "server/peer_address.h"
#include "server/turn_queue.h"

namespace kelvara::server {
namespace {

namespace code = protocol::error_code;

constexpr const char* json_type = "application/json";
constexpr const char* ticket_header = "X-Authorization";
constexpr std::size_t max_host_header = 255;
/// The longest client address taken from a balancer's header: a full IPv6 address in brackets.
constexpr std::size_t max_address_text = 47;
constexpr time_t socket_timeout_s = 10;
/// A quiet kept-alive connection gives its thread back after this long.
constexpr time_t keep_alive_s = 2;
/// Requests on one connection before it is closed. The library's listen queue is short, so
/// clients that reconnect all at once would wait for the system to retry their connections.
constexpr std::size_t keep_alive_requests = 1000;
/// Connections the system holds for the server until it takes them.
constexpr int listen_backlog = 1024;

/// What a handler knows of the request beyond its body.
struct request_context {
  caller who;
  std::string address;
  std::string base_url;
};

void send_error(httplib::Response& res, int error, std::string_view message) {
  res.status = http_status(error);
  protocol::error_reply reply{error, std::string(error_name(error)), std::string(message)};
  res.set_content(protocol::to_json(reply), json_type);
}

bool is_port(std::string_view text) {
  if (text.empty() || text.size() > 5 ||
      text.find_first_not_of("0123456789") != std::string_view::npos) {
    return false;
  }
  const int port = std::stoi(std::string(text));
  return port >= 1 && port <= 65535;
}

/// A Host header of the form name[:port] or [v6-address][:port]; nothing else is echoed back
/// in the addresses the server hands out.
bool is_host_and_port(std::string_view host) {
  if (host.empty() || host.size() > max_host_header) {
    return false;
  }
  std::string_view name = host;
  std::string_view port;
  if (host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos || close < 2) {
      return false;
    }
    name = host.substr(1, close - 1);
    const auto rest = host.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') {
        return false;
      }
      port = rest.substr(1);
      if (!is_port(port)) {
        return false;
      }
    }
    return name.find_first_not_of("0123456789abcdefABCDEF:.") == std::string_view::npos;
  }
  if (const auto colon = host.find(':'); colon != std::string_view::npos) {
    name = host.substr(0, colon);
    port = host.substr(colon + 1);
    if (!is_port(port)) {
      return false;
    }
  }
  return !name.empty() && name.front() != '.' && name.front() != '-' &&
         name.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-") ==
             std::string_view::npos;
}

/// Cores this process may run on, as the system was told when it started it.
std::size_t usable_cores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
    return std::max(1u, std::thread::hardware_concurrency());
  }
  return static_cast<std::size_t>(std::max(1, CPU_COUNT(&cores)));
}

}  // namespace

http_server::http_server(server::backend& backend, http_options options)
    : backend_(backend), options_(std::move(options)) {
  if (options_.certificate_file.empty() != options_.key_file.empty()) {
    throw std::runtime_error("TLS needs both a certificate and a key");
  }
  if (secure()) {
    auto tls = std::make_unique<httplib::SSLServer>(options_.certificate_file.c_str(),
                                                    options_.key_file.c_str());
    if (!tls->is_valid()) {
      throw std::runtime_error("the certificate or the key could not be loaded");
    }
    server_ = std::move(tls);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  const int threads = std::max(1, options_.threads);
  turns_ = std::make_unique<turn_queue>(options_.calls_at_once > 0
                                            ? static_cast<std::size_t>(options_.calls_at_once)
                                            : 2 * usable_cores());
  // The library takes ownership of the queue it is handed.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server_->set_read_timeout(socket_timeout_s, 0);
  server_->set_write_timeout(socket_timeout_s, 0);
  server_->set_keep_alive_timeout(keep_alive_s);
  server_->set_keep_alive_max_count(keep_alive_requests);
  // Answers are small: send them at once rather than wait for the client's acknowledgement.
  server_->set_tcp_nodelay(true);
  // The library's own listen queue is five long, too short for a crowd that connects at once; the
  // socket it makes is noted here and given a longer queue once it listens.
  server_->set_socket_options([this](int socket) {
    const int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    listening_socket_ = socket;
  });
  // One byte short of the refused size: larger bodies are turned away before they are read.
  server_->set_payload_max_length(protocol::max_entity_file_bytes - 1);
  add_routes();
}

http_server::~http_server() {
  stop();
}

int http_server::bind() {
  if (options_.port == 0) {
    port_ = server_->bind_to_any_port(options_.host);
    if (port_ <= 0) {
      throw std::runtime_error(fmt::format("could not listen on {}", options_.host));
    }
  } else {
    if (!server_->bind_to_port(options_.host, options_.port)) {
      throw std::runtime_error(
          fmt::format("could not listen on {}:{}", options_.host, options_.port));
    }
    port_ = options_.port;
  }
  // Asked again, the system keeps the socket listening and takes the longer queue.
  if (listening_socket_ < 0 || ::listen(listening_socket_, listen_backlog) != 0) {
    throw std::runtime_error("could not lengthen the queue of waiting connections");
  }
  return port_;
}

void http_server::run() {
  server_->listen_after_bind();
}

void http_server::start() {
  thread_ = std::thread([this] {
    run();
    finished_ = true;
  });
  // A stop that came before the loop began would be lost.
  while (!server_->is_running() && !finished_) {
    std::this_thread::yield();
  }
}

void http_server::stop() {
  if (server_) {
    server_->stop();
  }
  if (thread_.joinable()) {
    thread_.join();
  }
}

void http_server::add_routes() {
  const std::string own_scheme = secure() ? "https" : "http";
  auto from_proxy = [this](const httplib::Request& req) {
    const auto& proxies = options_.trusted_proxies;
    return std::find(proxies.begin(), proxies.end(), req.remote_addr) != proxies.end();
  };
  // Behind a load balancer the client is the balancer's client, and the addresses handed out are
  // the balancer's: its Host, and the scheme it was reached by.
  auto base_url = [this, own_scheme, from_proxy](const httplib::Request& req) {
    std::string scheme = own_scheme;
    if (from_proxy(req)) {
      const auto proto = req.get_header_value("X-Forwarded-Proto");
      if (proto == "http" || proto == "https") {
        scheme = proto;
      }
    }
    const std::string host = req.get_header_value("Host");
    if (is_host_and_port(host)) {
      return scheme + "://" + host;
    }
    return fmt::format("{}://{}:{}", scheme, options_.host, port_);
  };
  // Every limit counts a client by one spelling of its address. Behind a trusted balancer, an
  // entry that is no address is the balancer's mistake or a client's trick: it counts as the
  // balancer itself, never as a client nobody has seen.
  auto client_address = [from_proxy](const httplib::Request& req) {
    const std::string own = canonical_address(req.remote_addr).value_or(req.remote_addr);
    const auto count = req.get_header_value_count("X-Forwarded-For");
    if (!from_proxy(req) || count == 0) {
      return own;
    }
    // Only the last entry was written by the balancer; the ones before it came from the client.
    const std::string forwarded = req.get_header_value("X-Forwarded-For", count - 1);
    const auto comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    const auto first = last.find_first_not_of(' ');
    const auto end = last.find_last_not_of(' ');
    if (first == std::string::npos || end - first + 1 > max_address_text) {
      return own;
    }
    return canonical_address(std::string_view(last).substr(first, end - first + 1)).value_or(own);
  };

  // Every call has the same frame: size, weekly reset, session, body, answer or error.
  auto guarded = [this](std::string_view what, httplib::Response& res, auto&& body) {
    const turn_queue::turn turn(*turns_);
    try {
      // Another server's transaction may touch the same rows first and have this one rolled
      // back: the call then runs again from its start.
      sql::retry_conflicts([&] {
        backend_.run_due_resets();
        body();
      });
    } catch (const call_error& error) {
      send_error(res, error.code, error.what());
    } catch (const std::exception& error) {
      fmt::print(stderr, "kelvara-server: {} failed: {}\n", what, error.what());
      send_error(res, code::internal_error, "The server failed; try again later.");
    }
  };

  auto route = [this, base_url, client_address, guarded]<typename Request, typename Result>(
                   std::string_view call, bool needs_session,
                   std::function<Result(const request_context&, const Request&)> handle) {
    const std::string path = "/api/" + std::string(call);
    server_->Post(path, [this, call, needs_session, handle, base_url, client_address, guarded](
                            const httplib::Request& req, httplib::Response& res) {
      guarded(call, res, [&] {
        if (req.body.size() > protocol::max_request_bytes) {
          res.status = 413;
          protocol::error_reply reply{code::invalid_request,
                                      std::string(error_name(code::invalid_request)),
                                      "The request is too large."};
          res.set_content(protocol::to_json(reply), json_type);
          return;
        }
        request_context context{{}, client_address(req), base_url(req)};
        if (needs_session) {
          context.who = backend_.authenticate(req.get_header_value(ticket_header));
        }
        const auto request = protocol::from_json<Request>(req.body);
        if (!request) {
          throw call_error(code::invalid_request,
                           "The request is not a valid " + std::string(call) + " body.");
        }
        res.set_content(protocol::to_json(handle(context, *request)), json_type);
      });
    });
  };

  using ctx = const request_context&;
  namespace p = protocol;
  namespace c = protocol::call;
  auto& b = backend_;

  route.operator()<p::device_login_request, p::login_result>(
      c::login_with_device, false,
      [&b](ctx x, const p::device_login_request& r) { return b.login_with_device(r, x.address); });
  route.operator()<p::social_login_request, p::login_result>(
      c::login_with_social, false,
      [&b](ctx x, const p::social_login_request& r) { return b.login_with_social(r, x.address); });
  route.operator()<p::social_sign_in_request, p::social_sign_in_result>(
      c::social_sign_in, false,
      [&b](ctx x, const p::social_sign_in_request& r) { return b.social_sign_in(r, x.address); });
  route.operator()<p::link_device_request, p::empty_result>(
      c::link_device, true,
      [&b](ctx x, const p::link_device_request& r) { return b.link_device(x.who, r, x.address); });
  route.operator()<p::link_social_request, p::empty_result>(
      c::link_social, true,
      [&b](ctx x, const p::link_social_request& r) { return b.link_social(x.who, r, x.address); });
  route.operator()<p::update_display_name_request, p::update_display_name_result>(
      c::update_display_name, true, [&b](ctx x, const p::update_display_name_request& r) {
        return b.update_display_name(x.who, r);
      });
  route.operator()<p::empty_result, p::inventory_result>(
      c::get_inventory, true,
      [&b](ctx x, const p::empty_result&) { return b.get_inventory(x.who); });
  route.operator()<p::consume_item_request, p::consume_item_result>(
      c::consume_item, true,
      [&b](ctx x, const p::consume_item_request& r) { return b.consume_item(x.who, r); });
  route.operator()<p::update_statistics_request, p::empty_result>(
      c::update_statistics, true, [&b](ctx x, const p::update_statistics_request& r) {
        return b.update_statistics(x.who, r, x.address);
      });
  route.operator()<p::leaderboard_request, p::leaderboard_result>(
      c::get_leaderboard, true,
      [&b](ctx, const p::leaderboard_request& r) { return b.get_leaderboard(r); });
  route.operator()<p::leaderboard_around_player_request, p::leaderboard_result>(
      c::get_leaderboard_around_player, true,
      [&b](ctx x, const p::leaderboard_around_player_request& r) {
        return b.get_leaderboard_around_player(x.who, r);
      });
  route.operator()<p::empty_result, p::time_result>(
      c::get_time, true, [&b](ctx, const p::empty_result&) { return b.get_time(); });
  route.operator()<p::title_players_request, p::title_players_result>(
      c::get_title_players, true,
      [&b](ctx, const p::title_players_request& r) { return b.get_title_players(r); });
  route.operator()<p::files_request, p::files_result>(
      c::get_files, true,
      [&b](ctx x, const p::files_request& r) { return b.get_files(x.who, r, x.base_url); });
  route.operator()<p::file_names_request, p::initiate_uploads_result>(
      c::initiate_file_uploads, true, [&b](ctx x, const p::file_names_request& r) {
        return b.initiate_file_uploads(x.who, r, x.base_url);
      });
  route.operator()<p::file_names_request, p::files_result>(
      c::finalize_file_uploads, true, [&b](ctx x, const p::file_names_request& r) {
        return b.finalize_file_uploads(x.who, r, x.base_url);
      });
  route.operator()<p::file_names_request, p::empty_result>(
      c::abort_file_uploads, true,
      [&b](ctx x, const p::file_names_request& r) { return b.abort_file_uploads(x.who, r); });
  route.operator()<p::file_names_request, p::empty_result>(
      c::delete_files, true,
      [&b](ctx x, const p::file_names_request& r) { return b.delete_files(x.who, r); });
  route.operator()<p::profile_policy_request, p::empty_result>(
      c::set_profile_policy, true,
      [&b](ctx x, const p::profile_policy_request& r) { return b.set_profile_policy(x.who, r); });
  route.operator()<p::execute_function_request, p::execute_function_result>(
      c::execute_function, true,
      [&b](ctx x, const p::execute_function_request& r) { return b.execute_function(x.who, r); });

  server_->Put(R"(/files/up/([^/]+))",
               [this, guarded](const httplib::Request& req, httplib::Response& res) {
                 guarded("a file upload", res, [&] {
                   backend_.put_file(req.matches[1].str(), req.body);
                   res.set_content(protocol::to_json(protocol::empty_result{}), json_type);
                 });
               });
  server_->Get(R"(/files/down/([^/]+))", [this, guarded](const httplib::Request& req,
                                                         httplib::Response& res) {
    guarded("a file download", res, [&] {
      res.set_content(backend_.get_file(req.matches[1].str()), "application/octet-stream");
    });
  });

  // What the library refuses by itself (too large, no such path) still gets an error body.
  const httplib::Server::HandlerWithResponse on_error = [](const httplib::Request& req,
                                                           httplib::Response& res) {
    if (!res.body.empty()) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    const int status = res.status;
    if (status == 413) {
      send_error(res,
                 req.path.starts_with("/files/") ? code::file_too_large : code::invalid_request,
                 "The request is too large.");
      res.status = 413;
    } else if (status == 404 || status == 405) {
      send_error(res, code::invalid_request, "No such call.");
      res.status = status;
    } else {
      send_error(res, status >= 500 ? code::internal_error : code::invalid_request,
                 "The request could not be served.");
      res.status = status;
    }
    return httplib::Server::HandlerResponse::Handled;
  };
  server_->set_error_handler(on_error);
}

}  // namespace kelvara::server
