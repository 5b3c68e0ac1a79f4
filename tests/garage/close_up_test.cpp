/*
 * Walks through the shop, tuning and customizing pages as a player would, and checks that each
 * close-up shows its part big, well placed and not hidden, and that flag poles and nitrous cradles
 * sit properly on the boats for sale. Framing is measured by projecting bounding boxes through the
 * live camera, hiding and footing by testing straight lines against the triangles of the visible
 * meshes. The fixture first buys a boat, on which the pages depend, and a page must settle before
 * it is measured. Parameterized tests repeat their walk at three window sizes.
 */
#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "boat_model/machine/cabin.h"
#include "boat_model/machine/hull.h"
#include "boat_model/machine/propeller.h"
#include "boat_model/parts_catalogue.h"
#include "engine/anim/animator.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "framework/camera/zu_camera.h"
#include "framework/game_manager.h"
#include "framework/ui_hud.h"
#include "framework/zu.h"
#include "garage/prep/engine_stand.h"
#include "garage/prep/menu_prep.h"
#include "garage/prep/prep.h"
#include "garage/tuning/dyno_stand.h"
#include "garage/tuning/tuning_dyno.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "simulation/boat/boat.h"
#include "simulation/boat/machine_part_group.h"
#include "simulation/engine/engine_model.h"
#include "support/running_game.h"

namespace kelvara {
namespace {

/// Where a part lands in the picture: the box, in shares of the screen, around its corners.
struct framing {
  // The box starts inside out, with low far above high, so that the first corner taken in sets
  // both.
  vec2 low{1e9f};
  vec2 high{-1e9f};
  // A corner behind the camera projects to a meaningless place, so the other figures count only
  // while this holds.
  bool in_front = true;

  [[nodiscard]] vec2 centre() const { return (low + high) / 2.0f; }
  [[nodiscard]] vec2 size() const { return high - low; }
};

// Joins the parts' visible boxes into one, projects its eight corners and keeps the smallest
// upright rectangle around them. Since the corners of a box are projected and not the mesh, the
// result can be somewhat larger than the part as drawn.
framing frame_of(const std::vector<const scene_object*>& parts) {
  engine::bounds box;
  for (const scene_object* part : parts) {
    box.add(engine::visible_bounds(*part));
  }
  const engine::camera& eye = *zu::core->camera->root;
  framing seen;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the corner's number choose between max and min on x, y and z: 5, binary
    // 101, is max x, min y and max z.
    const vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                     corner & 4 ? box.max.z : box.min.z};
    const vec3 pixel = eye.world_to_screen(point);
    seen.in_front = seen.in_front && pixel.z > 0;
    // Dividing by the screen's size gives shares from 0 to 1, so the same limits serve every
    // window.
    const vec2 share = vec2{pixel} / zu::screen;
    seen.low = glm::min(seen.low, share);
    seen.high = glm::max(seen.high, share);
  }
  return seen;
}

/// A close-up has its part in the middle of what the left-hand sheet leaves free, and big: the
/// part spans at least a third of that room across or of the screen's height.
void expect_close_up(const char* page, const std::vector<const scene_object*>& parts) {
  const framing seen = frame_of(parts);
  // A fatal failure leaves only this function; the calling test goes on to its next page.
  ASSERT_TRUE(seen.in_front) << page << " has its part behind the camera";
  const vec2 centre = seen.centre();
  EXPECT_GT(centre.x, 0.42f) << page << " puts its part under the sheet";
  EXPECT_LT(centre.x, 0.88f) << page << " puts its part at the right-hand edge";
  EXPECT_GT(centre.y, 0.25f) << page;
  EXPECT_LT(centre.y, 0.75f) << page;
  const vec2 size = seen.size();
  // The sheet is taken to leave 0.6 of the width. A part 0.21 of the screen wide spans 0.35 of
  // that room and passes, as does a narrow one that is 0.35 of the screen high.
  EXPECT_GT(std::max(size.x / 0.6f, size.y), 0.33f)
      << page << " shows its part at " << size.x << " by " << size.y << " of the screen";
}

