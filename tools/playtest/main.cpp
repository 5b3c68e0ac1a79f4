// kelvara-playtest: the real game, played through real input events.

#include <algorithm>
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "engine/audio/audio_output.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/render/filament/renderer.h"
#include "playtest/mode.h"
#include "scenes/game.h"

namespace kelvara::playtest {
namespace {

// What the command line chose. CLI11 writes straight into these fields, so a value here is the
// default whenever its option is left out.
struct settings {
  launch_options launch;
  std::uint64_t seed = 1;
  bool render = false;
  bool sound = false;
  bool verbose = false;
  std::vector<int> size{1280, 720};
  std::string mode_name;
  std::vector<std::string> arguments;
  std::string boat = "stock";
  std::string forge = "none";
};

// Binds each option to a field of `chosen` by reference, so `chosen` must outlive the parse.
void describe_options(CLI::App& app, settings& chosen) {
  app.add_option("--save-dir", chosen.launch.save_dir, "Where saves are kept; by default nowhere");
  app.add_option("--seed", chosen.seed, "Seeds the game's random source");
  app.add_option("--server", chosen.launch.server, "Plays online")->type_name("HOST:PORT");
  app.add_flag("--render", chosen.render, "Draws the shots; needs an X display");
  app.add_flag("--sound", chosen.sound, "Opens the sound output, and plays in real time");
  // "1920x1080" splits at the x into 1920 and 1080. Exactly two positive numbers must come, since
  // `play` reads both without checking.
  app.add_option("--size", chosen.size, "The screen's size")
      ->type_name("WxH")
      ->delimiter('x')
      ->expected(2)
      ->allow_extra_args(false)
      ->check(CLI::PositiveNumber);
  app.add_flag("--verbose", chosen.verbose, "Prints the game's whole log");
  app.add_flag("--developer", chosen.launch.developer, "Turns on the developer options");
  app.add_option("--boat", chosen.boat,
                 "The boat a duel side races: stock or full, or CLASS-stock or CLASS-full "
                 "(PWC, ELM, PRO, SX)");
  app.add_option("--forge", chosen.forge,
                 "Makes a duel side publish a forged run: fast, zero, falling or quicker");
  app.add_option("MODE", chosen.mode_name)->required();
  app.add_option("ARGUMENTS", chosen.arguments);

  std::string footer = "Modes:";
  for (const mode& each : modes()) {
    const std::string usage = fmt::format("{} {}", each.name, each.arguments);
    // Pads the usage to 22 columns: one of 9 characters gets 13 spaces after it. A longer one is
    // not cut but pushes its summary to the right.
    footer += fmt::format("\n  {:<22}{}", usage, each.summary);
  }
  app.footer(footer);
}

// Finds the mode by its exact name and throws when there is none or the argument count is wrong.
// The result refers into `modes()` and is not a copy.
const mode& chosen_mode(const settings& chosen) {
  const auto found = std::ranges::find(modes(), chosen.mode_name, &mode::name);
  if (found == modes().end()) {
    throw std::invalid_argument(fmt::format("There is no mode \"{}\".", chosen.mode_name));
  }
  // The usage text doubles as the rule: its words, parted by spaces, are counted, so "A B" demands
  // two arguments. Modes can then read their arguments without counting them, as the kill test
  // does with `front()`.
  const std::size_t needed =
      found->arguments.empty() ? 0 : engine::split(found->arguments, ' ').size();
  if (chosen.arguments.size() != needed) {
    throw std::invalid_argument(fmt::format("Usage: {} {}", found->name, found->arguments));
  }
  return *found;
}

void play(const settings& chosen, json& report) {
  // Looked up first, so that a wrong mode or argument count fails before a world is built.
  const mode& wanted = chosen_mode(chosen);
  const bool online = !chosen.launch.server.empty();

  engine::world world(chosen.seed);
  world.device.screen_size = {chosen.size[0], chosen.size[1]};
  if (!online) {
    // A fixed summer noon, so that a seed gives the same game on any day.
    world.calendar.set(engine::date_time({.year = 2025, .month = 7, .day = 16, .hour = 12}));
  }
  // Declared after the world and before `run`, so it is destroyed before the first and outlives
  // the `draw` callback that refers to it.
  std::optional<engine::renderer> screen;
  if (chosen.render) {
    screen.emplace();
  }
  std::optional<std::chrono::steady_clock::time_point> sound_opened;
  if (chosen.sound) {
    // Taken before the output is opened, so the time that opening takes counts as after this
    // moment.
    sound_opened = std::chrono::steady_clock::now();
    world.get<engine::audio_output>();
  }
  build_game(world, chosen.launch);

  player actor;
  const bool real_time = online || chosen.sound;
  actor.in_real_time = [real_time] { return real_time; };
  trial run{actor, chosen.arguments, report};
  run.boat = chosen.boat;
  run.forge = chosen.forge;
  run.server = chosen.launch.server;
  run.sound_opened = sound_opened;
  if (screen) {
    run.draw = [&screen] { return screen->draw(); };
  }
  wanted.play(run);
}

/// Plays, prints the last line, and returns whether all went well.
bool play_and_report(const settings& chosen) {
  engine::log::set_threshold(chosen.verbose ? engine::log::level::message
                                            : engine::log::level::warning);
  // Must be in place before `play`, because the verdict below is drawn from what it collects.
  const engine::log::capture log;
  json report{{"ok", false}, {"errors", json::array()}};
  try {
    play(chosen, report);
  } catch (const std::exception& problem) {
    // Logged and not rethrown, so that the report still gets printed, with whatever `play` had put
    // in it.
    engine::log::error("{}", problem.what());
  }

  std::vector<std::string> errors = log.errors;
  for (const auto* lines : {&log.warnings, &log.messages}) {
    // A line ending in " DNE." fails the run even when it was logged only as a warning or a
    // message.
    std::ranges::copy_if(*lines, std::back_inserter(errors),
                         [](const std::string& line) { return line.ends_with(" DNE."); });
  }
  // Folds only neighbouring repeats, since the list is not sorted: A, A, B, A becomes A, B, A.
  errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
  report["ok"] = errors.empty();
  report["errors"] = errors;
  print_line(report);
  return errors.empty();
}

}  // namespace

// One value makes one line, as line breaks inside strings are escaped, and bytes that are not
// UTF-8 are replaced where `dump` would otherwise throw. The flush matters: the kill test reads
// these lines through a pipe while the errand runs, and SIGKILL would lose any still buffered.
void print_line(const json& value) {
  std::cout << value.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
}

}  // namespace kelvara::playtest

int main(int argc, char** argv) {
  CLI::App app{"Plays Kelvara through real input events.", "kelvara-playtest"};
  kelvara::playtest::settings chosen;
  kelvara::playtest::describe_options(app, chosen);
  // Returns from `main` by itself on a bad option or `--help`, so no report line is printed then.
  CLI11_PARSE(app, argc, argv);
  // The kill test counts an errand that ends with a nonzero status as failed.
  return kelvara::playtest::play_and_report(chosen) ? EXIT_SUCCESS : EXIT_FAILURE;
}
