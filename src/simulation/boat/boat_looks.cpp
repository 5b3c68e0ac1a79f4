/*
 * Gathers the materials of a boat's placed models into the layers of its paint profiles, and
 * raises or lowers its flag. The loader takes the models slot by slot, appends their materials to
 * the hull, seat or engine paint, and then applies the looks with one update at the end. The
 * shader controllers must already hold their materials by then, since a slot they lack is passed
 * over. Without a cabin neither method does anything.
 */
#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "engine/ui/text_mesh.h"
#include "framework/zu.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_model.h"

namespace kelvara {
namespace {

/// A model's material slot, and the layer of a paint that colours it.
struct paint_layer {
  std::size_t slot;
  paint_profile::material_list paint_profile::*materials;
};

constexpr auto primary = &paint_profile::materials_primary;
constexpr auto secondary = &paint_profile::materials_secondary;
constexpr auto tertiary = &paint_profile::materials_tertiary;
constexpr auto decal = &paint_profile::materials_decal;

/// Skips the slots that the model does not have.
void bind(const shader_controller& model, paint_profile& paint,
          std::initializer_list<paint_layer> layers) {
  // Appending lets one layer collect several slots: the cabin's slots 0 and 1 both join the
  // primary list.
  for (const auto& [slot, materials] : layers) {
    if (slot < model.local_materials.size()) {
      (paint.*materials).push_back(model.local_materials[slot]);
    }
  }
}

/// The same for a layer that only a model with exactly `count` slots has.
void bind_when(std::size_t count, const shader_controller& model, paint_profile& paint,
               std::initializer_list<paint_layer> layers) {
  if (model.local_materials.size() == count) {
    bind(model, paint, layers);
  }
}

// The writer holds the labels weakly because it is stored in the profile: once the list is gone,
// `lock` gives null and a call does nothing.
custom_profile::name_label name_writer(std::weak_ptr<std::vector<ui::text_mesh*>> labels) {
  return [labels = std::move(labels)](const std::string& name, color ink, font_name font) {
    if (const auto shown = labels.lock()) {
      for (ui::text_mesh* label : *shown) {
        label->set_text(name).set_color(ink).set_font(zu_custom::font_file(font));
      }
    }
  };
}

}  // namespace

void boat::load_materials() {
  if (cabin == nullptr) {
    return;
  }
  // `at` throws for a type with no group, so every type asked for below needs one, even if it has
  // no materials to bind.
  const auto model = [this](machine_part_type type) -> const shader_controller& {
    return part_group_dictionary.at(type)->shader_controller;
  };
  custom_profile& looks = profile->custom_profile;
  // The binds only append, so without this a second load would add to what the last one left.
  looks.clear();
  name_labels_ = std::make_shared<std::vector<ui::text_mesh*>>(cabin->name_labels);
  looks.name_labels.push_back(name_writer(name_labels_));

  paint_profile& outside = looks.paint_hull;
  // Slot 0 is listed twice because it carries both the primary colour and the decal. A hull with
  // two slots gets primary, secondary and decal, and the tertiary entry is skipped.
  bind(model(machine_part_type::hull), outside,
       {{0, primary}, {1, secondary}, {2, tertiary}, {0, decal}});
  const shader_controller& cockpit = model(machine_part_type::cabin);
  bind(cockpit, outside, {{0, primary}, {1, primary}, {0, decal}});
  bind_when(5, cockpit, outside, {{4, tertiary}});
  for (const auto drive : {machine_part_type::propulsion, machine_part_type::propulsion_twin}) {
    bind(model(drive), outside, {{1, primary}, {2, secondary}});
    // The drive's first slot joins the tertiary layer only when `show_finish` returns false.
    if (!show_finish(model(drive), profile->get_part(drive), drive)) {
      bind(model(drive), outside, {{0, tertiary}});
    }
  }
  // A wing of more than three slots is not one that the paint knows how to colour.
  if (wing_controller.local_materials.size() <= 3) {
    bind(wing_controller, outside, {{0, primary}, {1, secondary}, {2, tertiary}});
  }
  const shader_controller& seats = model(machine_part_type::seat);
  bind(seats, looks.paint_seat, {{0, primary}, {1, secondary}});
  // The count must match exactly: a seat with four slots leaves both slot 2 and slot 3 out of the
  // paint.
  bind_when(3, seats, looks.paint_seat, {{2, tertiary}});

  if (engine_A != nullptr) {
    engine_A->load_materials(looks.paint_engine);
  }
  const shader_controller& blades = model(machine_part_type::propeller);
  if (!show_finish(blades, profile->get_part(machine_part_type::propeller),
                   machine_part_type::propeller)) {
    // The propeller takes its colour from the engine's paint, not the hull's, and again only
    // without a finish.
    bind(blades, looks.paint_engine, {{0, secondary}});
  }
  // This comes last because the lists have to be full before the looks are applied to them.
  looks.update(zu::core->custom->decals());
}

void boat::load_flag() {
  if (cabin == nullptr) {
    return;
  }
  const custom_profile& looks = profile->custom_profile;
  flag& flown = is_player ? *zu::core->custom->flag_A : *zu::core->custom->flag_B;
  // A rival's flag flies whatever its profile says; only the player can leave it off.
  const bool flies = !is_player || looks.flag_equipped;
  cabin->flag_pole->set_active(flies);
  if (flies) {
    flown.load(*cabin->flag_pivot, looks.flag_id);
  } else {
    flown.object().set_active(false);
  }
}

}  // namespace kelvara
