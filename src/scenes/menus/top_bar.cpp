/*
 * Builds the bar across the top of the menus and gives zu_menu pointers to the parts it fills in
 * or switches: boat title, counters, logos and buttons. Most taps return to zu_menu as a page
 * name, while the back button goes to the HUD. The counters, the store button and the settings
 * button also carry a page_marker, which compares the menu's state with the button's own page on
 * update.
 */
#include "framework/menus/zu_menu.h"
#include "framework/ui_hud.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

/// Draws a page's button disabled while its page is the one shown, where a tap would do nothing.
class page_marker : public component {
 public:
  // Keeps plain pointers and owns neither, so the menu and the button must outlive the marker.
  page_marker(zu_menu& menu, ui::control& button, zu_menu_state page)
      : menu_(&menu), button_(&button), page_(page) {}

  void on_update() override {
    // A matching state counts only while the menu's background is active. With the menu hidden,
    // the button is enabled again even if the state still names its page.
    const bool shown = menu_->background->active_in_hierarchy() && menu_->menu_state == page_;
    // The two are equal just when the button is wrong: enabled on its own page, or disabled off
    // it. In the other cases nothing is set, so an unchanged button is not touched on every
    // update.
    if (button_->interactable() == shown) {
      button_->set_interactable(!shown);
    }
  }

 private:
  zu_menu* menu_;
  ui::control* button_;
  zu_menu_state page_;
};

void add_boat_info(zu_menu& menu, ui::element& parent) {
  auto& info = theme::row(parent).named("boat_info");
  menu.top_bar_info = &info.object();
  menu.top_bar_class = &theme::badge(info, "");
  auto& lines = theme::column(info, 0).align_items(ui::align::start);
  menu.top_bar_title = &theme::text(lines, "", theme::styles::heading.shadowed()).plain();
  menu.top_bar_star = &theme::picture(lines).size(80, 16).set_color(theme::palette::gems);
}

// Each counter is also the way to get more of it.
ui::label* add_counter(zu_menu& menu, ui::element& bar, std::string name, std::string_view sprite,
                       std::string_view page, zu_menu_state shown) {
  // The handler keeps a view of the page name, not a copy, so callers must pass text that lives as
  // long as the button, as string literals do. That name and the marker's state must mean the same
  // page, or the button would be disabled on the wrong one.
  auto& button = ui::add<ui::button>(bar, std::move(name), theme::looks::ghost)
                     .height(theme::touch_size)
                     .on_tap([&menu, page] { menu.toggle(page); });
  button.object().add<page_marker>(menu, button, shown);
  return theme::chip(button, sprite, "0", engine::colors::white).value;
}

// The name is both the element's name and the page that a tap toggles, so changing it changes
// where the button leads. The handler holds its own copy.
scene_object* add_page_button(zu_menu& menu, ui::element& bar, std::string name,
                              std::string_view icon) {
  return &theme::icon_button(bar, icon)
              .named(name)
              .on_tap([&menu, page = name] { menu.toggle(page); })
              .object();
}

}  // namespace

void build_top_bar(stage& stage, scene_object& layer) {
  zu_menu& menu = stage.menu;
  auto& root = theme::screen(layer, "top_bar");
  menu.top_bar = &root.object();
  auto& bar = theme::top_bar(root);
  menu.top_bar_bg_green = &ui::add(bar, "store_stripe")
                               .dock(ui::edge::bottom)
                               .height(3)
                               .background(theme::palette::cash)
                               .object();

  // Starts one spacing past the width of the back button, which is added to the same root at the
  // end.
  auto& left = theme::row(root, theme::spacing)
                   .at(ui::anchor::top_left, {theme::back_width + theme::spacing, 0})
                   .height(theme::top_bar_height);
  menu.top_bar_logo = &theme::picture(left, "logo").size(180, 40).object();
  menu.top_bar_logo_left = &theme::picture(left, "logo_mini").size(44).object();
  add_boat_info(menu, left);
  menu.top_bar_logo_right = &theme::picture(left, "logo_mini").size(44).object();

  menu.top_bar_rp = theme::chip(bar, "icon_trophy", "0").value;
  menu.top_bar_cash = add_counter(menu, bar, "wallet_cash", "currency_cash", "chests",
                                  zu_menu_state::purchase_chest);
  menu.top_bar_gold = add_counter(menu, bar, "wallet_gems", "currency_gem", "earn_gold",
                                  zu_menu_state::purchase_earn);
  menu.top_bar_blue_chip = add_counter(menu, bar, "wallet_chips", "currency_chip", "blue_chip",
                                       zu_menu_state::purchase_blue_chip);

  auto& store = theme::icon_button(bar, "icon_plus").named("store");
  store.on_tap([&menu] { menu.toggle("store"); });
  store.object().add<page_marker>(menu, store, zu_menu_state::main_menu_store);
  menu.purchase_claim_chests = &ui::add(store, "chests_waiting")
                                    .at(ui::anchor::top_right, {-4, -4})
                                    .size(14)
                                    .background(theme::shapes::round(theme::palette::action))
                                    .object();
  menu.top_bar_home_button = add_page_button(menu, bar, "home", "icon_home");
  menu.top_bar_setting_button = add_page_button(menu, bar, "settings", "icon_settings");
  // The helper returns a scene object, so the control is fetched back from it for the marker.
  auto& settings = *menu.top_bar_setting_button->get<ui::control>();
  menu.top_bar_setting_button->add<page_marker>(menu, settings, zu_menu_state::main_menu_settings);

  menu.top_bar_button_back =
      &theme::back_button(root).silent().on_tap([&hud = stage.hud] { hud.back(); }).object();
}

}  // namespace kelvara
