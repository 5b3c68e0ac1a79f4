/*
 * Follows text from its tags, through line breaking and fitting, to labels on a canvas and a mesh
 * in the world. The rich_text and text_block tests work on plain values and need no world. The
 * label tests use the fixture's canvas: they change the window, the room or the text, settle the
 * scene and then read what the label made of it. The mesh test steps the player instead, and looks
 * at the triangles.
 */
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text/rich_text.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/widgets/label.h"

namespace kelvara::engine::ui {
namespace {

TEST(rich_text, only_well_formed_tags_are_taken_out) {
  // A stray closing tag is dropped, but an unknown name, or a known tag with a bad value, stays as
  // ordinary text. An opened noparse need not be closed: it vanishes and keeps the <b> after it
  // readable.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>Zed</b> by <i>Al</i>", "Zed by Al"},
      {"<color=#FF0000>red</color></color>", "red"},
      {"1 < 2 > 0 <boat>", "1 < 2 > 0 <boat>"},
      {"<color=#GG>x<size=big%>", "<color=#GG>x<size=big%>"},
      {"<noparse><b>", "<b>"},
  };
  for (const auto& [text, shown] : cases) {
    EXPECT_EQ(strip_tags(text), shown);
    // Escaping must survive stripping for each case, even text that holds a noparse tag itself.
    EXPECT_EQ(strip_tags(escape_tags(text)), text);
  }
}

TEST(rich_text, nested_tags_restore_what_was_open) {
  // The runs are a in red, b in bold green, c in bold red and d plain. The first closing colour
  // tag ends only the inner colour, so c falls back to red and not to no colour.
  const auto runs = parse_rich_text("<color=#FF0000>a<b><color=#00FF00>b</color>c</b></color>d");
  ASSERT_EQ(runs.size(), 4U);
  EXPECT_EQ(runs[1].color, color::hex(0x00FF00));
  EXPECT_EQ(runs[2].color, color::hex(0xFF0000));
  EXPECT_TRUE(runs[2].bold);
  EXPECT_FALSE(runs[3].bold || runs[3].color);
}

TEST(text_block, wraps_at_spaces_cuts_long_words_and_ends_in_any_width) {
  // At size 10 and spacing 1 a line is 10 high, so the height divided by 10 is the number of
  // lines.
  const text_style style{.size = 10, .line_spacing = 1};
  const auto lines = [&](std::string_view text, float width) {
    return text_block(text, style, markup::plain).measure(width).y / 10;
  };
  // The exact width of one word is the tightest room that still holds it. Three words then take
  // three lines only if the spaces at the breaks count for nothing.
  const float word = text_block("mmm", style, markup::plain).measure().x;
  EXPECT_EQ(lines("mmm mmm mmm", word), 3);
  EXPECT_EQ(lines("mmmmmm", word), 2);
  // The lines are an empty one, "mmm" and two more empty ones, since the trailing newline opens a
  // line too.
  EXPECT_EQ(lines("\nmmm\n\n", unlimited), 4);
  // Even with no room at all, each line takes one letter, or the breaking would never end.
  EXPECT_EQ(lines("mmm", 0), 3);
}

TEST(text_block, shrinks_first_and_drops_letters_last) {
  const text_block block("Top Fuel Hydro", {.size = 20}, markup::plain);
  const float width = block.measure().x;

  const text_layout shrunk = block.lay_out({.room = {width * 0.8f, 99}, .smallest_size = 14});
  // The text has 14 characters, and its two spaces produce no glyphs.
  EXPECT_EQ(shrunk.glyphs.size(), 12U);
  EXPECT_LE(shrunk.size.x, width * 0.8f);
  EXPECT_FALSE(shrunk.shortened);

  // Fitting 0.8 of the width takes a size of about 16, which is above the floor of 14. Fitting 0.4
  // would take about 8, so the size stops at 14 and letters have to go.
  const text_layout cut = block.lay_out({.room = {width * 0.4f, 99}, .smallest_size = 14});
  EXPECT_LT(cut.glyphs.size(), 12U);
  EXPECT_FLOAT_EQ(cut.glyphs.back().size, 14);
  EXPECT_LT(cut.glyphs.back().pen.x, width * 0.4f);
  EXPECT_TRUE(cut.shortened);
}

TEST(text_block, borrows_what_its_font_lacks) {
  const text_style style{.font = "opentype/bebas-neue/BebasNeue-Bold.otf"};
  const text_layout laid_out = text_block("A★", style, markup::plain).lay_out();
  ASSERT_EQ(laid_out.glyphs.size(), 2U);
  // Glyph 0 is the font's mark for a missing character. The star must come from a different face,
  // with a real glyph there.
  EXPECT_NE(laid_out.glyphs[1].index, 0U);
  EXPECT_NE(laid_out.glyphs[1].face, laid_out.glyphs[0].face);

  const log::capture lines;
  // An unknown font still yields text with a width, and the log names the font.
  EXPECT_GT(text_block("A", {.font = "none.otf"}, markup::plain).measure().x, 0);
  EXPECT_TRUE(lines.contains("none.otf DNE."));
}

using label_test = ui_fixture;

TEST_F(label_test, text_never_reaches_the_screen_under_sixteen_pixels_in_a_small_window) {
  auto& line = add<label>(screen, "line", "Win often and your heat rises", text_style{.size = 16});
  // Heights are in canvas units. Multiplying by the scale gives what reaches the screen.
  const auto pixels_high = [&line] { return line.preferred_height() * canvas::scale(); };
  const float at_design_size = pixels_high();

  scene.device.screen_size = {1024, 768};  // 4:3, where the canvas is drawn at 0.8
  ASSERT_LT(canvas::scale(), 1);
  // Size 16 at a scale of 0.8 would come to 12.8 pixels, so the label has to use 20 units: 20 *
  // 0.8 = 16.
  EXPECT_GE(pixels_high(), at_design_size - 0.5f);

  scene.device.screen_size = {2560, 1440};  // and a large window still scales it up
  EXPECT_GT(pixels_high(), 1.9f * at_design_size);
}

TEST_F(label_test, a_window_that_raises_the_text_floor_gives_each_label_its_new_room) {
  auto& figures = add<label>(screen, "figures", "150/300", text_style{.size = 16});
  scene.settle();
  const float at_design_size = figures.bounds().width();
  ASSERT_FALSE(figures.shortened());

  // Nothing else changes: the window alone makes the text larger in canvas units.
  scene.device.screen_size = {1024, 768};
  scene.settle();
  // Going from 16 to 20 units is a factor of 1.25, so 1.2 leaves a little for rounding. If the
  // bounds lagged behind the larger text, the label would be cut.
  EXPECT_GT(figures.bounds().width(), at_design_size * 1.2f);
  EXPECT_FALSE(figures.shortened());
}

TEST_F(label_test, a_name_short_of_room_takes_a_shorter_form_before_it_loses_letters) {
  const std::string whole = R"(Darnell "Holeshot" Thibodeaux)";
  auto& plate = add<label>(screen, "plate", whole, text_style{.size = 16});
  plate.shorter_forms({"Darnell Thibodeaux", "D. Thibodeaux"});
  const float asked = plate.preferred_width();
  // A label outside any tree measures the shortest form on its own.
  const float initial_width = label("D. Thibodeaux", text_style{.size = 16}).preferred_width();

  struct fit_case {
    float room;
    std::string shown;
    bool shortened;
  };
  // One plate goes through the cases in order, so each fit must start from the whole name and not
  // from the form shown last. In half of the shortest form's width that form is kept and cut,
  // which only shortened() reports: fitted_text() still gives the form in full.
  const fit_case cases[] = {
      {asked + 1, whole, false},
      {asked * 0.8f, "Darnell Thibodeaux", false},
      {initial_width + 1, "D. Thibodeaux", false},
      {initial_width / 2, "D. Thibodeaux", true},
      {asked + 1, whole, false},  // and a room that grows again shows the whole name
  };
  for (const fit_case& each : cases) {
    SCOPED_TRACE(each.room);
    plate.size(each.room, 40);
    scene.settle();
    EXPECT_EQ(plate.fitted_text(), each.shown);
    EXPECT_EQ(plate.shortened(), each.shortened);
    // If the request shrank along with the form shown, a parent that sizes by it would never give
    // the room back.
    EXPECT_FLOAT_EQ(plate.preferred_width(), asked) << "it still asks for the whole name's room";
  }

  plate.set_text("You");
  plate.size(initial_width / 2, 40);
  scene.settle();
  EXPECT_EQ(plate.fitted_text(), "You") << "a new text drops the old one's forms";
}

/// The horizontal span, in pixels, of the vertices drawn in this colour; empty when there are none.
std::optional<std::pair<float, float>> span_of(const draw_list& list, std::uint8_t red,
                                               std::uint8_t green) {
  std::optional<std::pair<float, float>> span;
  for (const draw_vertex& each : list.vertices) {
    // Red and green are enough to tell the two colours used below apart, so blue is not compared.
    // Fully transparent vertices are skipped, since they would widen the span without being seen.
    if (each.rgba[0] == red && each.rgba[1] == green && each.rgba[3] > 0) {
      span = span ? std::pair{std::min(span->first, each.position.x),
                              std::max(span->second, each.position.x)}
                  : std::pair{each.position.x, each.position.x};
    }
  }
  return span;
}

TEST_F(label_test, a_leading_tag_is_drawn_as_a_chip_before_its_words_and_stays_in_the_text) {
  const color chip = color::hex(0x3D8BFF);
  const color words = color::hex(0xFF3B47);
  auto& line = add<label>(screen, "line", "", text_style{.size = 24, .color = words});
  // The chip's own letters are white, which matches neither of the spans looked for below.
  line.tag_chip(chip, colors::white);
  struct tag_case {
    std::string text;
    bool chip;
  };
  // A chip needs a closed bracket with something in it at the very start of the text.
  const tag_case cases[] = {
      {"[RIVER RAT]: PURCHASED", true},
      {"[First Person Camera]: Active", true},
      {"[MIXTURE]", true},  // a chip alone
      {"[unclosed: words", false},
      {"[]: nothing to tag", false},
      {"words before [a tag]", false},
  };
  for (const tag_case& each : cases) {
    SCOPED_TRACE(each.text);
    line.set_text(each.text);
    const draw_list list = draw();
    // The chip changes only the drawing: the text still reads with its brackets.
    EXPECT_EQ(line.shown_text(), each.text);
    const auto pill = span_of(list, 0x3D, 0x8B);
    ASSERT_EQ(pill.has_value(), each.chip);
    const auto ink = span_of(list, 0xFF, 0x3B);
    // "[MIXTURE]" has no words after its chip, so there is no ink to compare.
    if (pill && ink) {
      EXPECT_LT(pill->second, ink->first) << "the chip comes before the words";
    }
  }

  // A chip takes room of its own: the words with their chip ask for more than the words alone.
  line.set_text("[RIVER RAT]: PURCHASED");
  EXPECT_GT(line.preferred_width(), label("PURCHASED", line.style()).preferred_width() + 40);
}

using text_mesh_test = ui_fixture;

TEST_F(text_mesh_test, a_long_name_fits_its_room_and_faces_the_reader) {
  scene.device.draws = true;
  auto& name = scene.root().add_child("name").add<text_mesh>("Miss Behaving the Second");
  name.fit({1, 0.5f});
  actor.step();
  const mesh& shape = *name.renderer().mesh;
  for (const vec3& corner : shape.positions) {
    // The text is centred on its origin, so a room 1 wide reaches 0.5 to each side. The rest is
    // tolerance.
    EXPECT_LT(std::abs(corner.x), 0.52f);
  }
  const auto corner = [&](int i) { return shape.positions[shape.indices[i]]; };
  // The first triangle's normal points to negative z, so the front of the text is seen from that
  // side.
  EXPECT_LT(glm::cross(corner(1) - corner(0), corner(2) - corner(0)).z, 0);

  name.set_text("");
  actor.step();
  // Empty text leaves no mesh at all, so code that reads the renderer's mesh has to expect null.
  EXPECT_EQ(name.renderer().mesh, nullptr);
}

}  // namespace
}  // namespace kelvara::engine::ui
