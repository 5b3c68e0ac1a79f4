/*
 * Plays an engine's failures and the jolts that push the hull. An explosion stops the engine at
 * once, then runs as a routine: a backfire, a random wait, and the blast that leaves a fire
 * burning. Loading a build cancels that routine and puts the effects back in place. The shoves all
 * go through `jolt`, which hits the rigid body at a chosen point, so they need a boat.
 */
#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/effects/particle_system.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/splash_emitter.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

// An engine blows in two bursts; their impulses are in newton seconds.
constexpr float backfire_impulse = 1500;
constexpr float blast_impulse = 5000;
constexpr float shortest_fuse_seconds = 0.5f;
constexpr float longest_fuse_seconds = 1;

constexpr float slowest_chop_mph = 40;
constexpr float horn_particle_scale = 0.3f;
constexpr float installation_impulse = 150;

float draw(float low, float high) {
  return engine::random().range(low, high);
}

/// Mostly up or down.
vec3 blast_direction() {
  // Not a unit vector: at 5000 newton seconds the vertical part stays within 2500 either way, and
  // each sideways part within 1250.
  return {draw(-0.25f, 0.25f), draw(-0.5f, 0.5f), draw(-0.25f, 0.25f)};
}

}  // namespace

void engine_controller::load_failure_effects(const boat_profile& profile) {
  stop_all_routines();  // a fuse lit before this build was loaded must not blow it up
  // Switched off before the engine check, so nothing keeps burning on a boat whose engine is gone.
  for (engine::particle_system* effect :
       {ps_fire, ps_smoke, ps_smoke_explosion, ps_splash_explosion}) {
    effect->object().set_active(false);
  }
  if (engine == nullptr) {
    return;
  }
  for (engine::particle_system* effect : {ps_fire, ps_smoke, ps_smoke_explosion}) {
    effect->object().set_position(engine->object().position());
  }
  // The ram group must hold at least one transform, even when no ram is fitted.
  const scene_object& scoop =
      *engine->part_group_dictionary.at(machine_part_type::ram)->transform_list.front();
  ps_flash->object().set_position(scoop.position());
  // The limit itself does not smoke: a health of 0.39 does, 0.4 does not.
  ps_smoke->object().set_active(profile.engine_profile().health < damaged_health);
}

void engine_controller::explode() {
  stop_engine();
  ps_smoke->stop();
  start(explode_routine());
}

routine engine_controller::explode_routine() {
  jolt(blast_direction() * backfire_impulse, *boat->cabin->nos_holder);
  ps_flash->play();
  zu::core->audio->Play("fx_pop", 1, 1);

  // Stopping the routines during this wait cancels everything below, while the backfire has
  // already happened.
  co_await seconds(draw(shortest_fuse_seconds, longest_fuse_seconds));

  // Without an emitter the burst and its sound are both skipped, but the hull is still thrown and
  // the fire still lit.
  if (splash_emitter != nullptr) {
    splash_emitter->ps_explode->object().set_position(boat->engine_A->object().position());
    splash_emitter->ps_explode->play();
    zu::core->audio->Play("fx_explosion", 1, 1);
  }
  jolt(blast_direction() * blast_impulse, *boat->cabin->nos_holder);
  ps_fire->object().set_active(true);
}

void engine_controller::wipeout() {
  stop_engine();
  for (engine::particle_system* effect : {ps_smoke, ps_smoke_explosion, ps_splash_explosion}) {
    effect->object().set_active(true);
  }
  ps_fire->stop();
}

// The waves run one way: half of the slaps also shove the hull towards -x.
void engine_controller::chop(float power) {
  if (boat->get_speed() > slowest_chop_mph && submerged) {
    const auto shove = static_cast<float>(engine::random().range(-1, 1));
    // Scaling by mass makes light and heavy hulls gain the same speed: a power of 2 and an upward
    // draw of 0.5 add 1 unit of speed.
    jolt(vec3{shove, draw(0.25f, 1), 0} * power * boat->rb->mass, *chop_point);
  }
}

void engine_controller::toggle_horn() {
  audio_horn->play();
  ps_shockwave->play();
  zu::core->objects->scale_particle("particle_toggle", horn_particle_scale);
  zu::core->objects->explode("particle_toggle", 1,
                             boat->cabin->steering_wheel_anim->object().position());
  jolt(engine::axis_up * boat->rb->mass * draw(0.15f, 0.25f), *impulse_pt);
  if (splash_emitter != nullptr) {
    splash_emitter->horn();
  }
}

void engine_controller::random_impulse() {
  // The draw is negative, so this pushes down with 75 to 150 newton seconds. Mass is left out, so
  // a lighter boat dips more.
  jolt(engine::axis_up * draw(-1, -0.5f) * installation_impulse, *boat->cabin->nos_holder);
}

void engine_controller::jolt(vec3 impulse, const scene_object& at) {
  boat->rb->add_force_at(impulse, at.position(), engine::force_mode::impulse);
}

}  // namespace kelvara
