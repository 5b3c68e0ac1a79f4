#include "services/device/device_identity.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <sodium.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace kelvara::services {
namespace {

constexpr std::size_t device_id_bytes = 16;
constexpr std::size_t secret_bytes = 32;
constexpr mode_t owner_only = 0600;
/// A key file is three short lines; anything much larger is not one.
constexpr std::uintmax_t most_key_bytes = 4096;
/// The first line of the file, so that another format is seen as damage, not misread.
constexpr std::string_view file_heading = "kelvara device key 1";

std::string random_hex(std::size_t byte_count) {
  std::vector<unsigned char> raw(byte_count);
  randombytes_buf(raw.data(), raw.size());
  std::string hex(byte_count * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), raw.data(), raw.size());
  hex.pop_back();  // the terminating zero
  sodium_memzero(raw.data(), raw.size());
  return hex;
}

bool is_hex(std::string_view text, std::size_t byte_count) {
  return text.size() == byte_count * 2 && std::ranges::all_of(text, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string machine_model() {
  std::string model = "Linux desktop";
  utsname name{};
  if (::uname(&name) == 0 && name.machine[0] != '\0') {
    model += ' ';
    model += name.machine;
  }
  return model;
}

// The three lines: heading, device id, secret; each ends in a newline.
struct key_file {
  std::string device_id;
  std::string secret;
};

// Line ends and spaces that an editor or a copy may add are not damage; anything else is.
std::optional<key_file> parse(std::string_view text) {
  constexpr std::string_view trailing = " \t\r\n";
  const std::size_t end = text.find_last_not_of(trailing);
  text = end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t line_end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, line_end);
    line = line.substr(0, line.find_last_not_of(trailing) + 1);
    lines.push_back(line);
    text.remove_prefix(std::min(line_end + 1, text.size()));
  }
  if (lines.size() != 3 || lines[0] != file_heading || !is_hex(lines[1], device_id_bytes) ||
      !is_hex(lines[2], secret_bytes)) {
    return std::nullopt;
  }
  return key_file{std::string(lines[1]), std::string(lines[2])};
}

/// Moves a key that cannot be used out of the way under the first free numbered name, so that it
/// is never written over: the account it signs in to may be won back from it.
std::optional<std::string> set_aside(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path{folder} / device_identity::file_name;
  for (int number = 1;; ++number) {
    const std::string kept = fmt::format("{}.damaged-{}", device_identity::file_name, number);
    std::error_code error;
    if (fs::exists(fs::path{folder} / kept, error) || error) {
      if (error) {
        return std::nullopt;
      }
      continue;
    }
    fs::rename(path, fs::path{folder} / kept, error);
    if (error) {
      return std::nullopt;
    }
    return kept;
  }
}

}  // namespace

device_identity device_identity::load_or_create(const std::string& folder) {
  if (sodium_init() < 0) {
    engine::log::error("The random source could not be started.");
  }
  const std::string path = (std::filesystem::path{folder} / file_name).string();
  device_identity identity;
  identity.model_ = machine_model();

  std::error_code missing;
  if (std::filesystem::symlink_status(path, missing).type() !=
      std::filesystem::file_type::not_found) {
    const std::optional<engine::bytes> stored = engine::read_file(path, most_key_bytes);
    if (stored) {
      if (auto key = parse(engine::to_text(*stored))) {
        identity.device_id_ = std::move(key->device_id);
        identity.secret_ = std::move(key->secret);
        ::chmod(path.c_str(), owner_only);  // in case someone opened it up
        return identity;
      }
    }
    identity.set_aside_as_ = set_aside(folder);
    if (!identity.set_aside_as_) {
      // Never write over a key that might yet be read: this run signs in as a stranger.
      engine::log::warning(
          "The device key in {} cannot be read or moved aside; this run has an identity of its "
          "own.",
          folder);
      identity.device_id_ = random_hex(device_id_bytes);
      identity.secret_ = random_hex(secret_bytes);
      return identity;
    }
    engine::log::warning(
        "The device key in {} is damaged and kept as {}; this install gets a new "
        "identity.",
        folder, *identity.set_aside_as_);
  }

  identity.device_id_ = random_hex(device_id_bytes);
  identity.secret_ = random_hex(secret_bytes);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::string text =
      fmt::format("{}\n{}\n{}\n", file_heading, identity.device_id_, identity.secret_);
  engine::bytes contents = engine::to_bytes(text);
  sodium_memzero(text.data(), text.size());
  if (engine::replace_file(path, contents)) {
    ::chmod(path.c_str(), owner_only);
  } else {
    engine::log::warning("The device key could not be kept; this identity lasts one run.");
  }
  sodium_memzero(contents.data(), contents.size());
  return identity;
}

protocol::device_login_request device_identity::login_request() const {
  return {.device_model = model_, .device_id = device_id_, .device_secret = secret_};
}

}  // namespace kelvara::services
