// The script mode. README.md, one folder up, lists the commands.

#include <fstream>
#include <iostream>

#include <fmt/format.h>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "playtest/mode.h"

namespace kelvara::playtest {
namespace {

using command = void (*)(player& actor, const std::string& argument);

/// Takes the last word off `text` if it is a number.
std::optional<float> pop_number(std::string& text) {
  // Without a space, rfind gives npos, and npos + 1 wraps to 0, so a lone word is tried whole.
  const std::size_t start = text.rfind(' ') + 1;
  const std::optional<float> number = engine::parse_float(text.substr(start));
  if (number) {
    // Trimming also drops the space before the number, so the next call starts at the word before
    // it: "Map 30 40" becomes "Map 30", then "Map".
    text = engine::trim(text.substr(0, start));
  }
  return number;
}

/// Takes two numbers off the end of `text`. Scripts count y downward, as a screenshot does.
std::optional<vec2> pop_offset(std::string& text) {
  // Works on a copy, so that `text` keeps all its words when fewer than two numbers end it.
  std::string rest = text;
  // y comes off first, because it is the last word.
  const std::optional<float> y = pop_number(rest);
  const std::optional<float> x = pop_number(rest);
  if (!x || !y) {
    return std::nullopt;
  }
  text = rest;
  return vec2{*x, -*y};
}

/// A target is a control, or the "X Y" of a pixel.
vec2 pixel_of(player& actor, const std::string& target) {
  std::string rest = target;
  // Only an empty rest means a pixel. A control called "Slot 3 4" would leave "Slot", and so goes
  // to `reach` under its full text.
  if (const std::optional<vec2> offset = pop_offset(rest); offset && rest.empty()) {
    // The offset's y is already negated, so adding the height measures it from the bottom: on a
    // screen 720 high, "100 200" is (0, 720) + (100, -200), the pixel (100, 520).
    return vec2{0, engine::world::current().device.screen_size.y} + *offset;
  }
  return actor.reach(target);
}

engine::key key_named(const std::string& name) {
  const engine::key code = engine::key_from_name(name);
  if (code == engine::key::none) {
    throw std::invalid_argument(fmt::format("There is no key \"{}\".", name));
  }
  return code;
}

// The travel comes off the end first, so the target may be two numbers as well. On a screen 720
// high, "100 200 30 40" drags from (100, 520) to (130, 480). Two numbers alone leave no target and
// are refused.
void drag(player& actor, const std::string& argument) {
  std::string target = argument;
  const std::optional<vec2> travel = pop_offset(target);
  if (!travel || target.empty()) {
    throw std::invalid_argument("drag takes a control or X Y, then DX DY.");
  }
  const vec2 from = pixel_of(actor, target);
  actor.drag(from, from + *travel);
}

void wait(player& actor, const std::string& argument) {
  const std::optional<float> seconds = engine::parse_float(argument);
  if (!seconds) {
    throw std::invalid_argument("wait takes a number of seconds.");
  }
  actor.wait(*seconds);
}

void print_screen(player& /*actor*/, const std::string& /*argument*/) {
  json controls = json::array();
  for (const seen_control& seen : pressable_controls()) {
    controls.push_back(seen.description());
  }
  print_line({{"states", game_states()}, {"texts", visible_texts()}, {"controls", controls}});
}

std::string state_named(const std::string& name) {
  const json states = game_states();
  // The `[]` of a const object below must not meet a missing key, so this check has to come first.
  if (!states.contains(name)) {
    throw std::invalid_argument(fmt::format("There is no state \"{}\".", name));
  }
  return states[name].get<std::string>();
}

/// The states that `note` kept, for `expect` to compare with.
std::map<std::string, std::string, std::less<>>& noted() {
  // Made on first use and kept until the process ends, so a note outlasts the command that took
  // it.
  static std::map<std::string, std::string, std::less<>> kept;
  return kept;
}

void note(player& /*actor*/, const std::string& name) {
  // The right side runs first, so an unknown name throws without leaving an empty note. Noting a
  // name again replaces its value.
  noted()[name] = state_named(name);
}

struct state_wanted {
  std::string name;
  std::string value;
};

/// "NAME VALUE", or "NAME" alone for what `note NAME` kept.
state_wanted parse_wanted(const std::string& argument) {
  const std::size_t space = argument.find(' ');
  // Without a space the name is the whole argument. "gold 15 left" gives the name "gold" and the
  // value "15 left", since only the first space splits.
  state_wanted wanted{argument.substr(0, space), {}};
  if (space != std::string::npos) {
    wanted.value = engine::trim(argument.substr(space + 1));
  } else if (const auto kept = noted().find(wanted.name); kept != noted().end()) {
    wanted.value = kept->second;
  } else {
    throw std::invalid_argument(fmt::format("The state \"{}\" was never noted.", wanted.name));
  }
  return wanted;
}

void check_state(const state_wanted& wanted) {
  if (const std::string now = state_named(wanted.name); now != wanted.value) {
    throw std::runtime_error(
        fmt::format("The state {} is \"{}\", not \"{}\".", wanted.name, now, wanted.value));
  }
}

/// Waits up to 10 s for the state.
void expect(player& actor, const std::string& argument) {
  constexpr float patience_seconds = 10;
  const state_wanted wanted = parse_wanted(argument);
  // Called only for its throw: a name that no state has ends the command here, outside the `try`.
  state_named(wanted.name);
  try {
    actor.until([&] { return state_named(wanted.name) == wanted.value; },
                wanted.name + " " + wanted.value, patience_seconds);
  } catch (const std::exception&) {
    // Checks afresh, to replace the timeout's message, which describes the whole screen, with one
    // that gives the state's actual value.
    check_state(wanted);
  }
}

/// Checks the state at once, for what must hold in the very frame.
void is(player& /*actor*/, const std::string& argument) {
  // With a name alone it compares with the note: "note gold", then later "is gold", checks that
  // gold is back at or still at its noted value.
  check_state(parse_wanted(argument));
}

// `std::less<>` lets `follow` search by string_view. `tap` and `drag` accept pixels through
// `pixel_of`; `hold` and `release` take only a control, whose text the player files the finger
// under.
const std::map<std::string, command, std::less<>> commands{
    {"tap", [](player& actor, const std::string& what) { actor.tap(pixel_of(actor, what)); }},
    {"hold", [](player& actor, const std::string& control) { actor.hold(control); }},
    {"release", [](player& actor, const std::string& control) { actor.release(control); }},
    {"drag", drag},
    {"key", [](player& actor, const std::string& name) { actor.key(key_named(name)); }},
    {"keydown", [](player& actor, const std::string& name) { actor.key_down(key_named(name)); }},
    {"keyup", [](player& actor, const std::string& name) { actor.key_up(key_named(name)); }},
    {"type", [](player& actor, const std::string& text) { actor.type(text); }},
    {"wait", wait},
    {"until", [](player& actor, const std::string& text) { actor.until(text); }},
    {"shot", [](player& actor, const std::string& path) { actor.shot(path); }},
    {"screen", print_screen},
    {"note", note},
    {"expect", expect},
    {"is", is},
};

// Takes off one outer pair. The size check spares a lone quote, which both starts and ends its
// text.
std::string unquoted(std::string_view text) {
  const bool quoted = text.size() >= 2 && text.starts_with('"') && text.ends_with('"');
  return std::string(quoted ? text.substr(1, text.size() - 2) : text);
}

// Expects a trimmed line that is not empty, as `play_script` passes it. A verb without an argument
// gets an empty one.
void follow(player& actor, std::string_view line) {
  const std::string_view verb = line.substr(0, line.find(' '));
  const auto known = commands.find(verb);
  if (known == commands.end()) {
    throw std::invalid_argument(fmt::format("There is no command \"{}\".", verb));
  }
  // Trimming comes before unquoting, so that spaces inside the quotes survive as part of the
  // argument.
  known->second(actor, unquoted(engine::trim(line.substr(verb.size()))));
}

}  // namespace

void play_script(trial& run) {
  const std::string& path = run.arguments.front();
  std::ifstream file;
  if (path != "-") {
    file.open(path);
    if (!file) {
      throw std::runtime_error("Cannot read the script " + path);
    }
  }
  run.player.step();
  std::string text;
  // Blank lines and # lines are counted too, so that the number in an error matches the line in
  // the script.
  for (int number = 1; std::getline(file.is_open() ? file : std::cin, text); ++number) {
    const std::string_view line = engine::trim(text);
    try {
      if (!line.empty() && !line.starts_with('#')) {
        follow(run.player, line);
      }
    } catch (const std::exception& problem) {
      throw std::runtime_error(fmt::format("Line {} ({}): {}", number, line, problem.what()));
    }
  }
}

}  // namespace kelvara::playtest
