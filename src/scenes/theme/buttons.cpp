/*
 * Builds the buttons and tabs, and defines the looks they wear. Lettered buttons follow one path:
 * name_for picks the object's name, letter adds icon and caption, and set_look applies the
 * colours. Wrappers then override size or padding on what comes back, so those calls must come
 * last. Tabs keep pointers to their buttons and move the selected look between them by index.
 */
#include "scenes/theme/buttons.h"

namespace kelvara::theme {
namespace {

using engine::colors::clear;
using engine::colors::white;

// A glow above 0 switches the shadow on and also serves as its opacity: 0.4 gives a shadow of size
// 14 in the bottom colour at 0.4 alpha, while 0 gives size 0 and a clear shadow.
constexpr ui::shape_style lit_blade(std::uint32_t top, std::uint32_t bottom, float glow = 0) {
  ui::shape_style shape = shapes::blade(color::hex(top)).outlined(1, white.with_alpha(0.16f));
  shape.fill_to = std::optional(color::hex(bottom));
  shape.shadow_size = glow > 0 ? 14 : 0;
  shape.shadow = color::hex(bottom, glow);
  return shape;
}

constexpr ui::button_face chosen{lit_blade(0x4FDDF7, 0x14AED0), palette::ink};
constexpr ui::button_face switched_off{
    shapes::blade(color::hex(0x1A243B, 0.9f)).outlined(1, white.with_alpha(0.06f)), palette::text};

/// Gives a button its icon and caption, side by side in the middle.
void letter(ui::button& target, std::string caption, std::string_view sprite, float size) {
  target.row(10).justify(align::center).height(touch_size).padding({28, 0});
  target.icon = &icon(target, sprite, size).show(!sprite.empty());
  // The label starts empty and the words go in through the button's set_text. price_button reads
  // the caption's shown state afterwards, so it must call this first.
  target.caption = &text(target, {}, styles::title.sized(size));
  target.set_text(std::move(caption));
}

// Falls back on the sprite name, so that an icon button without a caption still has one. It has to
// run before the caption is moved away.
std::string name_for(const std::string& caption, std::string_view icon) {
  return caption.empty() ? std::string(icon) : caption;
}

}  // namespace

namespace looks {

// With constinit these looks are ready before any run-time initialiser, so other translation units
// can use them during their own start-up. The extern declarations in the header give the const
// objects external linkage.
constinit const ui::button_look primary{.normal = {lit_blade(0xFF8A33, 0xF2540A, 0.4f), white},
                                        .disabled = switched_off};
constinit const ui::button_look secondary{.normal = {lit_blade(0x354A76, 0x243456), palette::text},
                                          .selected = chosen,
                                          .disabled = switched_off};
constinit const ui::button_look danger{.normal = {lit_blade(0xFF5560, 0xD61F2C), white},
                                       .disabled = switched_off};
constinit const ui::button_look confirm{.normal = {lit_blade(0x5FE391, 0x2BB863), palette::ink},
                                        .disabled = switched_off};
constinit const ui::button_look tab{
    .normal = {shapes::blade(palette::card).outlined(1, palette::line), color::hex(0xB4C0D4)},
    .selected = chosen};
constinit const ui::button_look card{
    .normal = {shapes::card.outlined(1, white.with_alpha(0.07f)), palette::text},
    .selected = ui::button_face{
        shapes::card.filled(color::hex(0x1B4562, 0.95f)).outlined(2, palette::water),
        palette::text}};
constinit const ui::button_look ghost{
    .normal = {shapes::card.filled(clear), palette::text},
    .selected = ui::button_face{shapes::card.filled(clear), palette::water}};

}  // namespace looks

ui::button& button(ui::parent parent, const ui::button_look& look, std::string caption,
                   std::string_view icon) {
  auto& made = ui::add<ui::button>(parent, name_for(caption, icon));
  letter(made, std::move(caption), icon, icon_size);
  return made.set_look(look);
}

ui::button& primary_button(ui::parent parent, std::string caption, std::string_view icon) {
  auto& made = ui::add<ui::button>(parent, name_for(caption, icon));
  letter(made, std::move(caption), icon, 34);
  // The shadow is added to the style the label already has, so the font and size from letter are
  // kept.
  made.caption->set_style(made.caption->style().shadowed(color::hex(0x7A2400, 0.45f)));
  return made.set_look(looks::primary).padding({40, 0});
}

ui::button& secondary_button(ui::parent parent, std::string caption, std::string_view icon) {
  return button(parent, looks::secondary, std::move(caption), icon);
}

ui::button& danger_button(ui::parent parent, std::string caption, std::string_view icon) {
  return button(parent, looks::danger, std::move(caption), icon);
}

ui::button& icon_button(ui::parent parent, std::string_view icon, const ui::button_look& look) {
  // The width grows by the lean of the left side: a slant of 0.25 would add a quarter of
  // touch_size, and a slant of 0 leaves a square.
  const float lean = look.normal.shape.slant_left * touch_size;
  return button(parent, look, {}, icon).padding(0).width(touch_size + lean);
}

ui::button& back_button(ui::parent screen) {
  // It runs off the screen's corner, so only its inner edge leans.
  ui::button_look look = looks::secondary;
  look.normal.shape = look.normal.shape.slanted(0, slant).rounded(0).outlined(0, clear);
  auto& made = icon_button(screen, "icon_chevron_left", look);
  made.icon->size(44);
  return made.named("back")
      .at(anchor::top_left)
      .size(back_width, top_bar_height)
      .padding({0, 0, gap, 0})
      .shortcut(engine::key::escape);
}

ui::button& close_button(ui::parent parent) {
  return icon_button(parent, "icon_x", looks::ghost).named("close").shortcut(engine::key::escape);
}

ui::button& swatch_button(ui::parent parent, color shown) {
  const ui::shape_style ground = shapes::card.filled(clear).rounded(corner + 4);
  const ui::button_look look{.normal = {ground},
                             .selected = ui::button_face{ground.outlined(3, palette::text)}};
  auto& made = ui::add<ui::button>(parent, "#" + shown.to_hex(), look).size(touch_size);
  swatch(made, shown).fill(5);
  return made;
}

price_button_view& price_button(ui::parent parent, std::string caption,
                                std::string_view currency_icon, color currency_tint,
                                const ui::button_look& look) {
  auto& view = ui::add<price_button_view>(parent, name_for(caption, "price"));
  letter(view, std::move(caption), {}, icon_size);
  view.set_look(look).padding({gap, 0}).row(0);
  view.caption->grow().centered().padding({spacing, 0});

  auto& inset = row(view, 6).height(40).padding({spacing, 0}).justify(align::center);
  // With a caption, that label takes the spare width and the inset does not grow; without one the
  // inset fills the button. The choice is made once, so a caption set later does not change it.
  inset.background(shapes::blade(palette::ink.with_alpha(0.72f)))
      .grow(view.caption->shown() ? 0 : 1);
  view.currency = &icon(inset, currency_icon, 24, currency_tint);
  view.price = &text(inset, {}, styles::number);
  return view;
}

ui::button& tabs_view::tab(std::string caption, std::string_view icon) {
  const std::size_t index = buttons.size();
  auto& made = button(*this, looks::tab, std::move(caption), icon).grow().padding({spacing, 0});
  made.caption->font_size(26);
  buttons.push_back(&made);
  // The handler holds this view's address and a fixed index, so the view must stay where it is and
  // the order of buttons must not change.
  return made.set_selected(index == 0).on_tap([this, index] { select(index); });
}

void tabs_view::select(std::size_t index) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // An index past the end leaves no tab selected.
    buttons[i]->set_selected(i == index);
  }
}

tabs_view& tabs(ui::parent parent) {
  // Leaning neighbours overlap by their lean, less the slit that shows between them.
  constexpr float slit = 4;
  // The gap is negative where the lean exceeds the slit: a lean of 16 would give 4 - 16 = -12.
  return ui::add<tabs_view>(parent, "tabs").row(slit - slant * touch_size);
}

void set_tap_sound(std::function<void()> play) {
  // Clearing first makes a second call replace the sound rather than add to it; it also drops any
  // other listener on the same signal.
  ui::tap_feedback().clear();
  ui::tap_feedback().listen(std::move(play));
}

}  // namespace kelvara::theme