/// Whether the straight line from the camera to `point` passes no surface under `top` on the
/// objects that `counts`.
template <class Counts>
bool seen_from_the_camera(const scene_object& top, Counts counts, vec3 point) {
  const vec3 eye = zu::core->camera->root->object().position();
  const vec3 sight = point - eye;
  for (const auto* renderer : top.all_in_children<engine::mesh_renderer>()) {
    const scene_object& object = renderer->object();
    // What is not drawn cannot hide anything, so objects and renderers that are switched off are
    // passed over.
    if (!object.active_in_hierarchy() || !renderer->enabled() || renderer->mesh == nullptr ||
        !counts(object)) {
      continue;
    }
    const engine::mesh& shape = *renderer->mesh;
    // Each three indexes make a triangle. The bound is written as a sum because `size() - 2` would
    // wrap round to a huge number for an empty mesh.
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
      const vec3 a = object.transform_point(shape.positions[shape.indices[i]]);
      const vec3 b = object.transform_point(shape.positions[shape.indices[i + 1]]);
      const vec3 c = object.transform_point(shape.positions[shape.indices[i + 2]]);
      // Where the line meets the triangle's plane, by the weights of its corners.
      const vec3 side_b = b - a;
      const vec3 side_c = c - a;
      const vec3 across = glm::cross(sight, side_c);
      const float facing = glm::dot(side_b, across);
      // Near zero, the line runs along the triangle's plane or the triangle has no area, and the
      // divisions below would give nothing usable. The sign is ignored, so a triangle turned away
      // from the camera blocks the view as well.
      if (std::abs(facing) < 1e-12f) {
        continue;
      }
      const vec3 from_a = eye - a;
      // This is the weight of b, and v below is that of c; a has the rest, 1 - u - v. The line
      // passes inside the triangle when none of the three is negative.
      const float u = glm::dot(from_a, across) / facing;
      const vec3 up = glm::cross(from_a, side_b);
      const float v = glm::dot(sight, up) / facing;
      // As `sight` is not normalized, 0 is the camera and 1 the point itself. At 5 m, the limit of
      // 0.98 leaves out the last 10 cm.
      const float along = glm::dot(side_c, up) / facing;
      // Short of the point itself, so that the surface it lies on does not count.
      if (u >= 0 && v >= 0 && u + v <= 1 && along > 0 && along < 0.98f) {
        return false;
      }
    }
  }
  return true;
}

struct close_up_test : testing::running_game {
  // The taps follow the order in which the pages appear and cannot be rearranged. The balance is
  // raised before any of them.
  explicit close_up_test(engine::ivec2 window = designed_screen) : running_game(window) {
    zu::core->save->gold = 1'000'000;
    tap({"play", "ok", "dealership", "river_racer", "buy_cash"});
  }

  void tap(std::initializer_list<const char*> controls) {
    for (const char* control : controls) {
      player.tap(control);
    }
  }

  // Gives the camera time to come to rest; measured sooner, the view could still be on its way
  // between two pages.
  void settle() { player.wait(3); }

  // Looked up on each call and not to be kept across a `show`, which may put another boat or cabin
  // in place.
  static boat& shown() { return *studio().boat; }
  static const cabin& cockpit() { return *shown().cabin; }
  /// The shop tries a drive or a propeller on in a slot of its own.
  static const scene_object* previewed(machine_part_type type) {
    return shown().buffer_part_group_dictionary.at(type)->transform_list.at(0);
  }
  static const scene_object& engine_on_stand() { return studio().engine_stand->engine->object(); }
};

/// The same pages on the designed, a wide and a nearly square screen: the sheets scale with a wide
/// screen's height and a narrow one's width, so the room that they leave changes shape.
struct close_up_on_screen : close_up_test, ::testing::WithParamInterface<engine::ivec2> {
  // The window's size has to reach the base constructor, since the first taps are made there,
  // before this body runs.
  close_up_on_screen() : close_up_test(GetParam()) {}
};

