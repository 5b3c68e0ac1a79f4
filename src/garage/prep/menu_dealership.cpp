/*
 * Runs the dealership's stand, where the player browses boats for sale or in storage and buys or
 * retrieves one. A chosen category becomes offers_, a list of models with their builds, and two
 * indices select the model and the build on show. Each change of selection passes through
 * change_dealership_index, which shows the boat and refills the panel. A completed trade leaves
 * for the boat menu with the newly parked boat, while a refused one leaves the selection as it
 * was.
 */
#include "garage/prep/menu_dealership.h"

#include "engine/core/text.h"
#include "engine/ui/ui.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/zu_object.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/widgets/guage.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/boat_trade.h"
#include "garage/prep/prep.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

// The position in the hull's stat_list of the rating that is titled MAX SPEED instead of by its
// own id.
constexpr std::size_t speed_gauge = 1;
// A longer list has its dots shared out among the boats.
constexpr int most_dots = 16;
constexpr float other_dot_opacity = 0.3f;

}  // namespace

void menu_dealership::toggle_classification(std::string_view key) {
  const dealership_category* category = find_dealership_category(key);
  if (category == nullptr) {
    log::warning("menu_dealership: category {} DNE.", key);
    return;
  }
  const DataManager& store = *DataManager::instance;
  open(offers_in(*category, store.dealership_list, store.stored_boat_list), category->stored(),
       category->stored() ? "There are no boats in storage."
                          : "There are no boats for sale in this class.");
}

// Tabs and class lists are switched before the data is needed, so they work even while there is no
// DataManager. The counts are then refreshed for all classes, not just those of the chosen family.
void menu_dealership::show_family(boat_family family) {
  for (int i = 0; i < family_count; ++i) {
    const bool shown = i == static_cast<int>(family);
    shop_category_families.at(i)->set_active(shown);
    family_tabs.at(i)->set_selected(shown);
  }
  if (DataManager::instance == nullptr) {
    return;
  }
  for (const auto& [drag_class, count] : class_counts) {
    // Counts models, not builds: a model with three builds adds one.
    const auto models =
        std::ranges::count_if(DataManager::instance->dealership_list,
                              [drag_class = drag_class](const boat_grouping& model) {
                                return model.profiles.front()->classification == drag_class;
                              });
    count->set_text(models == 0 ? "NONE ON SALE" : fmt::format("{} BOATS", models));
  }
}

void menu_dealership::open(std::vector<dealership_offer> boats, bool stored, const char* if_none) {
  // Returns before anything is changed, so an empty category leaves the present menu and list in
  // place.
  if (boats.empty()) {
    zu::core->menu->info_stripe->send_message(if_none);
    return;
  }
  offers_ = std::move(boats);
  stored_category = stored;
  // The old index may lie beyond the end of the new list. It and stored_category must be set
  // before the refresh below, which reads both.
  dealership_list_index = 0;
  studio().switch_state(prep_state::shop);
  ui_hud::instance->switch_menu(menu_state::prep_shop, true);
  change_dealership_index(0);
}

void menu_dealership::step(int boats) {
  const int count = static_cast<int>(offers_.size());
  // Wraps round at both ends; count is added so that a step back can't give a negative remainder.
  // With 5 models, one back from 0 is 4, and one on from 4 is 0. Each step starts again at the
  // model's first build.
  dealership_list_index = (dealership_list_index + boats + count) % count;
  change_dealership_index(0);
}

// The build must exist in the current model, because shown looks it up with at, which throws when
// out of range. The studio gets a clone, so the offer itself isn't the object on display.
void menu_dealership::change_dealership_index(int build) {
  dealership_list_type_index = build;
  for (int i = 0; i < std::ssize(build_buttons); ++i) {
    build_buttons[i]->set_selected(i == build);
  }
  studio().show(shown()->clone());
  load_shop(*shown());
  ui_hud::wobble(ui_hud::stand::boat, 1);
  zu::core->audio->Random("fx_metal_soft");
}

void menu_dealership::toggle_buy_boat(payout_type currency) {
  if (buy_boat(*shown(), currency)) {
    take_delivery();
  }
}

void menu_dealership::toggle_retrieve() {
  // The offer list shares ownership of the boat, so it stays alive when retrieve_boat removes it
  // from the stored list.
  if (retrieve_boat(shown())) {
    take_delivery();
  }
}

// By now the trade has parked the boat, so the studio is given the current profile and no longer
// the offer.
void menu_dealership::take_delivery() {
  studio().show(current_profile().clone());
  ui_hud::instance->switch_menu(menu_state::prep_boat, true);
  ui_hud::wobble(ui_hud::stand::boat, 1);
}

const std::shared_ptr<boat_profile>& menu_dealership::shown() const {
  return offers_.at(dealership_list_index).at(dealership_list_type_index);
}

void menu_dealership::load_shop(const boat_profile& profile) {
  update_circle_index();
  shop_info_title->set_text(profile.get_name());
  shop_info_description->set_text(profile.description);
  shop_info_class->set_text(profile.get_classification());
  shop_info_star->set_sprite(profile.get_star());
  load_prices(profile.payout);

  const part* hull = profile.get_part_by_category("hull");
  for (std::size_t i = 0; i < shop_info_guages.size(); ++i) {
    guage& gauge = *shop_info_guages[i];
    // Gauges beyond the hull's ratings are hidden, and all of them are when there is no hull. With
    // four ratings, gauges 0 to 3 show.
    const bool rated = hull != nullptr && i < hull->stat_list.size();
    gauge.object().set_active(rated);
    if (rated) {
      const stat& rating = hull->stat_list[i];
      gauge.title->set_text(i == speed_gauge ? "MAX SPEED:" : engine::to_upper(rating.id) + ":");
      gauge.set_target_primary(rating.value);
    }
  }
  zu::core->objects->explode("particle_explosion_large", 1, studio().boat_pivot->position());
}

// A stored boat gets only the retrieve button. One for sale can be bought with gold at any level,
// and beside that shows either the cash button or the level it requires, never both; a gold_only
// boat shows neither. The price texts are set in every case, whether or not their buttons show.
void menu_dealership::load_prices(const payout& price) {
  const bool for_cash = !stored_category && !price.gold_only;
  const bool too_junior = zu::core->save->level < price.level_requirement;
  shop_button_retrieve->set_active(stored_category);
  shop_build_type->set_active(!stored_category);
  shop_button_gold->set_active(!stored_category);
  shop_button_cash->set_active(for_cash && !too_junior);
  shop_button_level_requirement->set_active(for_cash && too_junior);
  shop_level->set_text(std::to_string(price.level_requirement));
  shop_cash->set_text("$" + engine::format_grouped(price.cash));
  shop_gold->set_text(std::to_string(price.gold));
}

void menu_dealership::update_circle_index() {
  // All dots are switched off first, so that none remain lit from a longer list.
  for (objectPooler* dot : index_circle->pool) {
    dot->object().set_active(false);
  }
  const int boats = static_cast<int>(offers_.size());
  const int dots = std::min(boats, most_dots);
  for (int i = 0; i < dots; ++i) {
    // Up to 16 boats have a dot each. Beyond that neighbours share one: with 40 boats, index 5
    // lights dot 5 * 16 / 40 = 2, and the last, 39, lights dot 15. With no boats there are no
    // dots, so the loop never divides by zero.
    const bool current = i == dealership_list_index * dots / boats;
    index_circle->take<engine::ui::element>()->look.opacity = current ? 1 : other_dot_opacity;
  }
}

}  // namespace kelvara
