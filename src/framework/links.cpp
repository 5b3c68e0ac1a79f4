/*
 * Looks up web addresses and the rating threshold by key in one JSON file, asked for at each call.
 * open_link does nothing when the address is empty.
 */
#include "framework/links.h"

#include "engine/core/assets.h"
#include "engine/core/world.h"

namespace kelvara {

std::string link_address(std::string_view name) {
  return engine::assets::load_json("data/links.json")[name].as<std::string>();
}

void open_link(std::string_view name) {
  if (const std::string address = link_address(name); !address.empty()) {
    engine::world::current().device.open_link(address);
  }
}

int minimum_star_rating() {
  return engine::assets::load_json("data/links.json")["minimum_star_rating"].as<int>();
}

}  // namespace kelvara
