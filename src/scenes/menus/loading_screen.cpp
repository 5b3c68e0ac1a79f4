/*
 * Builds the screen that covers the game while it loads and gives its loading component the tips,
 * texts and animator to work with. Nothing here closes the screen: the start event only sets a
 * flag, and the fade waits in the "close" state.
 */
#include "engine/anim/animator.h"
#include "engine/core/assets.h"
#include "framework/loading.h"
#include "framework/zu.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {

void build_loading_screen(stage& stage, scene_object& layer) {
  namespace ui = engine::ui;
  auto& screen = theme::screen(layer, "loading").block_input();
  auto& boot = screen.object().add<loading>();
  boot.tips = engine::assets::load_json("data/menus/tips.json")["loading"].as_list<std::string>();
  stage.root.EVENT_start_game.listen([&boot] { boot.game_started = true; });

  theme::picture(screen, "art_loading").fill().fit(ui::picture_fit::cover);
  theme::picture(screen, "logo").at(ui::anchor::top, {0, -56}).size(576, 128);
  auto& foot = theme::row(screen, theme::spacing)
                   .dock(ui::edge::bottom)
                   .padding({theme::margin, theme::spacing})
                   .background(theme::palette::ink.with_alpha(0.96f));
  theme::spinner(foot, 32);
  boot.text = &theme::text(foot).grow();
  boot.version = &theme::text(foot, "", theme::styles::note);

  boot.anim = &screen.object().add<engine::animator>();
  // Fades from opaque to clear in 0.3 seconds. The fade alone would leave an unseen screen in
  // place, so the end handler hides it.
  boot.anim->state("close")
      .drive([&screen](float shown) { screen.look.opacity = shown; }, {{0, 1}, {0.3f, 0}})
      .on_end([&screen] { screen.hide(); });
}

}  // namespace kelvara
