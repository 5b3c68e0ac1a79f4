#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvara {

namespace engine {
class save_folder;
}

/// Moves a damaged save file out of the game's way under a name that says so and that no earlier
/// damaged copy holds: "boat_3.pb" becomes "boat_3.pb.damaged-1", then "-2", and so on. Gives the
/// new name, or nothing when the file could not be moved (it is then left where it is).
std::optional<std::string> set_aside_damaged(engine::save_folder& folder, std::string_view name);

/// The file that a set-aside copy was, such as "boat_3.pb" for "boat_3.pb.damaged-2"; nothing for
/// any other name.
std::optional<std::string> damaged_original(std::string_view name);

}  // namespace kelvara
