/*
 * Drives the editor's pages for paint, decals, name and flag. `load_custom_profile` puts a clone
 * of the current boat in the studio, `switch_menu` shows one page and aims the camera, and the
 * handlers then change the clone's looks through `edited()`. The current boat's own profile
 * changes in two places only: `customize_merge_changes`, and `toggle_install_mods`, which takes
 * the payment too. The price is worked out when a state without a case of its own in `open_page`
 * is shown, so that page must be opened after the edits and before installing.
 */
#include "garage/editor/customize.h"

#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "engine/core/text.h"
#include "engine/render/rig/free_look_camera.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/sound/zu_audio.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "garage/prep/prep.h"
#include "saves/save_step.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"

namespace kelvara {
namespace {

constexpr std::array layer_titles{"PRIMARY", "SECONDARY", "TERTIARY"};
constexpr float whole_boat_zoom = 0.75f;
constexpr float hull_zoom = 0.5f;
constexpr float seat_zoom = 0.7f;
/// Seats sit down in the cockpit: they are shown from high on the orbit, looking in.
constexpr float seat_view_height = 0.9f;
constexpr float engine_zoom = 0.6f;
constexpr float flag_zoom = 0.25f;
constexpr float name_zoom = 0.15f;

// A reference into the studio boat's profile, so writes take effect on the clone at once. Showing
// another boat replaces what it refers to: fetch it anew and don't hold on to it.
custom_profile& edited() {
  return studio().boat->profile->custom_profile;
}

decal_textures decals() {
  return zu::core->custom->decals();
}

/// The "boat" profile orbits the whole hull; the "engine" one comes close enough to fill the
/// picture with a seat or an engine; the "flag" one as close, but keeps the tall pole whole on a
/// wide screen.
void look_at(scene_object* subject, float zoom, std::string_view profile = "boat") {
  zu::core->camera->lerp(subject, 1);
  zu::core->camera->load_profile(profile);
  zu::core->camera->zoom_target = zoom;
}

/// What has been paid for stays owned, whatever the editor did to its marks.
void keep_ownership(custom_profile& looks, const custom_profile& owned) {
  looks.flag_unlocked |= owned.flag_unlocked;
  looks.name_unlocked |= owned.name_unlocked;
  looks.decal_unlocked |= owned.decal_unlocked;
}

}  // namespace

// The clone lets the player try out looks without touching the current boat. The menu opens only
// for a boat with a cabin, since the seat, flag and name pages aim the camera at the cabin's
// parts.
void customize::load_custom_profile() {
  studio().show(current_profile().clone());
  if (studio().boat->cabin != nullptr) {
    ui_hud::instance->switch_menu("prep_boat_category_customize");
  }
}

void customize::switch_menu(menu_state state) {
  const auto found = pages.find(state);
  object().set_active(found != pages.end());
  for (const auto& entry : pages) {
    // Elements are compared, not states, so that two states can share one page. Comparing states
    // would let the later map entry hide the page that the earlier one had just shown.
    entry.second->show(found != pages.end() && entry.second == found->second);
  }
  if (found != pages.end()) {
    open_page(state, *found->second);
  }
}

void customize::open_page(menu_state state, engine::ui::element& page) {
  boat& shown = *studio().boat;
  // Each case loads the page's controls or looks from the clone; the decal page is the one that
  // leaves the camera's subject and zoom as they were.
  switch (state) {
    case menu_state::prep_boat_customize_paint_hull:
      open_paint(&custom_profile::paint_hull);
      look_at(studio().camera_target, hull_zoom);
      break;
    case menu_state::prep_boat_customize_paint_seat:
      open_paint(&custom_profile::paint_seat);
      // The seat's pivot lies at its foot; the driver's eye is where the seat fills the view.
      look_at(shown.cabin->vcam_first, seat_zoom, "engine");
      // Set after `look_at`, so that this height has the last word over the profile loaded there.
      zu::core->camera->vcam_freelook->y_axis.value = seat_view_height;
      break;
    case menu_state::prep_boat_customize_paint_engine:
      open_paint(&custom_profile::paint_engine);
      look_at(shown.engine_root, engine_zoom, "engine");
      break;
    case menu_state::prep_boat_customize_flag:
      // A boat without a flag gets the first of the catalogue, which `zu_custom::load_metadata`
      // requires to exist.
      if (edited().flag_id.empty()) {
        edited().flag_id = zu::core->custom->flags.front().name;
      }
      // Merely opening this page flies the flag and marks it as wanted. `toggle_revert_flag`
      // clears both marks again.
      edited().flag_unlocked = true;
      edited().flag_equipped = true;
      shown.load_flag();
      look_at(shown.cabin->flag_view, flag_zoom, "flag");
      break;
    case menu_state::prep_boat_customize_name:
      name_input_field->set_text(edited().name);
      name_color_picker->set_color(edited().name_color);
      look_at(&shown.cabin->name_labels.front()->object(), name_zoom);
      break;
    case menu_state::prep_boat_customize_decal:
      toggle_layer(true);
      break;
    default:
      // The price compares the clone with what the current boat has. With nothing to pay, the
      // install button is hidden; otherwise `toggle_install_mods` charges this stored figure
      // without working it out again.
      customize_cost = edited().calculate_profile_price(current_profile().custom_profile);
      button_customize_install->set_active(customize_cost > 0);
      button_customize_install_value->set_text(std::to_string(customize_cost));
      look_at(studio().camera_target, whole_boat_zoom);
      break;
  }
  zu::core->camera->lock_freelook_right_gap(page);
}

void customize::customize_merge_changes() {
  current_profile().custom_profile.merge_changes(edited());
  save_or_report(current_profile());
}

void customize::toggle_install_mods() {
  zu_save& save = *zu::core->save;
  // Checked before anything is changed, so a payment that can't be met leaves both the looks and
  // the save as they were.
  if (!save.check_payout(customize_cost, payout_type::gold, true)) {
    return;
  }
  // A copy, not a reference: the clearing and swapping below leave the studio boat's looks alone.
  custom_profile looks = edited();
  looks.clear();
  custom_profile& owned = current_profile().custom_profile;
  keep_ownership(looks, owned);
  // The looks and their price land together, or the change is refused.
  const core_data before = save;
  save_step step;
  // From here `looks` holds the boat's former looks, so a second swap is all that is needed to
  // bring them back.
  std::swap(owned, looks);
  save.process_payout(customize_cost, payout_type::gold);
  // The step is committed only if the profile was saved, as `||` skips the second call after a
  // failure. When either fails, the looks and the core data return to their earlier state, and the
  // top bar is refreshed because the payment had already changed that data.
  if (!save_or_report(current_profile()) || !step.commit_or_discard()) {
    std::swap(owned, looks);
    static_cast<core_data&>(save) = before;
    zu::core->menu->update_top_bar();
    tell_boat_not_saved();
    return;
  }
  zu::core->menu->overlay->message("[PURCHASE COMPLETE]: MODS APPLIED",
                                   overlay_message_type::reward);
  ui_hud::instance->switch_menu(menu_state::prep_boat, true);
}

// `area_` is a pointer to member, so one set of handlers serves hull, seat and engine. It is
// resolved against the current clone on each call and stays valid when another boat is shown.
paint_profile& customize::paint() const {
  return edited().*area_;
}

void customize::open_paint(paint_profile custom_profile::*area) {
  area_ = area;
  // Each area starts at the primary colour, whichever layer was last selected in another one.
  layer_index = 0;
  paint_tab_decal->set_active(area == &custom_profile::paint_hull);
  load_paint_layer();
}

void customize::step_layer(int steps) {
  constexpr int layers = layer_titles.size();
  zu::core->audio->Play("fx_metal");
  // Adding the layer count keeps the remainder from going negative. Stepping left from 0 gives (0
  // - 1 + 3) % 3 = 2, and right from 2 gives (2 + 1 + 3) % 3 = 0. This holds for steps down to -3.
  layer_index = (layer_index + steps + layers) % layers;
  load_paint_layer();
}

void customize::load_paint_layer() {
  const paint_colors colors{paint().color_primary, paint().color_secondary, paint().color_tertiary};
  layer_title->set_text(layer_titles.at(layer_index));
  paint_color_picker->set_color(colors.at(layer_index));
}

// A swatch replaces the selected layer's colour and marks the area both as wanted and as
// overriding its usual colours. The reload then brings the picker in line with the swatch.
void customize::toggle_button_color(color swatch) {
  zu::core->audio->Play("fx_paint");
  paint().set_color(layer_index, swatch);
  paint().unlocked = true;
  paint().override_colors = true;
  load_paint_layer();
}

void customize::update_paint_color(color picked) {
  paint().set_color(layer_index, picked);
}

void customize::toggle_revert_colors() {
  // The engine goes back by dropping the override and reloading the boat, while hull and seat have
  // default colours that can be written in directly.
  if (area_ == &custom_profile::paint_engine) {
    paint().override_colors = false;
    studio().boat->load_profile();
  } else {
    const bool hull = area_ == &custom_profile::paint_hull;
    paint().set_colors(hull ? default_hull_colors : default_seat_colors);
    paint().update(decals());
  }
  load_paint_layer();
}

decal_layer& customize::decal() const {
  return layer_A ? edited().paint_hull.decal_A : edited().paint_hull.decal_B;
}

void customize::toggle_layer(bool layer_is_A) {
  layer_A = layer_is_A;
  layer_arrow_A->set_selected(layer_A);
  layer_arrow_B->set_selected(!layer_A);
  // The controls follow the layer that was just selected. Filling them is not an edit by the
  // player, hence the silent setters.
  decal_slider_color_transparency->set_value_silently(decal().color.a);
  decal_slider_offset_x->set_value_silently(decal().offset.x);
  decal_slider_offset_y->set_value_silently(decal().offset.y);
  decal_slider_scale_x->set_value_silently(decal().scale.x);
  decal_slider_scale_y->set_value_silently(decal().scale.y);
  load_decal_texture();
}

void customize::step_decal_texture(int steps) {
  // May leave the range for a moment; `load_decal_texture` wraps it before it is used.
  decal().index += steps;
  load_decal_texture();
}

void customize::load_decal_texture() {
  const int last = static_cast<int>(decals().size()) - 1;
  int& index = decal().index;
  // Steps past either end wrap round. With five decals, `last` is 4: an index of 5 becomes 0, and
  // -1 becomes 4. As `index` is a reference, the corrected value is stored in the layer too.
  if (index < 0 || index > last) {
    index = index < 0 ? last : 0;
  }
  // Index 0 means no decal, so it doesn't set the mark. `|=` keeps a mark that is already there,
  // so stepping back to 0 doesn't take away a decal the boat owns.
  edited().decal_unlocked |= index != 0;
  decal_none->set_active(index == 0);
  decal_texture->set_texture(decals()[index]).show(index != 0);
  decal_color_picker->set_color(decal().color);
  edited().paint_hull.update_decals(decals());
}

void customize::edit_decal(const std::function<void(decal_layer&)>& change) {
  change(decal());
  edited().paint_hull.update_decals(decals());
}

void customize::update_name(const std::string& text) {
  // `text` can be the edited name itself, as the colour and font handlers pass it. `typed` is a
  // view into it and must not be read once that name has been assigned.
  const std::string_view typed = engine::trim(text);
  if (typed.empty()) {
    // No lettering is no name to pay for: the boat keeps the name, or the want of one, it had.
    const custom_profile& owned = current_profile().custom_profile;
    edited().name = owned.name;
    edited().name_unlocked = owned.name_unlocked;
  } else {
    edited().name = engine::to_upper(typed);
    edited().name_unlocked = true;
  }
  edited().update_name();
}

void customize::update_name_color(color picked) {
  // Lettering is kept opaque whatever alpha the picker delivers. Going through `update_name`
  // redraws it and applies the same rules for an empty name.
  edited().name_color = picked.with_alpha(1);
  update_name(edited().name);
}

void customize::update_name_font(int index) {
  edited().name_font_index = index;
  update_name(edited().name);
}

// Only the choice and its mark are written here, since opening the page has already set
// `flag_equipped`. The player's flag is reloaded directly, without going through the boat.
void customize::toggle_flag(const material_flag& chosen) {
  zu::core->audio->Play("fx_flag");
  edited().flag_id = chosen.name;
  edited().flag_unlocked = true;
  zu::core->custom->flag_A->load(&chosen);
}

void customize::toggle_revert_flag() {
  edited().flag_equipped = false;
  edited().flag_unlocked = false;
  studio().boat->load_flag();
  // Leaves the page, as opening it is what equips a flag.
  ui_hud::instance->back();
}

}  // namespace kelvara
