#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/oriented_box.h"
#include "engine/physics/surface_hit.h"

namespace kelvara::engine {

class component;
class rigid_body;
class solid_box;

/// The Bullet side of `physics_world`. The components hold the state; each step copies it into
/// Bullet, which integrates and resolves contacts, and copies the outcome back.
class body_solver {
 public:
  body_solver();
  ~body_solver();

  void add(rigid_body& body);
  void add(solid_box& solid);
  void remove(const component& owner);

  void step();

  std::optional<surface_hit> raycast(vec3 origin, vec3 travel);
  std::optional<surface_hit> capsule_cast(vec3 origin, float radius, float height, vec3 travel);

 private:
  /// Stands for either a body or a solid.
  struct proxy {
    rigid_body* body = nullptr;
    solid_box* solid = nullptr;
    vec3 half_size;
    float mass = 0;  // zero for what forces cannot move
    std::unique_ptr<btBoxShape> shape;
    std::unique_ptr<btRigidBody> twin;
  };

  void place(proxy& placed);
  void place_all();
  void rebuild(proxy& changed, const oriented_box& box, float mass);
  void release(proxy& released);
  static void push_motion(const rigid_body& body, btRigidBody& twin);
  static void pull_motion(const btRigidBody& twin, rigid_body& body);

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver contact_solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &contact_solver_, &configuration_};
  std::vector<proxy> proxies_;
};

}  // namespace kelvara::engine
