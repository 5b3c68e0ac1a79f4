/*
 * Judges painting by the amount of ink in the draw list instead of by comparing pictures. The
 * fixture's draw() settles the scene and paints it into a fresh list, and inked_area() sums that
 * list's triangles, so clipping, opacity, fills and fades all show up as a change in one number.
 * Other tests look at the batches, the vertices or the log.
 */
#include "engine/core/log.h"
#include "engine/ui/ui_fixture.h"

namespace kelvara::engine::ui {
namespace {

/// The pixels that the triangles cover, each weighted by its vertices' alpha.
float inked_area(const draw_list& list) {
  // Triangles that overlap are counted twice, so a shape that painted over itself would come out
  // too large.
  float area = 0;
  for (std::size_t i = 0; i < list.indices.size(); i += 3) {
    const draw_vertex& a = list.vertices[list.indices[i]];
    const draw_vertex& b = list.vertices[list.indices[i + 1]];
    const draw_vertex& c = list.vertices[list.indices[i + 2]];
    // The determinant is twice the signed area. Taking its absolute value below makes the winding
    // order irrelevant.
    const float size =
        glm::determinant(glm::mat2(b.position - a.position, c.position - a.position));
    // The mean of the three alphas is exact for alpha that runs linearly across a triangle, so an
    // edge fading from 255 to 0 counts for its share.
    area += std::abs(size) / 2 * static_cast<float>(a.rgba[3] + b.rgba[3] + c.rgba[3]) / (3 * 255);
  }
  return area;
}

using paint_test = ui_fixture;

TEST_F(paint_test, shapes_cover_their_true_area) {
  const color white = colors::white;
  // Each slant of 0.2 takes a triangle 20 wide and 100 high off its side, 1000 pixels, which
  // leaves 8000. The ring has no fill, and its outline lies inside the edge: radius 50 outside, 40
  // inside.
  const std::pair<shape_style, float> cases[] = {
      {{.fill = white}, 10000},
      {{.fill = white, .radius = fully_round}, pi * 50 * 50},
      {{.fill = white, .slant_left = 0.2f, .slant_right = 0.2f}, 8000},
      {{.radius = fully_round, .outline_width = 10, .outline = white}, pi * (50 * 50 - 40 * 40)},
  };
  auto& subject = add(screen, "shape").size(100);
  for (const auto& [style, area] : cases) {
    subject.background(style);
    // Half a percent allows 50 pixels for the square and about 39 for the disc.
    EXPECT_NEAR(inked_area(draw()), area, area * 0.005f);
  }
}

TEST_F(paint_test, masks_opacity_and_fills_take_their_share) {
  auto& mask = add(screen, "mask").size(100, 50).clip();
  auto& picture = add<image>(mask, "picture", "icon_boat").size(100);
  // The mask is half as high as the picture, so half of 10000 is left. Without clipping, the
  // parent's opacity of 0.4 must reach the child and give 4000.
  EXPECT_NEAR(inked_area(draw()), 5000, 1);
  mask.clip(false).look.opacity = 0.4f;
  EXPECT_NEAR(inked_area(draw()), 4000, 1);

  mask.look.opacity = 1;
  for (const auto origin : {fill_from::left, fill_from::top, fill_from::anticlockwise}) {
    picture.fills(origin, 45).set_fill_amount(0.75f);
    EXPECT_NEAR(inked_area(draw()), 7500, 1);
  }
  // The fill goes back to 1 so that the whole picture counts again. The slices must then cover
  // 300x100 with neither gaps nor overlaps.
  picture.set_fill_amount(1).sliced(8).size(300, 100);
  EXPECT_NEAR(inked_area(draw()), 30000, 1);
}

TEST_F(paint_test, shapes_icons_and_text_share_one_batch) {
  auto& list = add(screen, "list").column();
  for (const char* icon : {"icon_boat", "icon_cash", "icon_fuel"}) {
    auto& row = add(list, "row").row().background(colors::black);
    add<image>(row, "icon", icon);
    add<label>(row, "text", icon);
  }
  // Three backgrounds, three icons and three texts alternate here, so a batch break between any
  // two kinds would raise the count.
  EXPECT_EQ(draw().batches.size(), 1U);

  // Must exist before the lookup that is expected to log.
  const log::capture lines;
  EXPECT_EQ(add<image>(list, "icon", "icon_unheard_of").sprite(), nullptr);
  EXPECT_TRUE(lines.contains("icon_unheard_of DNE."));
}

TEST_F(paint_test, a_hidden_panel_fades_on_but_takes_no_input) {
  auto& panel = add(screen, "panel").size(100).background(colors::white).block_input();
  panel.enter(entrance::fade);
  EXPECT_EQ(inked_area(draw()), 0);
  actor.wait(1);
  EXPECT_NEAR(inked_area(draw()), 10000, 5);

  // There is no step between the two calls, so the panel must still show at full strength at once.
  panel.hide().show();
  EXPECT_NEAR(inked_area(draw()), 10000, 5) << "a refresh must not replay the entrance";

  panel.hide();
  actor.wait(0.05f);
  // Part of the way through the fade the panel is still visible, but it must already let the
  // pointer through.
  EXPECT_THAT(inked_area(draw()), ::testing::AllOf(::testing::Gt(1000), ::testing::Lt(9000)));
  EXPECT_EQ(element_at({640, 360}), nullptr);

  panel.object().destroy();
  actor.step();
  EXPECT_EQ(inked_area(draw()), 0);
}

TEST_F(paint_test, a_chart_makes_room_for_negative_values_and_cuts_off_the_rest) {
  auto& chart = add<line_chart>(screen, "chart").size(400, 200);
  chart.horizontal.max = 10000;
  // The repeated entry makes a segment of no length. The value range -12 to 37 is widened to -20
  // to 40, while the entry at 90000 lies past the fixed maximum and must not stretch the axis.
  chart.data_sets.push_back({.entries = {{0, -12}, {5000, 37}, {5000, 37}, {90000, 20}}});
  EXPECT_EQ(chart.shown_range(), (box{{0, -20}, {10000, 40}}));
  for (const draw_vertex& vertex : draw().vertices) {
    // The negative inset grows the bounds by one pixel, as a margin for the edges of lines.
    EXPECT_TRUE(chart.screen_bounds().inset(-1).contains(vertex.position));
  }
}

}  // namespace
}  // namespace kelvara::engine::ui
