/*
 * Checks how a boat's profile fits, buys and forgets parts, copies itself, refuels, obeys licences
 * and works out its ratings. The first fixture uses the shipped catalogue, so its expected numbers
 * depend on that data. The second builds a tiny catalogue of its own, where a changed rating
 * points to a formula instead. Many tests write fields directly and then call load_stats or
 * load_metadata, because derived values follow only after such a call.
 */
#include "boat_model/boat_profile.h"

#include <gmock/gmock.h>

#include "support/shipped_catalogue.h"

namespace kelvara {
namespace {

using ::testing::ElementsAre;

// GoogleTest builds the fixture anew for every test, so each starts with its own new boat.
class boat_profile_test : public ::testing::Test, protected testing::shipped_catalogue {
 protected:
  void fit(std::string_view name, std::string_view brand) {
    boat->equip_part(part_of(name, brand));
  }
  // Looks up the current setups at every call, so it follows a change of either index. Don't keep
  // the reference across a switch.
  tuning_profile& tuning() { return boat->engine_profile().tuning_profile(); }

  std::shared_ptr<boat_profile> boat = new_boat();
};

// Fitting and buying are separate steps, and both belong to one engine setup.
TEST_F(boat_profile_test, fitting_displaces_rivals_in_the_current_engine_only) {
  fit("engine_part_intake_supercharger", "viper");
  const part& turbos = part_of("engine_part_intake_turbo_twin", "cyber");
  // Asked before the turbos are fitted, check_equipment names the part that they would push out.
  EXPECT_THAT(boat->check_equipment(turbos),
              ElementsAre(part_id{"engine_part_intake_supercharger", "viper"}));

  boat->equip_part(turbos);
  EXPECT_FALSE(boat->equipped("engine_part_intake_supercharger"));
  EXPECT_EQ(boat->get_part_by_category("intake"), &turbos);
  // Fitted but not yet paid for: equip_part alone must not make the part the player's.
  EXPECT_FALSE(boat->purchased(turbos));
  boat->purchase_part(turbos);
  EXPECT_TRUE(boat->engine_profile_A.purchased(turbos));

  // The second engine setup knows nothing of the turbos fitted to and bought for the first.
  boat->switch_engine_profile(1);
  EXPECT_FALSE(boat->equipped(turbos));
  EXPECT_FALSE(boat->purchased(turbos));
}

TEST_F(boat_profile_test, finds_models_by_slot_and_engine_layout) {
  fit("propulsion_jet_twin", "cyber");
  // The twin jet fills a slot of its own, so the single propulsion slot has no model, while a
  // propeller is still found.
  EXPECT_EQ(boat->get_machine_part(machine_part_type::propulsion), nullptr);
  EXPECT_EQ(boat->get_part(machine_part_type::propulsion_twin)->id, "cyber");
  EXPECT_NE(boat->get_machine_part(machine_part_type::propeller), nullptr);

  // Changing the layout alone, with no part refitted, must be enough to change which block model
  // is found.
  boat->engine_profile().engine_type = engine_type::v8;
  EXPECT_EQ(boat->get_machine_part(machine_part_type::block)->machine_part_id,
            "engines/v8_block_oem");
}

TEST_F(boat_profile_test, forgets_parts_that_left_the_catalogue) {
  // Also serves as the expected purchase list below: a new boat owns exactly what it has fitted.
  const auto before = boat->equipped_ids;
  boat->add_part_id({"wing", "VIPER"});
  boat->add_part_id({"paddle", "oem"});
  boat->engine_profile_A.add_part_id({"engine_part_rotor", "oem"});
  // Has to drop the strays from the boat's lists and from the engine setup's own list.
  boat->load_metadata();
  EXPECT_EQ(boat->equipped_ids, before);
  EXPECT_EQ(boat->purchase_ids, before);
  EXPECT_EQ(boat->parts.size(), before.size());
  EXPECT_FALSE(boat->purchased("engine_part_rotor"));
}

// Two kinds of copy are compared: clone clears what belongs to the holder, while relocated keeps
// it.
TEST_F(boat_profile_test, a_clone_is_independent_and_its_holder_starts_the_dial_in_and_nitrous) {
  boat = new_boat(boat_classification::drag_sx, 3);
  tuning().dial_in_time = 3.25f;
  tuning().prop_pitch = 21;
  boat->engine_profile().nos_shot_count = 5;
  boat->version_number = 2.5f;
  boat->license_group.switch_license(license_type::drag_SX_classified);
  boat->load_stats();
  // The computed values must be above zero here, or the zeros expected of the clone would prove
  // nothing. ASSERT ends the test at once if they are not.
  ASSERT_GT(boat->calculated_fuel_count, 0);
  ASSERT_GT(boat->dyno_profile.hp_max, 0);

  const auto copy = boat->clone();
  const auto moved = boat->relocated();
  // Changed only after both copies were taken: a pitch still at 21 and stars still at 0 show that
  // the clone shares no data with the original.
  tuning().dial_in_time = 9;
  tuning().prop_pitch = 1;
  boat->license_group.current_license().stars = 2;

  const tuning_profile& copied = copy->engine_profile().tuning_profile();
  // The dial-in was 3.25 when the clone was made, so 0 can only come from a reset.
  EXPECT_EQ(copied.dial_in_time, 0);
  EXPECT_EQ(copied.prop_pitch, 21);
  EXPECT_EQ(copy->engine_profile().nos_shot_count, 0);
  EXPECT_EQ(copy->engine_profile().nos_shot_total, 0);
  EXPECT_EQ(copy->version_number, 0);
  EXPECT_EQ(copy->calculated_fuel_count, 0);
  EXPECT_EQ(copy->dyno_profile.hp_max, 0);
  EXPECT_EQ(copy->license_group.current_license().get_classification(), "SX CLASSIFIED");
  EXPECT_EQ(copy->license_group.current_license().stars, 0);

  // The same boat in the warehouse is still the player's own.
  EXPECT_EQ(moved->engine_profile().tuning_profile().dial_in_time, 3.25f);
  EXPECT_EQ(moved->engine_profile().nos_shot_count, 5);
  EXPECT_EQ(moved->engine_profile().nos_shot_total, 7);
  EXPECT_GT(moved->calculated_fuel_count, 0);
}

// The fallback works in two stages: reading tolerates a bad index, and load_metadata then repairs
// the stored one.
TEST_F(boat_profile_test, a_setup_index_out_of_range_falls_back_to_a) {
  boat->engine_profile_index = 7;
  boat->engine_profile_A.tuning_profile_index = -1;
  // Both indexes are still wrong at this point, 7 and -1, yet the first setups are returned.
  EXPECT_EQ(&tuning(), &boat->engine_profile_A.tuning_profile_A);
  boat->load_metadata();
  EXPECT_EQ(boat->engine_profile_index, 0);
  EXPECT_EQ(boat->engine_profile_A.tuning_profile_index, 0);

  boat->switch_engine_profile(2);
  // An index of 3 is one past the last setup and is ignored, so the third stays current.
  boat->switch_engine_profile(3);
  EXPECT_EQ(&boat->engine_profile(), &boat->engine_profile_C);
}

// Defaults must reach setups that are not current as well, or switching to one would bring up a
// curve made for other parts.
TEST_F(boat_profile_test, a_gearbox_or_a_kit_reaches_all_nine_tuning_setups) {
  fit("transmission", "viper");
  boat->load_transmission_config();
  // The kit is handed over directly and never fitted, so load_default_tuning must not depend on
  // its being equipped.
  boat->load_default_tuning(part_of("tuning_nos_kit", "cyber"));
  for (engine_profile* setup : boat->engine_profiles()) {
    for (const tuning_profile* each : setup->tuning_profiles()) {
      EXPECT_THAT(each->config_transmission, ElementsAre(data_point{1, 0.8f}, data_point{2, 1.5f}));
      EXPECT_EQ(each->config_nos.size(), 9u);
      EXPECT_EQ(each->config_nos.back(), (data_point{9800, 550}));
    }
  }
}

TEST_F(boat_profile_test, refreshing_needs_the_kit_and_touches_one_curve) {
  // A marker value: it survives the first refresh, made without the kit, and is gone after the
  // second.
  tuning().config_boost[0].value = 3;
  boat->refresh_tuning("boost");
  EXPECT_EQ(tuning().config_boost[0].value, 3);

  fit("tuning_boost_controller_kit", "excelsior");
  boat->refresh_tuning("boost");
  EXPECT_EQ(tuning().config_boost.size(), 6u);
  // The neighbouring tuning setup must still equal that of an untouched boat.
  EXPECT_EQ(boat->engine_profile_A.tuning_profile_B, new_boat()->engine_profile_A.tuning_profile_B);
}

TEST_F(boat_profile_test, mixture_and_timing_count_only_with_their_kits) {
  // Dividing by the base torque at the same point leaves just the effect of the tuning, whatever
  // the engine gives there.
  const auto gain_at_1000 = [this] {
    boat->load_stats();
    return boat->dyno_profile.torque_calculated[1].value / boat->dyno_profile.torque_base[1].value;
  };
  const float untouched = gain_at_1000();
  tuning().config_fuel[0].value = 0.1f;  // On target.
  tuning().config_timing[0].value = 1;   // Far off it.
  // Compared exactly, since without the kits the two curves must not enter the sum at all.
  EXPECT_EQ(gain_at_1000(), untouched);
  fit("tuning_fuel_kit", "viper");
  // Being on target with the mixture adds 0.05 to the ratio.
  EXPECT_NEAR(gain_at_1000(), untouched + 0.05f, 1e-5f);
  fit("tuning_timing_kit", "viper");
  // Timing that is far off takes 0.05 away, which cancels the gain from the fuel: the ratio is
  // back where it began.
  EXPECT_NEAR(gain_at_1000(), untouched, 1e-5f);
}

TEST_F(boat_profile_test, the_tank_bounds_the_nitrous_shots) {
  // Runs from the largest tank to the smallest, so that each later step has to cut the count: 7,
  // 4, 2, 0.
  const std::pair<const char*, int> tanks[]{
      {"angel", 7}, {"excelsior", 4}, {"viper", 2}, {"oem", 0}};
  boat->engine_profile().nos_shot_count = 7;
  for (const auto& [brand, shots] : tanks) {
    fit("engine_nos", brand);
    boat->load_stats();
    EXPECT_EQ(boat->engine_profile().nos_shot_total, shots);
    EXPECT_EQ(boat->engine_profile().nos_shot_count, shots);
  }
}

TEST_F(boat_profile_test, a_missing_hull_or_configuration_counts_as_nothing) {
  boat->load_stats();
  // Guards the zeros below: the rating has to be above zero while the hull is still there.
  ASSERT_GT(boat->max_speed_rating, 0);
  boat->remove_part(boat->get_part_by_category("hull")->metadata->name);
  boat->remove_part("engine_configuration");
  // With the two parts gone, load_stats must get by without them and give zero ratings, though the
  // engine's repair cost still comes to 100.
  boat->load_stats();
  EXPECT_EQ(boat->max_speed_rating, 0);
  EXPECT_EQ(boat->dyno_profile.hp_max, 0);
  EXPECT_EQ(boat->repair_cost_engine, 100);
}

TEST_F(boat_profile_test, refuels_after_three_hours) {
  const engine::date_time noon{{2026, 7, 4, 12}};
  // A boat that has not been refuelled yet may refuel at once, and this call starts the wait at
  // noon.
  EXPECT_TRUE(boat->check_refuel(noon));
  boat->fuel_count = 1;
  boat->level_fuel = 10;
  // One second short of the wait: refused, and the fuel stays at 1.
  EXPECT_FALSE(boat->check_refuel(noon.plus_seconds(boat_profile::refuel_seconds - 1)));
  EXPECT_EQ(boat->fuel_count, 1);
  // The three hours are spelled out here, so the test fails if the constant is made longer.
  EXPECT_TRUE(boat->check_refuel(noon.plus_seconds(3 * 3600)));
  EXPECT_EQ(boat->fuel_count, 35);
}

// Covers a device clock that was set ahead and then put right.
TEST_F(boat_profile_test, a_refuel_stamped_by_a_clock_ahead_counts_from_now) {
  const engine::date_time noon{{2027, 1, 5, 12}};
  boat->fuel_timestamp = engine::date_time{{2031, 1, 5, 12}};
  boat->fuel_count = 1;
  boat->level_fuel = 10;
  EXPECT_FALSE(boat->check_refuel(noon));
  // The refused check still moves the stamp back to the present. Without that, the player would
  // wait for years instead of hours.
  EXPECT_EQ(boat->fuel_timestamp, noon);
  EXPECT_TRUE(boat->check_refuel(noon.plus_seconds(boat_profile::refuel_seconds)));
  EXPECT_EQ(boat->fuel_count, 35);
}

TEST_F(boat_profile_test, lists_what_a_licence_objects_to) {
  // Licences are picked by position, so a change in the order of the list changes what is tested
  // here.
  const auto& permits = boat->license_group.license_list_drag;
  const license& pwc_unlimited = permits[0];
  const license& pwc_classified = permits[1];
  const license& pro_classified = permits[5];
  EXPECT_EQ(boat->check_validity(pwc_classified), "");
  EXPECT_EQ(boat->check_validity(pro_classified),
            "- Incorrect hull type, only PRO hulls allowed.\n- Incorrect engine config.\n"
            "- Incorrect fuel type installed.\n");

  // Nitrous brings up the heading without a part name; the turbos fitted next are listed by name
  // beneath it.
  fit("engine_nos", "viper");
  EXPECT_EQ(boat->check_validity(pwc_classified), "- Illegal engine parts installed.\n");
  fit("engine_part_intake_turbo_twin", "oem");
  EXPECT_EQ(boat->check_validity(pwc_classified),
            "- Illegal engine parts installed.\nengine_part_intake_turbo_twin\n");
  // The same boat passes with its second engine setup, which has neither part, and the unlimited
  // licence accepts even the first.
  EXPECT_EQ(boat->check_validity(pwc_classified, boat->engine_profile_B), "");
  EXPECT_EQ(boat->check_validity(pwc_unlimited), "");
}

/// A catalogue of round numbers, so that the formulas can be checked by hand.
class boat_ratings_test : public ::testing::Test {
 protected:
  // The ids are added first, then load_metadata matches them with the catalogue, and only then can
  // load_stats rate the boat.
  boat_ratings_test() {
    boat.classification = boat_classification::drag_pro;
    // Every area starts in full health, so wear and repairs are measured from 1.
    boat.health_hull = boat.health_propulsion = boat.engine_profile().health = 1;
    boat.add_part_id({"hull", "oem"});
    boat.add_part_id({"drive", "oem"});
    boat.engine_profile().add_part_id({"engine_block", "oem"});
    boat.load_metadata();
    boat.load_stats();
  }

