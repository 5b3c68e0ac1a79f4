/*
 * Wraps libsodium to make random names and to hash secrets. init() must succeed before the rest is
 * used. Random tokens get a fast hash that is the same every time, while passphrases get a slow
 * one with its own salt, so the two kinds are checked by different functions.
 */
#include "server/secrets.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace kelvara::server::secrets {

void init() {
  if (sodium_init() < 0) {
    throw std::runtime_error("the cryptography library did not start");
  }
}

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  // sodium_bin2hex also writes a terminating zero: 32 bytes need 65 characters, and the last is
  // then removed to leave 64.
  std::string hex(bytes * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();
  return hex;
}

std::string random_id() {
  std::string id = random_hex(8);
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return id;
}

std::string hash(std::string_view secret) {
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(secret.data()),
                     secret.size(), nullptr, 0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

bool same_hash(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The result carries its salt and cost settings, so hashing the same passphrase twice gives
// different strings; compare with passphrase_matches(), not same_hash().
std::string hash_passphrase(std::string_view passphrase) {
  char stored[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(stored, passphrase.data(), passphrase.size(),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("out of memory while hashing a passphrase");
  }
  return stored;
}

bool passphrase_matches(std::string_view stored, std::string_view passphrase) {
  // The library expects a zero-terminated string, which a string_view does not promise.
  const std::string terminated(stored);
  return crypto_pwhash_str_verify(terminated.c_str(), passphrase.data(), passphrase.size()) == 0;
}

}  // namespace kelvara::server::secrets
