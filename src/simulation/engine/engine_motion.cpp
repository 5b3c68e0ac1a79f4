#include "simulation/engine/engine_motion.h"

#include <algorithm>

#include "framework/zu.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

using enum machine_part_type;

constexpr float degrees_a_second_per_rpm = 360.0f / 60;
constexpr float crank_degrees_per_belt_repeat = 180;
/// How many pivots of a slot turn: the crank has one flywheel, the heads carry four camshafts,
/// and each head cover turns on its first pivot. Further pivots are mounts that stay put.
constexpr std::size_t flywheels = 1;
constexpr std::size_t camshafts = 4;
constexpr std::size_t head_covers = 1;

/// The slider-crank: the wrist pin lies on the cylinder's axis, one rod's length from the crank
/// pin.
void solve_piston(const scene_object& cylinder, scene_object& piston_model,
                  scene_object& rod_pivot) {
  const vec3 crank_pin = cylinder.inverse_transform_point(rod_pivot.position());
  const float length = engine_motion::rod_length;
  vec3 place = piston_model.local_position();
  place.y = crank_pin.y + std::sqrt(std::max(length * length - crank_pin.x * crank_pin.x, 0.0f));
  piston_model.set_local_position(place);
  rod_pivot.look_at(piston_model.position(), cylinder.forward());
}

}  // namespace

void engine_motion::on_update() {
  if (root->rpm == 0) {
    return;
  }
  const float crank_turn = root->rpm * degrees_a_second_per_rpm * zu::deltaTime_scaled;
  turn(flywheel, flywheels, crank_turn);
  turn(camshaft, camshafts, crank_turn / 2);
  turn(head, head_covers, crank_turn / 2);
  turn(auxillary_head, head_covers, crank_turn / 2);

  const float belt_travel = crank_turn / crank_degrees_per_belt_repeat;
  scroll(belt_crank, belt_travel);
  scroll(belt_camshaft_L, belt_travel);
  scroll(belt_camshaft_R, -belt_travel);
  update_pistons();
}

void engine_motion::update_pistons() {
  const auto& rods = root->part_group_dictionary.at(rod)->transform_list;
  for (const machine_part_group* pistons :
       {root->part_group_dictionary.at(piston), root->buffer_part_group_dictionary.at(piston)}) {
    for (std::size_t i = 0; i < pistons->go_list.size(); ++i) {
      solve_piston(*pistons->transform_list[i], *pistons->go_list[i], *rods.at(i));
    }
  }
}

void engine_motion::turn(machine_part_type type, std::size_t count, float degrees) {
  const auto& pivots = root->part_group_dictionary.at(type)->transform_list;
  for (std::size_t i = 0; i < std::min(count, pivots.size()); ++i) {
    pivots[i]->rotate({0, 0, degrees});
  }
}

void engine_motion::scroll(machine_part_type belt, float distance) {
  root->part_group_dictionary.at(belt)->shader_controller.scroll_texture({0, distance});
}

}  // namespace kelvara
