// A broken sale for the kill test to catch: the price is saved on its own, and the boat file is
// deleted in a second write, with no single step around the two. Linked only into the kill test's
// own test, in place of the game's save step and of the sale's calls to delete a boat. It defines
// every function of the real save step, or the linker would take the real one as well.

#include "engine/core/world.h"
#include "framework/zu.h"
#include "saves/data_manager.h"
#include "saves/save_step.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

/// The step that the sale is in when it deletes the boat.
save_step* open_step = nullptr;

}  // namespace

save_step::save_step() : step_(engine::the<engine::save_folder>().begin_step()) {
  open_step = this;
}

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

// The deletion as the game has it, and the wrapper that the test build links in its place: it
// lands what the sale has saved so far, the price, before the boat file goes.
extern "C" bool __real__ZN7kelvara11DataManager11delete_boatERKNS_12boat_profileE(
    kelvara::DataManager* store, const kelvara::boat_profile& boat);

extern "C" bool __wrap__ZN7kelvara11DataManager11delete_boatERKNS_12boat_profileE(
    kelvara::DataManager* store, const kelvara::boat_profile& boat) {
  if (kelvara::open_step != nullptr &&
      kelvara::engine::the<kelvara::engine::save_folder>().in_step()) {
    (void)kelvara::open_step->commit();
  }
  kelvara::open_step = nullptr;
  return __real__ZN7kelvara11DataManager11delete_boatERKNS_12boat_profileE(store, boat);
}
