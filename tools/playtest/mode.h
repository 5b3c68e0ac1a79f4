#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "playtest/player/player.h"

namespace kelvara::playtest {

using json = nlohmann::ordered_json;

/// What a mode works with. The game is built and has not yet had its first frame.
struct trial {
  playtest::player& player;
  std::vector<std::string> arguments;
  /// Keys for the last line. They are printed even if the mode goes on to fail.
  json& report;
  /// Draws one frame on the screen with --render, unless it would show what the screen already
  /// shows; says whether it drew. Does nothing without --render.
  std::function<bool()> draw = [] { return false; };
  /// With --sound, when the sound output opened; the clock then runs in real time.
  std::optional<std::chrono::steady_clock::time_point> sound_opened;
  /// The boat that a duel side races (--boat), and the lie that it tells about its run (--forge).
  std::string boat = "stock";
  std::string forge = "none";
  /// The server's "HOST:PORT" (--server), or empty offline.
  std::string server;
};

/// One way to play. It fails by throwing.
struct mode {
  std::string_view name;
  std::string_view arguments;  ///< As shown in the help: one word for each that it needs.
  std::string_view summary;
  void (*play)(trial& run);
};

std::span<const mode> modes();

/// The game's state machines by name, for reports.
json game_states();

/// Writes one line of JSON to standard output.
void print_line(const json& value);

}  // namespace kelvara::playtest
