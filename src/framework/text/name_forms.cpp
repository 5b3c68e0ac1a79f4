#include "framework/text/name_forms.h"

#include <fmt/format.h>

namespace kelvara {

std::vector<std::string> name_short_forms(std::string_view name) {
  std::vector<std::string> forms;
  std::string plain{name};
  // A nickname stands in quotes between the first and the last name.
  if (const auto open = plain.find('"'); open != std::string::npos) {
    const auto close = plain.find('"', open + 1);
    if (close != std::string::npos) {
      const auto rest = plain.find_first_not_of(' ', close + 1);
      plain = plain.substr(0, open) + (rest == std::string::npos ? "" : plain.substr(rest));
      while (!plain.empty() && plain.back() == ' ') {
        plain.pop_back();
      }
      forms.push_back(plain);
    }
  }
  const auto space = plain.find(' ');
  if (space != std::string::npos && space > 0) {
    // The initial is a whole character, however many bytes it takes.
    std::size_t initial = 1;
    while (initial < space && (static_cast<unsigned char>(plain[initial]) & 0xC0) == 0x80) {
      ++initial;
    }
    forms.push_back(fmt::format("{}. {}", plain.substr(0, initial), plain.substr(space + 1)));
  }
  return forms;
}

}  // namespace kelvara
