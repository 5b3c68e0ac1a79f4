/*
 * Builds the chest-opening scene: a 3D vault in the world, a page of buttons over it, and a
 * loot_scene component that holds pointers into both. The buttons call the component's methods.
 * The chest's animator gets two states, "enter" and "open", whose timed callbacks start the
 * entrance sound and switch the effects off and on. The vault starts inactive and the page hidden,
 * and both are registered together as the menu's loot page.
 */
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/rig/virtual_camera.h"
#include "framework/menus/zu_menu.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/rewards/loot_scene.h"
#include "scenes/rewards/rewards.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

using engine::easing;

constexpr int over_every_other_camera = 1000;
/// The effect is made to wrap a whole boat.
constexpr float sparkle_scale = 0.45f;
constexpr float button_width = 240;
constexpr std::array<chest_finish, 3> finishes{{
    {color::hex(0xC98A4B), color::hex(0xC4CBD6)},
    {color::hex(0x2F7DFF), color::hex(0xF2F6FF)},
    {color::hex(0x9040F0), color::hex(0xFFCF5C)},
}};
// The chest's resting turn, in degrees. The entrance ends on it, and the rattle starts from it and
// returns to it, so one state runs into the other without a jump.
constexpr vec3 presented{0, -18, 0};
constexpr vec3 lid_open{105, 0, 0};
/// When the lid bursts, in seconds from the first rattle.
constexpr float burst_time = 1;

// The chest falls from a height of 3, lands at 0.35 s, bounces to 0.16 and rests at 0.65 s, while
// it turns the last 140 degrees to its resting pose. The squash is timed around the landing: it
// begins at 0.33 s, is deepest at 0.4 s and is gone by 0.55 s. The lid key and quench, both at 0,
// clear the raised lid and the lit effects that an earlier opening leaves behind.
void animate_entrance(engine::animator& anim, scene_object& chest, std::function<void()> quench) {
  anim.state("enter")
      .position(chest, {{0, {0, 3, 0}},
                        {0.35f, {}, easing::in},
                        {0.5f, {0, 0.16f, 0}, easing::out},
                        {0.65f, {}, easing::in}})
      .rotation(chest, {{0, presented + vec3{0, 140, 0}}, {0.65f, presented, easing::out}})
      .scale(chest, {{0.33f, vec3{1}}, {0.4f, vec3{1.1f, 0.85f, 1.1f}}, {0.55f, vec3{1}}})
      .rotation(chest.at("lid"), {{0, {}}})
      .at(0, std::move(quench))
      .at(0, [] { zu::core->audio->Play("fx_chest_enter"); });
}

// The chest rattles harder and harder, crouches, and throws its lid back.
void animate_opening(engine::animator& anim, scene_object& chest, std::function<void()> burst) {
  constexpr int rattles = 10;
  constexpr float widest_rattle = 7;
  engine::vector_keys rattle;
  // Even steps roll one way and odd steps the other, each wider than the last: i = 1 gives -0.7
  // degrees at 0.1 s, i = 8 gives 5.6 at 0.8 s and i = 9 gives -6.3 at 0.9 s. The first key has no
  // roll, so the rattle grows out of the resting pose.
  for (int i = 0; i < rattles; ++i) {
    // Without the cast this would be a whole-number division, giving 0 for every step and no
    // rattle.
    const float share = static_cast<float>(i) / rattles;
    const float roll = (i % 2 == 0 ? 1 : -1) * share * widest_rattle;
    rattle.push_back({share * burst_time, presented + vec3{0, 0, roll}});
  }
  // Brings the chest upright at the very moment the lid starts to move.
  rattle.push_back({burst_time, presented});

  // The crouch runs from 0.7 s to its lowest at 1 s, and the chest springs back by 1.3 s. The lid
  // leaves at 1 s, together with the burst callback, and reaches its full 105 degrees at 1.45 s.
  anim.state("open")
      .rotation(chest, std::move(rattle))
      .scale(chest, {{burst_time - 0.3f, vec3{1}},
                     {burst_time, vec3{1.08f, 0.86f, 1.08f}},
                     {burst_time + 0.3f, vec3{1}, easing::overshoot}})
      .rotation(chest.at("lid"),
                {{burst_time, {}}, {burst_time + 0.45f, lid_open, easing::overshoot}})
      .at(burst_time, std::move(burst));
}

