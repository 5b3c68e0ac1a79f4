/*
 * Builds list rows, tiles, progress bars and gauges as small trees of elements, and returns views
 * whose pointers reach the parts a screen changes later. A part given no text or sprite is still
 * made and only hidden, so its pointer is set either way. `menu_row` extends a finished
 * `list_row`, while `progress_bar` and `gauge_row` share the same track and bar helpers.
 */
#include "scenes/theme/rows.h"

#include "scenes/theme/buttons.h"

namespace kelvara::theme {
namespace {

constexpr float row_height = 64;

ui::label& optional_text(ui::parent parent, std::string words, const ui::text_style& style) {
  // Read before `words` is moved into the label; a moved-from string could not answer this.
  const bool given = !words.empty();
  return text(parent, std::move(words), style).show(given);
}

ui::element& bar_track(ui::parent parent, float thickness) {
  const ui::shape_style groove = shapes::blade(palette::well).rounded(1).outlined(1, palette::line);
  return ui::add(parent, "track").height(thickness).background(groove);
}

/// White, so that the image's colour decides; a little darker where it starts.
ui::image& bar(ui::element& track, color fill) {
  // The grey start and white end are tinted by `fill`, so one shape serves bars of any colour.
  ui::shape_style shape = shapes::blade(color::hex(0xB4B4B4)).rounded(1);
  shape.fill_to = engine::colors::white;
  shape.direction = ui::gradient::rightward;
  auto& made = ui::add<ui::image>(track, "bar").fill().background(shape);
  // Starts at zero, so the track looks empty until the caller sets an amount.
  return made.fit(ui::picture_fit::stretch).set_color(fill).set_fill_amount(0);
}

}  // namespace

list_row_view& list_row(ui::parent parent, std::string title, std::string_view sprite,
                        std::string subtitle) {
  // This choice makes a string of its own, so `title` is still whole when it is moved into the
  // label below.
  auto& view = ui::add<list_row_view>(parent, title.empty() ? "row" : title, looks::card);
  view.row(12).height(row_height).padding({spacing, 0});
  // Where the window draws text larger than designed, the row grows and its line may wrap.
  grows_with_text(view, {0, row_height});
  view.picture = &icon(view, sprite, 32, palette::water).show(!sprite.empty());
  auto& words = column(view, 0).grow();
  view.title = &text(words, std::move(title), styles::heading.sized(26));
  view.subtitle = &optional_text(words, std::move(subtitle), styles::note).wrap();
  view.value = &text(view, {}, styles::number).right_aligned();
  return view;
}

list_row_view& menu_row(ui::parent parent, std::string title, std::string_view sprite,
                        std::string subtitle) {
  auto& view = list_row(parent, std::move(title), sprite, std::move(subtitle));
  // Replaces the padding from `list_row` and keeps 8 + 28 + 8 = 44 units free at the right, so
  // that a long value does not run under the chevron.
  view.padding({spacing, 0, gap + icon_size + gap, 0});
  icon(view, "icon_chevron_right", icon_size, palette::muted).at(anchor::right, {-gap, 0});
  return view;
}

tile_view& tile(ui::parent parent, std::string title, std::string_view sprite,
                std::string subtitle) {
  auto& view = ui::add<tile_view>(parent, title.empty() ? "tile" : title, looks::card);
  view.column(4).padding(12).justify(align::center);
  view.picture = &picture(view, sprite).grow().show(!sprite.empty());
  view.title = &text(view, std::move(title), styles::heading.sized(26)).centered();
  view.subtitle = &optional_text(view, std::move(subtitle), styles::note).centered().wrap();
  return view;
}

ui::image& progress_bar(ui::parent parent, color fill, float thickness) {
  return bar(bar_track(parent, thickness), fill);
}

gauge_view& gauge_row(ui::parent parent, std::string title, std::string_view sprite, color fill) {
  auto& view = ui::add<gauge_view>(parent, "gauge").row(12).height(48);
  view.icon = &icon(view, sprite, 32, palette::muted).show(!sprite.empty());
  auto& lines = column(view, 2).grow();
  auto& words = row(lines);
  view.title = &text(words, std::move(title), styles::caption).grow();
  view.value = &text(words, {}, styles::number.sized(18)).right_aligned();
  auto& track = bar_track(lines, 12);
  // Added before the primary so that it lies behind it. With the primary at 0.6 and this at 0.8,
  // the stretch between them shows in the cash colour; at or below the primary it is covered.
  view.bar_secondary = &bar(track, palette::cash);
  view.bar_primary = &bar(track, fill);
  return view;
}

}  // namespace kelvara::theme
