/*
 * Ties one action's saves to a step of the shared save folder, with three ways to end it that
 * differ in how a failure is handled.
 */
#include "saves/save_step.h"

#include "engine/core/world.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {

save_step::save_step() : step_(engine::the<engine::save_folder>().begin_step()) {}

bool save_step::commit() {
  return zu::core->save->report_save(step_.commit());
}

bool save_step::try_commit() {
  return step_.commit();
}

bool save_step::commit_or_discard() {
  if (step_.commit()) {
    return true;
  }
  step_.discard();
  return false;
}

}  // namespace kelvara
