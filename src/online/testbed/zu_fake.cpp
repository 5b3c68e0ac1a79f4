/*
 * The first root to be created claims `core`, makes the save and hands it to the launcher, then at
 * start loads it and prepares the menu.
 */
#include "online/testbed/zu_fake.h"

#include "engine/ui/ui.h"
#include "online/testbed/fake_race_manager.h"
#include "online/testbed/menu_multiplayer2.h"
#include "online/testbed/photon_launcher2.h"

namespace kelvara {

void zu_fake::on_create() {
  if (core != nullptr && core != this) {
    log::error(duplicate_message);
    return;
  }
  core = this;
  save = std::make_unique<zu_save_fake>();
  if (photon != nullptr) {
    photon->save = save.get();
    photon->race_manager = race_manager;
    photon->init();
  }
}

void zu_fake::on_start() {
  // A refused root has no `save`, so it must stop before the load.
  if (!accepted()) {
    return;
  }
  save->load();
  if (menu_multiplayer == nullptr) {
    return;
  }
  if (menu_multiplayer->lbl_player_name != nullptr) {
    menu_multiplayer->lbl_player_name->set_text(save->username);
  }
  if (!menu_multiplayer->cancel_hide) {
    menu_multiplayer->switch_menu(MENU_MULTIPLAYER_STATE::NONE);
    menu_multiplayer->object().set_active(false);
  }
}

void zu_fake::on_destroy() {
  // A refused root leaves the accepted one's `core` alone.
  if (core == this) {
    core = nullptr;
  }
}

}  // namespace kelvara
