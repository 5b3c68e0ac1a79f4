#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/prelude.h"

namespace kelvara {

/// Why a request to the backend failed.
struct zu_playfab_error {
  enum class ERROR_CODE {
    SEE_PLAYFAB_ERROR = 1,
    NOT_SIGNED_IN = 2,
    IDENTICAL_REQUEST_ALREADY_PENDING = 3,
    INVALID_PARAMETERS = 5,
  };

  ERROR_CODE error_code = ERROR_CODE::NOT_SIGNED_IN;
  std::string error_message;
  /// The backend's own verdict on a name.
  bool name_taken = false;
};

/// The client of the game's backend. Every request is answered exactly once.
class zu_playfab : public component {
 public:
  using completion = std::function<void(const std::optional<zu_playfab_error>& error)>;

  // TODO(online): sign in, and send the request.
  void update_username(const std::string& /*new_username*/, const completion& on_complete) {
    on_complete(zu_playfab_error{});
  }
};

}  // namespace kelvara
