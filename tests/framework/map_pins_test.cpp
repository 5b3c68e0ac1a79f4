/*
 * Checks the pins on the globe, the pop-ups that the overlay keeps for them and the panel that
 * names one of them. Switching the game state creates and removes the pop-ups, and each pin and
 * its pop-up point at each other. Tests of size and place move a pin relative to the camera and
 * call update_position() directly, without a step, so a result depends only on the distance and
 * the window set just before.
 */
#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets/label.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/overlay.h"
#include "framework/messages/pin_pop_up.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "racing/events/race_career.h"
#include "racing/map/menu_world_map.h"
#include "racing/map/metadata_map_region.h"
#include "racing/map/world_map.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct map_pins : testing::running_game {
  // Events come first, then the map, then one step, so each test starts with its pop-ups in place.
  // One of them also needs a pin whose data holds a race event.
  map_pins() {
    race_career::current->generate_events();
    GameManager::instance->switch_state(game_state::world_map);
    player.step();
  }

  static overlay& layer() { return *zu::core->menu->overlay; }
  static world_map& globe() { return *GameManager::instance->world_map; }
  static const engine::camera& eye() { return *zu::core->camera->root; }

  /// The kinds whose content shows, one per pop-up, in the order of `pop_ups`.
  static std::vector<bool> contents_shown() {
    // Reads each content's own flag, whatever its parents do. The fixed order lets whole lists be
    // compared.
    std::vector<bool> shown;
    for (const pin_pop_up* each : layer().pop_ups) {
      shown.push_back(each->content->active_self());
    }
    return shown;
  }

  static std::vector<bool> icons_shown(const pin_pop_up& pop_up) {
    std::vector<bool> shown;
    for (const scene_object* icon : pop_up.icons) {
      shown.push_back(icon->active_self());
    }
    return shown;
  }

  /// Puts the pin `metres` straight ahead of the camera, or behind it for a negative distance.
  static void place_ahead(pin& marker, float metres) {
    marker.object().set_position(eye().object().position() + eye().object().forward() * metres);
  }
};

TEST_F(map_pins, every_pin_gets_one_pop_up_while_the_globe_is_shown_and_none_after) {
  // Without pins the loops below would pass without checking anything.
  ASSERT_FALSE(globe().pins.empty());
  EXPECT_EQ(layer().pins.size(), globe().pins.size());
  EXPECT_EQ(layer().pop_ups.size(), globe().pins.size());
  for (const pin* marker : globe().pins) {
    ASSERT_NE(marker->pop_up, nullptr);
    EXPECT_EQ(marker->pop_up->pin, marker);
  }

  GameManager::instance->switch_state(game_state::garage);
  EXPECT_TRUE(layer().pop_ups.empty());
  // Leaving the globe destroys the pop-ups but keeps the pins registered. Each pin's pointer must
  // be cleared, or it would be left pointing at a destroyed pop-up.
  EXPECT_EQ(layer().pins.size(), globe().pins.size());
  for (const pin* marker : globe().pins) {
    EXPECT_EQ(marker->pop_up, nullptr);
  }
}

TEST_F(map_pins, a_pop_up_shows_the_one_icon_of_its_pins_kind) {
  pin_pop_up& pop_up = *layer().pop_ups.front();
  // A kind without an icon has nullopt here, and then the whole content must be hidden. Two kinds,
  // "quick_race" and "test", share one icon.
  const struct {
    const char* type;
    std::optional<pin_icon> icon;
  } kinds[] = {
      {"rival", pin_icon::rival},
      {"quick_race", pin_icon::quick_race},
      {"test", pin_icon::quick_race},
      {"tournament", pin_icon::tournament},
      {"championship", pin_icon::championship},
      {"points", pin_icon::points_event},
      {"home", pin_icon::home},
      {"license_test", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.type);
    pop_up.pin->type = kind.type;
    // The type is written straight into the pin, so the content has to be asked to look at it
    // again.
    pop_up.show_content();
    std::vector<bool> expected(pop_up.icons.size(), false);
    if (kind.icon) {
      // The enumerator's value is the icon's index, so pin_icon and the order of `icons` must stay
      // in step. As one pop-up is used for all kinds, the icon of the previous kind must also go
      // out.
      expected.at(static_cast<std::size_t>(*kind.icon)) = true;
    }
    EXPECT_EQ(icons_shown(pop_up), expected);
    EXPECT_EQ(pop_up.content->active_self(), kind.icon.has_value());
  }
}

