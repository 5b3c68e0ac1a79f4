/*
 * Runs the settings page: toggles change fields in the player's save, and update methods carry
 * those fields to the audio, the renderer and the labels. Some toggles write the save themselves,
 * while others only change it in memory. A new name goes to the backend first and is stored only
 * once the answer is good. Cloud backup either starts an upload or leads the player to sign in.
 */
#include "saves/zu_settings.h"

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "engine/render/water/water_surface.h"
#include "engine/ui/text/utf8.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "online/backend/zu_playfab.h"
#include "online/zu_mobile.h"
#include "protocol/backend.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

// The order is that of the stored tod_mode values, since the mode is used directly as the index.
constexpr std::array tod_names{"DYNAMIC", "MORNING", "NOON", "EVENING", "NIGHT"};
// The first is the default, our own edge filter: on a software renderer it costs a little less than
// FXAA and a fraction of MSAA. A save from before it was offered holds 0, which had meant none.
constexpr std::array aa_names{"SMOOTH", "FXAA", "MSAA", "OFF"};
// These are positions in aa_names and values in the save, so they must change together. OFF, at 3,
// needs no constant: it is the case where none of the three matches.
constexpr int smooth_index = 0;
constexpr int fxaa_index = 1;
constexpr int msaa_index = 2;

// What one quality level sets. render_scale goes to the renderer unchanged, post_effects switches
// bloom and ambient occlusion together, and reflection applies to the water surfaces.
struct picture_quality {
  float render_scale;
  bool post_effects;
  bool reflection;
};
// By quality index.
constexpr std::array<picture_quality, engine::quality_levels.size()> picture_qualities{{
    {0.5f, false, false},
    {2.0f / 3, false, true},
    {2.0f / 3, true, true},
    {1, true, true},
    {1, false, true},
}};

zu_save& save() {
  return *zu::core->save;
}

const char* on_or_off(bool on) {
  return on ? "ON" : "OFF";
}

// An index outside the names leaves the label as it was, so a stored value this page does not know
// cannot read past the array.
template <typename Names>
void show_choice(engine::ui::label& label, const Names& names, int index) {
  if (index >= 0 && index < std::ssize(names)) {
    label.set_text(names[index]);
  }
}

std::string offline_notice(std::string_view wish) {
  return fmt::format("You are offline. You must be signed in to a server to {}.", wish);
}

std::string connection_notice(std::string_view wish) {
  return fmt::format(
      "The server could not be reached, so it was not possible to {}. Please try "
      "again later.",
      wish);
}

/// The name's first characters, as many as the backend allows. It counts in UTF-16 units, so a
/// character beyond the basic plane counts twice; no character is split.
std::string name_within_limit(std::string_view name) {
  const auto most = static_cast<std::size_t>(protocol::display_name_max);
  std::size_t units = 0;
  std::size_t end = 0;
  while (end < name.size()) {
    // In UTF-8 a first byte of 0xF0 or more begins a four-byte character, which takes two units in
    // UTF-16. With one unit left, such a character ends the loop and is dropped whole.
    const std::size_t width = static_cast<unsigned char>(name[end]) >= 0xF0 ? 2 : 1;
    if (units + width > most) {
      break;
    }
    units += width;
    // Steps over a whole character, so the cut below falls between characters.
    end = engine::ui::next_character(name, end);
  }
  return std::string{name.substr(0, end)};
}

// Steps on and wraps to the first. With a count of 4, 1 gives 2 and 3 gives 0; an index out of
// range, such as -1 or 7, also gives 0.
int next_of(int index, int count) {
  return index >= 0 && index < count - 1 ? index + 1 : 0;
}

}  // namespace

// Assumes that the labels are set, apart from the backup label, which may be missing.
void zu_settings::update_all() {
  update_sound();
  update_quality();
  update_name();
  update_race_labels();
  update_aa();
  update_backup();
}

