#pragma once

#include <string_view>

namespace kelvara {

// Saves record the number, and players are matched only with the same one.
inline constexpr std::string_view app_version_text = "2.6";
inline constexpr float app_version_number = 2.6f;

}  // namespace kelvara