TEST_F(map_pins, show_and_hide_pick_pop_ups_by_kind_and_the_zoom_keeps_only_the_chosen_place) {
  const auto kinds_with_an_icon = [] {
    std::vector<bool> shown;
    for (const pin_pop_up* each : layer().pop_ups) {
      shown.push_back(!each->pin->type.empty());
    }
    return shown;
  };
  EXPECT_EQ(contents_shown(), kinds_with_an_icon());

  layer().hide("");
  EXPECT_THAT(contents_shown(), ::testing::Each(false));
  // With everything hidden before, whatever shows now was brought back by its kind alone.
  layer().show("home");
  for (const pin_pop_up* each : layer().pop_ups) {
    EXPECT_EQ(each->content->active_self(), each->pin->type == "home");
  }
  layer().show("");
  EXPECT_EQ(contents_shown(), kinds_with_an_icon());

  const auto with_event = std::ranges::find_if(
      globe().pins, [](const pin* each) { return each->data->race_event != nullptr; });
  ASSERT_NE(with_event, globe().pins.end());
  // The place is chosen before the state changes, so that entering the zoom already finds it.
  race_career::current->current_location = (*with_event)->data;
  GameManager::instance->switch_state(game_state::world_map_zoom);
  for (const pin* marker : globe().pins) {
    // Exactly one pop-up may stay, even if other pins have events as well.
    EXPECT_EQ(marker->pop_up->content->active_self(), marker == *with_event);
  }
}

TEST_F(map_pins, a_pop_up_shrinks_between_its_distances_and_hides_past_the_horizon) {
  pin_pop_up& pop_up = *layer().pop_ups.front();
  ASSERT_TRUE(pop_up.distance_limiter);
  const float near = pop_up.distance_limiter_min;
  const float far = pop_up.distance_limiter_max;
  const float halfway = near + 0.5f * (far - near);
  // The scale stays at its maximum up to the near distance, is 0.9 a tenth of the way out and has
  // reached its minimum by halfway. Beyond the far distance it keeps that minimum, and the body is
  // hidden as well.
  const struct {
    float metres;
    float scale;
    bool over_the_horizon;
  } distances[] = {
      {near / 2, pop_up.max_scale, false},       {near, pop_up.max_scale, false},
      {near + 0.1f * (far - near), 0.9f, false}, {halfway, pop_up.min_scale, false},
      {far + 1, pop_up.min_scale, true},
  };
  for (const auto& at : distances) {
    SCOPED_TRACE(at.metres);
    place_ahead(*pop_up.pin, at.metres);
    pop_up.update_position(eye());
    EXPECT_NEAR(pop_up.distance, at.metres, 1e-4f);
    EXPECT_NEAR(pop_up.modifier, at.scale, 1e-4f);
    EXPECT_NEAR(pop_up.object().local_scale().x, at.scale, 1e-4f);
    // It is the body that is hidden, not the pop-up's own object, whose scale is still kept up to
    // date.
    EXPECT_EQ(pop_up.body->active_self(), !at.over_the_horizon);
  }

  // Without the limiter only the place follows the pin.
  pop_up.distance_limiter = false;
  place_ahead(*pop_up.pin, near);
  pop_up.update_position(eye());
  EXPECT_NEAR(pop_up.modifier, pop_up.min_scale, 1e-4f);
}

