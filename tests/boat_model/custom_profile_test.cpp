/*
 * Checks how a boat's custom look is priced, merged and drawn. Pricing and merging start from
 * full_makeover(), a fully changed and unlocked look, and compare it with a profile that owns
 * less. The other cases drive update_name() and update() and observe them through a label
 * callback, a shared material and the captured log.
 */
#include "boat_model/custom_profile.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace kelvara {
namespace {

constexpr engine::color red{1, 0, 0, 1};

/// Everything owned and everything changed.
custom_profile full_makeover() {
  custom_profile looks{.flag_id = "pirate", .name = "RUCKUS"};
  looks.flag_unlocked = looks.name_unlocked = looks.decal_unlocked = true;
  for (paint_profile* paint : {&looks.paint_hull, &looks.paint_seat, &looks.paint_engine}) {
    paint->unlocked = true;
    paint->set_colors({red, red, red});
  }
  looks.paint_hull.decal_B.index = 4;
  return looks;
}

TEST(custom_profile, charges_only_for_what_is_not_owned) {
  // An empty profile pays the full 160. Owning the flag brings that to 125, so the flag accounts
  // for 35, and owning everything leaves nothing to pay.
  EXPECT_EQ(full_makeover().calculate_profile_price({}), 160);
  EXPECT_EQ(full_makeover().calculate_profile_price({.flag_unlocked = true}), 125);
  EXPECT_EQ(full_makeover().calculate_profile_price(full_makeover()), 0);
}

TEST(custom_profile, merges_only_what_is_owned) {
  custom_profile painted;
  painted.paint_hull.unlocked = true;
  painted.merge_changes(full_makeover());
  EXPECT_EQ(painted.paint_hull.color_tertiary, red);
  EXPECT_TRUE(painted.paint_hull.override_colors);
  // The hull paint is owned but decal_unlocked is false, so the colours cross over while index 4
  // stays behind.
  EXPECT_EQ(painted.paint_hull.decal_B.index, 0);
  EXPECT_FALSE(painted.paint_seat.override_colors);
  EXPECT_EQ(painted.name, "KELVARA");

  custom_profile lettered{.name_unlocked = true, .decal_unlocked = true};
  lettered.merge_changes(full_makeover());
  EXPECT_EQ(lettered.name, "RUCKUS");
  EXPECT_EQ(lettered.paint_hull.decal_B.index, 4);
  EXPECT_EQ(lettered.paint_hull.color_primary, engine::colors::white);
  EXPECT_EQ(lettered.flag_id, "");
  // Merging copies looks, not ownership: the makeover's flag is unlocked, yet this one stays
  // locked.
  EXPECT_FALSE(lettered.flag_unlocked);
}

TEST(custom_profile, an_unknown_font_letters_in_the_default_one) {
  std::vector<font_name> fonts;
  custom_profile looks;
  // The callback appends one entry per update_name() call. Index 5 is still known, while -1 and 6
  // fall back to gunship.
  looks.name_labels.push_back(
      [&](const std::string&, engine::color, font_name font) { fonts.push_back(font); });
  for (const int index : {-1, 5, 6}) {
    looks.name_font_index = index;
    looks.update_name();
  }
  EXPECT_EQ(fonts, (std::vector{font_name::gunship, font_name::quest, font_name::gunship}));
}

TEST(paint_profile, paints_its_materials_and_survives_an_unknown_decal) {
  const std::vector<std::shared_ptr<const engine::texture>> decals{
      std::make_shared<engine::texture>(), std::make_shared<engine::texture>()};
  const auto hull = std::make_shared<engine::material>();
  paint_profile paint{.color_primary = red, .materials_primary = {hull}, .materials_decal = {hull}};
  paint.update(decals);
  EXPECT_EQ(hull->main_color(), engine::colors::white);

  const engine::log::capture log;
  paint.override_colors = true;
  // With two decals, index 2 is one past the end. The error is logged, yet the red must still
  // reach the material.
  paint.decal_B.index = 2;
  paint.update(decals);
  EXPECT_EQ(hull->main_color(), red);
  EXPECT_TRUE(log.contains("Decal index error"));

  paint.decal_B.index = 1;
  paint.update(decals);
  EXPECT_EQ(hull->get_texture("_Decal"), decals[0]);
  EXPECT_EQ(hull->get_texture("_Decal2"), decals[1]);
  EXPECT_EQ(hull->get_vector("_Decal2_ST"), engine::vec4(1.5f, 1.5f, -0.35f, 0));
}

}  // namespace
}  // namespace kelvara
