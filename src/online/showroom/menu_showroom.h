#pragma once

#include <string>
#include <vector>

#include "engine/ui/paint/shape_style.h"
#include "framework/prelude.h"
#include "online/backend/boat_contest_entry.h"
#include "online/showroom/boat_show_rules.h"

namespace kelvara {

class garage;
class zu_playfab;

/// The boat show: a hall whose bays hold this page's entrants, the entry of the bay in view with
/// its votes and a vote button, page dots and the week's countdown.
class menu_showroom : public component {
 public:
  void load_metadata();
  void init();
  void refresh();
  void next_page();
  void prev_page();
  void garage_index_changed(int spot_index);
  void setup_vote_button(int spot_index);
  void cast_vote();
  void tick();

  void on_update() override;
  void on_disable() override;

  bool has_next_page() const { return boat_show::pager::has_next_page(entry_count()); }
  bool has_prev_page() const { return pages.has_prev_page(); }
  int current_page_index() const { return pages.current_page_index(); }

  // Set by the scene.
  scene_object* button_next_boat = nullptr;
  scene_object* button_prev_boat = nullptr;
  ui::label* text_timer_label = nullptr;
  ui::label* text_timer = nullptr;
  scene_object* pager_root = nullptr;
  /// One dot for each page; `pager_dot_count` of them.
  std::vector<ui::image*> pager_dots;
  color pager_unselected_dot;
  color pager_selected_dot;
  scene_object* boat_entry_root = nullptr;
  ui::label* boat_entry_name = nullptr;
  ui::label* boat_entry_vote_count = nullptr;
  ui::label* boat_entry_description = nullptr;
  ui::button* boat_entry_button = nullptr;
  /// The vote button's outline, filled and outlined by its state.
  ui::shape_style boat_entry_button_shape;
  float boat_entry_button_outline_width = 2;
  /// For the caption and the icon in both states.
  color boat_entry_button_ink = engine::colors::white;
  color boat_entry_vote_enabled_color;
  color boat_entry_vote_disabled_color;
  /// Says why the hall is empty: offline, no answer, or no entrants yet.
  ui::label* status_line = nullptr;

  std::string boat_entry_description_format{boat_show::default_entry_description_format};
  kelvara::garage* showroom = nullptr;
  bool is_initialized = false;
  float tick_interval_seconds = 1;
  double last_tick_time = 0;
  boat_show::pager pages;
  std::vector<zu_playfab_boat_contest_entry> current_entries;
  bool page_load_in_progress = false;
  bool waiting_to_enable = false;
  bool cast_vote_in_progress = false;

  static constexpr const char* offline_text = "You are offline. The boat show needs a server.";
  static constexpr const char* no_answer_text = "The server did not answer. Try another page.";
  static constexpr const char* empty_text = "No boats have been entered this week yet.";
  /// Game seconds for which the pager stays hidden after a page has come.
  static constexpr float page_pause_seconds = 3;

 private:
  zu_playfab& playfab() const;
  int entry_count() const { return static_cast<int>(current_entries.size()); }
  const zu_playfab_boat_contest_entry* entry_at(int spot_index) const;
  void end_page_load();
  void show_dots();
  void show_status(const char* text);
  routine pause_routine();
};

}  // namespace kelvara
