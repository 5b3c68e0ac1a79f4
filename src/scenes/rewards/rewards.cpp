/*
 * Gives the experience meter its two looping fill sounds, puts an experience bar on the home page,
 * then builds the other reward screens; the meter and the home page's foot must already exist.
 */
#include "scenes/rewards/rewards.h"

#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "framework/menus/zu_menu.h"
#include "framework/sound/zu_audio.h"
#include "racing/rewards/exp_meter.h"

namespace kelvara {
namespace {

engine::audio_source* add_fill_loop(scene_object& meter, std::string_view clip) {
  auto& source = meter.add<engine::audio_source>();
  source.set_clip(engine::find_clip(clip));
  source.loop = true;
  source.group = zu_audio::group_of(clip);
  return &source;
}

}  // namespace

void build_rewards(stage& stage) {
  exp_meter& meter = *stage.menu.exp_meter;
  meter.fx_mechanical = add_fill_loop(meter.object(), "fx_fill_cash");
  meter.fx_tone = add_fill_loop(meter.object(), "fx_fill_exp");
  // Index 0 puts the bar ahead of whatever the foot already holds.
  add_exp_bar(stage.menu, stage.pages.at("home_foot")).object().set_sibling_index(0);

  build_achievements_page(stage);
  build_journal_page(stage);
  build_gem_store_pages(stage);
  build_chest_vault(stage);
}

}  // namespace kelvara
