#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "boat_model/payout.h"
#include "framework/prelude.h"

namespace kelvara {

class guage;
class part_preview;
struct shop_category;

/// The part window: one category's parts, one at a time, against the one that is fitted.
class part_shop : public component {
 public:
  /// Opens the window on a category's first part.
  void load_part_selection(std::string_view category_id);
  /// Called whenever the window's state is entered.
  void load_metadata();

  void toggle_part_next() { step(1); }
  void toggle_part_previous() { step(-1); }
  void toggle_part_buy(payout_type currency);
  void toggle_part_install();
  void toggle_part_locked();

  const part& part_current() const { return *part_list.at(part_index); }

  part_preview* preview = nullptr;

  ui::label* category_title = nullptr;
  ui::image* category_icon = nullptr;
  ui::label* position = nullptr;
  ui::label* title = nullptr;
  ui::label* description = nullptr;
  ui::image* brand_name = nullptr;
  ui::image* brand_symbol = nullptr;
  ui::element* top_part = nullptr;
  std::array<guage*, 4> guages{};
  ui::image* odometer = nullptr;

  ui::button* button_install = nullptr;
  ui::button* button_installed = nullptr;
  ui::button* button_locked = nullptr;
  ui::button* button_cash = nullptr;
  ui::button* button_gold = nullptr;
  ui::label* cash_value = nullptr;
  ui::label* gold_value = nullptr;

 private:
  void step(int parts);
  void load_part_selection_window();
  void load_buttons(const part& shown);
  void load_stats(const part& shown);

  const shop_category* category_ = nullptr;
  std::vector<const part*> part_list;
  std::size_t part_index = 0;
};

}  // namespace kelvara
