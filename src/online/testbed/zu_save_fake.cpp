#include "online/testbed/zu_save_fake.h"

#include <string_view>

#include <fmt/format.h>

#include "engine/core/world.h"

namespace kelvara {
namespace {

constexpr int highest_name_number = 9999;

}  // namespace

void zu_save_fake::load() {
  version_number = "1.0";
  username = fmt::format("KELVARA {:04}", engine::random().range(0, highest_name_number + 1));
}

engine::bytes zu_save_fake::get_boat_file() const {
  // A generator of its own, seeded from the world's, so that each file differs.
  engine::random_source generator(engine::random().next());
  const std::string_view alphabet = boat_file_alphabet;
  engine::bytes file(boat_file_size);
  for (auto& each : file) {
    each = static_cast<std::uint8_t>(
        alphabet[static_cast<std::size_t>(generator.range(0, static_cast<int>(alphabet.size())))]);
  }
  return file;
}

}  // namespace kelvara
