/*
 * Fills, lights and empties one reusable row tile; clear comes before each new filling, since
 * loading does not put out the highlight.
 */
#include "online/leaderboard/tile_leaderboard_entry.h"

#include "engine/ui/ui.h"

namespace kelvara {

void tile_leaderboard_entry::load_metadata(const zu_leaderboard_entry& shown) {
  entry = shown;
  // Players type their names: the labels show them plainly.
  name->plain().set_text(shown.display_name);
  position->set_text(std::to_string(shown.position));
  stat_value->set_text(shown.pretty_stat_value);
  object().set_active(true);
}

void tile_leaderboard_entry::highlight() {
  background->show();
}

void tile_leaderboard_entry::unhighlight() {
  background->hide();
}

void tile_leaderboard_entry::set_highlight_color(color shade) {
  // Starts from the present style, so only the two fill colours change.
  ui::shape_style lit = background->look.background.value_or(ui::shape_style{});
  lit.fill = shade;
  lit.fill_to = shade;
  background->look.background = lit;
}

void tile_leaderboard_entry::clear() {
  entry.reset();
  // Without this, the player's light would stay on for whoever fills this tile next.
  unhighlight();
  object().set_active(false);
}

}  // namespace kelvara
