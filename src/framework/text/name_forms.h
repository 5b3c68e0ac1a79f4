#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelvara {

/// Shorter ways to write a racer's name, longest first, for a label that lacks the room for the
/// whole: `Cole "Catfish" Farley` gives `Cole Farley` and then `C. Farley`. A name of one word
/// has none.
std::vector<std::string> name_short_forms(std::string_view name);

}  // namespace kelvara
