/*
 * Builds the part selection window: a sheet with the part's facts and gauges, a stepper in its
 * footer, and an action bar with the buy, install and lock buttons. The text and pictures start
 * empty, and part_shop receives pointers to them along with the taps. The preview sits on the same
 * object as the shop, which is made first so that the handlers have something to refer to.
 */
#include "framework/widgets/guage.h"
#include "garage/prep/menu_prep.h"
#include "garage/shop/part_preview.h"
#include "garage/shop/part_shop.h"
#include "scenes/workshop/workshop.h"

namespace kelvara {
namespace {

constexpr float watermark_opacity = 0.06f;

void add_facts(part_shop& shop, theme::sheet_view& sheet) {
  shop.brand_symbol = &theme::picture(sheet).size(160).at(ui::anchor::bottom);
  shop.brand_symbol->look.opacity = watermark_opacity;
  // The sheet's own title, "PARTS" at first, doubles as the category title, so a new text there
  // replaces it.
  shop.category_title = sheet.title;
  shop.category_icon = &theme::icon(*sheet.header, "", 36, theme::palette::water);

  auto& brand = theme::row(sheet).height(56);
  shop.brand_name = &theme::picture(brand).size(168, 48);
  theme::spacer(brand);
  shop.top_part = &theme::badge(brand, "TOP PART", theme::palette::gems);

  shop.title = &theme::paragraph(sheet, "", theme::styles::heading.sized(32));
  shop.description = &theme::paragraph(sheet, "", theme::styles::note);
  // gauge is a reference to a pointer inside the shop, so the assignment below fills the shop's
  // own slot. A plain copy of the pointer would leave the slots unset.
  for (guage*& gauge : shop.guages) {
    auto& row = theme::gauge_row(sheet, "");
    gauge = &row.object().add<guage>();
    gauge->title = row.title;
    gauge->bar_primary = row.bar_primary;
    gauge->bar_secondary = row.bar_secondary;
    // A comparing gauge gives its bars sprites, behind which the theme's shapes would show.
    row.bar_primary->look.background.reset();
    row.bar_secondary->look.background.reset();
  }
  shop.odometer = &theme::picture(sheet).height(200);
}

void add_stepper(part_shop& shop, ui::element& footer) {
  // The arrow keys are shortcuts for the two stepper buttons, so keyboard and touch end in the
  // same shop calls.
  theme::icon_button(footer, "icon_chevron_left")
      .named("previous_part")
      .shortcut(engine::key::left)
      .silent()
      .on_tap([&shop] { shop.toggle_part_previous(); });
  shop.position = &theme::text(footer, "", theme::styles::number).centered().grow();
  theme::icon_button(footer, "icon_chevron_right")
      .named("next_part")
      .shortcut(engine::key::right)
      .silent()
      .on_tap([&shop] { shop.toggle_part_next(); });
}

void add_actions(part_shop& shop, ui::element& bar) {
  auto& gems = theme::price_button(bar, "BUY", "icon_gem", theme::palette::gems);
  // What the player sees as gems is called gold in the code: this button pays with
  // payout_type::gold and is kept in button_gold and gold_value.
  gems.named("part_gems").on_tap([&shop] { shop.toggle_part_buy(payout_type::gold); });
  shop.button_gold = &gems;
  shop.gold_value = gems.price;

  auto& cash =
      theme::price_button(bar, "BUY", "icon_cash", theme::palette::cash, theme::looks::primary);
  cash.named("part_cash").on_tap([&shop] { shop.toggle_part_buy(payout_type::cash); });
  shop.button_cash = &cash;
  shop.cash_value = cash.price;

  shop.button_install =
      &theme::primary_button(bar, "INSTALL", "icon_wrench").named("part_install").on_tap([&shop] {
        shop.toggle_part_install();
      });
  shop.button_installed = &theme::secondary_button(bar, "INSTALLED", "icon_check");
  // Installed is a state to read, not an action, so this button has no handler and cannot be
  // pressed. The locked button, by contrast, does answer a tap.
  shop.button_installed->set_interactable(false);
  shop.button_locked =
      &theme::secondary_button(bar, "LOCKED", "icon_lock").named("part_locked").on_tap([&shop] {
        shop.toggle_part_locked();
      });
}

}  // namespace

void build_part_window(menu_prep& menu) {
  constexpr menu_state state = menu_state::prep_boat_part_selection;
  auto& screen = add_studio_screen(menu, state);
  auto& shop = screen.object().add<part_shop>();
  shop.preview = &screen.object().add<part_preview>();
  menu.part_shop = &shop;

  // The sheet comes after the screen, because add_studio_sheet looks up the root that
  // add_studio_screen stored for this state.
  auto& sheet = add_studio_sheet(menu, state, "PARTS", theme::sheet_width, ui::automatic);
  add_facts(shop, sheet);
  add_stepper(shop, sheet.footer());
  add_actions(shop, theme::action_bar(screen));
}

}  // namespace kelvara
