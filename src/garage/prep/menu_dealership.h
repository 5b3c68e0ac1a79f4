#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "boat_model/payout.h"
#include "engine/ui/fwd.h"
#include "framework/prelude.h"
#include "garage/prep/dealership_categories.h"

namespace kelvara {

class boat_profile;
class guage;
class objectPooler;

/// Browsing the boats of one class, or those in the warehouse, to fill the selected bay.
class menu_dealership : public component {
 public:
  /// A chooser button's key: a class for sale, or a family's part of the warehouse. Opens the
  /// boat view, unless there is no boat to show.
  void toggle_classification(std::string_view key);
  /// Each shows one family's classes in the chooser.
  void toggle_shop_drag() { show_family(boat_family::drag); }
  void toggle_shop_jetsprint() { show_family(boat_family::jetsprint); }
  void toggle_shop_circle() { show_family(boat_family::circle); }

  void toggle_next_boat() { step(1); }
  void toggle_previous_boat() { step(-1); }
  /// Shows the stock (0), modified, perfected or diablo (3) build.
  void change_dealership_index(int build);

  void toggle_buy_boat(payout_type currency);
  void toggle_retrieve();

  engine::ui::label* shop_info_title = nullptr;
  engine::ui::label* shop_info_description = nullptr;
  engine::ui::label* shop_info_class = nullptr;
  engine::ui::image* shop_info_star = nullptr;
  std::array<guage*, 4> shop_info_guages{};
  engine::ui::label* shop_cash = nullptr;
  engine::ui::label* shop_gold = nullptr;
  engine::ui::label* shop_level = nullptr;
  scene_object* shop_button_cash = nullptr;
  scene_object* shop_button_gold = nullptr;
  scene_object* shop_button_level_requirement = nullptr;
  scene_object* shop_button_retrieve = nullptr;
  scene_object* shop_build_type = nullptr;
  std::vector<engine::ui::button*> build_buttons;
  /// The chooser's classes, by family, and the tabs that switch between them.
  std::array<scene_object*, family_count> shop_category_families{};
  std::array<engine::ui::button*, family_count> family_tabs{};
  /// Where a listed class says how many models are on sale.
  std::vector<std::pair<boat_classification, engine::ui::label*>> class_counts;
  /// A family's classes, and the one notice that stands in for them while none has a boat on sale.
  struct family_view {
    scene_object* classes = nullptr;
    scene_object* none_on_sale = nullptr;
    std::vector<boat_classification> sold_in;
  };
  std::array<family_view, family_count> family_views{};
  /// Of dots, one for each boat on offer.
  objectPooler* index_circle = nullptr;

 private:
  void show_family(boat_family family);
  void open(std::vector<dealership_offer> boats, bool stored, const char* if_none);
  void step(int boats);
  const std::shared_ptr<boat_profile>& shown() const;
  void load_shop(const boat_profile& profile);
  void load_prices(const payout& price);
  void update_circle_index();
  void take_delivery();

  /// A stored boat is a model with just one build.
  std::vector<dealership_offer> offers_;
  bool stored_category = false;
  int dealership_list_index = 0;
  int dealership_list_type_index = 0;
};

}  // namespace kelvara
