/*
 * Works on the starter boat in the studio: parts, finishes, tuning, dyno runs, repairs, levels and
 * the pit stop before a race. Tests tap through the menus and then compare three places that must
 * agree: the current profile, the boat or engine on display, and the save after a restart. A part
 * on trial sits in buffer slots of the displayed model, apart from the fitted ones, so a preview
 * can be checked while the profile stays unchanged. Where the menus would take long, a test sets
 * money, licence or parts on the profile directly.
 */
#include <set>

#include <gmock/gmock.h>

#include "boat_model/parts_catalogue.h"
#include "engine/render/material.h"
#include "engine/ui/widgets/label.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/current_boat.h"
#include "garage/custom/zu_custom.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/menu_prep.h"
#include "garage/prep/prep.h"
#include "garage/shop/part_shop.h"
#include "garage/shop/part_trade.h"
#include "playtest/driver/driver.h"
#include "saves/records/boat_record.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/engine/engine_model.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

/// In the studio, with the starter boat just bought.
struct workshop_test : testing::running_game {
  workshop_test() { tap({"play", "ok", "dealership", "river_racer", "buy_cash"}); }

  static zu_save& save() { return *zu::core->save; }
  static prep& studio() { return *GameManager::instance->prep; }
  static const part& shown() { return ui_hud::instance->menu_prep->part_shop->part_current(); }
  // Leads through the engine setup in use to its chosen tuning, and is looked up on each call, so
  // it follows a change of engine and a restart.
  static tuning_profile& tune() { return current_profile().engine_profile().tuning_profile(); }
  // The result is dereferenced unchecked, so the bundle and brand must exist in the catalogue.
  static const part& catalogue_part(std::string_view bundle, std::string_view brand) {
    return *parts_catalogue::current().get_part(bundle, brand);
  }

  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }

  void come_back() {
    restart();
    player.tap("play");
    player.reach("next_bay");
  }

  /// Goes round each shelf twice, since a part may ask for one that comes after it.
  void fit_everything(std::initializer_list<const char*> categories) {
    for (const std::string category : categories) {
      player.tap("shop_" + category);
      const auto parts = parts_catalogue::current().get_category(category);
      // A shelf of 5 parts is stepped through 10 times, which relies on "next_part" going from the
      // last part back to the first. A part refused in the first round is met again in the second.
      for (std::size_t step = 0; step < 2 * parts.size(); ++step) {
        if (status_of(shown(), current_profile()) == part_status::for_sale) {
          player.tap("part_gems");
          // The install button is tapped only if the purchase left one to tap. Either way the part
          // has to be fitted by the check that follows.
          if (player.can_press("part_install")) {
            player.tap("part_install");
          }
          EXPECT_TRUE(current_profile().equipped(shown())) << shown().title;
        }
        player.tap("next_part");
      }
      // Checked after both rounds, because a part that stayed locked was passed over above without
      // a failure.
      for (const part* each : parts) {
        EXPECT_TRUE(current_profile().purchased(*each)) << each->title;
      }
      player.tap("back");
    }
  }
};

TEST_F(workshop_test, every_part_can_be_previewed_bought_and_fitted) {
  save().gold = 1'000'000;
  player.tap("UPGRADE");
  fit_everything({"propeller", "propulsion", "transmission", "weight", "wing", "fuel", "nos",
                  "odometer", "horn"});
  tap({"back", "engine"});
  fit_everything({"intake", "exhaust", "configuration", "tuning"});
  player.tap("BLOCK");
  fit_everything({"block", "crank", "rod", "piston", "flywheel"});
  tap({"back", "HEAD"});
  fit_everything({"cylinder_head", "lobe", "valve", "spark_plug"});
  tap({"back", "back"});
  player.wait(1);

  // A copy, taken before the restart, to compare with the displayed boat now and with the loaded
  // one afterwards.
  const auto fitted = current_profile().engine_profile().equipped_ids;
  EXPECT_EQ(studio().boat->profile->engine_profile().equipped_ids, fitted);
  come_back();
  EXPECT_EQ(current_profile().engine_profile().equipped_ids, fitted);
}

