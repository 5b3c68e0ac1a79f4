/*
 * Serves HTTP/1.x, over TLS if a certificate file is given, with one thread that does all socket
 * work through epoll and a pool of workers that run the handler. A connection's bytes gather until
 * a whole request is in; it then goes to the workers as a job, and the serialized answer comes
 * back through a second queue and an eventfd that wakes the loop. Both sides know a connection by
 * its number, so an answer for one that has gone is dropped. Only the two queues and the stop
 * flags are shared between threads; connection state belongs to the loop. A port must be bound
 * before the loop is run, and the loop lasts until it is told to stop.
 */
#include "server/http_front.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/http_head.h"
#include "server/peer_address.h"

namespace kelvara::server {
namespace {

using steady = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// A whole request, head and body, arrives within this of its first byte (or of the connection).
constexpr auto request_deadline = 10s;
/// A kept-alive connection that starts no new request within this is closed.
constexpr auto idle_deadline = 2s;
/// Bodies and answers are given this much more time per byte: a slow line still sends a backup.
constexpr double slowest_bytes_per_s = 32 * 1024;
/// After a refusal the rest of what the client sends is read and thrown away for a moment, so
/// that the refusal reaches it rather than a reset.
constexpr auto drain_deadline = 1s;
constexpr std::size_t max_drained_bytes = 4 * 1024 * 1024;
constexpr std::size_t read_chunk = 16 * 1024;
/// Connections the system holds for the server until it takes them.
constexpr int listen_backlog = 1024;
/// How often deadlines are looked at.
constexpr auto deadline_scan = 100ms;
/// Out of files: accepting waits this long before it tries again.
constexpr auto accept_pause = 100ms;
/// Open files kept for everything but connections: the database, logs, the files served.
constexpr std::size_t files_in_reserve = 128;
// Epoll hands back these numbers, not pointers. 0 and 1 are taken here and connections count from
// 2, so the three kinds of event cannot be confused.
constexpr std::uint64_t listener_id = 0;
constexpr std::uint64_t wake_id = 1;
constexpr int max_events = 256;
constexpr int payload_too_large = 413;
constexpr int service_unavailable = 503;
constexpr const char* continue_line = "HTTP/1.1 100 Continue\r\n\r\n";

// An accepted request goes from reading to working to writing, then back to reading if the
// connection is kept, or on to draining if it closes. A refusal skips working. Only in the working
// phase does no deadline apply.
enum class phase {
  reading,   ///< Taking the head and body of a request.
  working,   ///< A worker has the request.
  writing,   ///< Sending the answer.
  draining,  ///< Refused: throwing away what still comes, then closing.
};

// Outcome of one read or write: `again` means nothing could move now and epoll will tell when to
// retry, while `closed` and `failed` both lead the callers to close the connection.
enum class io { done, again, closed, failed };

// Owned by the `connections` map and touched only by the loop thread, so it needs no lock. Workers
// get copies of what they need and the id.
struct connection {
  std::uint64_t id = 0;
  int fd = -1;
  SSL* tls = nullptr;
  std::string address;
  int remote_port = 0;
  std::string key;
  // Once admitted, true means that the connection is counted in `per_address` under `key`;
  // `release` clears it so that the count drops once.
  bool capped = true;
  phase at = phase::reading;
  steady::time_point started;
  steady::time_point deadline;
  // Bytes received and not yet handed on. They may run past the current request into the next one,
  // if the client did not wait for its answer.
  std::string in;
  std::optional<request_head> head;
  std::size_t body_start = 0;
  // Bytes to send, of which the first `out_sent` have gone. New output is appended, so a pending
  // "100 Continue" still goes out ahead of the answer.
  std::string out;
  std::size_t out_sent = 0;
  /// The length that a TLS write that could not finish must be tried again with.
  std::size_t tls_retry = 0;
  bool tls_wants_read = false;
  bool tls_wants_write = false;
  bool close_after_write = false;
  /// Bytes of body counted against the bytes all connections may hold, until the answer is sent.
  std::size_t held = 0;
  /// Kept alive after an answer, waiting for the next request.
  bool idle = false;
  std::size_t drained = 0;
  std::size_t served = 0;
  // The mask epoll was last given, kept so that `pump` makes a system call only when it changes.
  std::uint32_t events = 0;

