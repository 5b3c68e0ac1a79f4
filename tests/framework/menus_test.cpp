/*
 * Plays through the menus of a running game, partly by tapping controls as a player would and
 * partly by calling the hud, the menu and the game manager directly. Results are read from the
 * menu states, the save and the render settings. Taps act on the page that is open, so their order
 * matters, and several tests restart the game to see what was really stored.
 */
#include "boat_model/license_group.h"
#include "engine/render/render_settings.h"
#include "framework/game_manager.h"
#include "framework/menu_state.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/custom/flag.h"
#include "garage/custom/zu_custom.h"
#include "racing/race/race_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/avatar.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

struct menus : testing::running_game {
  // These helpers look their object up on each call, so no reference is held across a restart().
  static ui_hud& hud() { return *ui_hud::instance; }
  static zu_save& save() { return *zu::core->save; }
  static engine::render_settings& picture() { return engine::the<engine::render_settings>(); }

  void tap_each(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }
};

TEST(menu_state, every_panel_is_found_by_its_own_name_and_nothing_by_another) {
  // Walks the values from 0 up to menu_showroom, so the enumeration must have no gaps. A state
  // added after menu_showroom is not covered until this bound moves.
  for (int value = 0; value <= static_cast<int>(menu_state::menu_showroom); ++value) {
    const auto state = static_cast<menu_state>(value);
    EXPECT_EQ(menu_state_named(name_of(state)), state) << name_of(state);
  }
  // The page is spelled "license", as the test of the licences below uses it, and a near miss must
  // not find it.
  EXPECT_EQ(menu_state_named("licence"), menu_state::none);
  EXPECT_EQ(menu_state_named(""), menu_state::none);
}

TEST_F(menus, settings_survive_a_restart_whichever_way_their_page_was_left) {
  for (const char* way_out : {"back", "home", "store"}) {
    // The sound flips on each round and stays flipped in the save, so each round compares with the
    // value before it and not with a fixed one.
    const bool had_sound = save().sound;
    tap_each({"settings", "sound", way_out});
    restart();
    EXPECT_NE(save().sound, had_sound) << way_out;
  }
}

TEST_F(menus, edges_are_smoothed_by_default_and_each_choice_turns_on_one_filter_alone) {
  struct choice {
    const char* shown;
    bool smooth_edges;
    bool fxaa;
    bool msaa;
  };
  // The first entry is what shows before any tap, and each later one is the result of one more
  // tap. The last repeats the first, to show that the choices go round.
  const std::array choices{choice{"SMOOTH", true, false, false}, choice{"FXAA", false, true, false},
                           choice{"MSAA", false, false, true}, choice{"OFF", false, false, false},
                           choice{"SMOOTH", true, false, false}};
  player.tap("settings");
  for (std::size_t index = 0; index < choices.size(); ++index) {
    const choice& expected = choices[index];
    if (index > 0) {
      player.tap("anti_aliasing");
    }
    EXPECT_TRUE(player.sees(expected.shown)) << index;
    EXPECT_EQ(picture().smooth_edges, expected.smooth_edges) << expected.shown;
    EXPECT_EQ(picture().fxaa, expected.fxaa) << expected.shown;
    EXPECT_EQ(picture().msaa, expected.msaa) << expected.shown;
  }
}

TEST_F(menus, stored_picture_settings_apply_before_their_page_is_opened) {
  // One tap each: anti-aliasing moves from SMOOTH to FXAA, and the quality to the step with a
  // render scale of 2/3.
  tap_each({"settings", "quality", "anti_aliasing"});
  restart();
  // Checked before the settings are opened again, so the values can only come from applying the
  // save at the start.
  EXPECT_TRUE(picture().bloom);
  EXPECT_TRUE(picture().fxaa);
  EXPECT_FLOAT_EQ(picture().render_scale, 2.0f / 3);

  tap_each({"settings", "quality"});
  // From 2/3 the next tap gives full scale, and the one after that wraps round to half scale
  // without bloom.
  EXPECT_EQ(picture().render_scale, 1);
  player.tap("quality");
  EXPECT_EQ(picture().render_scale, 0.5f);
  EXPECT_FALSE(picture().bloom);
}

