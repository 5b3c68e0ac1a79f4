// A broken save step for the kill test to catch: it groups nothing, so a sale saves the price and
// then deletes the boat file in a second write, and a purchase pays before the boat is saved.
// Linked only into the kill test's own test, in place of the game's save step.

#include "engine/core/world.h"
#include "framework/zu.h"
#include "saves/save_step.h"
#include "saves/zu_save.h"

namespace kelvara {

// The step is closed as soon as it is opened: every save after it lands at once, on its own.
save_step::save_step() : step_(engine::the<engine::save_folder>().begin_step()) {
  (void)step_.commit();
}

bool save_step::commit() {
  return zu::core->save->report_save(step_.commit());
}

bool save_step::commit_or_discard() {
  return step_.commit();
}

}  // namespace kelvara