  // Without a head this is false before the subtraction is reached. With one, `body_start` is
  // never beyond the end of `in`, so the difference cannot wrap.
  bool request_whole() const { return head && in.size() - body_start >= head->content_length; }
};

struct job {
  std::uint64_t id = 0;
  httplib::Request request;
  bool keep_alive = true;
};

struct answer {
  std::uint64_t id = 0;
  std::string bytes;
  bool close = false;
};

// Codes not listed get a phrase by their class: 302 gives "OK", 418 gives "Bad Request" and 502
// gives "Server Error".
std::string_view reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 409:
      return "Conflict";
    case 411:
      return "Length Required";
    case 413:
      return "Payload Too Large";
    case 417:
      return "Expectation Failed";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 503:
      return "Service Unavailable";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return status < 400 ? "OK" : status < 500 ? "Bad Request" : "Server Error";
  }
}

// The cast to unsigned char matters: `std::tolower` is undefined for the negative values a plain
// char can hold.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The handler's own Content-Length and Connection headers are left out, because the client finds
// the end of the answer by the length written here. Two lengths that disagree would put a
// kept-alive connection out of step.
std::string serialize(const httplib::Response& res, bool close) {
  const int status = res.status;
  std::string out = fmt::format("HTTP/1.1 {} {}\r\n", status, reason(status));
  for (const auto& [name, value] : res.headers) {
    if (!equal_ignoring_case(name, "Content-Length") && !equal_ignoring_case(name, "Connection")) {
      out += fmt::format("{}: {}\r\n", name, value);
    }
  }
  out += fmt::format("Content-Length: {}\r\nConnection: {}\r\n\r\n", res.body.size(),
                     close ? "close" : "keep-alive");
  out += res.body;
  return out;
}

// At 32 KiB a second, a body of 1 MiB adds 32 seconds to a deadline.
steady::duration transfer_allowance(std::size_t bytes) {
  return std::chrono::duration_cast<steady::duration>(
      std::chrono::duration<double>(static_cast<double>(bytes) / slowest_bytes_per_s));
}

/// The path of a request line, as far as it can be read: for the body of a refusal.
std::string path_guess(std::string_view in) {
  const auto space = in.find(' ');
  if (space == std::string_view::npos) {
    return "/";
  }
  // Looks at no more than 1024 bytes after the first space. "GET /a?x=1 HTTP/1.1" gives "/a",
  // since the query is cut off.
  const auto rest = in.substr(space + 1, std::min<std::size_t>(in.size() - space - 1, 1024));
  return std::string(rest.substr(0, rest.find_first_of(" ?\r\n")));
}