TEST_F(menus, the_lane_goes_round_from_random_by_east_and_west) {
  player.tap("settings");
  for (const char* lane : {"EAST", "WEST", "RANDOM"}) {
    // Seeing the name only after the tap proves that the tap brought it, and that just one lane
    // shows at a time.
    EXPECT_FALSE(player.sees(lane));
    player.tap("lane");
    EXPECT_TRUE(player.sees(lane));
  }
}

TEST_F(menus, part_selection_remembers_its_way_back_across_visits_to_the_settings) {
  // The buffer holds the page that back() should lead to from the part selection.
  GameManager::instance->menu_state_buffer = menu_state::prep_boat_category_upgrade;
  GameManager::instance->switch_state(game_state::prep);
  hud().switch_menu(menu_state::prep_boat_part_selection, false);
  // Opening the settings must not overwrite that way back. Two visits catch a loss that would show
  // only on the second.
  for (int visit = 0; visit < 2; ++visit) {
    zu::core->menu->open(zu_menu_state::main_menu_settings);
    hud().back();
    player.step();
    ASSERT_EQ(hud().menu_state, menu_state::prep_boat_part_selection);
  }
  hud().back();
  EXPECT_EQ(hud().menu_state, menu_state::prep_boat_category_upgrade);
}

TEST_F(menus, the_licences_open_by_name_on_a_choice_of_kind) {
  hud().return_to_game();
  player.step();
  player.tap("ok");  // the day's bonus
  hud().switch_menu("license");
  EXPECT_EQ(hud().menu_state, menu_state::license);
  EXPECT_TRUE(zu::core->menu->top_bar_button_back->active_in_hierarchy());
  const license_group kinds;
  // Until a kind is chosen, no licence is listed.
  EXPECT_FALSE(player.sees(kinds.license_list_drag.front().get_classification()));
  player.tap("kind_jetsprint");
  // Choosing a kind replaces the choice with that kind's list, so the other kinds can no longer be
  // pressed.
  EXPECT_FALSE(player.can_press("kind_drag"));
  EXPECT_FALSE(player.sees(kinds.license_list_drag.front().get_classification()));
  EXPECT_FALSE(player.sees(kinds.license_list_circuit.front().get_classification()));
  EXPECT_TRUE(player.sees(kinds.license_list_jetsprint.back().get_classification()));
  // One step back from the list leads to the garage, not to the choice of kind.
  hud().back();
  EXPECT_EQ(hud().menu_state, menu_state::garage);
}

TEST_F(menus, the_world_map_clears_what_a_race_that_never_started_left_standing) {
  RaceManager& race = *RaceManager::instance;
  race.race_started = false;
  // Sets up by hand what such a race leaves behind: both avatars and both flags still standing.
  for (scene_object* left :
       {&race.avatar_player->object(), &race.avatar_rival->object(),
        &zu::core->custom->flag_A->object(), &zu::core->custom->flag_B->object()}) {
    left->set_active(true);
  }
  // The two names differ, so the last check passes only if entering the map copies the player's
  // name over.
  save().username = "Ada";
  race.racer_player.avatar_profile.name = "someone else";

  GameManager::instance->switch_state(game_state::world_map);

  EXPECT_FALSE(race.avatar_player->object().active_self());
  EXPECT_FALSE(race.avatar_rival->object().active_self());
  EXPECT_FALSE(zu::core->custom->flag_A->object().active_self());
  EXPECT_FALSE(zu::core->custom->flag_B->object().active_self());
  EXPECT_EQ(race.racer_player.avatar_profile.name, "Ada");
}

