/*
 * Drives controls through pointers, touches, keys and typed text, and checks which callbacks run
 * and in what order. Buttons append letters to a shared story string: p for press, r for release
 * and t for tap. Tests act through the actor or with raw pointer events, then compare the story, a
 * scroll offset or a value. Much of it concerns who owns an input when a list, a modal layer or a
 * text field competes for it.
 */
#include "engine/ui/ui_fixture.h"

namespace kelvara::engine::ui {
namespace {

using enum pointer_phase;

class input_test : public ui_fixture {
 protected:
  /// A button that writes what happens to it into `story`.
  button& telling_button(parent where, const std::string& name) {
    return add<button>(where, name)
        .size(100)
        .on_press([this] { story += "p"; })
        .on_release([this] { story += "r"; })
        .on_tap([this] { story += "t"; });
  }
  // Reading also empties the story, so the next check sees only what came after.
  std::string take_story() { return std::exchange(story, {}); }

  const vec2 middle{640, 360};
  std::string story;
};

TEST_F(input_test, every_press_is_released_but_only_a_clean_one_taps) {
  auto& go = telling_button(screen, "go");
  tap_feedback().listen([this] { story += "~"; });
  actor.tap("go");
  // The feedback runs between the release and the button's own tap callback.
  EXPECT_EQ(take_story(), "pr~t");

  // Destroying the button must come last, because each round begins by showing it again.
  const std::function<void()> interruptions[] = {
      [&] { point(move, {0, 0}); },        [&] { input().release_all(); }, [&] { go.hide(); },
      [&] { go.set_interactable(false); }, [&] { go.object().destroy(); },
  };
  for (const auto& interrupt : interruptions) {
    go.show().set_interactable(true);
    point(down, middle);
    interrupt();
    actor.step();
    // The pointer is let go where it is now; going back to the middle would add a move the test
    // does not mean.
    point(up, input().mouse_position());
    EXPECT_EQ(take_story(), "pr");
  }
}

TEST_F(input_test, a_key_and_fingers_hold_a_control_together) {
  telling_button(screen, "throttle").shortcut(key::space);
  telling_button(screen, "nitrous").at(anchor::left);
  actor.hold("throttle");
  // The control is already held, so the key adds no second press, and its release does not let go
  // while the pointer still holds.
  actor.key(key::space);
  EXPECT_EQ(take_story(), "p");
  actor.tap("nitrous");
  actor.release("throttle");
  // The first three letters are the whole tap on nitrous; the last two are the throttle's release
  // and tap.
  EXPECT_EQ(take_story(), "prtrt");
}

TEST_F(input_test, a_modal_layer_blocks_pointers_and_keys) {
  telling_button(screen, "back").shortcut(key::escape).at(anchor::top_left);
  auto& modal = add(add<canvas>(scene.root(), "overlay", 1), "scrim").fill().block_input();
  // A button of 100 in the top left corner of a 1280 by 720 screen has its centre at (50, 670).
  actor.tap(vec2{50, 670});
  actor.key(key::escape);
  EXPECT_EQ(story, "");
  EXPECT_THROW(actor.tap("back"), playtest::stuck);

  add<button>(modal, "close").size(100).shortcut(key::escape).on_tap([&] { modal.hide(); });
  // This press closes the layer and must be used up by it, or the same key would also trigger the
  // button beneath. The second press is the one that reaches it.
  actor.key(key::escape);
  EXPECT_EQ(story, "");
  actor.key(key::escape);
  EXPECT_EQ(story, "prt");
}

// A key held down while its control is covered has no second press to come: the control takes it
// up once it can be reached, and lets go with the key. A key let go while covered does nothing.
TEST_F(input_test, a_key_held_under_a_modal_layer_takes_its_control_once_uncovered) {
  telling_button(screen, "throttle").shortcut(key::space);
  auto& modal = add(add<canvas>(scene.root(), "overlay", 1), "scrim").fill().block_input();
  actor.key_down(key::space);
  actor.step();
  EXPECT_EQ(take_story(), "");
  modal.hide();
  actor.step();
  EXPECT_EQ(take_story(), "p");
  actor.key_up(key::space);
  actor.step();
  EXPECT_EQ(take_story(), "rt");

  modal.show();
  actor.key_down(key::space);
  // The step in between lets the press be seen while the control is covered, so its being ignored
  // is really tested.
  actor.step();
  actor.key_up(key::space);
  modal.hide();
  actor.step();
  EXPECT_EQ(take_story(), "");
}

TEST_F(input_test, a_touch_enters_and_leaves_an_area) {
  auto& area = add<control>(screen, "area").size(100);
  area.on_enter([this] { story += "in "; }).on_exit([this] { story += "out "; });
  point(down, {0, 0}, 1);
  point(move, middle, 1);
  // The finger lifts inside the area, and that too counts as leaving.
  point(up, middle, 1);
  EXPECT_EQ(story, "in out ");
}

TEST_F(input_test, dragging_a_list_scrolls_and_glides_without_tapping) {
  auto& list = add<scroll_view>(screen, "list").size(100, 300);
  for (int i = 0; i < 30; ++i) {
    telling_button(list, "row " + std::to_string(i));
  }
  actor.drag(middle, middle + vec2{0, 120});
  actor.wait(1);
  // The list follows the drag by its 120 and does not glide on. The row under the pointer is
  // pressed and released, but the drag costs it the tap.
  EXPECT_NEAR(list.scroll().y, 120, 0.1f);
  EXPECT_EQ(take_story(), "pr");
  // The list is 300 high around y = 360, so it ends at 510 and this point lies 20 above it.
  EXPECT_EQ(element_at({640, 530}), nullptr) << "rows are cut off at the list's edge";

  point(down, middle);
  for (int i = 1; i <= 4; ++i) {
    point(move, middle + vec2{0, 20 * i});
  }
  point(up, middle + vec2{0, 80});
  actor.wait(3);
  // The drag accounts for 120 + 80 = 200; anything beyond that is the glide after letting go.
  EXPECT_GT(list.scroll().y, 300);

  story.clear();
  // The two rows lie at opposite ends of 3000 units of content, so the actor has to scroll to
  // reach each.
  actor.tap("row 29");
  actor.tap("row 0");
  EXPECT_EQ(story, "prtprt");

  list.center_on(*list.content().children()[10]);
  // Row 10 has its centre at 1050, and half the view is 150, which gives 900.
  EXPECT_NEAR(list.scroll().y, 900, 0.1f);
  list.clear();
  EXPECT_EQ(list.max_scroll(), vec2(0));
  EXPECT_EQ(list.scroll(), vec2(0));
}

TEST_F(input_test, a_sideways_strip_centres_content_narrower_than_itself_where_it_is_tapped) {
  auto& strip = add<scroll_view>(screen, "strip", scroll_axis::horizontal).size(400, 100);
  strip.center_narrow_content = true;
  auto& tile = telling_button(strip, "tile");
  EXPECT_NEAR(tile.screen_bounds().center().x, strip.screen_bounds().center().x, 0.5f);
  actor.tap(middle);
  EXPECT_EQ(take_story(), "prt");

  // The content is now 700 wide in a view of 400. It no longer fits, so it starts at the left edge
  // and can scroll by 300.
  add(strip, "rest").width(600);
  EXPECT_NEAR(tile.screen_bounds().min.x, strip.screen_bounds().min.x, 0.5f);
  EXPECT_NEAR(strip.max_scroll().x, 300, 0.5f);
}

TEST_F(input_test, a_snapping_strip_centres_a_tile_by_showing_whole_columns) {
  // The strip shows 400 of 700 units. Columns start at 0, 200, 400 and 550, and with snapping on a
  // scroll position has to be one of these.
  auto& strip = add<scroll_view>(screen, "strip", scroll_axis::horizontal).size(400, 100);
  strip.snap_to_children = true;
  // A table in two halves, then two rounds of 150: the halves count as columns too.
  auto& table = add(strip, "table").row(0).stretch_items();
  add(table, "first_half").width(200);
  add(table, "second_half").width(200);
  add(strip, "round_1").width(150);
  auto& last = add(strip, "round_2").width(150);
  auto& tile = add(last, "tile").width(100);

  // Centred, round_1 would ask for 275 and cut the second half; the nearest start that keeps
  // round_1 in view is the second half's.
  strip.center_on(*strip.content().children()[1]);
  EXPECT_NEAR(strip.scroll().x, 200, 0.5f);
  // The tile would ask for 400, past the end at 300: round_1 starts there, and is lined up.
  strip.center_on(tile);
  EXPECT_NEAR(strip.scroll().x, 400, 0.5f);

  // A start past the content's end is still lined up, leaving room on the right.
  last.hide();
  strip.center_on(*strip.content().children()[1]);
  // Hiding round_2 leaves 550 units, so the normal end is 150; the snapped position of 200 goes
  // past it on purpose.
  EXPECT_NEAR(strip.max_scroll().x, 150, 0.5f);
  EXPECT_NEAR(strip.scroll().x, 200, 0.5f);

  strip.snap_to_children = false;
  strip.center_on(*strip.content().children()[1]);
  // Centring asks for 275 as before, but now the end at 150 holds it.
  EXPECT_NEAR(strip.scroll().x, 150, 0.5f) << "clamped to the end without snapping";
}

TEST_F(input_test, the_player_finds_a_tile_on_a_board_that_scrolls_both_ways) {
  auto& board = add<scroll_view>(screen, "board", scroll_axis::both).size(400);
  // The tile sits in the far corner of a 2000 square seen through a 400 window, so the actor must
  // scroll on both axes before it can tap.
  telling_button(board.content().size(2000), "final").at(anchor::bottom_right);
  actor.tap("final");
  EXPECT_EQ(story, "prt");
}

TEST_F(input_test, a_slider_clamps_reports_sets_and_lets_a_list_scroll_across_it) {
  auto& list = add<scroll_view>(screen, "list").size(220, 100);
  auto& boost = add<slider>(list, "boost").height(100).range(0, 30).whole_numbers();
  add(list, "rest").height(400);
  std::vector<float> reported;
  boost.on_change([&](float value) { reported.push_back(value); });

  // 99 is clamped to 30 and reported; 31 clamps to the same 30 and is not; 4.4 rounds to 4; the
  // silent 7 says nothing until the new range lifts it to 10. The tap in the middle then gives 20.
  boost.set_value(99).set_value(31).set_value(4.4f).set_value_silently(7).range(10, 30);
  actor.tap(middle);
  EXPECT_THAT(reported, ::testing::ElementsAre(30, 4, 10, 20));

  actor.drag(middle, middle + vec2{-50, 0});
  // Moving 50 left takes off 5 of the range's 20, a quarter, which makes the track 200 wide.
  EXPECT_EQ(boost.value(), 15);
  actor.drag(middle, middle + vec2{5, 40});
  // A mostly upright drag belongs to the list, so the slider keeps 15 even though the press landed
  // where a tap gave 20.
  EXPECT_EQ(boost.value(), 15);
  EXPECT_NEAR(list.scroll().y, 40, 0.1f);
}

TEST_F(input_test, a_field_edits_whole_characters_and_keeps_keys_from_buttons) {
  telling_button(screen, "horn").at(anchor::left).shortcut(key::h);
  auto& name = add<input_field>(screen, "name").max_length(4);
  int changes = 0;
  std::string submitted;
  name.on_change([&](auto&) { ++changes; }).on_submit([&](auto& text) { submitted = text; });
  name.set_text("Ø");
  EXPECT_EQ(changes, 0);

  actor.tap("name");
  actor.key(key::h);
  actor.type("é\n<bcd");
  // The limit counts characters, not bytes: Ø and é take two bytes each in UTF-8. The line break
  // is dropped, and c and d find no room.
  EXPECT_EQ(name.text(), "Øé<b");
  // Two steps left put the caret after é, which backspace removes; home and delete then remove Ø,
  // leaving "<b" to submit. With the typing that makes three changes.
  for (const key code : {key::left, key::left, key::backspace, key::home, key::del, key::enter}) {
    actor.key(code);
  }
  EXPECT_EQ(submitted, "<b");
  EXPECT_EQ(changes, 3);
  // The h went to the field, so the horn's shortcut stayed quiet.
  EXPECT_EQ(story, "");
  EXPECT_FALSE(input().wants_text);

  name.set_text("").accept(input_filter::decimal).focus();
  actor.type("7.x.25");
  // The filter drops the x and the second point, since a decimal number has room for one.
  EXPECT_EQ(name.text(), "7.25");
}

TEST_F(input_test, the_picker_is_silent_when_set_and_keeps_its_hue_through_grey) {
  auto& picker = add<color_picker>(screen, "picker");
  std::vector<color> picks;
  picker.on_change([&](color picked) { picks.push_back(picked); });
  // Grey has no hue of its own, so the picker must keep the blue from the first colour. The alpha
  // of 0.5 comes from the second.
  picker.set_color({0, 0, 0.5f, 1}).set_color({0.3f, 0.3f, 0.3f, 0.5f});
  EXPECT_TRUE(picks.empty());

  // The drag ends at full saturation and brightness, where the kept hue shows as pure blue; a lost
  // hue would give another colour.
  actor.drag(middle, {1280, 720});
  ASSERT_FALSE(picks.empty());
  EXPECT_EQ(picks.back().to_hex(true), color(0, 0, 1, 0.5f).to_hex(true));
}

}  // namespace
}  // namespace kelvara::engine::ui
