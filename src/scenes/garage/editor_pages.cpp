/*
 * Builds the boat editor: a page list, then pages for paint, decals, name and flag, all on one
 * hidden screen. Each page is a sheet recorded in editor.pages under its menu state, and links
 * between pages ask the hud to switch to such a state. The controls don't change the boat
 * themselves; they call methods of customize, which also holds pointers to many of the widgets.
 * Flag tiles are not built up front but added when the catalogue reports that it has loaded.
 */
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/zu_custom.h"
#include "garage/editor/customize.h"
#include "scenes/garage/garage.h"
#include "scenes/theme/theme.h"

namespace kelvara {
namespace {

namespace ui = engine::ui;

constexpr std::size_t longest_boat_name = 16;
// Eighteen colours make three full rows in the six-column grid of the paint page, so add them in
// sixes to keep the last row full.
constexpr std::array<std::uint32_t, 18> swatches{
    0xC8102E, 0xFF6A1A, 0xFFC531, 0x9BD61E, 0x12A150, 0x0BB5A5, 0x22C7E8, 0x1F6BFF, 0x14287A,
    0x6A2BD9, 0xE0359B, 0x6E1423, 0xB98A3C, 0xF4F7FB, 0xAEB6C2, 0x59616E, 0x23272F, 0x08090C};
// The order must follow the font_name enum, since the name page uses one index for both the title
// and the font file. Index 2 is labelled Army and drawn with the file of the font_name whose value
// is 2.
constexpr std::array<const char*, font_name_count> font_titles{"Nautical", "Adventure", "Army",
                                                               "Gunship",  "Race",      "Quest"};

struct page_link {
  menu_state state;
  const char* title;
  const char* icon;
  const char* hint;
};

// A row here only adds a link; its state also needs a sheet in editor.pages.
constexpr std::array<page_link, 5> page_links{{
    {menu_state::prep_boat_customize_paint_hull, "HULL", "icon_paint",
     "Three colours and two decals"},
    {menu_state::prep_boat_customize_paint_seat, "SEAT", "icon_seat", "Upholstery and trim"},
    {menu_state::prep_boat_customize_paint_engine, "ENGINE", "icon_engine",
     "Block, covers and blower"},
    {menu_state::prep_boat_customize_name, "NAME", "icon_font", "Lettering on the side"},
    {menu_state::prep_boat_customize_flag, "FLAG", "icon_flag_plain", "Fly your colours"},
}};

// The sheet hugs its contents unless a height is given; the decal and flag pages, which hold
// scrolling lists, pass ui::automatic. The state is the key under which the page is recorded, so a
// second sheet for the same state would replace the first.
theme::sheet_view& add_page(customize& editor, menu_state state, std::string title,
                            float height = theme::hug) {
  auto& sheet = theme::sheet(editor.object(), std::move(title),
                             {.side = theme::side::left, .width = 440, .height = height});
  editor.pages[state] = &sheet;
  return sheet;
}

void build_page_list(customize& editor, ui_hud& hud) {
  auto& sheet = add_page(editor, menu_state::prep_boat_category_customize, "CUSTOMIZE");
  for (const page_link& link : page_links) {
    // link refers to an element of a constexpr array at namespace scope, so the handler may keep
    // the reference after the loop ends.
    theme::menu_row(sheet, link.title, link.icon, link.hint)
        .named(std::string{name_of(link.state)})
        .silent()
        .on_tap([&hud, &link] { hud.switch_menu(link.state, true); });
  }
  auto& install = theme::price_button(sheet, "INSTALL", "icon_gem", theme::palette::gems,
                                      theme::looks::primary);
  install.named("install_mods").on_tap([&editor] { editor.toggle_install_mods(); });
  editor.button_customize_install = &install.object();
  editor.button_customize_install_value = install.price;
}

void build_paint_page(customize& editor, ui_hud& hud) {
  auto& sheet = add_page(editor, menu_state::prep_boat_customize_paint_hull, "PAINT");
  // Hull, seat and engine share this one sheet, so a change made to it for one shows in all three.
  editor.pages[menu_state::prep_boat_customize_paint_seat] = &sheet;
  editor.pages[menu_state::prep_boat_customize_paint_engine] = &sheet;

  auto& layer = theme::stepper_row(sheet, "LAYER");
  editor.layer_title = layer.value;
  layer.previous->named("previous_layer").on_tap([&editor] { editor.toggle_layer_left(); });
  layer.next->named("next_layer").on_tap([&editor] { editor.toggle_layer_right(); });

  auto& palette = theme::grid(sheet, 6, 4);
  for (const std::uint32_t rgb : swatches) {
    theme::swatch_button(palette, color::hex(rgb))
        .named("swatch_" + color::hex(rgb).to_hex())
        .silent()
        .on_tap([&editor, rgb] { editor.toggle_button_color(color::hex(rgb)); });
  }
  editor.paint_color_picker = &theme::color_picker(sheet, "paint_picker").height(128);
  editor.paint_color_picker->on_change([&editor](color it) { editor.update_paint_color(it); });

  theme::secondary_button(sheet.footer(), "REVERT", "icon_undo").grow().on_tap([&editor] {
    editor.toggle_revert_colors();
  });
  editor.paint_tab_decal =
      &theme::secondary_button(sheet.footer(), "DECALS", "icon_decal")
           .grow()
           .on_tap([&hud] { hud.switch_menu(menu_state::prep_boat_customize_decal, false); })
           .object();
}

void build_decal_page(customize& editor) {
  auto& sheet = add_page(editor, menu_state::prep_boat_customize_decal, "DECALS", ui::automatic);
  auto& layers = theme::tabs(sheet);
  editor.layer_arrow_A = &layers.tab("LAYER A").on_tap([&editor] { editor.toggle_layer(true); });
  editor.layer_arrow_B = &layers.tab("LAYER B").on_tap([&editor] { editor.toggle_layer(false); });

  auto& chooser = theme::row(sheet);
  theme::icon_button(chooser, "icon_chevron_left").named("previous_decal").on_tap([&editor] {
    editor.step_decal_texture(-1);
  });
  auto& well = ui::add(chooser, "decal").grow().height(theme::touch_size);
  well.background(theme::shapes::well);
  editor.decal_texture = &theme::picture(well).fill(theme::gap);
  editor.decal_none = &theme::text(well, "NO DECAL", theme::styles::caption).object();
  theme::icon_button(chooser, "icon_chevron_right").named("next_decal").on_tap([&editor] {
    editor.step_decal_texture(1);
  });

  auto& list = theme::sheet_list(sheet, 0);
  editor.decal_color_picker = &theme::color_picker(list, "decal_picker").height(112);
  editor.decal_color_picker->on_change([&editor](color it) {
    // The picker changes the colour but keeps the layer's own alpha, which belongs to the OPACITY
    // slider. With opacity at 0.4, choosing red gives red at 0.4.
    editor.edit_decal([it](decal_layer& decal) { decal.color = it.with_alpha(decal.color.a); });
  });
  // Makes a slider for one number of a decal. field is a plain function pointer that returns a
  // reference to that number, and the handler copies it because the parameter is gone once this
  // helper returns. edit_decal supplies the layer at each change, so the slider isn't tied to one
  // layer.
  const auto add_slider = [&](const char* title, vec2 range, float& (*field)(decal_layer&)) {
    return &theme::slider_row(list, title, range.x, range.y)
                .slider->on_change([&editor, field](float value) {
                  editor.edit_decal([=](decal_layer& decal) { field(decal) = value; });
                });
  };
  const vec2 offsets{-2, 1};
  const vec2 scales{0.5f, 4};
  editor.decal_slider_color_transparency =
      add_slider("OPACITY", {0, 1}, [](decal_layer& it) -> float& { return it.color.a; });
  editor.decal_slider_offset_x =
      add_slider("ALONG", offsets, [](decal_layer& it) -> float& { return it.offset.x; });
  editor.decal_slider_offset_y =
      add_slider("ACROSS", offsets, [](decal_layer& it) -> float& { return it.offset.y; });
  editor.decal_slider_scale_x =
      add_slider("SHORTEN", scales, [](decal_layer& it) -> float& { return it.scale.x; });
  editor.decal_slider_scale_y =
      add_slider("NARROW", scales, [](decal_layer& it) -> float& { return it.scale.y; });
}

void build_name_page(customize& editor) {
  auto& sheet = add_page(editor, menu_state::prep_boat_customize_name, "NAME");
  editor.name_input_field =
      &theme::input_field(sheet, "boat_name", "Name your boat")
           .max_length(longest_boat_name)
           .on_change([&editor](const std::string& text) { editor.update_name(text); });
  auto& fonts = theme::grid(sheet, 2);
  for (int index = 0; index < font_name_count; ++index) {
    // Each button shows its title in the font it selects, so the style is copied and only the copy
    // is changed.
    ui::text_style sample = theme::styles::body.sized(24);
    sample.font = zu_custom::font_file(static_cast<font_name>(index));
    auto& button = ui::add<ui::button>(fonts, fmt::format("font_{}", index), theme::looks::card);
    button.height(theme::touch_size).on_tap([&editor, index] { editor.update_name_font(index); });
    theme::text(button, font_titles.at(index), sample);
  }
  editor.name_color_picker = &theme::color_picker(sheet, "name_picker").height(160);
  editor.name_color_picker->on_change([&editor](color it) { editor.update_name_color(it); });
}

// The handlers keep a pointer to each entry, so the flag objects must outlive their tiles. An
// entry's name serves both as the tile's name and as the file name of its picture.
void add_flag_tiles(customize& editor, ui::scroll_view& shelf,
                    const std::vector<const material_flag*>& flags) {
  for (const material_flag* entry : flags) {
    auto& tile = ui::add<ui::button>(shelf, entry->name, theme::looks::card).height(96).silent();
    tile.on_tap([&editor, entry] { editor.toggle_flag(*entry); });
    theme::picture(tile, "textures/flags/" + entry->name).fill(theme::gap);
  }
}

void build_flag_page(customize& editor, zu_custom& catalogue) {
  auto& sheet = add_page(editor, menu_state::prep_boat_customize_flag, "FLAG", ui::automatic);
  auto& tabs = theme::tabs(sheet);
  // The order must match the titles below, and the shelf of the first tab is the one on show at
  // the start.
  const std::array shelves{&theme::scroll_grid(sheet, 3), &theme::scroll_grid(sheet, 3).hide(),
                           &theme::scroll_grid(sheet, 3).hide()};
  constexpr std::array titles{"NATIONAL", "REGIONAL", "NOVELTY"};
  for (std::size_t i = 0; i < shelves.size(); ++i) {
    // shelves is copied into the handler because the array is local to this function. A tap goes
    // over all three shelves, so exactly one is on show afterwards.
    tabs.tab(titles.at(i)).on_tap([shelves, chosen = shelves.at(i)] {
      for (ui::scroll_view* shelf : shelves) {
        shelf->show(shelf == chosen);
      }
    });
  }
  // The lists are read when the signal fires and not now, so the shelves stay empty until the
  // catalogue has loaded.
  catalogue.on_loaded.listen([&editor, &catalogue, shelves] {
    add_flag_tiles(editor, *shelves[0], catalogue.flags_country);
    add_flag_tiles(editor, *shelves[1], catalogue.flags_state);
    add_flag_tiles(editor, *shelves[2], catalogue.flags_novelty);
  });
  theme::secondary_button(sheet.footer(), "NO FLAG", "icon_x").grow().on_tap([&editor] {
    editor.toggle_revert_flag();
  });
}

}  // namespace

// stage.root.custom must be set before this runs, as the editor is stored in it and the flag page
// listens to it.
void build_editor(stage& stage) {
  auto& editor = theme::screen(stage.panels, "editor").hide().object().add<customize>();
  stage.root.custom->editor = &editor;
  stage.hud.panels.push_back(&editor.object());
  build_page_list(editor, stage.hud);
  build_paint_page(editor, stage.hud);
  build_decal_page(editor);
  build_name_page(editor);
  build_flag_page(editor, *stage.root.custom);

  stage.hud.EVENT_toggle_confirm_customization.listen([&editor] { editor.toggle_install_mods(); });
  // Binds the hud itself and not the stage, which is a local of build_game and gone by the time
  // the game runs.
  stage.hud.EVENT_toggle_cancel_customization.listen(
      [&hud = stage.hud] { hud.toggle_cancel_customize(); });
}

}  // namespace kelvara
