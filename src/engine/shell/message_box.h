#pragma once

#include <string>

namespace kelvara::engine {

/// Tells the player of an error that stops the game, in a window of its own, and waits until they
/// close it. False when there is no display to show it on.
bool show_error_box(const std::string& title, const std::string& text);

}  // namespace kelvara::engine
