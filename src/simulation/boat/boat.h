#pragma once

#include <memory>

#include "engine/physics/rigid_body.h"
#include "framework/prelude.h"

namespace kelvara::engine {
class ship_controller;
}

namespace kelvara {

class boat_profile;
class cabin;
class engine_controller;
class engine_model;

inline constexpr float mph_per_metre_per_second = 2.23694f;

// TODO(assembly)
class boat : public component {
 public:
  engine::rigid_body* rb = nullptr;
  engine::ship_controller* controller = nullptr;
  std::shared_ptr<boat_profile> profile;
  kelvara::engine_controller* engine_controller = nullptr;
  kelvara::cabin* cabin = nullptr;
  engine_model* engine_A = nullptr;
  bool networked = false;

  float get_speed() const { return rb->speed() * mph_per_metre_per_second; }
};

}  // namespace kelvara
