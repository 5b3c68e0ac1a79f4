/*
 * Shows the cabin's alternative tanks, cans, gearboxes, wings and horn, and runs the shop's
 * preview. Fitted and previewed fittings take the same path through `show_fitting`, so a preview
 * is undone by showing the profile's parts again. Drives are previewed in the buffer groups, while
 * the fitted ones stay loaded but unrendered. The cabin must be loaded, since the fittings are
 * switched on its own models.
 */
#include <algorithm>
#include <span>

#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "boat_model/metadata_part_bundle.h"
#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_controller.h"
#include "simulation/engine/engine_model.h"
#include "simulation/materials/shader_group.h"

namespace kelvara {
namespace {

/// One of a cabin's alternative models, and the title of the part that it stands for.
struct fitting {
  std::string_view title;
  // A pointer to member, so one table serves whichever cabin is loaded.
  scene_object* cabin::*model;
};

// Matched by exact title. A tank with a title not listed here turns the holder on but shows no
// model in it.
constexpr std::array<fitting, 3> nitrous_tanks{{{"SMALL TANK", &cabin::nos_small},
                                                {"LARGE TANK", &cabin::nos_large},
                                                {"PREMIUM TANK", &cabin::nos_premium}}};
constexpr std::array<fitting, 3> fuel_cans{{{"LEADED GASOLINE", &cabin::fuel_small},
                                            {"RACING METHANOL", &cabin::fuel_large},
                                            {"NITRO", &cabin::fuel_premium}}};
/// In the order of `transmission_type`.
constexpr std::array<fitting, 3> gearboxes{{{"D-DRIVE", &cabin::v_drive_direct},
                                            {"2-SPEED DOGBOX", &cabin::v_drive_2},
                                            {"3-SPEED DOGBOX", &cabin::v_drive_3}}};

/// The shop categories that change the cabin, and the bundle that each one's parts come from.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> fitting_bundles{{
    {"nos", "engine_nos"},
    {"fuel", "engine_fuel"},
    {"transmission", "transmission"},
    {"wing", "wing"},
    {"horn", "custom_horn"},
}};

constexpr std::array drive_slots{machine_part_type::propulsion, machine_part_type::propulsion_twin,
                                 machine_part_type::propeller};

/// Shows the fitted part's model and hides the others. Returns the one shown, if any.
const fitting* show_only(const cabin& cockpit, std::span<const fitting> choices,
                         const part* fitted) {
  // The loop runs on after a match, because the remaining models must still be hidden. The result
  // points into the caller's table, which lets `load_transmission` work out its index.
  const fitting* shown = nullptr;
  for (const fitting& choice : choices) {
    const bool matches = fitted != nullptr && fitted->title == choice.title;
    (cockpit.*choice.model)->set_active(matches);
    if (matches) {
      shown = &choice;
    }
  }
  return shown;
}

bool is_drive(const part& entry) {
  return entry.metadata->category_id == "propulsion" || entry.metadata->category_id == "propeller";
}

}  // namespace

void boat::load_fittings() {
  for (const auto& [category, bundle] : fitting_bundles) {
    // A bundle with nothing fitted passes null, which clears away what a preview had shown there.
    show_fitting(category, profile->get_part(bundle));
  }
}

void boat::show_fitting(std::string_view category, const part* shown) {
  if (category == "nos") {
    load_nos(shown);
  } else if (category == "fuel") {
    load_fuel(shown);
  } else if (category == "transmission") {
    load_transmission(shown);
  } else if (category == "wing") {
    load_wing(shown);
  } else if (category == "horn") {
    load_horn(shown);
  }
}

void boat::load_nos(const part* fitted) {
  cabin->nos_holder->set_active(fitted != nullptr);
  show_only(*cabin, nitrous_tanks, fitted);
}

void boat::load_fuel(const part* fitted) {
  cabin->fuel_holder->set_active(fitted != nullptr);
  show_only(*cabin, fuel_cans, fitted);
}

void boat::load_transmission(const part* fitted) {
  const fitting* gearbox = show_only(*cabin, gearboxes, fitted);
  // With no matching gearbox the models are hidden and the controller keeps the transmission it
  // had.
  if (gearbox == nullptr) {
    return;
  }
  // The gearbox is put where the engine's pivot is at this moment and does not follow it later, so
  // the engine has to be mounted first.
  if (engine_A != nullptr) {
    scene_object& model = *(cabin->*gearbox->model);
    model.set_position(engine_A->transmission_pivot->position());
    model.set_rotation(engine_A->transmission_pivot->rotation());
  }
  // The position in the table is the enum's value: "3-SPEED DOGBOX" is the third entry and gives
  // 2. Reordering the table would select the wrong transmission.
  engine_controller->switch_transmission(
      static_cast<transmission_type>(gearbox - gearboxes.data()));
}

