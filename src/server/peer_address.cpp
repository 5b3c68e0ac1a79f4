#include "server/peer_address.h"

#include <array>
#include <cstring>

#include <arpa/inet.h>

namespace kelvara::server {
namespace {

/// The longest text of either family that could be an address.
constexpr std::size_t max_address_text = INET6_ADDRSTRLEN + 2;
constexpr std::size_t ipv6_prefix_bytes = 8;  ///< A /64.

std::string_view without_brackets(std::string_view text) {
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

std::optional<std::string> ipv4_text(const in_addr& address) {
  std::array<char, INET_ADDRSTRLEN> out{};
  if (inet_ntop(AF_INET, &address, out.data(), out.size()) == nullptr) {
    return std::nullopt;
  }
  return std::string(out.data());
}

std::optional<std::string> ipv6_text(const in6_addr& address) {
  std::array<char, INET6_ADDRSTRLEN> out{};
  if (inet_ntop(AF_INET6, &address, out.data(), out.size()) == nullptr) {
    return std::nullopt;
  }
  return std::string(out.data());
}

/// Parses either family; an IPv4-mapped IPv6 address comes back as the IPv4 one.
std::optional<in6_addr> parse_ipv6(const std::string& text) {
  in6_addr address{};
  if (inet_pton(AF_INET6, text.c_str(), &address) == 1) {
    return address;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> canonical_address(std::string_view text) {
  text = without_brackets(text);
  if (text.empty() || text.size() > max_address_text) {
    return std::nullopt;
  }
  const std::string zero_ended(text);
  // inet_pton's IPv4 form is strict dotted decimal: no leading zeros, no octal or hex parts.
  in_addr v4{};
  if (inet_pton(AF_INET, zero_ended.c_str(), &v4) == 1) {
    return ipv4_text(v4);
  }
  const auto v6 = parse_ipv6(zero_ended);
  if (!v6) {
    return std::nullopt;
  }
  if (IN6_IS_ADDR_V4MAPPED(&*v6)) {
    std::memcpy(&v4, v6->s6_addr + 12, sizeof v4);
    return ipv4_text(v4);
  }
  return ipv6_text(*v6);
}

std::string address_key(std::string_view text) {
  const auto canonical = canonical_address(text);
  if (!canonical) {
    return std::string(text.substr(0, max_address_text));
  }
  const auto v6 = parse_ipv6(*canonical);
  if (!v6) {
    return *canonical;
  }
  in6_addr prefix{};
  std::memcpy(prefix.s6_addr, v6->s6_addr, ipv6_prefix_bytes);
  return ipv6_text(prefix).value_or(*canonical) + "/64";
}

}  // namespace kelvara::server
