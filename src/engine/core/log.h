#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace kelvara::engine::log {

enum class level { message, warning, error };

void write(level severity, std::string_view text);

/// Lines below this level are not printed.
void set_threshold(level lowest);

template <typename... Args>
void message(fmt::format_string<Args...> format, Args&&... args) {
  write(level::message, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
  write(level::warning, fmt::format(format, std::forward<Args>(args)...));
}

template <typename... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
  write(level::error, fmt::format(format, std::forward<Args>(args)...));
}

/// Keeps every line that is logged while it lives.
class capture {
 public:
  capture();
  ~capture();
  capture(const capture&) = delete;
  capture& operator=(const capture&) = delete;

  /// Whether a line of any level holds `text`.
  bool contains(std::string_view text) const;

  std::vector<std::string> messages;
  std::vector<std::string> warnings;
  std::vector<std::string> errors;
};

}  // namespace kelvara::engine::log