TEST_F(map_pins, a_pop_up_shrinks_to_its_min_scale_in_any_window_and_its_caption_stays_legible) {
  pin_pop_up& pop_up = *layer().pop_ups.front();
  const float near = pop_up.distance_limiter_min;
  const float far = pop_up.distance_limiter_max;
  // The windows range from larger than the 1280x720 design to much smaller. At 800x450 the canvas
  // is drawn at 0.625, which shrinks a caption on top of the pop-up's own scale.
  for (const engine::ivec2& window :
       {engine::ivec2{2560, 1080}, engine::ivec2{1280, 720}, engine::ivec2{1024, 768},
        engine::ivec2{1024, 576}, engine::ivec2{800, 450}}) {
    SCOPED_TRACE(::testing::Message() << window.x << "x" << window.y);
    world->device.screen_size = window;
    place_ahead(*pop_up.pin, near + 0.1f * (far - near));
    pop_up.update_position(eye());
    EXPECT_NEAR(pop_up.modifier, 0.9f, 1e-4f);
    EXPECT_GE(pop_up.caption_pixels(), pin_pop_up::least_caption_pixels - 1e-3f);

    // Just inside the far distance: as small as a pop-up gets while it still shows.
    place_ahead(*pop_up.pin, far - 0.01f);
    pop_up.update_position(eye());
    EXPECT_FLOAT_EQ(pop_up.modifier, pop_up.min_scale);
    // The caption may not be kept legible by enlarging the whole pop-up, so the scale is checked
    // together with the caption's pixels.
    EXPECT_NEAR(pop_up.object().local_scale().x, pop_up.min_scale, 1e-6f);
    EXPECT_GE(pop_up.caption_pixels(), pin_pop_up::least_caption_pixels - 1e-3f);
  }
}

TEST_F(map_pins, a_pin_behind_the_camera_puts_its_pop_up_off_the_screen) {
  pin_pop_up& pop_up = *layer().pop_ups.front();
  place_ahead(*pop_up.pin, 0.5f);
  pop_up.update_position(eye());
  const vec3 ahead = pop_up.position;
  EXPECT_GT(ahead.x, 0);
  EXPECT_GT(ahead.y, 0);

  // A perspective projection mirrors a point behind the camera back into view, so without special
  // care this pop-up would appear over the map. Negative x and y keep it off the screen.
  place_ahead(*pop_up.pin, -0.5f);
  pop_up.update_position(eye());
  EXPECT_LT(pop_up.position.x, 0);
  EXPECT_LT(pop_up.position.y, 0);
  EXPECT_EQ(pop_up.position.z, 0);
}

TEST_F(map_pins, the_panel_names_the_largest_reported_pop_up_and_a_tie_keeps_the_first) {
  menu_world_map& panel = *ui_hud::instance->menu_world_map;
  ASSERT_GE(layer().pop_ups.size(), 2U);
  pin_pop_up& first = *layer().pop_ups[0];
  pin_pop_up& second = *layer().pop_ups[1];
  // Builds the expected caption from the pin's own data, so the test does not depend on which
  // places come first.
  const auto named = [&panel](const pin_pop_up& pop_up) {
    return panel.location->text() ==
           fmt::format("{} - {}", pop_up.pin->data->title, pop_up.pin->data->subtitle);
  };
  panel.load_metadata();

  // The modifiers are set by hand and no position is updated in between, because update_position()
  // would write over them.
  first.modifier = 0.8f;
  panel.register_pop_up_pin(first);
  EXPECT_TRUE(named(first));
  second.modifier = 0.8f;
  // Equal at 0.8, the second must not replace the first. It takes over only with 0.9.
  panel.register_pop_up_pin(second);
  EXPECT_TRUE(named(first));
  second.modifier = 0.9f;
  panel.register_pop_up_pin(second);
  EXPECT_TRUE(named(second));
  // After this the 0.9 must be forgotten, or the first could never win again with its 0.8.
  panel.deregister_pop_up_pin(second);
  panel.register_pop_up_pin(first);
  EXPECT_TRUE(named(first));
}

}  // namespace
}  // namespace kelvara
