#pragma once

#include <string>
#include <string_view>

namespace kelvara::server {

/// Random names and the hashes under which secrets are kept. No secret is ever stored as sent.
namespace secrets {

/// Starts the library; safe to call more than once.
void init();

/// `bytes` random bytes as lower-case hex: tickets and file tokens (32 bytes).
std::string random_hex(std::size_t bytes);
/// 8 random bytes as upper-case hex: player and entity ids.
std::string random_id();

/// A fast keyed-free hash for high-entropy secrets (device secrets, tickets, tokens), as hex.
std::string hash(std::string_view secret);
/// Compares two hex hashes in constant time.
bool same_hash(std::string_view a, std::string_view b);

/// A slow salted hash for passphrases that people choose.
std::string hash_passphrase(std::string_view passphrase);
bool passphrase_matches(std::string_view stored, std::string_view passphrase);

}  // namespace secrets
}  // namespace kelvara::server