// The width is 1.78, 2.37 and 1.33 times the height.
INSTANTIATE_TEST_SUITE_P(screens, close_up_on_screen,
                         ::testing::Values(engine::ivec2{1280, 720}, engine::ivec2{2560, 1080},
                                           engine::ivec2{1024, 768}),
                         [](const auto& screen) {
                           // Names each run after its window, such as 1280x720. Test names may
                           // hold only letters, digits and underscores, hence the x between the
                           // numbers.
                           return fmt::format("{}x{}", screen.param.x, screen.param.y);
                         });

TEST_P(close_up_on_screen, each_boat_shelf_of_the_shop_comes_close_on_its_part) {
  using parts = std::vector<const scene_object*>;
  struct shelf {
    const char* category;
    // A function and not a pointer to the part, so that the part is looked up after its shelf has
    // opened and not when the table is built.
    parts (*part)();
  };
  const std::array<shelf, 7> shelves{{
      {"propulsion", [] { return parts{previewed(machine_part_type::propulsion)}; }},
      {"propeller", [] { return parts{previewed(machine_part_type::propeller)}; }},
      {"wing", [] { return parts{cockpit().pivot_wing}; }},
      {"fuel", [] { return parts{cockpit().fuel_holder}; }},
      {"nos", [] { return parts{cockpit().nos_holder}; }},
      // Whichever gearbox is fitted, the others being hidden.
      {"transmission",
       [] {
         return parts{cockpit().v_drive_direct, cockpit().v_drive_2, cockpit().v_drive_3};
       }},
      {"odometer", [] { return parts{&cockpit().steering_wheel_anim->object()}; }},
  }};
  player.tap("UPGRADE");
  for (const shelf& each : shelves) {
    player.tap(std::string{"shop_"} + each.category);
    if (each.category == std::string_view{"wing"}) {
      player.tap("next_part");  // past "no wing"
    }
    settle();
    expect_close_up(each.category, each.part());
    player.tap("back");
  }
}

TEST_P(close_up_on_screen, each_engine_shelf_of_the_shop_comes_close_on_the_engine) {
  // UPGRADE opens on the boat's own shelves, so the way to the engine's leads back out of them.
  tap({"UPGRADE", "back", "engine"});
  for (const char* category : {"intake", "exhaust", "configuration"}) {
    player.tap(std::string{"shop_"} + category);
    settle();
    expect_close_up(category, {&engine_on_stand()});
    player.tap("back");
  }
}

TEST_P(close_up_on_screen, each_shelf_inside_the_engine_comes_close_on_its_parts) {
  struct shelf {
    const char* menu;
    const char* category;
    // The slot to be framed on the engine, which can be named differently from its shelf:
    // cylinder_head is judged by cylinder_head_right.
    machine_part_type slot;
  };
  using enum machine_part_type;
  const std::array<shelf, 9> shelves{{
      {"BLOCK", "block", block},
      {"BLOCK", "crank", crank},
      {"BLOCK", "rod", rod},
      {"BLOCK", "piston", piston},
      {"BLOCK", "flywheel", flywheel},
      {"HEAD", "cylinder_head", cylinder_head_right},
      {"HEAD", "lobe", lobe},
      {"HEAD", "valve", valve},
      {"HEAD", "spark_plug", spark_plug},
  }};
  tap({"UPGRADE", "back", "engine"});
  std::string_view menu;
  for (const shelf& each : shelves) {
    // Shelves of one menu follow each other in the table, so a menu is entered once, for its first
    // shelf, and left only when the next row names another.
    if (menu != each.menu) {
      // On the first round no menu is open yet, and there is nothing to go back from.
      if (!menu.empty()) {
        player.tap("back");
      }
      player.tap(each.menu);
      menu = each.menu;
    }
    player.tap(std::string{"shop_"} + each.category);
    settle();
    const auto& pivots =
        studio().engine_stand->engine->part_group_dictionary.at(each.slot)->transform_list;
    // All of the slot's pivots are framed together, so a part that is fitted several times must be
    // in view as a whole set.
    expect_close_up(each.category, {pivots.begin(), pivots.end()});
    player.tap("back");
  }
}