void zu_settings::update_backup() {
  if (backup == nullptr) {
    return;
  }
  // The phone services may be missing, in which case the label rests on the save alone.
  const zu_playfab* playfab = zu::core->mobile != nullptr ? zu::core->mobile->playfab : nullptr;
  // A failure comes before the time of an older success, so that a stale date does not hide it.
  if (playfab != nullptr && playfab->backup_failure()) {
    backup->set_text("LAST BACKUP FAILED: " + engine::to_upper(*playfab->backup_failure()));
  } else if (save().timestamp_cloud != engine::date_time{}) {
    backup->set_text("BACKED UP " + save().timestamp_cloud.to_string());
  } else {
    backup->set_text(save().cloud_sync_enabled ? "NOT BACKED UP YET" : "CLOUD BACKUP IS OFF");
  }
}

void zu_settings::update_sound() {
  sound->set_text(on_or_off(save().sound));
  music->set_text(on_or_off(save().music));
  // Switching off sets the volume to 0; playback itself is not touched here.
  zu::core->audio->set_volume("sound_controller", save().sound ? 1 : 0);
  zu::core->audio->set_volume("music_controller", save().music ? 1 : 0);
}

void zu_settings::update_quality() {
  const int last = static_cast<int>(picture_qualities.size()) - 1;
  auto& picture = engine::the<engine::render_settings>();
  // Only the value used is clamped, not the saved one: a stored 9 draws at level 4 and stays 9 in
  // the save.
  picture.quality = std::clamp(save().quality_index, 0, last);
  const picture_quality& chosen = picture_qualities[picture.quality];
  picture.render_scale = chosen.render_scale;
  picture.bloom = chosen.post_effects;
  picture.ambient_occlusion = chosen.post_effects;
  // Reflection belongs to each water surface rather than to the render settings, so the surfaces
  // under the water plane are set one by one.
  for (auto* water : GameManager::instance->water_plane->all_in_children<engine::water_surface>()) {
    water->reflection = chosen.reflection;
  }
  quality->set_text(std::string{picture.current_quality().name});
}

void zu_settings::update_aa() {
  auto& picture = engine::the<engine::render_settings>();
  // At most one of the three flags is true. With OFF, or an index that is not known, all of them
  // are false.
  picture.smooth_edges = save().aa_index == smooth_index;
  picture.fxaa = save().aa_index == fxaa_index;
  picture.msaa = save().aa_index == msaa_index;
  show_choice(*aa_mode, aa_names, save().aa_index);
}

void zu_settings::update_name() {
  username->set_text(save().username);
  zu::core->menu->flush_exp();
}

void zu_settings::update_race_labels() {
  signal->set_text(on_or_off(save().signal));
  show_choice(*tod, tod_names, static_cast<int>(save().tod_mode));
  camera->set_text(save().camera_realism ? "REALSIM" : "DYNAMIC");
  // side_random wins over side_east, which has a meaning only when the side is not random.
  side->set_text(save().side_random ? "RANDOM" : save().side_east ? "EAST" : "WEST");
  dogbox->set_text(save().dogbox_mode_normal ? "NORMAL" : "REVERSED");
}

void zu_settings::toggle_sound() {
  save().sound = !save().sound;
  update_sound();
}

void zu_settings::toggle_music() {
  save().music = !save().music;
  update_sound();
}

void zu_settings::toggle_signal() {
  save().signal = !save().signal;
  update_race_labels();
}

void zu_settings::toggle_quality() {
  // The last level is left out of the cycle: with five levels the button goes 0, 1, 2, 3 and back
  // to 0. A save that holds 4 is still honoured by update_quality(), and the next press takes it
  // to 0.
  const int offered = static_cast<int>(picture_qualities.size()) - 1;
  save().quality_index = next_of(save().quality_index, offered);
  update_quality();
}

// A stored mode that this version does not know stays as it is.
void zu_settings::toggle_tod() {
  const int mode = static_cast<int>(save().tod_mode);
  const int modes = static_cast<int>(tod_names.size());
  // Unlike next_of(), which would send an unknown value to the first choice. The known modes wrap:
  // 4 becomes (4 + 1) % 5, which is 0.
  if (mode >= 0 && mode < modes) {
    save().tod_mode = static_cast<tod_mode>((mode + 1) % modes);
  }
  update_race_labels();
}

