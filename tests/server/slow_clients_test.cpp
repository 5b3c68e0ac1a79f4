// Clients that send slowly, send nothing or lie about their length hold nothing that an honest
// player needs: the real server on loopback, attacked through raw sockets from many loopback
// addresses at once.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/server_fixture.h"

namespace kelvara::server::testing {
namespace {

using namespace std::chrono_literals;
using steady = std::chrono::steady_clock;

/// Thousands of sockets on both ends live in this one process.
void raise_open_files() {
  rlimit files{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  files.rlim_cur = files.rlim_max;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &files), 0);
}

/// A TCP socket to the server from `source`, connecting without waiting; -1 when none is left.
int open_from(const std::string& source, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0) {
    ::close(fd);
    return -1;
  }
  ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to);
  return fd;
}

/// Whether the server still holds the connection: it has neither closed nor reset it.
bool still_open(int fd) {
  char byte = 0;
  const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

/// One slow client: it trickles its head a line at a time, or sends a whole head and then
/// trickles a body, a byte at a time.
struct slow_socket {
  int fd = -1;
  bool trickles_body = false;

  void start() const {
    const std::string first =
        trickles_body ? "PUT /files/up/slow HTTP/1.1\r\nHost: a\r\nContent-Length: 100000\r\n\r\n"
                      : "POST /api/GetTime HTTP/1.1\r\nHost: a\r\n";
    ::send(fd, first.data(), first.size(), MSG_NOSIGNAL);
  }
  void trickle() const {
    const std::string more = trickles_body ? "x" : "X-Slow: y\r\n";
    ::send(fd, more.data(), more.size(), MSG_NOSIGNAL);
  }
};

/// Slow sockets from each address, half trickling heads and half bodies, trickled from a thread
/// of their own until the test ends.
class slow_crowd {
 public:
  slow_crowd(const std::vector<std::string>& sources, int per_source, int port) {
    for (const auto& source : sources) {
      for (int i = 0; i < per_source; ++i) {
        sockets_.push_back({open_from(source, port), i % 2 == 1});
      }
    }
    trickler_ = std::jthread([this](const std::stop_token& stop) {
      bool started = false;
      while (!stop.stop_requested()) {
        for (const auto& one : sockets_) {
          started ? one.trickle() : one.start();
        }
        started = true;
        std::this_thread::sleep_for(250ms);
      }
    });
  }
  ~slow_crowd() {
    trickler_.request_stop();
    trickler_.join();
    for (const auto& one : sockets_) {
      ::close(one.fd);
    }
  }

  std::size_t size() const { return sockets_.size(); }
  std::size_t opened() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(sockets_, [](const slow_socket& s) { return s.fd >= 0; }));
  }
  std::size_t open() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        sockets_, [](const slow_socket& s) { return s.fd >= 0 && still_open(s.fd); }));
  }

 private:
  std::vector<slow_socket> sockets_;
  std::jthread trickler_;
};

/// 127.0.1.1 onwards: loopback answers for all of 127.0.0.0/8.
std::vector<std::string> loopback_addresses(int count) {
  std::vector<std::string> addresses;
  for (int i = 1; i <= count; ++i) {
    addresses.push_back("127.0.1." + std::to_string(i));
  }
  return addresses;
}

/// The status line of what the server answers on a raw connection, waiting up to `limit`.
std::string first_line_of_answer(int fd, std::chrono::milliseconds limit) {
  std::string got;
  const auto end = steady::now() + limit;
  char buffer[4096];
  while (steady::now() < end && got.find("\r\n") == std::string::npos) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      got.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else {
      std::this_thread::sleep_for(1ms);
    }
  }
  return got.substr(0, got.find("\r\n"));
}

/// The status lines of the next `count` answers on a raw connection, each read to the end of its
/// body; fewer when they do not come within `limit`.
std::vector<std::string> answers_on(int fd, std::size_t count, std::chrono::milliseconds limit) {
  std::vector<std::string> lines;
  std::string got;
  const auto end = steady::now() + limit;
  char buffer[4096];
  while (lines.size() < count && steady::now() < end) {
    const auto head_end = got.find("\r\n\r\n");
    if (head_end != std::string::npos) {
      const auto length_at = got.find("Content-Length: ");
      const std::size_t length =
          length_at < head_end ? std::stoul(got.substr(length_at + 16)) : std::size_t{0};
      if (got.size() >= head_end + 4 + length) {
        lines.push_back(got.substr(0, got.find("\r\n")));
        got.erase(0, head_end + 4 + length);
        continue;
      }
    }
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      got.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else {
      std::this_thread::sleep_for(1ms);
    }
  }
  return lines;
}

class slow_clients : public server_test {
 protected:
  /// The server again, with these settings.
  void restart_with(http_options settings) {
    stop();
    backend = std::make_unique<server::backend>(open_store(), clock, options);
    settings.host = "127.0.0.1";
    settings.port = 0;
    http = std::make_unique<http_server>(*backend, settings);
    const int port = http->bind();
    http->start();
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_read_timeout(5, 0);
  }
};