TEST_P(close_up_on_screen, the_nitrous_and_gearbox_shelves_see_their_parts_past_the_boat) {
  // The first boat comes with no nitrous, and the shelf opens on what is fitted.
  tap({"UPGRADE", "shop_nos"});
  for (const scene_object* bottle :
       {cockpit().nos_small, cockpit().nos_large, cockpit().nos_premium}) {
    ASSERT_FALSE(bottle->active_in_hierarchy()) << bottle->name();
  }
  settle();
  const scene_object& cradle = *cockpit().nos_holder;
  const engine::bounds shelf = engine::visible_bounds(cradle);
  // The cradle's own pieces may cross the line to its shelf; only the rest of the boat counts as
  // hiding it.
  const auto not_the_cradle = [&cradle](const scene_object& part) {
    return !part.is_within(cradle);
  };
  const vec3 on_the_shelf{shelf.center().x, shelf.max.y, shelf.center().z};
  EXPECT_TRUE(seen_from_the_camera(shown().object(), not_the_cradle, on_the_shelf))
      << "the empty cradle's shelf is hidden";
  player.tap("back");

  player.tap("shop_transmission");
  settle();
  const scene_object* gearbox = nullptr;
  for (const scene_object* each :
       {cockpit().v_drive_direct, cockpit().v_drive_2, cockpit().v_drive_3}) {
    // Keeps the last gearbox found visible. If all three are hidden it stays null, and the check
    // below stops the test before the pointer is used.
    gearbox = each->active_in_hierarchy() ? each : gearbox;
  }
  ASSERT_NE(gearbox, nullptr);
  // The line aims at the middle of the gearbox, behind its own casing, so the gearbox itself must
  // not count as an obstacle.
  const auto not_the_gearbox = [gearbox](const scene_object& part) {
    return !part.is_within(*gearbox);
  };
  EXPECT_TRUE(seen_from_the_camera(shown().object(), not_the_gearbox,
                                   engine::visible_bounds(*gearbox).center()))
      << "the gearbox is hidden";
}

TEST_P(close_up_on_screen, the_propeller_page_and_the_dyno_come_close_on_their_subjects) {
  // The first PROP brings up a question, and after YES the second one opens the page.
  tap({"TUNING", "PROP", "YES", "PROP"});
  settle();
  expect_close_up("prop tuning", {&shown().propeller_A->object()});
  tap({"back", "back", "dyno"});
  settle();
  expect_close_up("dyno", {&ui_hud::instance->menu_prep->tuning_dyno->stand->engine->object()});
}

/// The share of the engine's drawn surfaces that show through.
float see_through_share(const scene_object& engine_object) {
  std::size_t surfaces = 0;
  std::size_t clear = 0;
  for (const auto* renderer : engine_object.all_in_children<engine::mesh_renderer>()) {
    if (!renderer->object().active_in_hierarchy()) {
      continue;
    }
    for (const auto& look : renderer->materials) {
      // A comparison adds 0 or 1, so an empty material slot counts neither as a surface nor as a
      // clear one.
      surfaces += look != nullptr;
      clear += look != nullptr && look->blend != engine::blend_mode::opaque;
    }
  }
  // With nothing drawn the share is 1, so an engine that is missing or hidden fails the checks for
  // a solid one instead of passing with 0.
  return surfaces == 0 ? 1 : static_cast<float>(clear) / static_cast<float>(surfaces);
}

TEST_F(close_up_test, the_dyno_runs_a_solid_engine_and_shows_inside_it_only_when_asked) {
  player.tap("dyno");
  const scene_object& engine_object =
      ui_hud::instance->menu_prep->tuning_dyno->stand->engine->object();
  EXPECT_EQ(see_through_share(engine_object), 0) << "the dyno opened on a ghost";
  player.tap("INTERNAL");
  EXPECT_GT(see_through_share(engine_object), 0) << "the inside view hid nothing";
  player.tap("EXTERNAL");
  EXPECT_EQ(see_through_share(engine_object), 0);
}

