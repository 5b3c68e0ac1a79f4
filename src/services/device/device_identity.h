#pragma once

#include <optional>
#include <string>

#include "protocol/backend.h"

namespace kelvara::services {

/// Who this install is to the backend: a public device id that accounts are linked under, and a
/// secret that proves it. Both are made once, kept in "device.key" in the save folder (readable by
/// the player alone), and read back on every later start. The secret is never logged or shown.
class device_identity {
 public:
  static constexpr const char* file_name = "device.key";

  /// Reads the identity kept in `folder`, or makes and keeps a new one when there is none. A key
  /// that cannot be read is moved aside under a numbered name first, never written over; when it
  /// cannot be moved, or the new one cannot be kept, the new identity serves this run only.
  static device_identity load_or_create(const std::string& folder);

  /// Where the key that could not be read was moved to, when this start found one.
  const std::optional<std::string>& set_aside_as() const { return set_aside_as_; }

  /// 32 lowercase hex digits (16 random bytes).
  const std::string& device_id() const { return device_id_; }
  /// 64 lowercase hex digits (32 random bytes).
  const std::string& secret() const { return secret_; }
  /// What the player would call this machine, such as "Linux desktop x86_64".
  const std::string& model() const { return model_; }

  protocol::device_login_request login_request() const;

 private:
  std::string device_id_;
  std::string secret_;
  std::string model_;
  std::optional<std::string> set_aside_as_;
};

}  // namespace kelvara::services
