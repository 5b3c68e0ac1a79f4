/*
 * Gives the repair screens one way to treat five unlike kinds of wear: read the condition as a
 * share of full, price the loss, restore it, and find its place on the boat. Engine health and
 * nitrous belong to the boat's engine setup, the rest to the boat itself. Restoring changes only
 * the profile, so saving and refreshing are left to the caller.
 */
#include "garage/repair/wear.h"

#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "boat_model/machine/hull.h"
#include "boat_model/machine/propulsion.h"
#include "engine/core/calendar.h"
#include "framework/pools/zu_object.h"
#include "framework/zu.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

constexpr float spark_scale = 0.5f;

float share(int count, int total) {
  // 3 of 4 gives 0.75. A total of zero counts as full, which also avoids dividing by zero, and a
  // count above the total is held at 1.
  return count < total ? static_cast<float>(count) / static_cast<float>(total) : 1;
}

}  // namespace

float condition_of(wear_item item, const boat_profile& boat) {
  const engine_profile& setup = boat.engine_profile();
  switch (item) {
    case wear_item::engine:
      return setup.health;
    case wear_item::propulsion:
      return boat.health_propulsion;
    case wear_item::hull:
      return boat.health_hull;
    case wear_item::nos:
      return share(setup.nos_shot_count, setup.nos_shot_total);
    default:
      return share(boat.fuel_count, boat.calculated_fuel_count);
  }
}

namespace {

int price_of(wear_item item, const boat_profile& boat, bool discounted) {
  const auto price = [lost = 1 - condition_of(item, boat), discounted](float cost, float discount) {
    // With condition 0.75, cost 1000 and discount 0.5, the loss of 0.25 costs 250 at list price
    // and 125 discounted. Fractions are dropped.
    return static_cast<int>(lost * cost * (1 - (discounted ? discount : 0)));
  };
  switch (item) {
    case wear_item::engine:
      return price(boat.repair_cost_engine, boat.calculated_discount_engine);
    case wear_item::propulsion:
      return price(boat.repair_cost_propulsion, boat.calculated_discount_prop);
    case wear_item::hull:
      return price(boat.repair_cost_hull, boat.calculated_discount_hull);
    // Nitrous and fuel have no cash price; the repair menu charges gems for them.
    default:
      return 0;
  }
}

}  // namespace

int repair_price(wear_item item, const boat_profile& boat) {
  return price_of(item, boat, true);
}

int list_price(wear_item item, const boat_profile& boat) {
  return price_of(item, boat, false);
}

void restore(wear_item item, boat_profile& boat) {
  engine_profile& setup = boat.engine_profile();
  switch (item) {
    case wear_item::engine:
      setup.health = 1;
      break;
    case wear_item::propulsion:
      boat.health_propulsion = 1;
      break;
    case wear_item::hull:
      boat.health_hull = 1;
      break;
    case wear_item::nos:
      setup.nos_shot_count = setup.nos_shot_total;
      break;
    case wear_item::fuel:
      boat.refuel(engine::now());
      break;
  }
}

scene_object& place_of(wear_item item, const boat& model) {
  const auto or_boat = [&model](const component* found) -> scene_object& {
    return found != nullptr ? found->object() : model.object();
  };
  // Tested before the switch, because the hull case reads through this pointer. A boat without a
  // hull sparks at its own origin.
  if (model.hull == nullptr) {
    return model.object();
  }
  switch (item) {
    case wear_item::engine:
      // A missing engine or drive falls back to the boat's own object, so the caller gets a valid
      // place either way.
      return or_boat(model.engine_A);
    case wear_item::propulsion:
      return or_boat(model.propulsion_A);
    case wear_item::hull:
      return *model.hull->cabin_root;
    case wear_item::nos:
      return *model.cabin->nos_premium;
    default:
      return *model.cabin->fuel_large;
  }
}

void spark_at(wear_item item, const boat& model) {
  // The scale is set before the burst that is meant to use it.
  zu::core->objects->scale_particle("particle_install", spark_scale);
  zu::core->objects->explode("particle_install", 1, place_of(item, model).position());
}

}  // namespace kelvara
