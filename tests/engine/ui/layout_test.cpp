/*
 * Compares screen rectangles, given as left, bottom, width and height in pixels, with numbers
 * worked out by hand. Each test builds a small tree on the fixture's 1280x720 canvas, reads its
 * bounds, changes something and reads again. Most do so without settling the scene in between, so
 * they also require bounds to be current whenever they are read.
 */
#include "engine/ui/ui_fixture.h"

namespace kelvara::engine::ui {
namespace {

using layout_test = ui_fixture;

TEST_F(layout_test, anchors_follow_the_window) {
  auto& corner = add(screen, "corner").at(anchor::top_right, {-10, -20}).size(100, 50);
  auto& side = add(screen, "side").dock(edge::left, {10, 20, 0, 30}).width(200);
  // The right edge is 1280 - 10 = 1270 and the top 720 - 20 = 700, which puts the left at 1170 and
  // the bottom at 650. The docked side loses 20 above and 30 below: 720 - 50 = 670.
  EXPECT_THAT(&corner, occupies(1170, 650, 100, 50));
  EXPECT_THAT(&side, occupies(10, 30, 200, 670));

  // The canvas becomes 1680x720 units, so the corner's left is (1680 - 110) * 2 = 3140.
  scene.device.screen_size = {3360, 1440};  // 21:9 at twice the scale
  EXPECT_THAT(&corner, occupies(3140, 1300, 200, 100));
  // Here the canvas is 1280x960 units, so the side is (960 - 50) / 2 = 455 pixels high.
  scene.device.screen_size = {640, 480};  // 4:3 at half
  EXPECT_THAT(&side, occupies(5, 15, 100, 455));
}

TEST_F(layout_test, a_row_shares_what_is_left_and_closes_up_around_hidden_children) {
  auto& row = add(screen, "row").at(anchor::bottom_left).size(440, 60).row(10).padding(10);
  auto& fixed = add(row, "fixed").size(100, 20);
  auto& one = add(row, "one").height(40).grow();
  auto& two = add(row, "two").height(40).grow(2);
  // Padding leaves 420 and two gaps leave 400. After the fixed 100, the remaining 300 is split 1:2
  // into 100 and 200.
  EXPECT_THAT(&fixed, occupies(10, 20, 100, 20));
  EXPECT_THAT(&one, occupies(120, 10, 100, 40));
  EXPECT_THAT(&two, occupies(230, 10, 200, 40));

  // With one child hidden and "one" moved last, "two" leads the row. Only one gap remains, so each
  // gets (420 - 10) / 2 = 205.
  fixed.object().set_active(false);
  one.object().set_sibling_index(2);
  two.grow(1);
  EXPECT_THAT(&two, occupies(10, 10, 205, 40));
}

TEST_F(layout_test, a_grid_hugs_its_lines_and_takes_in_pooled_objects) {
  auto& grid = add(screen, "grid").at(anchor::bottom_left).width(210).grid(2, 10);
  add(grid, "short").height(20);
  add(grid, "tall").height(50);
  EXPECT_THAT(&grid, occupies(0, 0, 210, 50));

  auto& pooled = add(scene.root().add_child("pool"), "tile").height(30);
  // The group has no element of its own, yet the grid must still lay out the tile inside it. As
  // third tile it opens a second line: 50 + 10 + 30 = 90.
  pooled.object().set_parent(grid.object().add_child("plain group"));
  EXPECT_THAT(&grid, occupies(0, 0, 210, 90));
  EXPECT_THAT(&pooled, occupies(0, 0, 100, 30));

  grid.clear();
  EXPECT_THAT(&grid, occupies(0, 0, 210, 0));
}

TEST_F(layout_test, wrapped_text_makes_its_panel_taller) {
  auto& panel = add(screen, "panel").width(200).column();
  auto& words = add<label>(add(panel, "row").row(), "words", "Stage").wrap().grow();
  // Measured while the text is one word, to give the height that the wrapped text is compared
  // with.
  const float one_line = panel.bounds().height();
  words.set_text("Roll forward until both staging lights are lit");
  EXPECT_GE(panel.bounds().height(), 2 * one_line);
  EXPECT_FLOAT_EQ(words.preferred_height(), panel.bounds().height());
}

TEST_F(layout_test, turned_and_scaled_elements_are_hit_where_they_are_drawn) {
  auto& holder = add(screen, "holder").size(10);
  holder.object().set_local_euler({0, 0, 90});
  holder.object().set_local_scale(2);
  auto& arm = add<control>(holder, "arm").size(100, 20);
  arm.set_screen_position({300, 300});
  scene.settle();
  // Doubled and turned upright, the arm is 40 wide and 200 high around (300, 300). A point 90
  // above the centre therefore hits it, while one 40 to the right misses, though it would hit an
  // unturned arm.
  EXPECT_THAT(&arm, occupies(280, 200, 40, 200));
  EXPECT_EQ(element_at({300, 390}), &arm);
  EXPECT_EQ(element_at({340, 300}), nullptr);
}

}  // namespace
}  // namespace kelvara::engine::ui
