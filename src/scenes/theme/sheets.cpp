/*
 * Builds whole screens, their bars, and the sheets, dialogs and scrolling lists that stand in
 * them. `sheet` and `dialog` both run `place`, which turns the options into size, position and
 * entrance, and then `furnish`, which adds header and body and fills in the view's pointers. A
 * sheet is its own frame, while a dialog is the scrim and its frame is a child. Once `body` is
 * set, what is added to the view lands in the body, so parts of the panel itself must be added
 * earlier or through `frame`.
 */
#include "scenes/theme/sheets.h"

namespace kelvara::theme {
namespace {

constexpr float header_height = 56;
// Left, top, right, bottom: the top is 64 + 16 = 80, which clears the top bar.
constexpr ui::insets safe_margins{margin, top_bar_height + spacing, margin, margin};

/// An orange slash before the title and a rule beneath.
void paint_header(ui::painter& brush, const ui::box& area) {
  // The slash is centred 16 + 6 = 22 units in and is 12 wide, so it covers 16 to 28. The header's
  // left padding of 36 then leaves 8 units before the title; change these numbers together.
  const vec2 left = area.at(anchor::left);
  brush.shape(ui::box::around(left + vec2{spacing + 6, 0}, {12, 26}),
              shapes::blade(palette::action).rounded(1));
  // Y grows upwards here, so `min.y` is the header's lower edge and the rule is its bottom 2
  // units.
  brush.shape({area.min, {area.max.x, area.min.y + 2}},
              {.fill = palette::water,
               .fill_to = palette::water.with_alpha(0.04f),
               .direction = ui::gradient::rightward});
}

void place_at_side(ui::element& panel, const sheet_options& options) {
  const bool left = options.side == side::left;
  panel.enter(left ? ui::entrance::from_left : ui::entrance::from_right);
  // Tests the option and not the element, because `place` has already turned `hug` into an
  // automatic height there. Automatic docks the panel along the whole side; `hug` or a number pins
  // it to the top corner instead.
  if (options.height == ui::automatic) {
    panel.dock(left ? edge::left : edge::right, safe_margins);
  } else {
    panel.at(left ? anchor::top_left : anchor::top_right,
             {left ? margin : -margin, -safe_margins.top});
  }
}

void place(ui::element& panel, const sheet_options& options) {
  // `hug` is a marker (-2) and must not reach the layout as a real height.
  panel.size(options.width, options.height == hug ? ui::automatic : options.height);
  switch (options.side) {
    case side::left:
    case side::right:
      place_at_side(panel, options);
      break;
    case side::bottom:
      panel.dock(edge::bottom, margin).enter(ui::entrance::from_bottom);
      break;
    case side::center:
      panel.at(anchor::center).enter(ui::entrance::pop);
      break;
    case side::full:
      panel.fill(safe_margins).enter(ui::entrance::from_bottom);
      break;
    // Gets no position: the parent's row or column decides that.
    case side::in_flow:
      panel.enter(ui::entrance::fade);
      break;
  }
}

// Run it once for each view, while `body` is still null. For a sheet, `frame` and `view` are the
// same element.
void furnish(sheet_view& view, ui::element& frame, std::string title) {
  frame.column().background(shapes::panel).block_input();
  auto& header = ui::add<ui::drawing>(frame, "header", paint_header);
  // Tests the title before the next statement moves it away. A hidden header still exists, so
  // `view.header` and `view.title` can be used in either case.
  header.row(gap).height(header_height).padding({spacing + 20, 0, gap, 0}).show(!title.empty());
  view.title = &text(header, std::move(title), styles::title.sized(34)).grow();
  view.header = &header;
  view.frame = &frame;
  // The column is added before `body` is assigned, so it becomes a child of the panel, beneath the
  // header.
  view.body = &column(frame).named("body").padding(spacing).grow();
}

// Leaves out `grow`, because the strip must keep its own height while lists and grids take the
// room that is left.
ui::scroll_view& scroller(ui::parent parent, ui::scroll_axis axis) {
  auto& view = ui::add<ui::scroll_view>(parent, "list", axis);
  view.thumb = shapes::round(palette::muted.with_alpha(0.55f));
  return view;
}

}  // namespace

ui::element& screen(ui::parent parent, std::string name) {
  return ui::add(parent, std::move(name)).fill();
}

ui::element& page(ui::parent parent, std::string name) {
  auto& backdrop = ui::add<ui::image>(parent, std::move(name), "art_menu");
  return backdrop.fit(ui::picture_fit::cover).fill().block_input();
}

ui::element& safe_area(ui::parent screen) {
  return ui::add(screen, "safe_area").fill(safe_margins);
}

ui::element& top_bar(ui::parent screen) {
  return ui::add(screen, "top_bar")
      .dock(edge::top)
      .height(top_bar_height)
      .row(gap)
      .justify(align::end)
      .padding({back_width + spacing, 0, margin, 0})
      .background(
          {.fill = palette::ink.with_alpha(0.96f), .fill_to = palette::ink.with_alpha(0.86f)});
}

// A child of the screen and not of the bar, so it repeats the bar's left inset, 96 + 16 = 112, and
// its height to line up with it.
ui::label& screen_title(ui::parent screen, std::string words) {
  return text(screen, std::move(words), styles::title.shadowed())
      .named("screen_title")
      .at(anchor::top_left, {back_width + spacing, 0})
      .height(top_bar_height)
      .enter(ui::entrance::fade);
}

ui::element& action_bar(ui::parent screen, align where) {
  // The buttons' lean already leaves a slit between them.
  return row(screen, 0)
      .named("action_bar")
      .dock(edge::bottom, margin)
      .justify(where)
      .align_items(align::end)
      .enter(ui::entrance::from_bottom);
}

ui::element& scrim(ui::parent screen) {
  return ui::add(screen, "scrim")
      .fill()
      .background(palette::scrim)
      .block_input()
      .enter(ui::entrance::fade);
}

ui::element& sheet_view::footer() {
  if (footer_ == nullptr) {
    // Goes through the frame's object because adding to the view would put the row inside `body`.
    // The `theme::` is needed since the element's own `row` setter hides the builder of that name.
    // `frame` must be set, which `furnish` does.
    footer_ = &theme::row(frame->object()).named("footer").justify(align::end).stretch_items();
    // No padding on top: the body above already ends with its own.
    footer_->padding({spacing, 0, spacing, spacing});
  }
  return *footer_;
}

sheet_view& sheet(ui::parent screen, std::string title, const sheet_options& options) {
  auto& view = ui::add<sheet_view>(screen, "sheet");
  place(view, options);
  furnish(view, view, std::move(title));
  return view;
}

sheet_view& dialog(ui::parent screen, std::string title, float width) {
  auto& view = ui::add<sheet_view>(screen, "dialog");
  view.fill().background(palette::scrim).block_input().enter(ui::entrance::fade);
  // Must be added before `furnish` sets `body`, or the frame would not be a direct child of the
  // scrim.
  auto& frame = ui::add(view, "frame");
  place(frame, {.side = side::center, .width = width});
  furnish(view, frame, std::move(title));
  // Solid, so that the screen behind does not show through the question.
  frame.background(shapes::panel.filled(palette::panel.with_alpha(1)));
  // Overrides the plain column and the even padding of 16 from `furnish`: 16 between items, 16 at
  // the sides, 24 above and below.
  view.body->column(spacing).padding({spacing, margin});
  return view;
}

ui::scroll_view& scroll_list(ui::parent parent, float between) {
  auto& view = scroller(parent, ui::scroll_axis::vertical).grow();
  // The layout is set on the content that moves, not on the scroll view around it.
  view.content().column(between);
  return view;
}

ui::scroll_view& sheet_list(ui::parent parent, float between) {
  auto& view = scroll_list(parent, between);
  // A row cut by the list's edge fades into the sheet rather than reading as chopped off.
  view.edge_fade = palette::panel.with_alpha(1);
  return view;
}

ui::scroll_view& scroll_grid(ui::parent parent, int columns, float between) {
  auto& view = scroller(parent, ui::scroll_axis::vertical).grow();
  view.content().grid(columns, between);
  return view;
}

ui::scroll_view& scroll_strip(ui::parent parent, float between) {
  auto& view = scroller(parent, ui::scroll_axis::horizontal);
  view.content().row(between).stretch_items();
  return view;
}

}  // namespace kelvara::theme
