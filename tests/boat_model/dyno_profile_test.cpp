/*
 * Feeds rated power, boost and nitrous into a dyno_profile and reads back the resulting curves.
 * The load calls set the base torque and the gains, and calculate() has to follow before
 * horsepower, peaks and averages are read. The gain arrays can be read after the load calls alone.
 */
#include "boat_model/dyno_profile.h"

#include <vector>

#include <gtest/gtest.h>

namespace kelvara {
namespace {

TEST(dyno_profile, turns_rated_horsepower_into_curves) {
  dyno_profile dyno;
  dyno.load_base_torque_by_horsepower(500, 4000);
  dyno.calculate();

  // 500 rated horsepower comes out as 400 at 4000 rpm: 525.2 * 4000 / 5252 = 400.
  EXPECT_FLOAT_EQ(dyno.tq_max, 525.2f);
  EXPECT_FLOAT_EQ(dyno.torque_calculated[2].value, 525.2f * 0.625f);
  EXPECT_FLOAT_EQ(dyno.torque_calculated[10].value, 525.2f * 0.35f);
  EXPECT_EQ(dyno.horsepower_calculated[0].value, 0);
  EXPECT_FLOAT_EQ(dyno.curve_horsepower.evaluate(4000), 400);
  EXPECT_EQ(dyno.hp_max, dyno.horsepower_calculated[6].value);
}

TEST(dyno_profile, averages_eleven_points_over_ten) {
  dyno_profile dyno;
  for (data_point& point : dyno.torque_base) {
    point.value = 100;
  }
  dyno.calculate();
  EXPECT_FLOAT_EQ(dyno.tq_avg, 110);
}

TEST(dyno_profile, reads_boost_as_steps_and_an_empty_curve_as_full) {
  dyno_profile blown;
  const std::vector<data_point> boost{{1000, 0}, {5000, 15}, {9000, 30}};
  blown.load_supercharger(1, boost);
  dyno_profile turbo;
  turbo.load_turbo(1, {});

  // Three boost samples give just three levels, 0, 0.4 and 0.8, with no blending between them.
  const float blower_gain[]{0, 0, 0.4f, 0.4f, 0.4f, 0.4f, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f};
  const float turbo_gain[]{0, 0.1f, 0.2f, 0.5f, 0.7f, 1, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
  for (std::size_t i = 0; i < dyno_profile::point_count; ++i) {
    EXPECT_FLOAT_EQ(blown.torque_modifier[i].value, blower_gain[i]) << i;
    EXPECT_FLOAT_EQ(turbo.torque_modifier_alt[i].value, turbo_gain[i]) << i;
  }
}

TEST(dyno_profile, nitrous_adds_to_the_other_gains_on_its_own_curves_only) {
  dyno_profile dyno;
  dyno.load_base_torque_by_horsepower(500, 4000);
  dyno.load_power(1);
  dyno.load_nos(1.5f, {});
  dyno.calculate();
  // Gains are summed before scaling: 400 * (1 + 1) = 800, and with nitrous 400 * (1 + 1 + 1.5) =
  // 1400, not 2000.
  EXPECT_FLOAT_EQ(dyno.curve_horsepower.evaluate(4000), 800);
  EXPECT_FLOAT_EQ(dyno.curve_horsepower_alt.evaluate(4000), 1400);
}

}  // namespace
}  // namespace kelvara
