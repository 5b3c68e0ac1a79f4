/*
 * Builds the settings page from constant tables: two groups of rows, then a foot with cloud backup
 * and links. Each row's entry holds pointers to members of zu_settings, so one loop can wire a tap
 * to its toggle and hand the row's value label back to the settings object. The links work in the
 * same way through methods of zu_mobile. Tap handlers keep a reference to the settings object, so
 * it must outlive the page.
 */
#include "framework/links.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "saves/zu_settings.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

// One row as data. The array sizes below must match their entries: a spare slot would hold null
// member pointers, and add_group writes through the label pointer of every slot.
struct setting {
  const char* name;
  const char* title;
  const char* icon;
  const char* hint;
  ui::label* zu_settings::*label;
  void (zu_settings::*toggle)();
};

using page = zu_settings;

constexpr std::array<setting, 5> sight_and_sound{{
    {"sound", "Sound", "icon_sound", "Engines, water and menus", &page::sound, &page::toggle_sound},
    {"music", "Music", "icon_music", "The jukebox and race themes", &page::music,
     &page::toggle_music},
    {"signal", "Signal", "icon_horn", "Staging and start-light tones", &page::signal,
     &page::toggle_signal},
    {"quality", "Quality", "icon_graphics", "Resolution, shadows and glow", &page::quality,
     &page::toggle_quality},
    {"anti_aliasing", "Anti-aliasing", "icon_eye", "Smooths jagged edges", &page::aa_mode,
     &page::toggle_aa},
}};

constexpr std::array<setting, 5> racing{{
    {"time_of_day", "Time of day", "icon_sun", "When your races are run", &page::tod,
     &page::toggle_tod},
    {"camera", "Camera", "icon_camera", "Dynamic cuts to the start and finish", &page::camera,
     &page::toggle_camera},
    {"lane", "Lane", "icon_swap", "Your side of the strip", &page::side, &page::toggle_side},
    {"gearbox", "Gearbox", "icon_gear", "Which way the shifter works", &page::dogbox,
     &page::toggle_dogbox},
    {"rename", "Racer name", "icon_player", "Shown on cards and leaderboards", &page::username,
     &page::toggle_rename},
}};

// The link is both the key that link_address looks up and the name of the button's element.
struct link_button {
  const char* link;
  const char* caption;
  void (zu_mobile::*open)();
};

constexpr std::array link_buttons{
    link_button{"privacy", "PRIVACY", &zu_mobile::hyperlink_privacy},
    link_button{"terms", "TERMS", &zu_mobile::hyperlink_terms},
    link_button{"facebook", "NEWS", &zu_mobile::facebook_app},
    link_button{"group", "COMMUNITY", &zu_mobile::facebook_group},
};

// Reads the mobile object at the moment of the tap, so it need not exist yet while the page is
// being built.
void open_link(const link_button& button) {
  zu_mobile& mobile = *zu::core->mobile;
  (mobile.*button.open)();
}

void add_group(ui::element& parent, std::string title, zu_settings& settings,
               std::span<const setting> rows) {
  auto& group = theme::column(parent).grow();
  theme::header(group, std::move(title));
  for (const setting& each : rows) {
    // Each row fills a cell, and the cells share the group's height: a taller window makes the
    // rows taller, down to the page's foot, rather than leaving a band under them empty.
    auto& cell = ui::add(group, "cell").grow();
    auto& row = theme::list_row(cell, each.title, each.icon, each.hint).named(each.name).fill();
    row.on_tap([&settings, toggle = each.toggle] { (settings.*toggle)(); });
    // Runs once for each row, so that after both groups are built the settings object can write
    // all ten values on the page.
    settings.*each.label = &row.value->plain().set_color(theme::palette::water);
  }
}

}  // namespace

void build_settings_page(stage& stage) {
  zu_settings& settings = *stage.root.settings;
  auto& room = menu_page(stage, zu_menu_state::main_menu_settings, "settings_page", "SETTINGS")
                   .column(theme::spacing);

  auto& groups = theme::row(room, theme::margin).stretch_items().grow();
  add_group(groups, "SIGHT AND SOUND", settings, sight_and_sound);
  add_group(groups, "RACING", settings, racing);

  auto& foot = theme::row(room).named("settings_foot");
  theme::secondary_button(foot, "CLOUD BACKUP", "icon_cloud_save")
      .named("cloud_backup")
      .on_tap([&settings] { settings.toggle_cloud_save(); });
  settings.backup = &theme::text(foot, "").named("backup_status");
  // A link with no address in the settings has no button.
  for (const link_button& each : link_buttons) {
    if (!link_address(each.link).empty()) {
      // The captured reference is to an element of link_buttons, which has static storage, so it
      // still holds when the tap comes long after the loop. Looping over copies would leave it
      // dangling.
      theme::button(foot, theme::looks::ghost, each.caption).named(each.link).on_tap([&each] {
        open_link(each);
      });
    }
  }
}

}  // namespace kelvara