// Steps through RANDOM, EAST, WEST and back to RANDOM. From random, side_east becomes true; from
// east, both flags become false; from west, side_random becomes true. The old side_random is kept
// aside because the second line needs it after the first has overwritten it.
void zu_settings::toggle_side() {
  const bool was_random = save().side_random;
  save().side_random = !was_random && !save().side_east;
  save().side_east = was_random;
  update_race_labels();
}

void zu_settings::toggle_camera() {
  save().camera_realism = !save().camera_realism;
  save().save_core_data();
  update_race_labels();
}

void zu_settings::toggle_aa() {
  save().aa_index = next_of(save().aa_index, static_cast<int>(aa_names.size()));
  save().save_core_data();
  update_aa();
}

void zu_settings::toggle_dogbox() {
  save().dogbox_mode_normal = !save().dogbox_mode_normal;
  save().save_core_data();
  update_race_labels();
}

void zu_settings::toggle_rename() {
  // The callback uses this object when the player confirms, so the page must still exist then.
  zu::core->menu->info_stripe->send_rename(save().username, [this] { rename_callback_function(); });
}

void zu_settings::rename_callback_function() {
  // A name kept from an older save may be longer than the field lets a player type.
  const std::string name =
      name_within_limit(engine::to_upper(zu::core->menu->info_stripe->rename_field->text()));
  // The name travels with its request, so a second one cannot be mistaken for it.
  zu::core->mobile->playfab->update_username(name, [this, name](const auto&, const auto& error) {
    // Until the backend answers, the save and the label keep the old name, and an error leaves
    // them so.
    if (error) {
      rename_error(*error);
    } else {
      rename_success(name);
    }
  });
}

void zu_settings::rename_error(const zu_playfab_error& error) {
  using enum zu_playfab_error::ERROR_CODE;
  info_stripe& stripe = *zu::core->menu->info_stripe;
  // The tests go from the most specific reason to the general report, and the first that fits
  // gives the only message.
  if (error.name_taken) {
    stripe.send_message("This username is already taken, please try another!");
  } else if (error.error_code == NOT_SIGNED_IN) {
    stripe.send_message(offline_notice("change your name"));
  } else if (error.error_code == IDENTICAL_REQUEST_ALREADY_PENDING) {
    stripe.send_message("Your last change of name is still on its way.");
  } else if (error.playfab_error &&
             error.playfab_error->code == services::service_error::connection_failed) {
    stripe.send_message(connection_notice("change your name"));
  } else {
    // Never an empty box: the report falls back to the code's name when there is no text.
    stripe.send_message(error.GenerateErrorReport());
  }
  // Asking again makes sense only where another name would do.
  if (error.name_taken || error.error_code == INVALID_PARAMETERS) {
    toggle_rename();
  }
}

void zu_settings::rename_success(std::string name) {
  save().username = std::move(name);
  // Stored before the label is refreshed, since update_name() reads the name from the save.
  save().save_core_data();
  update_name();
}

void zu_settings::toggle_cloud_save() {
  zu_playfab& playfab = *zu::core->mobile->playfab;
  zu_facebook* social = zu::core->mobile->facebook;
  info_stripe& stripe = *zu::core->menu->info_stripe;
  // Already signed in: backup is switched on before the upload is asked for, and no question is
  // needed.
  if (social != nullptr && social->fb_is_logged_in()) {
    // Switched on only: a player who asks again gets a fresh upload.
    playfab.enable_cloud_save();
    playfab.force_upload_cloud_backup();
    stripe.send_message("icon_cloud_save", "Cloud backup is on. Your saves are on their way.");
    return;
  }
  // Without the sign-in service or a backend, the question below could lead nowhere, so the player
  // is told they are offline.
  if (social == nullptr || playfab.backend() == nullptr) {
    stripe.send_message(offline_notice("back up your saves"));
    return;
  }
  stripe.send_yes_no("icon_cloud_save",
                     "Save your purchases by signing in with a Kelvara account. Would you like to "
                     "continue?",
                     [social] { social->fb_login(); });
}

}  // namespace kelvara