TEST_F(workshop_test, a_jet_boat_is_turned_back_from_the_propellers_to_the_upgrade_list) {
  // The drive is bought and fitted on the profile itself, without the shop. If the catalogue had
  // no such part, the loop would do nothing and the assertion after it would stop the test.
  for (const part* drive : parts_catalogue::current().get_category("propulsion")) {
    if (drive->get_id().id == "propulsion_jet") {
      current_profile().purchase_part(*drive);
      current_profile().equip_part(*drive);
    }
  }
  ASSERT_TRUE(current_profile().equipped("propulsion_jet"));
  tap({"UPGRADE", "shop_propeller"});
  player.until("External PROPS cannot be applied");
  // The refusal must leave the player on the upgrade list; the missing "next_part" button shows
  // that the propeller shelf did not open behind the message.
  EXPECT_EQ(ui_hud::instance->menu_state, menu_state::prep_boat_category_upgrade);
  EXPECT_FALSE(player.can_press("next_part"));
}

/// How the first slot of a drive or a propeller looks now.
struct metal {
  color tint;
  float metallic;
  float roughness;
};

// Reads the material that is in use on the slot, not the catalogue entry. at() throws for a slot
// without materials.
metal metal_of(const machine_part_group& slot) {
  const engine::material& look = *slot.shader_controller.local_materials.at(0);
  return {look.main_color(), look.get_float("_Metallic"), look.get_float("_Roughness")};
}

// Needs a part that names a finish, since value() throws otherwise. The tint is compared as a
// distance between red, green and blue, so alpha plays no part and a difference of up to 0.001 is
// accepted.
void expect_finish(const metal& shown, const part& named) {
  const part_finish& finish = named.finish.value();
  EXPECT_NEAR(glm::distance(glm::vec3{shown.tint.r, shown.tint.g, shown.tint.b},
                            glm::vec3{finish.tint.r, finish.tint.g, finish.tint.b}),
              0, 1e-3f)
      << named.title;
  EXPECT_FLOAT_EQ(shown.metallic, finish.metallic) << named.title;
  EXPECT_FLOAT_EQ(shown.roughness, finish.roughness) << named.title;
}

TEST_F(workshop_test, each_propeller_metal_shows_its_own_finish_fitted_painted_and_previewed) {
  boat& shown_boat = *studio().boat;
  // Looks the slot up on each call, because showing another profile can put a different propeller
  // in it.
  const auto fitted_blades = [&shown_boat] {
    return metal_of(*shown_boat.part_group_dictionary.at(machine_part_type::propeller));
  };
  const part& aluminium = catalogue_part("propeller_2_blade", "oem");
  ASSERT_TRUE(current_profile().equipped(aluminium));
  expect_finish(fitted_blades(), aluminium);
  // The engine's paint colours what the catalogue leaves bare, never a named metal.
  custom_profile& looks = shown_boat.profile->custom_profile;
  // Three strong paints are put on the engine and applied by update(). The blades must still match
  // the aluminium, so paint that spilled over would be noticed at once.
  looks.paint_engine.set_colors({color::hex(0xFF3B47), color::hex(0x22C7E8), color::hex(0x46D37B)});
  looks.update(zu::core->custom->decals());
  expect_finish(fitted_blades(), aluminium);

  save().gold = 1'000'000;
  tap({"UPGRADE", "shop_propeller"});
  std::vector<color> tints;
  for (std::size_t step = 0; step < parts_catalogue::current().get_category("propeller").size();
       ++step) {
    if (shown().finish) {
      // The propeller on trial is in the buffer slots; the fitted one stays in
      // part_group_dictionary, so reading that one here would test the same blades in each round.
      const machine_part_group& tried =
          *shown_boat.buffer_part_group_dictionary.at(machine_part_type::propeller);
      expect_finish(metal_of(tried), shown());
      tints.push_back(metal_of(tried).tint);
    }
    player.tap("next_part");
  }
  // Propellers without a finish were skipped, so this makes sure that there is at least one pair
  // to compare.
  ASSERT_GE(tints.size(), 2U);
  for (std::size_t i = 0; i < tints.size(); ++i) {
    // Starting at i + 1 compares each pair once and no tint with itself: three tints give 0-1, 0-2
    // and 1-2.
    for (std::size_t j = i + 1; j < tints.size(); ++j) {
      EXPECT_NE(tints[i].to_hex(), tints[j].to_hex()) << "two metals look alike";
    }
  }

  const part& bronze = catalogue_part("propeller_2_blade", "diehard");
  current_profile().purchase_part(bronze);
  current_profile().equip_part(bronze);
  tap({"back", "back"});
  // The purchase changed the profile and not the model on display, so a copy of the profile is
  // shown before the blades are read again.
  studio().show(current_profile().clone());
  expect_finish(fitted_blades(), bronze);
}