/// The height of the highest surface straight below `from` among the meshes under `top` on the
/// objects that `counts`.
template <class Counts>
std::optional<float> surface_below(const scene_object& top, Counts counts, vec3 from) {
  // Stays empty until a surface is found, so that having nothing below cannot be mistaken for a
  // height.
  std::optional<float> highest;
  for (const auto* renderer : top.all_in_children<engine::mesh_renderer>()) {
    const scene_object& object = renderer->object();
    if (!object.active_in_hierarchy() || !renderer->enabled() || renderer->mesh == nullptr ||
        !counts(object)) {
      continue;
    }
    const engine::mesh& shape = *renderer->mesh;
    for (std::size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
      std::array<vec3, 3> corner{};
      for (std::size_t k = 0; k < 3; ++k) {
        corner[k] = object.transform_point(shape.positions[shape.indices[i + k]]);
      }
      // Where the vertical line through `from` crosses the triangle, by barycentric weights.
      const vec2 p{from.x, from.z};
      // The triangle is flattened onto the ground: the second coordinate of these points is the
      // world's z.
      const vec2 a{corner[0].x, corner[0].z};
      const vec2 b{corner[1].x, corner[1].z};
      const vec2 c{corner[2].x, corner[2].z};
      // Twice the signed area of the flattened triangle. It is near zero for an upright wall,
      // which a vertical line cannot cross at a single point.
      const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
      if (std::abs(area) < 1e-9f) {
        continue;
      }
      // Dividing by the signed area makes all three weights positive inside the triangle whichever
      // way it winds, so surfaces facing down are found too.
      const float u = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
      const float v = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
      const float w = 1 - u - v;
      if (u < 0 || v < 0 || w < 0) {
        continue;
      }
      const float y = u * corner[0].y + v * corner[1].y + w * corner[2].y;
      // Surfaces above the starting point are passed over, so a roof overhead is no floor. The
      // test for an empty result comes first, because the comparison after it reads the value.
      if (y <= from.y && (!highest || y > *highest)) {
        highest = y;
      }
    }
  }
  return highest;
}

TEST_F(close_up_test, every_boat_flies_its_flag_from_a_pole_that_stands_on_its_deck) {
  // The pole's origin is its foot, and its socket reaches 0.16 m up from there.
  constexpr float socket_length = 0.16f;
  std::set<std::string> cabins_on_hulls;
  for (const boat_grouping& model : DataManager::instance->dealership_list) {
    auto shown_profile = model.profiles.front()->clone();
    studio().show(shown_profile);
    ASSERT_NE(shown().cabin, nullptr) << model.profiles.front()->id;
    const std::string pairing = shown().hull->object().name() + " " + cockpit().object().name();
    // Models can share a hull and a cabin; `insert` reports false for a pairing already seen,
    // which is then not measured twice.
    if (!cabins_on_hulls.insert(pairing).second) {
      continue;
    }
    scene_object& pole = *shown().cabin->flag_pole;
    // Switched on here, so that the result does not depend on whether this boat is flying a flag.
    pole.set_active(true);
    const vec3 foot = pole.position();
    const auto off_the_pole = [&pole](const scene_object& part) { return !part.is_within(pole); };
    // With the foot at 1.00 m the search starts at 1.15 m, just under the socket's top. A deck at
    // 1.05 m is accepted, while one at 0.98 m leaves the pole hanging. The pole is left out, or
    // its own socket could be taken for the deck.
    const auto deck =
        surface_below(shown().object(), off_the_pole, foot + vec3{0, socket_length - 0.01f, 0});
    ASSERT_TRUE(deck.has_value()) << pairing << ": nothing under the pole";
    EXPECT_GE(*deck, foot.y - 0.01f) << pairing << ": the pole stands clear of the deck";
    EXPECT_LT(*deck, foot.y + socket_length) << pairing << ": the socket is buried";
  }
  // Keeps the test from passing because the list held next to nothing to check.
  EXPECT_GE(cabins_on_hulls.size(), 3U);
}