// Gives the address as text and sets `port` in host byte order. For a family other than IPv4 and
// IPv6 the text is empty and `port` keeps its value.
std::string address_text(const sockaddr_storage& from, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (from.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(from);
    inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (from.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(from);
    inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  return text;
}

// Puts `errno` in the message, so the call being checked must be the last one that set it.
void require(bool ok, const std::string& what) {
  if (!ok) {
    throw std::runtime_error(fmt::format("{}: {}", what, std::strerror(errno)));
  }
}

}  // namespace

struct http_front::impl {
  front_address address;
  front_limits limits;
  handler handle;
  refusal fill_refusal;
  SSL_CTX* tls = nullptr;
  int listen_fd = -1;
  int epoll_fd = -1;
  int wake_fd = -1;
  // Set by `stop` from another thread and never cleared, so the front runs once.
  std::atomic<bool> stopping{false};
  std::size_t max_connections = 0;
  /// Bytes of bodies that connections hold now.
  std::size_t bodies_held = 0;
  std::unordered_map<std::uint64_t, std::unique_ptr<connection>> connections;
  std::unordered_map<std::string, std::size_t> per_address;
  // Numbers are not used again, unlike file descriptors. A late event or answer for a closed
  // connection therefore finds nothing, rather than a newer connection with the same descriptor.
  std::uint64_t next_id = 2;
  std::optional<steady::time_point> listener_paused_until;

  // Guards `jobs` and `workers_stop`; `answers_mutex` guards `answers`. No code holds both at
  // once.
  std::mutex jobs_mutex;
  std::condition_variable jobs_ready;
  std::deque<job> jobs;
  bool workers_stop = false;
  std::mutex answers_mutex;
  std::vector<answer> answers;

  ~impl() {
    for (auto& [id, c] : connections) {
      release(*c);
    }
    for (const int fd : {listen_fd, epoll_fd, wake_fd}) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
    if (tls) {
      SSL_CTX_free(tls);
    }
  }

  void load_tls() {
    tls = SSL_CTX_new(TLS_server_method());
    if (!tls) {
      throw std::runtime_error("TLS could not be set up");
    }
    SSL_CTX_set_min_proto_version(tls, TLS1_2_VERSION);
    SSL_CTX_set_options(tls, SSL_OP_NO_RENEGOTIATION);
    // Partial writes let a long answer go out piece by piece. The moving buffer is needed because
    // `out` may be reallocated by an append between a write that could not finish and its retry.
    SSL_CTX_set_mode(tls, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    if (SSL_CTX_use_certificate_chain_file(tls, address.certificate_file.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls, address.key_file.c_str(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(tls) != 1) {
      ERR_clear_error();
      throw std::runtime_error("the certificate or the key could not be loaded");
    }
  }

  // -- Listening ---------------------------------------------------------------------------------

  int bind() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(address.port);
    // A null host together with AI_PASSIVE means every local address.
    const char* host = address.host.empty() ? nullptr : address.host.c_str();
    if (getaddrinfo(host, service.c_str(), &hints, &found) != 0 || !found) {
      throw std::runtime_error(fmt::format("could not listen on {}", address.host));
    }
    // Takes the first address that can be both bound and listened on; the others are not tried
    // after that.
    for (addrinfo* at = found; at && listen_fd < 0; at = at->ai_next) {
      const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) {
        continue;
      }
      const int on = 1;
      ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
      if (::bind(fd, at->ai_addr, at->ai_addrlen) == 0 && ::listen(fd, listen_backlog) == 0) {
        listen_fd = fd;
      } else {
        ::close(fd);
      }
    }
    freeaddrinfo(found);
    if (listen_fd < 0) {
      throw std::runtime_error(
          fmt::format("could not listen on {}:{}", address.host, address.port));
    }
    // With port 0 the system picks the port, so the real one is read back and returned.
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    ::getsockname(listen_fd, reinterpret_cast<sockaddr*>(&bound), &size);
    int port = 0;
    address_text(bound, port);

    rlimit files{};
    std::size_t open_files = limits.connections + files_in_reserve;
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY) {
      open_files = static_cast<std::size_t>(files.rlim_cur);
    }
    // A limit of 1024 open files leaves 896 for connections, or fewer if `limits.connections` is
    // lower. The inner `min` keeps the subtraction from wrapping: with 100 files it gives 0, which
    // the clamp raises to 1. With no file limit the result is `limits.connections`.
    max_connections = std::clamp<std::size_t>(open_files - std::min(open_files, files_in_reserve),
                                              1, limits.connections);
    watch(listen_fd, listener_id, EPOLLIN);
    return port;
  }

  void watch(int fd, std::uint64_t id, std::uint32_t events) {
    epoll_event event{};
    event.events = events;
    event.data.u64 = id;
    require(::epoll_ctl(epoll_fd, EPOLL_CTL_ADD, fd, &event) == 0, "could not watch a socket");
  }

  void set_listening(bool on) {
    epoll_event event{};
    event.events = on ? std::uint32_t{EPOLLIN} : 0;
    event.data.u64 = listener_id;
    ::epoll_ctl(epoll_fd, EPOLL_CTL_MOD, listen_fd, &event);
  }

  // Takes connections until none is waiting. Errors that concern a single connection are passed
  // over, and an unexpected one throws out of `run`.
  void accept_all() {
    while (true) {
      sockaddr_storage from{};
      socklen_t size = sizeof from;
      const int fd = ::accept4(listen_fd, reinterpret_cast<sockaddr*>(&from), &size,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
          return;
        }
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO || errno == EPERM) {
          continue;
        }
        if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
          // The connection that could not be taken stays in the backlog, and epoll would report
          // the listener again at once, turning the loop into a busy one. `check_deadlines`
          // switches it back on after the pause.
          set_listening(false);
          listener_paused_until = steady::now() + accept_pause;
          return;
        }
        require(false, "the listening socket failed");
      }
      admit(fd, from);
    }
  }

  // Takes ownership of `fd`. A connection has no destructor that closes it, so each early return
  // before the count is raised closes the descriptor by hand; `release` there would lower a count
  // that was never raised.
  void admit(int fd, const sockaddr_storage& from) {
    auto c = std::make_unique<connection>();
    c->fd = fd;
    c->address = address_text(from, c->remote_port);
    c->key = address_key(c->address);
    c->capped = std::ranges::none_of(address.uncapped, [&c](const std::string& uncapped) {
      return uncapped == c->address || address_key(uncapped) == c->key;
    });
    // Checked before making room, so that an address already at its limit cannot push out somebody
    // else's connection. With a limit of 2, the third connection under one key is closed without
    // an answer.
    if (const auto held = per_address.find(c->key);
        c->capped && held != per_address.end() && held->second >= limits.connections_per_address) {
      ::close(fd);
      return;
    }
    if (connections.size() >= max_connections && !make_room()) {
      ::close(fd);
      return;
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (tls) {
      c->tls = SSL_new(tls);
      if (!c->tls || SSL_set_fd(c->tls, fd) != 1) {
        ERR_clear_error();
        if (c->tls) {
          SSL_free(c->tls);
        }
        ::close(fd);
        return;
      }
      // No handshake is run here: the first SSL_read carries it out, so it shares the deadline of
      // the first request.
      SSL_set_accept_state(c->tls);
    }
    c->id = next_id++;
    c->started = steady::now();
    c->deadline = c->started + request_deadline;
    c->events = EPOLLIN;
    if (c->capped) {
      ++per_address[c->key];
    }
    epoll_event event{};
    event.events = c->events;
    event.data.u64 = c->id;
    // The connection is counted by now, so a failure has to go through `release`, which undoes the
    // count along with the rest.
    if (::epoll_ctl(epoll_fd, EPOLL_CTL_ADD, fd, &event) != 0) {
      release(*c);
      return;
    }
    connections.emplace(c->id, std::move(c));
  }

  /// Full: the connection that has spent longest on a request it has not finished sending gives
  /// way. False when every connection is busy with a request it did send.
  bool make_room() {
    connection* oldest = nullptr;
    for (auto& [id, c] : connections) {
      // Connections idle between requests are in the reading phase too, and so may be chosen.
      if (c->at == phase::reading && (!oldest || c->started < oldest->started)) {
        oldest = c.get();
      }
    }
    if (!oldest) {
      return false;
    }
    close(*oldest);
    return true;
  }

  // -- Connections -------------------------------------------------------------------------------

  void release(connection& c) {
    let_go_of_body(c);
    if (c.tls) {
      SSL_free(c.tls);
      c.tls = nullptr;
    }
    if (c.fd >= 0) {
      ::close(c.fd);
      c.fd = -1;
    }
    if (c.capped) {
      if (auto count = per_address.find(c.key);
          count != per_address.end() && --count->second == 0) {
        per_address.erase(count);
      }
      c.capped = false;
    }
  }

  void let_go_of_body(connection& c) {
    bodies_held -= std::min(bodies_held, c.held);
    c.held = 0;
  }

  void close(connection& c) {
    release(c);
    connections.erase(c.id);  // `c` is gone.
  }

  // Sets `got` only when the result is `done`.
  io read_some(connection& c, char* into, std::size_t size, std::size_t& got) {
    if (c.tls) {
      // SSL_get_error also looks at the thread's error queue, so something left from another
      // connection would make this call look failed.
      ERR_clear_error();
      const int n = SSL_read(c.tls, into, static_cast<int>(size));
      if (n > 0) {
        got = static_cast<std::size_t>(n);
        return io::done;
      }
      switch (SSL_get_error(c.tls, n)) {
        case SSL_ERROR_WANT_READ:
          return io::again;
        case SSL_ERROR_WANT_WRITE:
          // TLS may have to write before it can read, in a handshake for instance. The flag makes
          // `pump` wait for the socket to become writable.
          c.tls_wants_write = true;
          return io::again;
        case SSL_ERROR_ZERO_RETURN:
          return io::closed;
        default:
          ERR_clear_error();
          return io::failed;
      }
    }
    const ssize_t n = ::recv(c.fd, into, size, 0);
    if (n > 0) {
      got = static_cast<std::size_t>(n);
      return io::done;
    }
    if (n == 0) {
      return io::closed;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? io::again : io::failed;
  }

  io write_some(connection& c, const char* from, std::size_t size, std::size_t& sent) {
    if (c.tls) {
      // A write that could not finish is tried again with the same length.
      const std::size_t length = c.tls_retry != 0 ? c.tls_retry : std::min(size, read_chunk * 4);
      ERR_clear_error();
      const int n = SSL_write(c.tls, from, static_cast<int>(length));
      if (n > 0) {
        c.tls_retry = 0;
        sent = static_cast<std::size_t>(n);
        return io::done;
      }
      c.tls_retry = length;
      switch (SSL_get_error(c.tls, n)) {
        case SSL_ERROR_WANT_WRITE:
          return io::again;
        case SSL_ERROR_WANT_READ:
          c.tls_wants_read = true;
          return io::again;
        default:
          ERR_clear_error();
          return io::failed;
      }
    }
    const ssize_t n = ::send(c.fd, from, size, MSG_NOSIGNAL);
    if (n >= 0) {
      sent = static_cast<std::size_t>(n);
      return io::done;
    }
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? io::again : io::failed;
  }

  /// Reads what has come, as far as the request in hand needs. False when the connection closed.
  bool read_more(connection& c) {
    char buffer[read_chunk];
    while (c.at == phase::draining || (c.at == phase::reading && !c.request_whole())) {
      std::size_t room = sizeof buffer;
      if (c.at == phase::reading) {
        // Until the head is known, reads stop at the largest head plus its blank line; after that,
        // exactly at the end of the body. Bytes beyond the body stay with the socket or TLS,
        // except those that came in along with the head.
        const std::size_t wanted =
            c.head ? c.body_start + c.head->content_length : max_head_bytes + 4;
        room = std::min(room, wanted - std::min(wanted, c.in.size()));
        if (room == 0) {
          refuse(c, 431);
          return true;
        }
      }
      std::size_t got = 0;
      const io result = read_some(c, buffer, room, got);
      if (result == io::again) {
        return true;
      }
      if (result != io::done) {
        close(c);
        return false;
      }
      if (c.at == phase::draining) {
        c.drained += got;
        if (c.drained > max_drained_bytes) {
          close(c);
          return false;
        }
        continue;
      }
      if (c.idle) {
        // The first byte of a request on a kept-alive connection starts its clock.
        c.idle = false;
        c.started = steady::now();
        c.deadline = c.started + request_deadline;
      }
      c.in.append(buffer, got);
      take_request(c);
    }
    return true;
  }

  /// Reads the head once it is in, and hands the request on once its body is.
  void take_request(connection& c) {
    // Called again as the body grows; the head is parsed only once.
    if (!c.head) {
      const auto crlf = c.in.find("\r\n\r\n");
      const auto lf = c.in.find("\n\n");
      if (crlf == std::string::npos && lf == std::string::npos) {
        if (c.in.size() > max_head_bytes) {
          refuse(c, 431);
        }
        return;
      }
      // The blank line that comes first ends the head, whether its line ends are CRLF or bare LF.
      // A body that contains the other form does not move the boundary.
      const bool crlf_first = crlf != std::string::npos && (lf == std::string::npos || crlf < lf);
      const std::size_t end = crlf_first ? crlf : lf;
      auto parsed = parse_head(std::string_view(c.in).substr(0, end), limits.max_body);
      if (const int* status = std::get_if<int>(&parsed)) {
        refuse(c, *status);
        return;
      }
      c.head = std::move(std::get<request_head>(parsed));
      c.body_start = end + (crlf_first ? 4 : 2);
      const std::size_t length = c.head->content_length;
      if (limits.max_body_of && length > limits.max_body_of(c.head->path)) {
        refuse(c, payload_too_large);
        return;
      }
      // The declared length is counted before the body arrives, so that several uploads cannot
      // each be let in on the same free space. With a limit of 64 MiB and 60 held, a body of 5 MiB
      // is refused with 503. The `min` keeps the difference from wrapping.
      if (length > limits.bodies_held - std::min(limits.bodies_held, bodies_held)) {
        refuse(c, service_unavailable);
        return;
      }
      c.held = length;
      bodies_held += length;
      c.deadline += transfer_allowance(c.head->content_length);
      // If the body came along with the head, the client is not waiting for permission and nothing
      // is sent.
      if (c.head->expects_continue && !c.request_whole()) {
        c.out += continue_line;
      }
    }
    if (!c.request_whole()) {
      return;
    }
    job work;
    work.id = c.id;
    auto& req = work.request;
    req.method = c.head->method;
    req.target = c.head->target;
    req.path = c.head->path;
    req.version = c.head->minor_version == 0 ? "HTTP/1.0" : "HTTP/1.1";
    for (auto& [name, value] : c.head->headers) {
      req.headers.emplace(std::move(name), std::move(value));
    }
    req.body = c.in.substr(c.body_start, c.head->content_length);
    req.remote_addr = c.address;
    req.remote_port = c.remote_port;
    // `served` counts answers already sent. With a limit of 100 the hundredth request sees 99 + 1
    // < 100 fail, and its answer closes the connection.
    work.keep_alive = c.head->keep_alive && c.served + 1 < limits.requests_per_connection;
    // Only this request is removed. What follows it waits until `write_more` has sent the answer,
    // so a connection has one job at a time and its answers keep the order of the requests.
    c.in.erase(0, c.body_start + c.head->content_length);
    c.head.reset();
    c.at = phase::working;
    {
      const std::lock_guard lock(jobs_mutex);
      jobs.push_back(std::move(work));
    }
    jobs_ready.notify_one();
  }

  /// Answers at once with `status` and closes: the request is not one the server takes.
  void refuse(connection& c, int status) {
    httplib::Request req;
    req.path = c.head ? c.head->path : path_guess(c.in);
    req.remote_addr = c.address;
    httplib::Response res;
    res.status = status;
    refuse_body(req, res);
    c.head.reset();
    c.in.clear();
    c.out += serialize(res, true);
    c.close_after_write = true;
    c.at = phase::writing;
    c.deadline = steady::now() + request_deadline;
  }

  // Called by the loop for refusals and by workers for error answers without a body, so
  // `fill_refusal` must bear calls from several threads at once. If it throws, the answer goes out
  // with an empty body.
  void refuse_body(const httplib::Request& req, httplib::Response& res) {
    try {
      fill_refusal(req, res);
    } catch (const std::exception&) {
      res.body.clear();
    }
  }

  /// Sends what waits. False when the connection closed.
  bool write_more(connection& c) {
    while (c.out_sent < c.out.size()) {
      std::size_t sent = 0;
      const io result = write_some(c, c.out.data() + c.out_sent, c.out.size() - c.out_sent, sent);
      if (result == io::again) {
        return true;
      }
      if (result != io::done) {
        close(c);
        return false;
      }
      c.out_sent += sent;
    }
    c.out.clear();
    c.out_sent = 0;
    if (c.at != phase::writing) {
      return true;  // A "100 Continue" went out while the body comes.
    }
    if (c.close_after_write) {
      // Half-closed, so that the client reads the answer before the connection goes.
      if (c.tls) {
        ERR_clear_error();
        SSL_shutdown(c.tls);
        ERR_clear_error();
      }
      ::shutdown(c.fd, SHUT_WR);
      c.at = phase::draining;
      c.deadline = steady::now() + drain_deadline;
      return true;
    }
    ++c.served;
    let_go_of_body(c);
    c.at = phase::reading;
    c.started = steady::now();
    c.deadline = c.started + idle_deadline;
    // Nothing left over means the short idle deadline, until the first byte of the next request.
    // Otherwise that request has already begun and gets the full one, and it is looked at now,
    // since epoll will not report bytes already read.
    c.idle = c.in.empty();
    if (!c.in.empty()) {
      c.deadline = c.started + request_deadline;
      take_request(c);
    }
    return true;
  }

  /// Moves a connection on as far as it goes without waiting.
  void pump(connection& c) {
    c.tls_wants_read = false;
    c.tls_wants_write = false;
    // Writing comes first because finishing an answer returns the connection to reading, and the
    // read that follows picks up data that TLS may have already taken off the socket, for which
    // epoll gives no event. The second write sends what reading produced, such as a "100 Continue"
    // or a refusal. After a false result `c` no longer exists.
    if (!c.out.empty() && !write_more(c)) {
      return;
    }
    if ((c.at == phase::reading || c.at == phase::draining) && !read_more(c)) {
      return;
    }
    if (!c.out.empty() && !write_more(c)) {
      return;
    }
    // While a worker has the request, reading is normally not asked for, so further bytes wait in
    // the socket and do not pile up in `in`.
    std::uint32_t wanted = 0;
    if (c.at == phase::draining || (c.at == phase::reading && !c.request_whole()) ||
        c.tls_wants_read) {
      wanted |= EPOLLIN;
    }
    if (!c.out.empty() || c.tls_wants_write) {
      wanted |= EPOLLOUT;
    }
    if (wanted != c.events) {
      epoll_event event{};
      event.events = wanted;
      event.data.u64 = c.id;
      ::epoll_ctl(epoll_fd, EPOLL_CTL_MOD, c.fd, &event);
      c.events = wanted;
    }
  }

  void on_event(std::uint64_t id, std::uint32_t events) {
    const auto found = connections.find(id);
    // An earlier event of the same batch may have closed it, for example to make room for a new
    // connection.
    if (found == connections.end()) {
      return;
    }
    connection& c = *found->second;
    // Epoll reports these two even when no events are asked for. A working connection does not
    // read, so a hang-up left alone would wake the loop over and over. In other phases `pump`
    // meets it by reading or writing.
    if ((events & EPOLLERR) != 0 || ((events & EPOLLHUP) != 0 && c.at == phase::working)) {
      close(c);
      return;
    }
    pump(c);
  }

  void take_answers() {
    std::uint64_t count = 0;
    // The counter is cleared before the queue is taken. An answer added after the swap then raises
    // it again, while in the other order that wake-up could be wiped out and the answer left
    // lying.
    [[maybe_unused]] const auto ignored = ::read(wake_fd, &count, sizeof count);
    std::vector<answer> ready;
    {
      const std::lock_guard lock(answers_mutex);
      ready.swap(answers);
    }
    for (auto& one : ready) {
      const auto found = connections.find(one.id);
      if (found == connections.end()) {
        continue;  // The client went while its call was worked on.
      }
      connection& c = *found->second;
      // The time spent in the worker does not count: an answer of 1 MiB gets 10 + 32 seconds from
      // now.
      c.deadline = steady::now() + request_deadline + transfer_allowance(one.bytes.size());
      c.out += one.bytes;
      c.close_after_write = one.close;
      c.at = phase::writing;
      pump(c);
    }
  }

  void check_deadlines() {
    const auto now = steady::now();
    // Gathered first, because closing erases from the map being looped over.
    std::vector<connection*> late;
    for (auto& [id, c] : connections) {
      if (c->at != phase::working && now >= c->deadline) {
        late.push_back(c.get());
      }
    }
    for (auto* c : late) {
      close(*c);
    }
    if (listener_paused_until && now >= *listener_paused_until) {
      listener_paused_until.reset();
      set_listening(true);
    }
  }

  // -- Workers -----------------------------------------------------------------------------------

  void work(const std::stop_token& stop) {
    while (true) {
      job next;
      {
        std::unique_lock lock(jobs_mutex);
        jobs_ready.wait(lock, [&] { return workers_stop || !jobs.empty(); });
        // Jobs still queued when the server stops are not started.
        if (workers_stop || stop.stop_requested()) {
          return;
        }
        next = std::move(jobs.front());
        jobs.pop_front();
      }
      httplib::Response res;
      try {
        handle(next.request, res);
      } catch (const std::exception& error) {
        fmt::print(stderr, "kelvara-server: a request failed: {}\n", error.what());
        // A fresh response, so that nothing the handler had filled in before it threw is sent.
        res = httplib::Response();
        res.status = 500;
      }
      // A handler that sets no status leaves httplib's initial -1, which counts as success.
      if (res.status == -1) {
        res.status = 200;
      }
      if (res.status >= 400 && res.body.empty()) {
        refuse_body(next.request, res);
      }
      {
        const std::lock_guard lock(answers_mutex);
        answers.push_back({next.id, serialize(res, !next.keep_alive), !next.keep_alive});
      }
      // The answer must be in the queue before this write wakes the loop. Writes add up in the
      // eventfd, so one wake-up may bring several answers.
      const std::uint64_t one = 1;
      [[maybe_unused]] const auto ignored = ::write(wake_fd, &one, sizeof one);
    }
  }

  void stop_workers(std::vector<std::jthread>& workers) {
    {
      // The flag and the wake-up come before `clear`, which joins the threads: a worker asleep on
      // `jobs_ready` wakes for this flag, not for the stop request of its jthread. A handler
      // already running is waited for.
      const std::lock_guard lock(jobs_mutex);
      workers_stop = true;
    }
    jobs_ready.notify_all();
    workers.clear();
  }

  void run() {
    if (listen_fd < 0) {
      throw std::runtime_error("the server was not bound to a port");
    }
    std::vector<std::jthread> workers;
    for (std::size_t i = 0; i < std::max<std::size_t>(1, limits.workers); ++i) {
      workers.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
    // Stops the workers on every way out, an exception from the loop included. It is declared
    // after `workers`, so it is destroyed while they still exist.
    struct joined {
      impl& self;
      std::vector<std::jthread>& workers;
      ~joined() { self.stop_workers(workers); }
    } join_workers{*this, workers};

    epoll_event events[max_events];
    auto last_scan = steady::now();
    while (!stopping.load()) {
      const int count =
          ::epoll_wait(epoll_fd, events, max_events, static_cast<int>(deadline_scan.count()));
      if (count < 0) {
        require(errno == EINTR, "waiting for the network failed");
        continue;
      }
      for (int i = 0; i < count; ++i) {
        const std::uint64_t id = events[i].data.u64;
        if (id == listener_id) {
          accept_all();
        } else if (id == wake_id) {
          take_answers();
        } else {
          on_event(id, events[i].events);
        }
      }
      // Checked after each batch and not only on a timeout, so steady traffic cannot put the
      // deadlines off.
      if (steady::now() - last_scan >= deadline_scan) {
        last_scan = steady::now();
        check_deadlines();
      }
    }
    for (auto& [id, c] : connections) {
      release(*c);
    }
    connections.clear();
  }
};

// The event queue and the wake descriptor are made here because `bind` adds the listener to the
// queue. An empty certificate file means plain HTTP. If a step throws, `impl_` frees what was
// already made.
http_front::http_front(front_address address, front_limits limits, handler handle, refusal refuse)
    : impl_(std::make_unique<impl>()) {
  impl_->address = std::move(address);
  impl_->limits = limits;
  impl_->handle = std::move(handle);
  impl_->fill_refusal = std::move(refuse);
  if (!impl_->address.certificate_file.empty()) {
    impl_->load_tls();
  }
  impl_->epoll_fd = ::epoll_create1(EPOLL_CLOEXEC);
  require(impl_->epoll_fd >= 0, "could not make an event queue");
  impl_->wake_fd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  require(impl_->wake_fd >= 0, "could not make an event queue");
  impl_->watch(impl_->wake_fd, wake_id, EPOLLIN);
}

http_front::~http_front() = default;

int http_front::bind() {
  port_ = impl_->bind();
  return port_;
}

// Holds the calling thread until `stop` is called, and throws if no port was bound.
void http_front::run() {
  impl_->run();
}

// Meant to be called while another thread is in `run`. The flag is set before the wake-up; the
// other way round the loop could wake, see no flag and go back to waiting.
void http_front::stop() {
  impl_->stopping.store(true);
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto ignored = ::write(impl_->wake_fd, &one, sizeof one);
}

}  // namespace kelvara::server