TEST_F(workshop_test, heads_of_a_named_metal_show_it_and_leave_the_valve_covers_to_the_paint) {
  using enum machine_part_type;
  // Takes the slots as an argument, so the same reading serves the fitted heads on the boat and
  // the heads on trial on the stand.
  const auto head_of = [](const part_group_map& slots) {
    return metal_of(*slots.at(cylinder_head_right));
  };
  // On the boat, the starter's iron heads show cast iron whatever the engine's paint.
  const part& iron = catalogue_part("engine_part_cylinder_head", "oem");
  ASSERT_TRUE(current_profile().equipped(iron));
  const engine_model& fitted = *studio().boat->engine_A;
  expect_finish(head_of(fitted.part_group_dictionary), iron);

  save().gold = 1'000'000;
  tap({"UPGRADE", "back", "engine", "HEAD", "shop_cylinder_head"});
  std::vector<std::string> metals;
  for (std::size_t step = 0; step < parts_catalogue::current().get_category("cylinder_head").size();
       ++step) {
    const engine_model& stand = *studio().engine_stand->engine;
    // A head may lack a part for the layout of the engine on the stand. It then has no metal to
    // compare and is passed over.
    if (shown().finish && shown().get_machine_part(cylinder_head_right, stand.engine_type)) {
      expect_finish(head_of(stand.buffer_part_group_dictionary), shown());
      const machine_part_group& cover = *stand.buffer_part_group_dictionary.at(cylinder_head_cap);
      // The cover belongs to the same previewed head, so a finish applied to the whole assembly
      // would give it the metal's tint and fail here.
      EXPECT_NE(metal_of(cover).tint.to_hex(), shown().finish->tint.to_hex()) << shown().title;
      metals.push_back(head_of(stand.buffer_part_group_dictionary).tint.to_hex());
    }
    player.tap("next_part");
  }
  // A set drops duplicates, so equal sizes mean that no two heads share a tint. The next check
  // keeps the comparison from passing with fewer than two.
  EXPECT_EQ(metals.size(), std::set<std::string>(metals.begin(), metals.end()).size());
  EXPECT_GE(metals.size(), 2U);
}

TEST_F(workshop_test, the_slot_offer_is_shown_only_while_a_slot_is_locked) {
  EXPECT_TRUE(player.sees("buy a slot"));
  // Both engine slots are now open but a tuning slot is still locked, so the offer has to stay. It
  // may go once the tunings are open too.
  current_profile().engine_profile_unlocks = 2;
  // Leaving the page and coming back makes the screen take in the count that was changed behind
  // its back.
  tap({"UPGRADE", "back"});
  EXPECT_TRUE(player.sees("buy a slot"));
  current_profile().tuning_profile_unlocks = 2;
  tap({"UPGRADE", "back"});
  EXPECT_FALSE(player.sees("buy a slot"));
}

TEST_F(workshop_test, leaving_a_preview_restores_the_boat) {
  const bytes before = encode_boat(current_profile());
  const engine_type layout = current_profile().engine_profile().engine_type;
  tap({"UPGRADE", "shop_propulsion", "previous_part", "back"});
  // An empty buffer means that the part on trial was taken off the model again, and not merely
  // hidden from the menu.
  EXPECT_TRUE(studio().boat->buffer_part_list.empty());
  tap({"back", "engine", "shop_intake", "previous_part", "back"});
  EXPECT_TRUE(studio().engine_stand->engine->buffer_part_list.empty());
  tap({"shop_configuration", "previous_part"});
  // Trying a configuration rebuilds the engine on the stand in another layout, while the profile
  // keeps the old one. Going back must bring the stand into line with the profile.
  EXPECT_NE(studio().engine_stand->engine->engine_type, layout);
  EXPECT_EQ(current_profile().engine_profile().engine_type, layout);
  player.tap("back");
  EXPECT_EQ(studio().engine_stand->engine->engine_type, layout);
  EXPECT_EQ(encode_boat(current_profile()), before);
}

