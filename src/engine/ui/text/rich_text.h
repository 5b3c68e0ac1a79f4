#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace kelvara::engine::ui {

/// A stretch of text with one look.
struct text_run {
  std::string text;
  bool bold = false;
  bool italic = false;
  float scale = 1;
  std::optional<engine::color> color{};
};

/// Splits a text at its tags: `<b>`, `<i>`, `<color=#RRGGBB>` (or `#RRGGBBAA`), `<size=80%>` and
/// `<noparse>`, each with a closing form. Anything else in angle brackets is kept as text.
std::vector<text_run> parse_rich_text(std::string_view text);

/// The text without its tags.
std::string strip_tags(std::string_view text);

/// Wraps something that a player typed so that it shows as it is inside a rich text.
std::string escape_tags(std::string_view text);

}  // namespace kelvara::engine::ui