TEST_F(slow_clients, an_honest_call_is_answered_while_thousands_of_slow_sockets_are_open) {
  raise_open_files();
  const auto honest = sign_in("honest-phone");
  client->set_connection_timeout(5, 0);
  client->set_read_timeout(5, 0);

  // 2,000 sockets from one address, and 2,000 more from 100 addresses, 20 each.
  slow_crowd one_address({"127.0.0.2"}, 2000, http->port());
  slow_crowd spread(loopback_addresses(100), 20, http->port());
  ASSERT_EQ(one_address.opened(), one_address.size());
  ASSERT_EQ(spread.opened(), spread.size());
  std::this_thread::sleep_for(1s);

  std::chrono::duration<double, std::milli> slowest{0};
  for (int i = 0; i < 40; ++i) {
    const auto asked = steady::now();
    const auto answer = post(call::get_time, p::empty_result{}, honest.ticket);
    slowest = std::max(slowest, std::chrono::duration<double, std::milli>(steady::now() - asked));
    ASSERT_EQ(answer.code(), 0) << "call " << i << ": " << answer.body;
    std::this_thread::sleep_for(25ms);
  }
  // The crowd was there all along: the spread sockets are all still held, still sending, and
  // the one address holds no more than its share.
  const auto spread_open = spread.open();
  const auto one_address_open = one_address.open();
  std::printf(
      "slowest of 40 honest calls: %.1f ms, with %zu spread and %zu one-address slow "
      "sockets open\n",
      slowest.count(), spread_open, one_address_open);
  EXPECT_GE(spread_open, spread.size() * 95 / 100);
  EXPECT_LE(one_address_open, 64u);

  // No request may take longer than its deadline to arrive, however steadily it trickles.
  const auto end = steady::now() + 15s;
  while (spread.open() > 0 && steady::now() < end) {
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_EQ(spread.open(), 0u) << "trickling requests outlived their deadline";
}

TEST_F(slow_clients, an_absurd_length_is_refused_at_once) {
  const std::string call = "POST /api/GetTime";
  const std::string upload = "PUT /files/up/x";
  const struct {
    std::string request;
    std::string length;
    const char* status;
  } cases[] = {
      {call, "1000000000000", "413"},
      {call, "1e12", "400"},
      {call, "-5", "400"},
      {call, "garbage", "400"},
      {call, "18446744073709551617", "400"},
      // A call is far smaller than a file, and neither is read past its limit.
      {call, std::to_string(p::max_request_bytes + 1), "413"},
      {upload, std::to_string(p::max_entity_file_bytes), "413"},
  };
  for (const auto& one : cases) {
    const int fd = open_from("127.0.0.1", http->port());
    ASSERT_GE(fd, 0);
    std::this_thread::sleep_for(5ms);
    const std::string head =
        one.request + " HTTP/1.1\r\nHost: a\r\nContent-Length: " + one.length + "\r\n\r\n";
    ASSERT_EQ(::send(fd, head.data(), head.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(head.size()));
    const auto line = first_line_of_answer(fd, 2000ms);
    EXPECT_EQ(line.substr(0, 12), std::string("HTTP/1.1 ") + one.status)
        << one.request << " with Content-Length: " << one.length;
    ::close(fd);
  }
}

TEST_F(slow_clients, a_full_server_closes_its_oldest_unfinished_request_and_balancers_go_uncapped) {
  restart_with(
      {.connections_per_address = 10, .connections = 40, .trusted_proxies = {"127.0.0.4"}});
  const auto open_all = [this](const std::string& source, int count) {
    std::vector<int> sockets;
    for (int i = 0; i < count; ++i) {
      sockets.push_back(open_from(source, http->port()));
    }
    return sockets;
  };
  const auto held = [](const std::vector<int>& sockets) {
    return std::ranges::count_if(sockets, still_open);
  };
  const auto balancer = open_all("127.0.0.4", 30);
  std::this_thread::sleep_for(200ms);
  const auto stranger = open_all("127.0.0.5", 20);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(held(balancer), 30) << "a trusted balancer carries many clients";
  EXPECT_EQ(held(stranger), 10) << "one address holds its share";

  // Forty connections are open: a newcomer still gets in, in place of the oldest one that has
  // not sent its request.
  EXPECT_EQ(post(call::login_with_device, device_login("newcomer")).code(), 0);
  EXPECT_EQ(held(balancer) + held(stranger), 39);
  EXPECT_EQ(held(balancer), 29);
  for (const int fd : balancer) {
    ::close(fd);
  }
  for (const int fd : stranger) {
    ::close(fd);
  }
}

TEST_F(slow_clients, one_connection_carries_pipelined_calls_and_a_body_sent_after_continue) {
  const auto who = sign_in("phone-1");
  const int fd = open_from("127.0.0.1", http->port());
  std::this_thread::sleep_for(5ms);
  const std::string call =
      "POST /api/GetTime HTTP/1.1\r\nHost: a\r\nX-Authorization: " + who.ticket +
      "\r\nContent-Length: 2\r\n\r\n{}";
  const std::string twice = call + call;
  ASSERT_EQ(::send(fd, twice.data(), twice.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(twice.size()));
  EXPECT_EQ(answers_on(fd, 2, 2000ms),
            (std::vector<std::string>{"HTTP/1.1 200 OK", "HTTP/1.1 200 OK"}));

  const auto initiated = post(call::initiate_file_uploads,
                              p::file_names_request{who.entity, {"KVR_backup.zip"}}, who.ticket)
                             .as<p::initiate_uploads_result>();
  ASSERT_EQ(initiated.upload_details.size(), 1u);
  const std::string bytes(5000, 'b');
  const std::string head = "PUT " + path_of(initiated.upload_details[0].upload_url) +
                           " HTTP/1.1\r\nHost: a\r\nExpect: 100-continue\r\nContent-Length: " +
                           std::to_string(bytes.size()) + "\r\n\r\n";
  ::send(fd, head.data(), head.size(), MSG_NOSIGNAL);
  EXPECT_EQ(answers_on(fd, 1, 2000ms), std::vector<std::string>{"HTTP/1.1 100 Continue"});
  ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  EXPECT_EQ(answers_on(fd, 1, 2000ms), std::vector<std::string>{"HTTP/1.1 200 OK"});
  ::close(fd);
  EXPECT_EQ(post(call::finalize_file_uploads, p::file_names_request{who.entity, {"KVR_backup.zip"}},
                 who.ticket)
                .code(),
            0);
  EXPECT_EQ(get(files(who, who.entity).metadata.begin()->second.download_url).body, bytes);
}

/// A self-signed certificate for 127.0.0.1 and its key, as PEM files in `folder`.
void write_certificate(const std::filesystem::path& folder) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(certificate, name);
  X509_sign(certificate, key, EVP_sha256());
  FILE* file = std::fopen((folder / "server.pem").c_str(), "w");
  PEM_write_X509(file, certificate);
  std::fclose(file);
  file = std::fopen((folder / "server.key").c_str(), "w");
  PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(file);
  X509_free(certificate);
  EVP_PKEY_free(key);
}

TEST_F(slow_clients, tls_serves_calls_and_files_and_a_silent_handshake_holds_nobody_up) {
  write_certificate(folder);
  stop();
  backend = std::make_unique<server::backend>(open_store(), clock, options);
  http = std::make_unique<http_server>(
      *backend, http_options{.host = "127.0.0.1",
                             .port = 0,
                             .certificate_file = (folder / "server.pem").string(),
                             .key_file = (folder / "server.key").string()});
  const int port = http->bind();
  http->start();
  // Connections that never start their handshake.
  std::vector<int> silent;
  for (int i = 0; i < 50; ++i) {
    silent.push_back(open_from("127.0.0.3", port));
  }
  client = std::make_unique<httplib::Client>("https://127.0.0.1:" + std::to_string(port));
  client->enable_server_certificate_verification(false);
  client->set_read_timeout(5, 0);

  const auto who = sign_in("tls-phone");
  EXPECT_FALSE(who.ticket.empty());
  const std::string bytes(300'000, 'k');
  EXPECT_EQ(upload(who, "KVR_backup.zip", bytes), 0);
  const auto listed = files(who, who.entity);
  ASSERT_EQ(listed.metadata.size(), 1u);
  const auto fetched = get(listed.metadata.begin()->second.download_url);
  EXPECT_EQ(fetched.status, 200);
  EXPECT_EQ(fetched.body, bytes);

  // Plain HTTP on the TLS port gets no answer in HTTP.
  const int plain = open_from("127.0.0.1", port);
  std::this_thread::sleep_for(5ms);
  const std::string request = "GET /files/down/x HTTP/1.1\r\nHost: a\r\n\r\n";
  ::send(plain, request.data(), request.size(), MSG_NOSIGNAL);
  EXPECT_FALSE(first_line_of_answer(plain, 1000ms).starts_with("HTTP/1.1"));
  ::close(plain);
  for (const int fd : silent) {
    ::close(fd);
  }
}

/// The listening socket of this process at `port`.
int listening_socket_at(int port) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    int listening = 0;
    socklen_t size = sizeof listening;
    sockaddr_in bound{};
    socklen_t bound_size = sizeof bound;
    if (::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening == 1 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &bound_size) == 0 &&
        ntohs(bound.sin_port) == port) {
      return fd;
    }
  }
  return -1;
}

TEST_F(slow_clients, serving_that_ends_by_itself_is_a_failure_not_a_quiet_stop) {
  EXPECT_FALSE(http->failed());
  const int listening = listening_socket_at(http->port());
  ASSERT_GE(listening, 0);
  ::shutdown(listening, SHUT_RDWR);
  const auto end = steady::now() + 3s;
  while (!http->failed() && steady::now() < end) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(http->failed());
}

}  // namespace
}  // namespace kelvara::server::testing