TEST_F(workshop_test, a_boat_that_cannot_be_assembled_is_safe_to_work_on) {
  // With the hull gone the boat cannot be assembled, and the assertion below confirms that the
  // studio is left without one before any menu is tried.
  current_profile().remove_part(current_profile().get_part_by_category("hull")->metadata->name);
  studio().show(current_profile().clone());
  ASSERT_EQ(studio().boat->hull, nullptr);

  tap({"dyno", "engine", "customize"});
  // None of the three buttons may open its page for such a boat, so the menu must still be where
  // it was.
  EXPECT_EQ(ui_hud::instance->menu_state, menu_state::prep_boat);
  player.tap("UPGRADE");
  for (const char* shelf : {"shop_propeller", "shop_fuel", "shop_horn"}) {
    tap({shelf, "next_part", "back"});
  }
}

TEST_F(workshop_test, a_part_is_charged_once_and_never_past_its_lock) {
  const part& first = catalogue_part("wing", "cyber");
  const part& locked = catalogue_part("wing", "devil");
  current_profile().classification = boat_classification::drag_sx;
  // In this class a part costs four times its listed cash. At a listed 100 the player has 399, one
  // short of 400, so the cash purchase below is paid in gems and leaves the cash as it was.
  save().cash = 4 * first.payout.cash - 1;
  save().gold = 10'000;

  EXPECT_FALSE(buy_part(locked, payout_type::gold));
  EXPECT_TRUE(buy_part(first, payout_type::cash));
  // The part is already owned, so the second purchase is refused; the unchanged balances below
  // show that it cost nothing.
  EXPECT_FALSE(buy_part(first, payout_type::gold));
  EXPECT_EQ(save().cash, 4 * first.payout.cash - 1);
  EXPECT_EQ(save().gold, 10'000 - first.payout.gold);

  // Exactly four times the listed cash, so the balance must end at 0. The wing refused above can
  // be had now that the one before it is owned.
  save().cash = 4 * locked.payout.cash;
  EXPECT_TRUE(buy_part(locked, payout_type::cash));
  EXPECT_EQ(save().cash, 0);
}

TEST_F(workshop_test, a_kit_is_offered_and_its_tuning_survives_however_it_is_left) {
  tap({"TUNING", "BOOST"});
  // Without the kit the button asks a question and stays on the tuning menu; the page itself opens
  // on a second tap, once the kit is bought.
  EXPECT_EQ(ui_hud::instance->menu_state, menu_state::prep_boat_tuning);
  player.tap("YES");
  const auto laid = tune().config_boost;
  come_back();
  ASSERT_EQ(tune().config_boost, laid);
  ASSERT_EQ(laid.size(), 3U);

  // "FUEL" is tapped twice because the first tap leads to the offer and the second to the page.
  // Changing the fuel curve must not touch the boost curve.
  tap({"boat", "TUNING", "FUEL", "YES", "FUEL", "point_0 +", "back", "BOOST"});
  EXPECT_EQ(tune().config_boost, laid);
  // This time the page is left through the settings and not with "back", so the change has to be
  // kept on that way out as well.
  tap({"point_0 +", "point_1 -", "point_1 -", "settings"});
  come_back();
  EXPECT_FLOAT_EQ(tune().config_fuel[0].value, 0.1f);
  // Point 0 has to stand at full boost after its tap upwards, and point 1 two below it after two
  // taps down.
  EXPECT_EQ(tune().config_boost[0].value, full_boost);
  EXPECT_EQ(tune().config_boost[1].value, full_boost - 2);
}

TEST_F(workshop_test, every_figure_on_the_tuning_pages_reads_with_its_unit) {
  // A figure shown with nothing after it, outside the top bar, whose icons name its figures.
  const auto bare_figures = [this] {
    const scene_object& top_bar = world->root().at("top_bar");
    std::vector<std::string> bare;
    for (const ui::label* shown : world->root().all_in_children<ui::label>()) {
      const std::string text = shown->shown_text();
      if (shown->object().active_in_hierarchy() && !shown->object().is_within(top_bar) &&
          !text.empty() && text.find_first_not_of("-+0123456789.,") == std::string::npos &&
          text.find_first_of("0123456789") != std::string::npos) {
        bare.push_back(text);
      }
    }
    return bare;
  };
  tap({"TUNING", "FUEL", "YES", "FUEL"});
  player.until("MIXTURE");
  // The figures under the points are revs, which the chip beside them names.
  std::vector<std::string> bare = bare_figures();
  // The revs are told apart by their length of four characters, so "3500" is dropped from the
  // list. The other figures must have their unit.
  std::erase_if(bare, [](const std::string& text) { return text.size() == 4; });
  EXPECT_EQ(bare, std::vector<std::string>{});
  EXPECT_TRUE(player.sees("0 %"));

  tap({"back", "PROP", "YES", "PROP"});
  player.until("PITCH");
  EXPECT_EQ(bare_figures(), std::vector<std::string>{});
  EXPECT_TRUE(player.sees("0 %"));
}

TEST_F(workshop_test, the_dyno_leaves_every_tuning_curve_as_it_was) {
  tap({"TUNING", "BOOST", "YES", "BOOST", "point_1 -", "back", "FUEL", "YES", "FUEL", "point_0 +",
       "settings"});
  come_back();
  // The tuple holds copies of the five curves, so `tuned` stays a fixed snapshot while the game
  // goes on.
  const auto curves = [] {
    const tuning_profile& now = tune();
    return std::tuple(now.config_boost, now.config_fuel, now.config_timing, now.config_nos,
                      now.config_transmission);
  };
  const auto tuned = curves();
  // Makes sure that the kit was laid, or the comparisons below could pass on an empty boost curve.
  ASSERT_EQ(std::get<0>(tuned).size(), 3U);

  // Opened and left at once, then run to the end and left, then again after a restart.
  tap({"boat", "dyno", "back"});
  EXPECT_EQ(curves(), tuned);
  come_back();
  EXPECT_EQ(curves(), tuned);
  tap({"boat", "dyno"});
  player.hold("dyno_throttle");
  // Long enough for the run to reach its end; a hold of three seconds counts as unfinished in the
  // test that follows.
  player.wait(5.2f);
  player.release("dyno_throttle");
  EXPECT_EQ(curves(), tuned);
  player.tap("back");
  come_back();
  EXPECT_EQ(curves(), tuned);
  EXPECT_TRUE(tune().dyno_updated);
  tap({"boat", "TUNING", "BOOST"});
  EXPECT_TRUE(player.can_press("point_0 +"));
}

TEST_F(workshop_test, only_a_finished_dyno_run_counts_and_it_is_saved_at_once) {
  player.tap("dyno");
  player.hold("dyno_throttle");
  player.wait(3);
  player.release("dyno_throttle");
  // The throttle was let go too early, so the page must still show question marks in place of a
  // result.
  player.tap("back");
  EXPECT_TRUE(player.sees("???"));

  player.tap("dyno");
  player.hold("dyno_throttle");
  player.wait(5.2f);
  player.release("dyno_throttle");
  // The restart comes without leaving the dyno first, so the result must have been saved when the
  // run ended.
  come_back();
  EXPECT_TRUE(tune().dyno_updated);

  tap({"boat", "engine", "BLOCK", "shop_piston", "next_part", "part_cash", "part_install"});
  // A different piston makes the measured result out of date, so fitting it clears the mark.
  EXPECT_FALSE(tune().dyno_updated);
}

TEST_F(workshop_test, a_repair_costs_what_it_shows_and_leaves_the_rest_on_offer) {
  tap({"to_garage"});
  player.reach("repair");
  boat_profile& boat = current_profile();
  // The level is raised first and the stats loaded after it, so that the repair costs used below
  // belong to level 20.
  boat.level_engine = 20;
  boat.load_stats();
  boat.engine_profile().health = 0.5f;
  boat.fuel_count = 1;
  // Half the health is missing, and the garage takes 80% of the cost for it. A full cost of 1001
  // gives 400.4, which the cast cuts to 400.
  const int price = static_cast<int>(0.5f * boat.repair_cost_engine * 0.8f);
  const int cash = save().cash = 50'000;

  player.tap("repair");
  EXPECT_TRUE(player.sees(fmt::format("${}", price)));
  player.tap("repair_engine");
  EXPECT_EQ(save().cash, cash - price);
  EXPECT_EQ(boat.engine_profile().health, 1);
  // The engine is mended but the tank is still low, so there is something left for the button to
  // do.
  EXPECT_TRUE(player.can_press("repair_all"));

  // The game's calendar is moved on and the test does not wait in real time. Once the tank has
  // filled by itself, nothing is left to repair.
  world->calendar.advance(boat_profile::refuel_seconds);
  player.wait(0.1f);
  EXPECT_EQ(boat.fuel_count, boat.calculated_fuel_count);
  EXPECT_FALSE(player.can_press("repair_all"));
}

TEST_F(workshop_test, a_level_takes_experience_or_else_gems) {
  boat_profile& boat = current_profile();
  save().gold = 5;
  // One point of experience is too little for a level, so the 5 gems are taken and the point
  // stays. With 100'000 points the second level is paid from experience, which makes level 2 after
  // the restart.
  boat.exp_pool = 1;
  tap({"LEVELS", "level_hull"});
  EXPECT_EQ(std::tie(boat.level_hull, boat.exp_pool, save().gold), std::tuple(1, 1, 0));
  boat.exp_pool = 100'000;
  player.tap("level_hull");
  EXPECT_LT(boat.exp_pool, 100'000);
  EXPECT_FALSE(player.can_press("level_fuel")) << "the first boat's tank is already at its top";
  come_back();
  EXPECT_EQ(current_profile().level_hull, 2);
}

TEST_F(workshop_test, a_pit_stop_repairs_and_swaps_in_only_an_engine_that_the_licence_allows) {
  save().gold = 50;
  // Marked as played so that the race gate does not stop to ask about the tutorial.
  save().tutorial_played = true;
  // The first "ENGINE B" leads to the question about buying the slot and the second fits the
  // engine, so the boat goes to the race with setup 1.
  tap({"ENGINE B", "YES", "ENGINE B", "to_garage", "race", "mode_single"});
  player.reach("pin_home");
  player.wait(2);
  tap({"pin_points", "length_quarter", "mode_heads_up", "sponsor_oem", "event_go"});
  playtest::driver pilot{player};
  pilot.take_the_helm();

  boat_profile& boat = current_profile();
  boat.license_group.switch_license(license_type::drag_PWC_classified);
  boat.health_hull = 0.5f;
  // The repair costs 2 chips here, so exactly these are used up.
  save().blue_chips = 2;
  tap({"quick_repair", "repair_all"});
  EXPECT_EQ(std::tie(boat.health_hull, save().blue_chips), std::tuple(1, 0));

  // Engine B breaks the licence and is fitted; engine A keeps to it.
  boat.equip_part(catalogue_part("engine_configuration", "angel"));
  ASSERT_EQ(boat.engine_profile_index, 1);
  player.tap("ENGINE A");
  EXPECT_EQ(boat.engine_profile_index, 0) << "a legal engine may replace an illegal one";
  tap({"ENGINE B", "ok"});
  player.until("V6 blocks only");
  player.wait(1);
  player.tap("ok");
  EXPECT_EQ(boat.engine_profile_index, 0) << "an illegal engine may not go in";

  player.tap("to_the_line");
  pilot.stage();
  pilot.launch();
  pilot.run();
  pilot.finish();
  // A time on the board shows that the refused swap left the boat fit to stage, launch and finish.
  EXPECT_GT(boat.time_recent_quarter, 0);
}

TEST_F(workshop_test, a_pit_stop_lists_each_repair_at_its_price_without_a_discount) {
  save().tutorial_played = true;
  tap({"to_garage", "race", "mode_single"});
  player.reach("pin_home");
  player.wait(2);
  tap({"pin_points", "length_quarter", "mode_heads_up", "sponsor_oem", "event_go"});
  playtest::driver{player}.take_the_helm();

  boat_profile& boat = current_profile();
  boat.level_hull = 20;
  boat.load_stats();
  boat.health_hull = 0.5f;
  const int list = static_cast<int>(0.5f * boat.repair_cost_hull);
  const int discounted = static_cast<int>(0.5f * boat.repair_cost_hull * 0.8f);
  // Both prices are cut to whole numbers, so very small costs could make them equal and the two
  // checks below contradict each other. A cost of 1001 gives 500 and 400.
  ASSERT_NE(list, discounted);
  player.tap("quick_repair");
  player.reach("to_the_line");
  EXPECT_TRUE(player.sees(fmt::format("${}", list)));
  EXPECT_FALSE(player.sees(fmt::format("${}", discounted)));
}

TEST_F(workshop_test, the_tutorials_boat_has_no_setups_to_change) {
  tap({"to_garage", "home", "tutorial"});
  playtest::driver{player}.take_the_helm();
  player.tap("quick_repair");
  player.reach("to_the_line");
  // The pit stop is open by now, so the missing button belongs to the tutorial's boat and not to a
  // page that has yet to appear.
  EXPECT_FALSE(player.can_press("ENGINE A"));
}

}  // namespace
}  // namespace kelvara
