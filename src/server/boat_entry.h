#pragma once

#include <string_view>

namespace kelvara::server {

/// Whether a boat-show entry file holds a boat that the game itself would take: the archive the
/// game sends, holding one boat record that reads whole and holds nothing a boat could not.
bool is_boat_entry(std::string_view file);

}  // namespace kelvara::server
