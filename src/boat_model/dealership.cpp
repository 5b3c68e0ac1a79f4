/*
 * Turns the dealership data into finished boats, four builds for each model plus a starting and a
 * tutorial boat. Each boat is layered: default parts and hull first, then the class's engine, the
 * build's parts and the extras of that class and build. Stats are worked out once the parts and
 * the fuel level are in place, tanks are filled from those stats, and the price is checked last
 * against what the finished boat would sell for. Faulty data stops the whole load.
 */
#include "boat_model/dealership.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "boat_model/boat_data.h"
#include "boat_model/metadata_part_bundle.h"
#include "engine/core/assets.h"

namespace kelvara {
namespace {

using engine::data_node;

// Each key names a build under "builds", its figures in the class and its livery in the model. The
// first must stay the stock build: build_boat treats the others as custom, and find_model returns
// the first of a group.
constexpr std::array<std::string_view, dealership::build_count> build_keys{"stock", "modified",
                                                                           "perfected", "diablo"};
constexpr int most_stars = 5;
constexpr int last_decal = 13;
constexpr engine::color polished_metal = engine::color::hex(0xE4E7EB);
/// Lettering is hard to read when it is closer than this to its ground in brightness.
constexpr float least_name_contrast = 0.45f;

/// Buys and fits each part of an object of bundle names and brands.
void fit_parts(boat_profile& boat, const data_node& parts) {
  for (const data_node& entry : parts.members()) {
    const part& fitted = boat_data::require_part(entry, entry.key(), entry.as<std::string>());
    // The default, class, build and extra parts can name the same part, so one that the boat
    // already owns is fitted without being bought again.
    if (!boat.purchased(fitted)) {
      boat.purchase_part(fitted);
    }
    boat.equip_part(fitted);
    if (fitted.metadata->category_id == "tuning") {
      boat.load_default_tuning(fitted);
    }
  }
}

/// The boat as the factory makes it. The spare setups get the class's engine and fuel too, since
/// the player can unlock and race them later.
boat_profile build_basic_boat(const data_node& model, const data_node& drag_class) {
  boat_profile boat;
  boat.id = model.key();
  boat.classification = model["class"].as_enum<boat_classification>(boat_data::drag_class_keys);
  boat.license_group = license_group{boat.classification};
  boat.load_default("oem");
  const auto hull_name = model["hull"].as<std::string>();
  // The result is not needed. The call checks that the catalogue has the hull, and ties an error
  // to the data node, before load_hull uses the name.
  boat_data::require_part(model["hull"], hull_name, "oem");
  boat.load_hull(hull_name);
  // Counts down 2, 1, 0 so that setup 0 is the last one switched to. The parts that build_boat
  // fits afterwards then find the first setup current.
  for (int setup = setup_count - 1; setup >= 0; --setup) {
    boat.switch_engine_profile(setup);
    fit_parts(boat, drag_class["engine"]);
  }
  return boat;
}

decal_layer read_decal(const data_node& index, engine::color color) {
  const decal_layer layer{.index = index.as<int>(), .color = color};
  index.require(layer.index >= 0 && layer.index <= last_decal, "is not a decal");
  return layer;
}

// These are the Rec. 601 luma weights. They add up to 1, so channels from 0 to 1 give a brightness
// from 0 to 1: pure green is 0.587 and pure blue 0.114.
float brightness(engine::color paint) {
  return 0.299f * paint.r + 0.587f * paint.g + 0.114f * paint.b;
}

/// One of the livery's accents if it stands out on the primary colour, or else black or white.
engine::color lettering_for(const paint_colors& colors) {
  // The secondary colour is tried first and wins if both stand out. On a ground of 0.8, an accent
  // of 0.4 is too close but one of 0.3 passes. Black or white differs from the ground by at least
  // 0.5, so the fallback meets the contrast limit too.
  const float ground = brightness(colors[0]);
  for (const engine::color accent : {colors[1], colors[2]}) {
    if (std::abs(brightness(accent) - ground) >= least_name_contrast) {
      return accent;
    }
  }
  return ground > 0.5f ? engine::colors::black : engine::colors::white;
}

/// A stock boat wears its factory colours; a custom build's paint and name are the owner's to edit.
void paint_boat(custom_profile& looks, const data_node& livery, const data_node& palette,
                bool is_custom) {
  const paint_colors colors = boat_data::read_colors(livery["colors"], palette);
  const auto [primary, secondary, tertiary] = colors;
  const auto decals = livery["decals"].items();
  livery["decals"].require(decals.size() == 2, "must hold two decals");

  looks.name = livery["name"].as<std::string>();
  looks.name_font_index = static_cast<int>(boat_data::read_font(livery["font"]));
  looks.name_color = lettering_for(colors);
  looks.paint_hull.set_colors(colors);
  looks.paint_hull.decal_A = read_decal(decals[0], secondary);
  looks.paint_hull.decal_B = read_decal(decals[1], tertiary);
  looks.paint_seat.set_colors({tertiary, primary, secondary});
  looks.decal_unlocked = true;
  // The decals are unlocked above for stock boats as well. The name and the three paints stay
  // locked on a stock boat, so merge_changes ignores edits to them.
  if (is_custom) {
    looks.paint_engine.set_colors({polished_metal, primary, secondary});
    looks.name_unlocked = true;
    for (paint_profile* paint : {&looks.paint_hull, &looks.paint_seat, &looks.paint_engine}) {
      paint->unlocked = true;
    }
  }
}

/// Full tanks, the gears that the gearbox has, and a dial-in that the build can run.
void make_race_ready(boat_profile& boat, float dial_in_time) {
  boat.load_transmission_config();
  // The fuel count and the nitrous total used below are results of load_stats, so filling up
  // before this call would copy old values.
  boat.load_stats();
  boat.fuel_count = boat.calculated_fuel_count;
  boat.engine_profile().nos_shot_count = boat.engine_profile().nos_shot_total;
  // The dial-in goes to every tuning setup of every engine setup, 3 x 3 = 9 in all, while the
  // nitrous shots above go to the current engine setup alone.
  for (engine_profile* setup : boat.engine_profiles()) {
    for (tuning_profile* tuning : setup->tuning_profiles()) {
      tuning->dial_in_time = dial_in_time;
    }
  }
}

void price_boat(boat_profile& boat, const data_node& model, const data_node& class_build,
                int cash_per_gem) {
  boat.payout.cash = model["cash"].as<int>() + class_build["extra_cash"].as<int>();
  // Integer division rounded up, so a part of a gem costs a whole one: at 100 cash per gem, 1000
  // cash is 10 gems and 1001 is 11. The divisor must be above 0, which read checks before it
  // builds anything.
  boat.payout.gold = (boat.payout.cash + cash_per_gem - 1) / cash_per_gem;
  boat.payout.level_requirement = class_build["level"].as<int>();
  // The price must be strictly higher than the resale value. At an equal or lower price, a player
  // could buy and sell the boat at no loss or even at a gain.
  model["cash"].require(static_cast<float>(boat.payout.cash) > boat.calculate_sale_price(),
                        "is less than the boat would sell for");
}

std::shared_ptr<boat_profile> build_boat(const data_node& root, const data_node& model,
                                         std::string_view build_key, const data_node& palette) {
  const data_node drag_class = root["classes"][model["class"].as<std::string>()];
  const data_node build = root["builds"][build_key];
  const data_node class_build = drag_class[build_key];
  const bool is_custom = build_key != build_keys.front();

  boat_profile boat = build_basic_boat(model, drag_class);
  fit_parts(boat, build["parts"]);
  if (const auto extras = class_build.find("parts")) {
    fit_parts(boat, *extras);
  }
  // The level has to be set before make_race_ready, because the fuel count derived there depends
  // on the boat's levels.
  boat.level_fuel = build.get("level_fuel", 0);
  make_race_ready(boat, class_build["dial_in"].as<float>());
  paint_boat(boat.custom_profile, model[build_key], palette, is_custom);
  boat.custom_profile.flag_unlocked = build.get("flag", false);

  boat.title = model["title"].as<std::string>();
  boat.description = fmt::format("{} {}", model["description"].as<std::string>(),
                                 build["description"].as<std::string>());
  // The sum is capped, so 4 stars and 2 extra give 5. The lower limit is checked on the sum as
  // well, not on the model's own figure.
  boat.star_rating =
      std::min(model["stars"].as<int>() + build["extra_stars"].as<int>(), most_stars);
  model["stars"].require(boat.star_rating >= 1, "must be at least 1");
  price_boat(boat, model, class_build, root["cash_per_gem"].as<int>());
  return std::make_shared<boat_profile>(std::move(boat));
}

}  // namespace

dealership dealership::load() {
  return read(engine::assets::load_json("data/dealership.json"));
}

dealership dealership::read(const data_node& root) {
  root["cash_per_gem"].require(root["cash_per_gem"].as<int>() > 0, "must be above 0");
  const data_node palette = boat_data::load_palette();
  const data_node models = root["models"];

  dealership dealer;
  for (const data_node& model : models.members()) {
    boat_grouping& group = dealer.dealership_list.emplace_back();
    for (const std::string_view build_key : build_keys) {
      group.profiles.push_back(build_boat(root, model, build_key, palette));
    }
  }
  // Builds a new stock boat from the model that this root member names, instead of sharing the one
  // in dealership_list, so a change to either boat cannot reach the other.
  const auto build_stock = [&](std::string_view key) {
    return build_boat(root, models[root[key].as<std::string>()], build_keys.front(), palette);
  };
  dealer.starting_boat = build_stock("starting_boat");
  dealer.tutorial_boat = build_stock("tutorial_boat");
  return dealer;
}

// Looking at the first build is enough, since all builds of a group carry the model's id. Each
// group must hold at least one boat, as read ensures. The dealership keeps ownership of the
// result.
const boat_profile* dealership::find_model(std::string_view id) const {
  for (const boat_grouping& group : dealership_list) {
    if (group.profiles.front()->id == id) {
      return group.profiles.front().get();
    }
  }
  return nullptr;
}

}  // namespace kelvara
