#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvara::server {

/// A client's address in the one form that every limit counts by. An IPv4 address, also when
/// written as IPv4-mapped IPv6 ("::ffff:10.0.0.1") or in brackets ("[10.0.0.1]"), reads as dotted
/// decimal; an IPv6 address as its compressed lower-case form. Leading zeros and other spellings
/// that the standard parser refuses ("010.0.0.1") are not addresses.
std::optional<std::string> canonical_address(std::string_view text);

/// The key that limits per address count by: the canonical address for IPv4, and the /64 that an
/// IPv6 address belongs to ("2001:db8:1:2::/64"), since one subscriber holds a whole /64. Text that
/// is not an address is its own key, so that it is still counted.
std::string address_key(std::string_view text);

}  // namespace kelvara::server
