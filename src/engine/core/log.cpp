#include "engine/core/log.h"

#include <algorithm>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace kelvara::engine::log {
namespace {

std::vector<capture*> captures;

spdlog::logger& console() {
  static spdlog::logger logger = [] {
    spdlog::logger made{"kelvara", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    made.set_pattern("%T %^%l%$ %v");
    return made;
  }();
  return logger;
}

struct level_route {
  spdlog::level::level_enum console_level;
  std::vector<std::string> capture::*lines;
};

level_route route_of(level severity) {
  switch (severity) {
    case level::message:
      return {spdlog::level::info, &capture::messages};
    case level::warning:
      return {spdlog::level::warn, &capture::warnings};
    case level::error:
      break;
  }
  return {spdlog::level::err, &capture::errors};
}

}  // namespace

void write(level severity, std::string_view text) {
  const level_route route = route_of(severity);
  console().log(route.console_level, spdlog::string_view_t{text.data(), text.size()});
  for (capture* listener : captures) {
    (listener->*route.lines).emplace_back(text);
  }
}

void set_threshold(level lowest) {
  console().set_level(route_of(lowest).console_level);
}

capture::capture() {
  captures.push_back(this);
}

capture::~capture() {
  std::erase(captures, this);
}

bool capture::contains(std::string_view text) const {
  const auto holds_text = [text](const std::string& line) { return line.find(text) != line.npos; };
  return std::ranges::any_of(messages, holds_text) || std::ranges::any_of(warnings, holds_text) ||
         std::ranges::any_of(errors, holds_text);
}

}  // namespace kelvara::engine::log