TEST_F(close_up_test, every_boat_stands_its_empty_nitrous_cradle_clear_of_the_coaming) {
  // Around the cradle, where a rim or a deck standing higher would hide it from a close-up that
  // looks down past the transom.
  constexpr float around = 0.25f;
  // Taken along both sides, which makes 121 lines for each pairing.
  constexpr int samples = 11;
  // Enough for a lens above the deck's level to see the shelf, and not just its edge.
  constexpr float clearance = 0.03f;
  // Slack under the legs: the floor is looked for from 0.02 m above the lowest point of the cradle
  // and must lie less than 0.02 m below it.
  constexpr float footing = 0.02f;
  const part& no_nitrous = *parts_catalogue::current().get_part("engine_nos", "oem");
  std::set<std::string> cabins_on_hulls;
  for (const boat_grouping& model : DataManager::instance->dealership_list) {
    auto shown_profile = model.profiles.front()->clone();
    // Whatever bottle the model comes with is taken out, so that the box measured below is that of
    // the cradle alone.
    shown_profile->equip_part(no_nitrous);
    studio().show(shown_profile);
    ASSERT_NE(shown().cabin, nullptr) << model.profiles.front()->id;
    const std::string pairing = shown().hull->object().name() + " " + cockpit().object().name();
    if (!cabins_on_hulls.insert(pairing).second) {
      continue;
    }
    const scene_object& cradle = *cockpit().nos_holder;
    // The hull and the cabin's own shell, which hold the deck and the coaming; the cabin and all
    // that it carries hang under the hull.
    const auto hull_or_shell = [](const scene_object& part) {
      const scene_object& shell = cockpit().object();
      // Three things pass: the shell itself, its own child named "glazing", and whatever hangs
      // under the hull but outside the cabin. Other fittings in the cabin drop out, as they are
      // neither deck nor coaming.
      return &part == &shell || (part.parent() == &shell && part.name() == "glazing") ||
             (part.is_within(shown().hull->object()) && !part.is_within(shell));
    };
    ASSERT_TRUE(cradle.active_in_hierarchy()) << pairing << ": the empty cradle is hidden";
    const engine::bounds box = engine::visible_bounds(cradle);
    ASSERT_FALSE(box.empty()) << pairing;
    // Keeps this very low value when no line meets the hull or the shell, as nothing then stands
    // around the cradle to hide it.
    float highest_around = -1e9f;
    for (int i = 0; i < samples; ++i) {
      for (int k = 0; k < samples; ++k) {
        // Indexes 0 to 10 become shares 0, 0.1 and so on up to 1, so both outer edges are sampled,
        // each 0.25 m beyond the cradle's box.
        const vec2 share = vec2{i, k} / float{samples - 1};
        const vec3 above{glm::mix(box.min.x - around, box.max.x + around, share.x), 10,
                         glm::mix(box.min.z - around, box.max.z + around, share.y)};
        if (const auto surface = surface_below(shown().object(), hull_or_shell, above)) {
          highest_around = std::max(highest_around, *surface);
        }
      }
    }
    // With the cradle's top at 1.00 m, the highest point around it has to lie below 0.97 m.
    EXPECT_GT(box.max.y, highest_around + clearance)
        << pairing << ": the cradle's top lies " << highest_around - box.max.y
        << " m under the coaming or the deck around it";
    // Without this the cradle's own feet could be found as the floor they stand on.
    const auto off_the_cradle = [&cradle](const scene_object& part) {
      return !part.is_within(cradle);
    };
    const vec3 under{box.center().x, box.min.y + footing, box.center().z};
    const auto floor = surface_below(shown().object(), off_the_cradle, under);
    ASSERT_TRUE(floor.has_value()) << pairing << ": nothing under the cradle";
    EXPECT_GT(*floor, box.min.y - footing) << pairing << ": the cradle's legs stand on nothing";
  }
  // The number is exact, so a change in the models that adds or removes a pairing has to be
  // matched here.
  EXPECT_EQ(cabins_on_hulls.size(), 15U);
}

TEST_P(close_up_on_screen, the_flag_page_comes_close_on_the_flag) {
  tap({"customize", "FLAG"});
  settle();
  expect_close_up("flag", {shown().cabin->flag_pole});
}

}  // namespace
}  // namespace kelvara
