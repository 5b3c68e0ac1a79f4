#pragma once

#include <array>
#include <string_view>

#include "framework/prelude.h"

namespace kelvara {

class boat;
class boat_profile;

/// What racing wears out or uses up.
enum class wear_item { engine, propulsion, hull, nos, fuel };

inline constexpr std::array damaged_items{wear_item::engine, wear_item::propulsion,
                                          wear_item::hull};
inline constexpr std::array wear_items{wear_item::engine, wear_item::propulsion, wear_item::hull,
                                       wear_item::nos, wear_item::fuel};

/// From 0 to 1. A boat with no nitrous tank lacks no nitrous.
float condition_of(wear_item item, const boat_profile& boat);
/// After the discount that the boat's levels earn. Nitrous and fuel cost no cash.
int repair_price(wear_item item, const boat_profile& boat);
/// The same before any discount, as the pit stop between rounds lists it.
int list_price(wear_item item, const boat_profile& boat);
/// Charges nothing and saves nothing.
void restore(wear_item item, boat_profile& boat);
/// Where the item is on an assembled boat.
scene_object& place_of(wear_item item, const boat& model);
/// The sparks of a mechanic at work there.
void spark_at(wear_item item, const boat& model);

}  // namespace kelvara
