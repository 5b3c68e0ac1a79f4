/*
 * Mirrors bodies and solids as Bullet rigid bodies, called twins, each held in a proxy. A step
 * places the twins where the components are, pushes velocities and forces in, advances Bullet once
 * and pulls the motion back out. Casts place the twins first as well, so they see the components
 * as they are now and not as the last step left them. A twin is built when first placed, and again
 * when its size or mass changes. Zero mass marks solids and kinematic bodies, which take part in
 * contacts but are neither pushed nor pulled.
 */
#include "engine/physics/body_solver.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/box_volume.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/rigid_body.h"

namespace kelvara::engine {
namespace {

/// Bullet reserves room for thousands of contacts unless told otherwise; a race has a handful.
constexpr int pooled_contacts = 64;

btDefaultCollisionConstructionInfo small_pools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = pooled_contacts;
  info.m_defaultMaxCollisionAlgorithmPoolSize = pooled_contacts;
  return info;
}

// Bullet multiplies motion by a factor per axis, so frozen (false, true, false) becomes (1, 0, 1).
btVector3 freedom(glm::bvec3 frozen) {
  return to_bullet(vec3{glm::not_(frozen)});
}

surface_hit hit_on(const btCollisionObject& twin, const btVector3& point, const btVector3& normal,
                   float distance) {
  return {static_cast<scene_object*>(twin.getUserPointer()), from_bullet(point),
          from_bullet(normal), distance};
}

}  // namespace

body_solver::body_solver() : configuration_(small_pools()) {
  world_.setGravity({0, -gravity, 0});
}

// `proxies_` is declared after `world_` and so is destroyed before it. Without this the Bullet
// world would be left holding pointers to freed twins.
body_solver::~body_solver() {
  for (proxy& each : proxies_) {
    release(each);
  }
}

void body_solver::add(rigid_body& body) {
  proxies_.push_back({.body = &body});
}

void body_solver::add(solid_box& solid) {
  proxies_.push_back({.solid = &solid});
}

void body_solver::remove(const component& owner) {
  const auto found = std::ranges::find_if(proxies_, [&owner](const proxy& each) {
    return each.body == &owner || each.solid == &owner;
  });
  // Comes before the erase, which would otherwise free a twin that the Bullet world still lists.
  release(*found);
  proxies_.erase(found);
}

void body_solver::step() {
  // With nothing that forces can move, a step would change no component.
  if (std::ranges::none_of(proxies_,
                           [](const proxy& each) { return each.body && !each.body->kinematic; })) {
    return;
  }
  place_all();
  // Must follow the placing, which may replace a twin and sets the mass tested here.
  for (proxy& each : proxies_) {
    if (each.mass > 0) {
      push_motion(*each.body, *each.twin);
    }
  }
  // With zero substeps Bullet advances by exactly the time given, in one go, and keeps no
  // remainder of its own.
  world_.stepSimulation(fixed_delta_time, 0);
  for (proxy& each : proxies_) {
    if (each.mass > 0) {
      pull_motion(*each.twin, *each.body);
    }
  }
}

std::optional<surface_hit> body_solver::raycast(vec3 origin, vec3 travel) {
  place_all();
  const btVector3 from = to_bullet(origin);
  const btVector3 to = to_bullet(origin + travel);
  btCollisionWorld::ClosestRayResultCallback nearest{from, to};
  // A ray of no length has no direction to test, so it counts as a miss.
  if (travel != vec3{}) {
    world_.rayTest(from, to, nearest);
  }
  if (!nearest.hasHit()) {
    return std::nullopt;
  }
  // The fraction is a share of the travel: 0.25 of a travel of 10 is a distance of 2.5.
  return hit_on(*nearest.m_collisionObject, nearest.m_hitPointWorld, nearest.m_hitNormalWorld,
                nearest.m_closestHitFraction * glm::length(travel));
}

std::optional<surface_hit> body_solver::capsule_cast(vec3 origin, float radius, float height,
                                                     vec3 travel) {
  place_all();
  // Bullet measures a capsule between the centres of its end spheres: height 2 and radius 0.5 give
  // 1. A height below the diameter leaves a plain sphere.
  const btCapsuleShape capsule{radius, std::max(height - 2 * radius, 0.0f)};
  btCollisionWorld::ClosestConvexResultCallback nearest{to_bullet(origin),
                                                        to_bullet(origin + travel)};
  if (travel != vec3{}) {
    world_.convexSweepTest(&capsule, to_bullet(origin, no_rotation),
                           to_bullet(origin + travel, no_rotation), nearest);
  }
  if (!nearest.hasHit()) {
    return std::nullopt;
  }
  return hit_on(*nearest.m_hitCollisionObject, nearest.m_hitPointWorld, nearest.m_hitNormalWorld,
                nearest.m_closestHitFraction * glm::length(travel));
}

void body_solver::place(proxy& placed) {
  const oriented_box box = placed.body ? placed.body->box() : placed.solid->box();
  const float mass = placed.body && !placed.body->kinematic ? placed.body->mass : 0;
  // Shape, mass and inertia are given to a twin when it is built, so a change in size or mass
  // needs a new one. Position and rotation are simply set below.
  if (!placed.twin || box.half_size != placed.half_size || mass != placed.mass) {
    rebuild(placed, box, mass);
  }
  placed.twin->setCenterOfMassTransform(to_bullet(box.center, box.rotation));
  // Bullet finds candidates by their bounds. A cast made before the next step would otherwise
  // search the old ones.
  world_.updateSingleAabb(placed.twin.get());
}

void body_solver::place_all() {
  for (proxy& each : proxies_) {
    place(each);
  }
}

void body_solver::rebuild(proxy& changed, const oriented_box& box, float mass) {
  // The old twin has to leave the world before the shape it points to is replaced.
  release(changed);
  changed.half_size = box.half_size;
  changed.mass = mass;
  changed.shape = std::make_unique<btBoxShape>(to_bullet(box.half_size));
  const vec3 inertia = mass > 0 ? changed.body->inertia() : vec3{};
  changed.twin =
      std::make_unique<btRigidBody>(mass, nullptr, changed.shape.get(), to_bullet(inertia));
  // This is how a hit finds its way back to a scene object, in `hit_on`.
  changed.twin->setUserPointer(changed.body ? &changed.body->object() : &changed.solid->object());
  // A twin that fell asleep would ignore velocities set on its component later.
  changed.twin->setActivationState(DISABLE_DEACTIVATION);
  world_.addRigidBody(changed.twin.get());
}

void body_solver::release(proxy& released) {
  if (released.twin) {
    world_.removeRigidBody(released.twin.get());
    released.twin.reset();
  }
}

void body_solver::push_motion(const rigid_body& body, btRigidBody& twin) {
  twin.setLinearFactor(freedom(body.frozen_position));
  twin.setAngularFactor(freedom(body.frozen_rotation));
  twin.setLinearVelocity(to_bullet(body.velocity));
  twin.setAngularVelocity(to_bullet(body.angular_velocity));
  // Bullet clears forces at the end of a step, so they are handed over afresh for each one.
  twin.applyCentralForce(to_bullet(body.force_));
  twin.applyTorque(to_bullet(body.torque_));
}

void body_solver::pull_motion(const btRigidBody& twin, rigid_body& body) {
  body.now_ = {from_bullet(twin.getCenterOfMassPosition()), from_bullet(twin.getOrientation())};
  body.velocity = from_bullet(twin.getLinearVelocity());
  body.angular_velocity = from_bullet(twin.getAngularVelocity());
}

}  // namespace kelvara::engine
