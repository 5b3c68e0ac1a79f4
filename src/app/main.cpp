/*
 * Turns the command line into launch and window options, builds the world, the shell and the game
 * from them, then hands control to the shell until it returns. Parsing comes first, so a bad
 * argument or a request for the version ends the program before the world or the shell exists. A
 * `std::exception` that escapes from `run` reaches `main`, which reports it on stderr and in a box
 * and returns a failure code.
 */
#include <cstdio>
#include <cstdlib>
#include <random>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "engine/core/save_folder.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/shell/message_box.h"
#include "engine/shell/shell.h"
#include "framework/version.h"
#include "scenes/game.h"

namespace kelvara {
namespace {

constexpr int smallest_side = 240;
constexpr int largest_side = 16384;

engine::ivec2 parse_size(const std::string& text) {
  const auto sides = engine::split(text, 'x');
  // Text that is not a number becomes 0, which the range check below refuses.
  const engine::ivec2 size{engine::parse_int(sides.front()).value_or(0),
                           engine::parse_int(sides.back()).value_or(0)};
  // Text without an `x` gives one piece that serves as both sides, so the count is checked too.
  // The clamp works side by side: 200x720 becomes 240x720, differs and is refused.
  if (sides.size() != 2 || size != glm::clamp(size, smallest_side, largest_side)) {
    throw CLI::ValidationError{"--size", "expected a width and a height, such as 1280x720"};
  }
  return size;
}

void play(const launch_options& options, const engine::window_options& window) {
  engine::world world{std::random_device{}()};
  // The shell is built on the world, so it is declared second and destroyed first.
  engine::shell shell{world, window};
  build_game(world, options);
  shell.run();
}

int run(int argc, char** argv) {
  launch_options options{.save_dir = engine::save_folder::default_path("kelvara")};
  engine::window_options window{.title = "Kelvara", .icon = "sprites/logo/app_icon.png"};

  CLI::App command{"Kelvara: drag-boat racing."};
  command.set_version_flag("--version", fmt::format("Kelvara {}", app_version_text));
  command.add_option("--save-dir", options.save_dir, "Where saves are kept")
      ->type_name("DIR")
      ->capture_default_str();
  command
      .add_option_function<std::string>(
          "--server",
          [&options](const std::string& text) {
            constexpr std::string_view secure = "https://";
            options.server_tls = text.starts_with(secure);
            options.server = options.server_tls ? text.substr(secure.size()) : text;
          },
          "The server to play online with; https:// before it for TLS")
      ->type_name("[https://]HOST:PORT");
  command.add_option("--server-ca", options.server_ca, "The authority that signed its certificate")
      ->check(CLI::Validator(CLI::ExistingFile).description(""))
      ->type_name("FILE");
  command
      .add_option_function<std::string>(
          "--size", [&window](const std::string& text) { window.size = parse_size(text); },
          "The window's size")
      ->type_name("WxH");
  command.add_flag("--fullscreen", window.fullscreen, "Fill the screen");
  command.add_flag("--developer", options.developer, "Turn on the test keys and the full log");
  // On a parse error the macro returns from `run`, also for the one that `parse_size` throws, so
  // such errors do not reach the box in `main`.
  CLI11_PARSE(command, argc, argv);

  using engine::log::level;
  engine::log::set_threshold(options.developer ? level::message : level::warning);
  play(options, window);
  return EXIT_SUCCESS;
}

}  // namespace
}  // namespace kelvara

int main(int argc, char** argv) {
  try {
    return kelvara::run(argc, argv);
  } catch (const std::exception& problem) {
    fmt::print(stderr, "Kelvara cannot go on: {}\n", problem.what());
    // A game started from the desktop has no terminal to read: the refusal shows in a window too.
    kelvara::engine::show_error_box("Kelvara cannot go on", problem.what());
    return EXIT_FAILURE;
  }
}
