/*
 * Drives the boat editor by tapping its controls in a running game, then checks what reaches the
 * boat's profile and what it costs. The fixture buys a boat and opens the editor, so each test
 * starts among the editor's own buttons with 1000 gold. A choice is a trial until "install_mods"
 * is tapped; that also leaves the editor, which is why the tests tap "customize" before they go
 * on.
 */
#include "boat_model/boat_profile.h"
#include "boat_model/machine/cabin.h"
#include "engine/core/input.h"
#include "engine/render/camera.h"
#include "framework/camera/zu_camera.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/prep/prep.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct editor_test : testing::running_game {
  editor_test() {
    // The later checks for less than 1000 gold rest on this figure. The boat is bought with the
    // cash button, so a drop in gold shows that the mods were charged.
    zu::core->save->gold = 1000;
    tap({"play", "ok", "dealership", "river_racer", "buy_cash", "customize"});
  }

  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }

  // Asks for the current profile on each call, so it can still be used after restart().
  static const custom_profile& looks() { return current_profile().custom_profile; }
};

TEST_F(editor_test, declined_mods_are_dropped_and_installed_ones_survive_a_restart) {
  const color factory = looks().paint_seat.color_primary;
  // The first "back" leaves the seat page and the second leaves the editor itself, which brings up
  // the question about mods that are not yet paid for.
  tap({"SEAT", "swatch_22C7E8", "back", "back"});
  player.until("Install mods for");
  player.tap("NO");
  EXPECT_EQ(looks().paint_seat.color_primary, factory);

  tap({"customize", "SEAT", "swatch_22C7E8", "back", "install_mods"});
  restart();
  EXPECT_EQ(looks().paint_seat.color_primary, color::hex(0x22C7E8));
  EXPECT_LT(zu::core->save->gold, 1000);
}

TEST_F(editor_test, a_flag_that_was_paid_for_stays_owned_when_it_is_taken_down) {
  tap({"FLAG", "back", "install_mods"});
  ASSERT_TRUE(looks().flag_unlocked);

  // The flag comes down in the same install that pays for a seat colour. Ownership and display are
  // separate flags, so flag_unlocked must stay set while flag_equipped is cleared.
  tap({"customize", "FLAG", "NO FLAG", "SEAT", "swatch_22C7E8", "back", "install_mods"});
  EXPECT_TRUE(looks().flag_unlocked);
  EXPECT_FALSE(looks().flag_equipped);
}

TEST_F(editor_test, blank_lettering_is_no_name_and_is_not_charged) {
  // The field opens on the boat's title, which the player rubs out.
  const auto retype = [this](const std::string& text) {
    tap({"NAME", "boat_name"});
    // The length is read once, before the first key, so the number of backspaces matches the text
    // the field opened with even if the name changes while keys arrive.
    const std::size_t shown = current_profile().get_name().size();
    for (std::size_t i = 0; i < shown; ++i) {
      player.key(engine::key::backspace);
    }
    player.type(text);
  };
  retype("   ");
  player.tap("back");
  EXPECT_FALSE(player.can_press("install_mods")) << "a blank name was priced";

  // The spaces at both ends and the lower case are part of the test: " zoom " must be kept as
  // "ZOOM".
  retype(" zoom ");
  tap({"back", "install_mods"});
  EXPECT_TRUE(looks().name_unlocked);
  EXPECT_EQ(looks().name, "ZOOM");
  EXPECT_LT(zu::core->save->gold, 1000);
}

TEST_F(editor_test, the_seat_and_engine_pages_come_close_on_the_part_they_paint) {
  struct page {
    const char* button;
    // A function and not a plain pointer, so the part is looked up after its page has been opened.
    scene_object* (*subject)();
  };
  const std::array<page, 2> pages{{
      {"SEAT", [] { return studio().boat->cabin->seat_A_pivot; }},
      {"ENGINE", [] { return studio().boat->engine_root; }},
  }};
  for (const page& each : pages) {
    tap({each.button});
    player.wait(2.5f);
    const engine::camera& eye = *zu::core->camera->root;
    const vec3 part = each.subject()->position();
    EXPECT_LT(glm::distance(eye.object().position(), part), 3.5f) << each.button;
    const vec3 seen = eye.world_to_screen(part);
    // A positive z puts the part in front of the camera; without this check a point behind it
    // could still give a plausible x. The next check wants the part right of 40% of the width, for
    // example beyond 400 on a screen 1000 wide.
    EXPECT_GT(seen.z, 0) << each.button;
    EXPECT_GT(seen.x, zu::screen.x * 0.4f) << each.button << " is under the paint sheet";
    player.tap("back");
  }
}

}  // namespace
}  // namespace kelvara