void boat::load_wing(const part* fitted) {
  // Flushed first, so that the controller holds no more than the wing shown now, or nothing when
  // there is none.
  wing_controller.flush();
  for (std::size_t i = 0; i < cabin->wing_shaders.size(); ++i) {
    shader_group& wing = *cabin->wing_shaders[i];
    // Shaders and brands are parallel lists: entry i of one belongs to entry i of the other.
    const bool shown = fitted != nullptr && fitted->id == cabin::wing_brands[i];
    wing.object().set_active(shown);
    if (shown) {
      wing_controller.load(wing);
    }
  }
}

// The fitted horn sounds in races too, not only in the shop. A horn of no known maker gets the
// stock one rather than a clip that does not exist.
void boat::load_horn(const part* fitted) {
  const auto& horn_makers = cabin::wing_brands;  // the same seven makers
  // With no horn at all the clip is "horn_oem" as well.
  const bool branded = fitted != nullptr && std::ranges::count(horn_makers, fitted->id) > 0;
  engine_controller->audio_horn->set_clip(
      engine::find_clip("horn_" + (branded ? fitted->id : "oem")));
}

void boat::override_part(const part& previewed) {
  if (cabin == nullptr) {
    return;
  }
  // The address is kept, so the part must live until the preview is reverted or the boat unloaded.
  // Previews of different fittings add up, but a new drive replaces the one previewed before.
  buffer_part_list.push_back(&previewed);
  if (is_drive(previewed)) {
    preview_drive(previewed);
    return;
  }
  const std::string& category = previewed.metadata->category_id;
  show_fitting(category, &previewed);
  if (category == "horn") {
    engine_controller->toggle_horn();
  } else if (category == "wing") {
    // The wing controller was refilled by `load_wing`, so the paints have to be bound to the new
    // wing.
    load_materials();
  }
}

void boat::revert_parts() {
  if (buffer_part_list.empty()) {
    return;
  }
  buffer_part_list.clear();
  // Goes before the fittings: it may move the engine back to its old mount, and
  // `load_transmission` then places the gearbox by that engine.
  revert_drive();
  load_fittings();
  load_materials();
}

void boat::preview_drive(const part& previewed) {
  // Clears an earlier preview, so that the buffer groups start out empty.
  revert_drive();
  // Holds the previewed part and what completes it, and nothing else, which keeps the real profile
  // out of the change.
  boat_profile trial;
  trial.parts = {&previewed};
  const bool is_propeller = previewed.metadata->category_id == "propeller";
  for (const machine_part_type type : drive_slots) {
    // All the fitted slots are hidden, even one that isn't being changed, because the buffer shows
    // its own copy of that part.
    part_group_dictionary.at(type)->shader_controller.disable_rendering();
    // Previewing a propeller, this is true for the two propulsion slots and false for the
    // propeller's, so the fitted drive joins in. Previewing a drive, only the fitted propeller
    // does; a fitted twin would otherwise win over a previewed single in `place_drives`.
    const bool completes_it = (type == machine_part_type::propeller) != is_propeller;
    if (const part* fitted = profile->get_part(type); fitted != nullptr && completes_it) {
      trial.parts.push_back(fitted);
    }
  }

  const drive_pair drives = place_drives(buffer_part_group_dictionary, trial);
  // The boat's `propulsion_A`, `propeller_A` and their twins are not touched, so `fitted_drives`
  // can still name the drives to go back to.
  connect_drives(drives);
  shape_drives(drives);
  for (const machine_part_type type : drive_slots) {
    machine_part_group& slot = *buffer_part_group_dictionary.at(type);
    slot.load_shaders();
    show_finish(slot.shader_controller, trial.get_part(type), type);
  }
}

void boat::revert_drive() {
  // Comes before the unloading, because an engine may be hanging on a previewed outboard and must
  // be moved off before that model is given up.
  connect_drives(fitted_drives());
  for (const machine_part_type type : drive_slots) {
    buffer_part_group_dictionary.at(type)->unload();
    part_group_dictionary.at(type)->shader_controller.enable_rendering();
  }
}

}  // namespace kelvara