  // Each item comes in a single brand, "oem", which is why the constructor fits that brand
  // throughout.
  static metadata_part_bundle item(std::string name, std::string category, int cash,
                                   std::vector<stat> stats) {
    return {.name = name,
            .category_id = category,
            .parts = {{.id = "oem", .stat_list = stats, .payout = {.cash = cash}}}};
  }

  parts_catalogue catalogue{{
      item("hull", "hull", 20000,
           {{"max_speed", 1, 2}, {"weight", 1, 10}, {"durability", 0.5f, 5}}),
      item("drive", "propulsion", 1000,
           {{"speed", 0.5f, 0.8f}, {"durability", 0, 6}, {"drag", 0.5f, 2}}),
      item("engine_block", "block", 9000,
           {{"strength", 1, 2}, {"durability", 0.25f, 1}, {"drag", 0.25f, 2}}),
  }};
  boat_profile boat;
};

TEST_F(boat_ratings_test, derives_and_caps_the_ratings) {
  EXPECT_EQ(boat.dyno_profile.rpm_max, 9999);
  EXPECT_EQ(boat.calculated_mass, 130);
  EXPECT_EQ(boat.calculated_max_speed, 250);
  // 250 times 0.55 is 137.5.
  EXPECT_FLOAT_EQ(boat.calculated_adjusted_speed, 250 * 0.55f);
  EXPECT_FLOAT_EQ(boat.calculated_engine_failure_chance, 0.01f);
  EXPECT_FLOAT_EQ(boat.repair_cost_engine, 5100);
  EXPECT_FLOAT_EQ(boat.repair_cost_propulsion, 500);
  // The drive's 0.5 times 2 and the block's 0.25 times 2 add up to 1.5.
  EXPECT_FLOAT_EQ(boat.drag_rating, 1.5f);

  boat.engine_profile().tuning_profile().prop_pitch = 1;
  // The slip curve is derived from the pitch, so it changes only once the stats are loaded again.
  boat.load_stats();
  EXPECT_FLOAT_EQ(boat.prop_slip_curve.evaluate(0), 0.5f);
  EXPECT_FLOAT_EQ(boat.prop_slip_curve.evaluate(300), 0.975f);
}

TEST_F(boat_ratings_test, a_run_wears_each_area_by_its_own_rating) {
  boat.apply_damage_decay();
  // One run costs the hull 0.01 and the engine 0.017, while the propulsion loses nothing.
  EXPECT_FLOAT_EQ(boat.health_hull, 0.99f);
  EXPECT_FLOAT_EQ(boat.engine_profile().health, 0.983f);
  EXPECT_EQ(boat.health_propulsion, 1);
  EXPECT_EQ(boat.fuel_count, 0);

  // Less than one run's wear of 0.01, so an unbounded subtraction would end at -0.005.
  boat.health_hull = 0.005f;
  boat.apply_damage_decay();
  EXPECT_EQ(boat.health_hull, 0);
}

TEST_F(boat_ratings_test, sells_for_its_own_parts_less_the_repairs) {
  EXPECT_FLOAT_EQ(boat.calculate_sale_price(), 9450);
  // Losing half of the hull's health lowers the price by 250, from 9450 to 9200.
  boat.health_hull = 0.5f;
  EXPECT_FLOAT_EQ(boat.calculate_sale_price(), 9200);
  boat.remove_part("hull");
  boat.engine_profile().health = 0;
  // With the hull gone and the engine worn out, the price is exactly 0 and not negative.
  EXPECT_EQ(boat.calculate_sale_price(), 0);
}

}  // namespace
}  // namespace kelvara
