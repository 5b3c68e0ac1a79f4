/*
 * Renames damaged save files to numbered copies, and works out from such a name which file it was.
 */
#include "saves/set_aside.h"

#include <fmt/core.h>

#include "engine/core/save_folder.h"
#include "engine/core/text.h"

namespace kelvara {
namespace {

constexpr std::string_view damaged_mark = ".damaged-";

}  // namespace

std::optional<std::string> set_aside_damaged(engine::save_folder& folder, std::string_view name) {
  for (int number = 1;; ++number) {
    std::string kept = fmt::format("{}{}{}", name, damaged_mark, number);
    // Goes up from 1 to the first free number, so earlier copies are never overwritten.
    if (!folder.exists(kept)) {
      if (!folder.rename(name, kept)) {
        return std::nullopt;
      }
      return kept;
    }
  }
}

std::optional<std::string> damaged_original(std::string_view name) {
  // The last mark counts: "a.damaged-1.damaged-2" gives "a.damaged-1".
  const std::size_t mark = name.rfind(damaged_mark);
  if (mark == std::string_view::npos) {
    return std::nullopt;
  }
  const std::string_view number = name.substr(mark + damaged_mark.size());
  if (!engine::parse_int(number).has_value()) {
    return std::nullopt;
  }
  return std::string{name.substr(0, mark)};
}

}  // namespace kelvara
