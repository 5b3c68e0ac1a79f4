#pragma once

#include "engine/ui/element.h"
#include "racing/rewards/exp_bar.h"
#include "scenes/stage.h"

namespace kelvara {

/// Builds the experience bars, the achievements, the journal, the gem store and the chest vault.
void build_rewards(stage& stage);

/// A bar that follows the player's experience from then on.
exp_bar& add_exp_bar(zu_menu& menu, ui::parent parent);

// One for each screen.
void build_achievements_page(stage& stage);
void build_journal_page(stage& stage);
void build_gem_store_pages(stage& stage);
void build_chest_vault(stage& stage);

}  // namespace kelvara
