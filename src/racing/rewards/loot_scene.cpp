/*
 * Runs the visit in which owned chests are opened and paid out. load_chest sets the kind and
 * starts present, which plays the entrance and then offers the buttons; a button starts open,
 * which waits for the lid and then gives the rewards. From there toggle_queue_next goes round
 * again while chests remain, or leaves. The save's owned count is the only tally, read afresh at
 * each stage.
 */
#include "racing/rewards/loot_scene.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/widgets/label.h"
#include "framework/easing.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

constexpr float entrance_seconds = 1;
constexpr float opening_seconds = 1 + golden;

void announce(const chest_prize& prize) {
  // The flag is copied into the callback, so it doesn't depend on the prize, which lasts only as
  // long as the caller's loop.
  const auto cheer = [legendary = prize.legendary] {
    if (legendary) {
      zu::core->audio->Play("fx_yes");
    }
  };
  info_stripe& stripe = *zu::core->menu->info_stripe;
  if (prize.currency == payout_type::cash) {
    stripe.send_message("icon_cash_stack", fmt::format("You won ${}!", prize.amount), cheer);
  } else if (prize.currency == payout_type::gold) {
    stripe.send_message("gold_250", fmt::format("You won {} gold!", prize.amount), cheer);
  } else {
    stripe.send_message("blue_chip_20", fmt::format("You won {} Blue Chip Tokens!", prize.amount));
  }
}

}  // namespace

void loot_scene::load_chest(kelvara::chest_type type) {
  // Set before present starts, because chest_count and give_rewards go by this field.
  chest_type = type;
  zu::core->menu->open(zu_menu_state::loot);
  const chest_finish& finish = finishes[static_cast<std::size_t>(type)];
  for (engine::mesh_renderer* renderer : renderers) {
    renderer->own_material(0).set_main_color(finish.panels);
    renderer->own_material(1).set_main_color(finish.trim);
  }
  title->set_text(contents_of(type).title);
  start(present());
}

void loot_scene::toggle_open_chest() {
  start(open(1));
}

void loot_scene::toggle_open_all_chests() {
  // Asks for as many as are owned at the press; open checks the number again after its wait.
  start(open(chest_count()));
}

void loot_scene::toggle_queue_next() {
  if (chest_count() > 0) {
    start(present());
  } else {
    ui_hud::instance->back();
  }
}

const chest& loot_scene::contents_of(kelvara::chest_type type) const {
  return chests_[static_cast<std::size_t>(type)];
}

int loot_scene::chest_count() const {
  return owned_chests(*zu::core->save, chest_type);
}

void loot_scene::hide_controls() {
  prompt_chest_count->hide();
  // Both routines begin by hiding the buttons, so that a second press can't start another routine
  // while an animation plays.
  for (scene_object* button :
       {button_open_chest, button_open_all, button_queue_next, button_back}) {
    button->set_active(false);
  }
}

routine loot_scene::present() {
  hide_controls();
  anim->restart("enter");
  co_await seconds(entrance_seconds);

  const bool several = chest_count() > 1;
  prompt_chest_count->show().set_text(
      fmt::format("{} {} REMAINING", chest_count(), several ? "CHESTS" : "CHEST"));
  button_open_chest->set_active(true);
  // Opening all is offered from two chests up, since with one it would do the same as the single
  // button.
  button_open_all->set_active(several);
  button_back->set_active(true);
}

routine loot_scene::open(int count) {
  hide_controls();
  zu::core->audio->Play("fx_chest_open");
  anim->restart("open");
  co_await seconds(opening_seconds);

  // The number is limited after the wait, by what the save holds then: asked for three with two
  // left, it opens two and the count stops at zero.
  give_rewards(std::min(count, chest_count()));
  button_queue_next->set_active(true);
  button_back->set_active(true);
}

void loot_scene::give_rewards(int count) {
  zu_save& save = *zu::core->save;
  // The chests are taken off and their prizes credited before save_core_data below, so that one
  // write holds both sides.
  owned_chests(save, chest_type) -= count;
  for (const chest_prize& prize : contents_of(chest_type).open(count, engine::random())) {
    save.credit(prize.amount, prize.currency);
    announce(prize);
  }
  save.save_core_data();
  // Comes after the credits so that the top bar is refreshed with the new balances.
  zu::core->menu->update_top_bar();
}

}  // namespace kelvara