// Relies on the chest model having parts named body, lid and sparkle_point. The animator's
// callbacks keep references to the effects made here, so those must last as long as the animator.
void add_chest(loot_scene& loot, scene_object& podium) {
  scene_object& chest = engine::the<engine::model_library>().instantiate("props/chest", podium);
  loot.renderers = {chest.at("body").get<engine::mesh_renderer>(),
                    chest.at("lid").get<engine::mesh_renderer>()};
  loot.finishes = finishes;

  // The particles and the light all hang under this one part, so a single switch darkens or lights
  // them together.
  scene_object& shine = chest.at("sparkle_point");
  auto& sparkle = shine.add_child("sparkle").add<engine::particle_system>("sparkle");
  sparkle.object().set_local_scale(sparkle_scale);
  auto& sparks = shine.add_child("sparks").add<engine::particle_system>("particle_install");
  auto& glow =
      shine.add_child("glow", {0, 0.3f, -0.3f}).add<engine::light>(engine::light_type::point);
  glow.color = theme::palette::gems;
  glow.range = 3;
  shine.set_active(false);

  loot.anim = &chest.add<engine::animator>();
  animate_entrance(*loot.anim, chest, [&shine] { shine.set_active(false); });
  animate_opening(*loot.anim, chest, [&shine, &sparkle, &sparks] {
    // The parent goes active before its two effects are played, as they would otherwise be started
    // inside an inactive object.
    shine.set_active(true);
    sparkle.play();
    sparks.play();
  });
}

scene_object& build_panel(stage& stage, loot_scene& loot) {
  auto& root = theme::screen(stage.pages, "loot_page").block_input().hide();
  auto& heading = theme::column(root, 0)
                      .at(ui::anchor::top, {0, -theme::margin})
                      .align_items(ui::align::center);
  loot.title = &theme::text(heading, "", theme::styles::hero);
  loot.prompt_chest_count = &theme::text(heading, "", theme::styles::heading.shadowed());
  // Binds the hud itself and not the stage, so the handler does not depend on the stage object
  // still being there.
  loot.button_back = &theme::back_button(root).on_tap([&hud = stage.hud] { hud.back(); }).object();

  auto& actions = theme::action_bar(root, ui::align::center);
  loot.button_open_all = &theme::secondary_button(actions, "OPEN ALL")
                              .named("open_all")
                              .width(button_width)
                              .on_tap([&loot] { loot.toggle_open_all_chests(); })
                              .object();
  loot.button_open_chest = &theme::primary_button(actions, "OPEN", "icon_unlock")
                                .named("open_chest")
                                .width(button_width)
                                .shortcut(engine::key::enter)
                                .on_tap([&loot] { loot.toggle_open_chest(); })
                                .object();
  // Shares the Enter key with OPEN, so showing both at once would leave the key with two meanings.
  loot.button_queue_next = &theme::primary_button(actions, "CONTINUE")
                                .named("queue_next")
                                .width(button_width)
                                .shortcut(engine::key::enter)
                                .on_tap([&loot] { loot.toggle_queue_next(); })
                                .object();
  return root.object();
}

}  // namespace

void build_chest_vault(stage& stage) {
  scene_object& vault =
      engine::the<engine::model_library>().instantiate("places/chest_stage", stage.world);
  vault.set_active(false);
  auto& loot = vault.add<loot_scene>();
  stage.menu.loot_scene = &loot;

  // The camera hangs inside the vault, so it belongs to the same switch as the rest of the place.
  auto& camera = vault.at("camera_point").add<engine::virtual_camera>();
  camera.field_of_view = 40;
  camera.priority = over_every_other_camera;
  add_chest(loot, vault.at("chest_point"));

  stage.menu.pages[zu_menu_state::loot] = {&vault, &build_panel(stage, loot)};
}

}  // namespace kelvara