TEST_F(menus, the_top_bar_and_main_menu_buttons_open_their_pages_by_name) {
  zu_menu& menu = *zu::core->menu;
  int custom_menus_put_away = 0;
  menu.EVENT_turn_off_custom_menu.listen([&] { ++custom_menus_put_away; });
  const struct {
    const char* type;
    zu_menu_state page;
    bool puts_custom_menu_away;
  } buttons[] = {
      {"home", zu_menu_state::main_menu_home, true},
      {"settings", zu_menu_state::main_menu_settings, true},
      {"store", zu_menu_state::main_menu_store, false},
      {"journal", zu_menu_state::main_menu_journal, false},
      {"multiplayer", zu_menu_state::main_menu_multiplayer, false},
      {"achievements", zu_menu_state::main_menu_achievements, false},
      {"chests", zu_menu_state::purchase_chest, false},
      {"earn_gold", zu_menu_state::purchase_earn, false},
      {"blue_chip", zu_menu_state::purchase_blue_chip, false},
  };
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.type);
    // The count is cleared before the switch to the home page, so that call must not raise the
    // event either: "store" expects 0.
    custom_menus_put_away = 0;
    menu.switch_menu(zu_menu_state::main_menu_home);
    menu.toggle(button.type);
    EXPECT_EQ(menu.menu_state, button.page);
    EXPECT_EQ(custom_menus_put_away, button.puts_custom_menu_away ? 1 : 0);
  }
  for (const char* nothing : {"invite", "lobby"}) {
    menu.toggle(nothing);
    // The page is still the one opened by the last row above, so adding or moving a row there
    // changes what has to be expected here.
    EXPECT_EQ(menu.menu_state, zu_menu_state::purchase_blue_chip);
  }
}

TEST_F(menus, the_two_player_page_leads_through_the_garage_into_the_lobby) {
  player.tap("two_players");
  player.until("HEADS UP, ONLINE");
  EXPECT_EQ(zu::core->menu->menu_state, zu_menu_state::main_menu_multiplayer);
  // Without a boat the garage is as far as it goes.
  player.tap("enter_lobby");
  // The chest's message comes first and must be dismissed before the one about the boat shows.
  player.until("A FREE DAILY CHEST");
  player.tap("ok");
  player.until("No boat selected!");
  EXPECT_EQ(hud().menu_state, menu_state::garage);
  player.tap("ok");

  tap_each({"dealership", "river_racer", "buy_cash", "to_garage"});
  save().tutorial_played = true;
  tap_each({"home", "two_players", "enter_lobby"});
  player.reach("match_public");
  // The lobby has no game state of its own: it is the world map with multiplayer mode on.
  EXPECT_EQ(GameManager::instance->game_state, game_state::world_map);
  EXPECT_TRUE(GameManager::instance->multiplayer_mode);
  EXPECT_TRUE(player.can_press("match_private"));
}

TEST_F(menus, the_daily_bonus_comes_every_eighteen_hours) {
  const auto bonus_after = [this](double hours) {
    world->calendar.advance(hours * engine::seconds_per_hour);
    hud().check_daily_bonuses();
    // Reads the flag and clears it in one go, so each call reports only what its own check primed.
    return std::exchange(save().timed_basic_chest_primed, false);
  };
  // A new save gets its bonus at once. At 17.5 hours there is none, and half an hour later exactly
  // 18 are enough, so a check that comes too early must not restart the count.
  EXPECT_TRUE(bonus_after(0));
  EXPECT_FALSE(bonus_after(17.5));
  EXPECT_TRUE(bonus_after(0.5));
  EXPECT_FALSE(bonus_after(0));
}

// One start with the clock years ahead stamped the chest then; with the clock right again the
// wait counts from now, not from that day.
TEST_F(menus, a_daily_bonus_stamped_by_a_clock_ahead_counts_from_now) {
  save().basic_chest_time_stamp = engine::now().plus_seconds(4.0 * 365 * 24 * 3600);
  hud().check_daily_bonuses();
  EXPECT_FALSE(std::exchange(save().timed_basic_chest_primed, false));
  // The check pulls a stamp from the future back to the present without giving a bonus. Left as it
  // was, the stamp would hold the next chest back for four years and 18 hours.
  EXPECT_LE(save().basic_chest_time_stamp, engine::now());
  world->calendar.advance(18 * engine::seconds_per_hour);
  hud().check_daily_bonuses();
  EXPECT_TRUE(save().timed_basic_chest_primed);
  EXPECT_TRUE(save().timed_free_dyno_primed);
}

}  // namespace
}  // namespace kelvara
