#pragma once

#include <map>

#include "boat_model/custom_profile.h"
#include "engine/ui/fwd.h"
#include "framework/menu_state.h"
#include "framework/prelude.h"

namespace kelvara {

struct material_flag;

/// The editor of a boat's paint, decals, name and flag. It works on the studio boat's own copy of
/// the looks, and only marks there what would have to be bought.
class customize : public component {
 public:
  /// Puts a fresh copy of the current boat on the stand, and opens the list of pages.
  void load_custom_profile();
  /// Shows the page of a state; any other state hides the editor.
  void switch_menu(menu_state state);

  /// Keeps the changes to what the boat already owns.
  void customize_merge_changes();
  /// Pays for the rest, and keeps that too.
  void toggle_install_mods();

  // Paint.
  void toggle_layer_left() { step_layer(-1); }
  void toggle_layer_right() { step_layer(1); }
  void toggle_button_color(color swatch);
  void update_paint_color(color picked);
  void toggle_revert_colors();

  // Decals.
  void toggle_layer(bool layer_is_A);
  void step_decal_texture(int steps);
  /// Changes the selected decal layer and shows the result.
  void edit_decal(const std::function<void(decal_layer&)>& change);

  // Name and flag.
  void update_name(const std::string& text);
  void update_name_color(color picked);
  void update_name_font(int index);
  void toggle_flag(const material_flag& chosen);
  void toggle_revert_flag();

  /// The gems that installing would cost.
  int customize_cost = 0;

  std::map<menu_state, engine::ui::element*> pages;
  scene_object* button_customize_install = nullptr;
  engine::ui::label* button_customize_install_value = nullptr;
  engine::ui::label* layer_title = nullptr;
  engine::ui::color_picker* paint_color_picker = nullptr;
  scene_object* paint_tab_decal = nullptr;
  engine::ui::input_field* name_input_field = nullptr;
  engine::ui::color_picker* name_color_picker = nullptr;
  engine::ui::button* layer_arrow_A = nullptr;
  engine::ui::button* layer_arrow_B = nullptr;
  engine::ui::image* decal_texture = nullptr;
  scene_object* decal_none = nullptr;
  engine::ui::color_picker* decal_color_picker = nullptr;
  engine::ui::slider* decal_slider_offset_x = nullptr;
  engine::ui::slider* decal_slider_offset_y = nullptr;
  engine::ui::slider* decal_slider_scale_x = nullptr;
  engine::ui::slider* decal_slider_scale_y = nullptr;
  engine::ui::slider* decal_slider_color_transparency = nullptr;

 private:
  void open_page(menu_state state, engine::ui::element& page);
  void open_paint(paint_profile custom_profile::*area);
  void step_layer(int steps);
  void load_paint_layer();
  void load_decal_texture();
  paint_profile& paint() const;
  decal_layer& decal() const;

  paint_profile custom_profile::*area_ = &custom_profile::paint_hull;
  int layer_index = 0;
  bool layer_A = true;
};

}  // namespace kelvara
