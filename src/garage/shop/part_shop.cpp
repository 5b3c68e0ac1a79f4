/*
 * Runs the part window: opening a category, stepping through its parts, buying, fitting and
 * filling in the labels, buttons and gauges. load_part_selection stores the category and its parts
 * and then switches the menu, and load_metadata draws them when the window's state is entered. The
 * index and list kept here decide which part each button acts on. The 3D side is left to
 * part_preview, and money and ownership to part_trade.
 */
#include "garage/shop/part_shop.h"

#include "boat_model/boat_profile.h"
#include "boat_model/parts_catalogue.h"
#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/widgets/guage.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/shop/part_preview.h"
#include "garage/shop/part_trade.h"
#include "garage/shop/shop_category.h"

namespace kelvara {
namespace {

/// What a part would replace: another brand of its own bundle, or else a rival bundle's part.
const part* fitted_in_place_of(const part& candidate) {
  const boat_profile& boat = current_profile();
  if (const part* fitted = boat.get_part(candidate.metadata->name)) {
    return fitted;
  }
  // Only the first displaced part is compared, even if the candidate would push out several. With
  // none displaced the result is null, and load_stats then compares against zero.
  const std::vector<part_id> displaced = boat.check_equipment(candidate);
  return displaced.empty() ? nullptr : parts_catalogue::current().get_part(displaced.front());
}

}  // namespace

void part_shop::load_part_selection(std::string_view category_id) {
  const shop_category* category = find_shop_category(category_id);
  std::vector<const part*> parts = parts_catalogue::current().get_category(category_id);
  // Refusing an empty category keeps part_list filled once a category is set. step() divides by
  // its size and part_current() indexes into it, so both depend on this.
  if (category == nullptr || parts.empty()) {
    log::error("menu_prep (load_part_selection): category {} DNE.", category_id);
    return;
  }
  // Leaves before the selection is stored, so an earlier category and its parts stay as they were.
  if (category_id == "propeller" && has_jet(current_profile())) {
    zu::core->menu->info_stripe->send_message(
        "icon_propeller",
        "External PROPS cannot be applied to jet propulsion systems. Switch out the propulsion in "
        "the UPGRADE menu.");
    ui_hud::instance->switch_menu(menu_state::prep_boat_category_upgrade, true);
    return;
  }
  // The selection is complete before the menu switches, because entering the new state calls
  // load_metadata, which reads it.
  category_ = category;
  part_list = std::move(parts);
  part_index = 0;
  ui_hud::instance->switch_menu(menu_state::prep_boat_part_selection, true);
}

void part_shop::load_metadata() {
  // The state can be entered before any category has been chosen.
  if (category_ == nullptr) {
    return;
  }
  category_title->set_text(std::string{category_->title});
  category_icon->set_sprite(category_->icon);
  preview->frame(*category_);
  preview->show(part_current());
  load_part_selection_window();
}

void part_shop::step(int parts) {
  // Adding the size before the step lets the index wrap both ways. With five parts, going back
  // from 0 gives (0 + 5 - 1) % 5 = 4, and going on from 4 gives (4 + 5 + 1) % 5 = 0.
  part_index = (part_index + part_list.size() + parts) % part_list.size();
  // The part is put on show before the sparks, which start from the pivots of the models now in
  // place.
  preview->show(part_current());
  load_part_selection_window();
  preview->wobble(static_cast<float>(parts));
  preview->spark_toggle(part_current());
}

// The window is refreshed whether or not the purchase went through. After a success the status
// changes to owned, so the install button takes the place of the prices.
void part_shop::toggle_part_buy(payout_type currency) {
  buy_part(part_current(), currency);
  load_part_selection_window();
}

void part_shop::toggle_part_install() {
  // A part that goes into the engine makes the old dyno results stale. They are cleared before
  // fit_part, whose save then includes the change.
  if (category_->preview != preview_mode::boat) {
    current_profile().engine_profile().clear_dyno();
  }
  fit_part(part_current());
  // Rebuilds the boat or engine with the newly fitted part, after which load_metadata frames it
  // and puts the preview back. The sparks come last so that they use the rebuilt models.
  preview->revert();
  load_metadata();
  preview->wobble(1);
  preview->spark_install(part_current());
}

void part_shop::toggle_part_locked() {
  if (const part* first =
          parts_catalogue::current().get_part(part_current().payout.required_part)) {
    zu::core->menu->info_stripe->send_message(
        fmt::format("You must buy the {} {} before purchasing this part.",
                    engine::to_upper(first->id), first->title));
  }
}

void part_shop::load_part_selection_window() {
  const part& shown = part_current();
  // The index counts from 0 and the label from 1, so the first of seven parts reads "1 / 7".
  position->set_text(fmt::format("{} / {}", part_index + 1, part_list.size()));
  title->set_text(shown.title);
  description->set_text(shown.description.empty() ? shown.metadata->description
                                                  : shown.description);
  brand_name->set_sprite("brand_" + shown.id);
  brand_symbol->set_sprite("symbol_" + shown.id);
  top_part->show(shown.top_part);
  const bool is_dial = category_->id == "odometer";
  odometer->show(is_dial).set_sprite(is_dial ? "odometer_rpm_" + shown.id : "");
  load_buttons(shown);
  load_stats(shown);
}

// A part has exactly one status, so install, installed, locked and the prices exclude one another.
// A part for sale always shows its gem price, and its cash price too unless it is gold only.
void part_shop::load_buttons(const part& shown) {
  const part_status status = status_of(shown, current_profile());
  button_install->show(status == part_status::owned);
  button_installed->show(status == part_status::fitted);
  button_locked->show(status == part_status::locked);
  button_cash->show(status == part_status::for_sale && !shown.payout.gold_only);
  button_gold->show(status == part_status::for_sale);

  button_locked->set_text(
      fmt::format("*Purchase {} first!", engine::to_upper(shown.payout.required_part.brand)));
  cash_value->set_text("$" + engine::format_grouped(cash_price(shown, current_profile())));
  gold_value->set_text(std::to_string(shown.payout.gold));
}

// The secondary needle shows the part on offer and the primary one the fitted part, matched by
// stat id. If nothing is fitted, or the fitted part lacks that stat, the primary needle goes to 0.
void part_shop::load_stats(const part& shown) {
  const part* fitted = fitted_in_place_of(shown);
  // A part with more stats than there are gauges shows none, rather than a misleading few.
  const std::size_t shown_stats =
      shown.stat_list.size() <= guages.size() ? shown.stat_list.size() : 0;
  for (std::size_t i = 0; i < guages.size(); ++i) {
    guage& gauge = *guages.at(i);
    gauge.object().set_active(i < shown_stats);
    if (i < shown_stats) {
      const stat& offered = shown.stat_list[i];
      const stat* present = fitted != nullptr ? fitted->get_stat(offered.id) : nullptr;
      gauge.title->set_text(engine::to_upper(offered.id));
      gauge.set_target_secondary(offered.value);
      gauge.set_target_primary(present != nullptr ? present->value : 0);
    }
  }
}

}  // namespace kelvara
