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

std::optional<key_file> parse(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  if (lines.size() != 3 || lines[0] != file_heading || !is_hex(lines[1], device_id_bytes) ||
      !is_hex(lines[2], secret_bytes)) {
    return std::nullopt;
  }
  return key_file{std::string(lines[1]), std::string(lines[2])};
}

}  // namespace

device_identity device_identity::load_or_create(const std::string& folder) {
  if (sodium_init() < 0) {
    engine::log::error("The random source could not be started.");
  }
  const std::string path = (std::filesystem::path{folder} / file_name).string();
  device_identity identity;
  identity.model_ = machine_model();

  const std::optional<engine::bytes> stored = engine::read_file(path);
  if (stored) {
    if (auto key = parse(engine::to_text(*stored))) {
      identity.device_id_ = std::move(key->device_id);
      identity.secret_ = std::move(key->secret);
      ::chmod(path.c_str(), owner_only);  // in case someone opened it up
      return identity;
    }
    engine::log::warning("The device key in {} is damaged; this install gets a new identity.",
                         folder);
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

protocol::link_device_request device_identity::link_request() const {
  return {.device_id = device_id_, .device_secret = secret_};
}

}  // namespace kelvara::services
