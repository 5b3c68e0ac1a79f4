/*
 * Fills the help page with one card per entry of a JSON file and hands the cards and two arrow
 * buttons to a help_menu component on the page's object. From then on the component does the
 * paging: taps and the left and right keys only call into it.
 */
#include "engine/core/assets.h"
#include "framework/menus/help_menu.h"
#include "scenes/menus/menus.h"
#include "scenes/theme/theme.h"

namespace kelvara {

void build_help_page(stage& stage) {
  namespace ui = engine::ui;
  auto& page = menu_page(stage, zu_menu_state::main_menu_help_menu, "help_page", "");
  auto& help = page.object().add<help_menu>();

  const auto slides = engine::assets::load_json("data/menus/help.json").items();
  for (const engine::data_node& data : slides) {
    auto& slide = theme::card(page).width(960).enter(ui::entrance::fade);
    help.slides.push_back(&slide.object());
    theme::picture(slide, data["picture"].as<std::string>()).height(464);
    auto& heading = theme::row(slide);
    theme::text(heading, data["title"].as<std::string>(), theme::styles::title).grow();
    // The slide is already in help.slides here, so the size is its number counted from one: the
    // first of five reads "1 / 5".
    theme::badge(heading, fmt::format("{} / {}", help.slides.size(), slides.size()));
    theme::paragraph(slide, data["text"].as<std::string>()).height(48);
  }

  help.arrow_left = &theme::icon_button(page, "icon_chevron_left")
                         .named("previous")
                         .at(ui::anchor::center, {-544, 0})
                         .shortcut(engine::key::left)
                         .on_tap([&help] { help.toggle_left(); })
                         .object();
  help.arrow_right = &theme::icon_button(page, "icon_chevron_right", theme::looks::primary)
                          .named("next")
                          .at(ui::anchor::center, {544, 0})
                          .shortcut(engine::key::right)
                          .on_tap([&help] { help.toggle_right(); })
                          .object();
  // Comes last, when the slides and both arrows are in place for the component to work with.
  help.load_metadata();
}

}  // namespace kelvara
