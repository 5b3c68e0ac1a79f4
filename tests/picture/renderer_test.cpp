/*
 * Draws small scenes at a fixed window size and checks the pixels that come back. Most tests place
 * meshes with add or add_card, let shoot() step the scene and capture a frame, and read it where
 * the camera's own projection says a point should land, so drawing and projection are checked
 * against each other. Several change meshes, textures or settings between shots to see that the
 * renderer picks the change up. The last test calls draw() itself, to learn whether a frame was
 * drawn at all. An error still in the log when a test ends fails it.
 */
#include <filesystem>
#include <fstream>

#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/texture_files.h"
#include "picture/picture.h"

namespace kelvara::engine {
namespace {

// Each colour has one channel far above the others, for picture::hue names a channel only when it
// leads both others by more than 40 levels.
constexpr color red{1, 0, 0};
constexpr color green{0, 0.6f, 0};
constexpr color blue{0, 0, 1};

// Red on its left half and blue on its right.
std::shared_ptr<texture> red_and_blue() {
  // Two texels in one row, four bytes each in the order red, green, blue, alpha.
  return std::make_shared<texture>(texture{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}});
}

// The flag above as a PNG file's bytes.
std::vector<std::uint8_t> red_and_blue_file() {
  const auto path = std::filesystem::temp_directory_path() / "kelvara_red_and_blue.png";
  EXPECT_TRUE(save_png(*red_and_blue(), path.string()));
  std::ifstream file{path, std::ios::binary};
  // istreambuf_iterator hands over every byte as it stands; a formatted istream_iterator would
  // skip those that look like white space.
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>{file}, {}};
  std::filesystem::remove(path);
  return bytes;
}

struct renderer_test : picture_test {
  // Loops over 320 * 180 pixels and fixed points such as the middle, {160, 90}, depend on this
  // size.
  renderer_test() { scene.device.screen_size = {320, 180}; }

  // The mesh is shared, not copied, so a test that keeps its pointer can reshape what is drawn.
  // The scene owns the renderer behind the returned reference.
  mesh_renderer& add(std::shared_ptr<const mesh> shape, const material& look, vec3 position) {
    return scene.root().add_child("thing", position).add<mesh_renderer>(std::move(shape), look);
  }

  // The card is centred on its position and reaches 1 m to each side, so a point 0.7 m off the
  // centre still lies on it. Being unlit, it shows its tint without any light in the scene.
  mesh_renderer& add_card(color tint, vec3 position) {
    return add(mesh_shapes::quad({2, 2}), material::unlit(tint), position);
  }
};

TEST_F(renderer_test, things_appear_where_the_camera_says_and_follow_every_change) {
  // Shift, turn and lens offset are all nonzero, so a mistake in any of them would part the drawn
  // card from the projected point.
  viewer.object().set_position({1, 0, 0});
  viewer.object().set_euler({5, 10, 15});
  viewer.screen_offset = {-0.15f, 0.1f};
  const vec3 place{6, 2, 10};
  mesh_renderer& card = add_card(green, place);
  EXPECT_EQ(shoot().hue(pixel_of(place)), "green");

  const auto flag = red_and_blue();
  card.own_material().set_main_color(colors::white);
  card.own_material().set_main_texture(flag);
  const ivec2 left = pixel_of(place - axis_right * 0.7f);
  EXPECT_EQ(shoot().hue(left), "red");

  // The texture object stays the same, so the raised version is what marks its pixels as changed.
  flag->pixels = {0, 0, 255, 255, 255, 0, 0, 255};
  ++flag->version;
  scene.device.screen_size = {200, 200};
  settings.render_scale = 0.7f;
  // The point is projected anew because the window has changed size; `left` belongs to the old
  // one. At a scale of 0.7 the 200-pixel window is drawn from a 140-pixel picture.
  EXPECT_EQ(shoot().hue(pixel_of(place - axis_right * 0.7f)), "blue");

  card.object().set_active(false);
  EXPECT_LT(shoot().brightness(pixel_of(place)), 5);
}

TEST_F(renderer_test, a_picture_kept_encoded_is_drawn_as_decoded_and_a_corrupt_one_white) {
  const vec3 place{0, 0, 10};
  std::vector<std::uint8_t> bytes = red_and_blue_file();
  const auto flag = std::make_shared<texture>(*encoded_texture(bytes));
  // The width is known while no pixels are held: the size is read without keeping a decoded
  // picture.
  EXPECT_TRUE(flag->pixels.empty());
  EXPECT_EQ(flag->width, 2);
  mesh_renderer& card = add_card(colors::white, place);
  card.own_material().set_main_texture(flag);
  const picture shot = shoot();
  EXPECT_EQ(shot.hue(pixel_of(place - axis_right * 0.7f)), "red");
  EXPECT_EQ(shot.hue(pixel_of(place + axis_right * 0.7f)), "blue");
  EXPECT_TRUE(flag->pixels.empty()) << "the decoded pixels are not kept";

  // The header still reads, but the image data is cut short.
  bytes.resize(bytes.size() / 2);
  card.own_material().set_main_texture(std::make_shared<texture>(*encoded_texture(bytes)));
  const picture white = shoot();
  // White has no leading channel and so reads as "grey", as black would; the brightness check
  // tells the two apart.
  EXPECT_EQ(white.hue(pixel_of(place - axis_right * 0.7f)), "grey");
  EXPECT_GT(white.brightness(pixel_of(place - axis_right * 0.7f)), 200);
  // A second frame with the same corrupt texture gives the renderer the chance to report it again.
  shoot();
  EXPECT_EQ(logged.errors.size(), 1U) << "a corrupt picture is reported once, not every frame";
  // The error was expected, and left in the log it would fail the test in the fixture's
  // destructor.
  logged.errors.clear();
}

TEST_F(renderer_test, meshes_regrow_morph_and_follow_their_bones) {
  const vec3 place{0, 0, 10};
  const auto shape = mesh_shapes::quad({2, 2});
  mesh_renderer& card = add(shape, material::unlit(red), place);
  // The plain quad is drawn once first, so that what follows changes a mesh the renderer has
  // already met.
  shoot();

  *shape = *mesh_shapes::sphere(1, 16);
  // A morph target holds one offset for each vertex. At weight 1 this one moves the whole sphere 4
  // m right, to span x from 3 to 5, which leaves its old place empty.
  shape->morph_targets.push_back({"right", std::vector(shape->positions.size(), vec3{4, 0, 0})});
  shape->commit();
  card.morph_weights[0] = 1;
  const picture morphed = shoot();
  EXPECT_EQ(morphed.hue(pixel_of(place + vec3{4, 0, 0})), "red");
  EXPECT_EQ(morphed.hue(pixel_of(place)), "grey");

  // The morph goes before the bone comes, or its offset could still add to the bone's. With an
  // identity bind pose the bone's own place decides where the sphere lands: 3 m left of the card
  // and 2 m up.
  shape->morph_targets.clear();
  shape->inverse_bind_poses = {mat4{1}};
  shape->commit();
  card.bones = {&card.object().add_child("bone", {-3, 2, 0})};
  EXPECT_EQ(shoot().hue(pixel_of(place + vec3{-3, 2, 0})), "red");
}

TEST_F(renderer_test, an_overlay_stands_in_front_wherever_the_main_camera_is) {
  viewer.object().set_position({900, 0, 900});
  // Half a metre ahead and reaching a metre to each side, this card fills the main view. It is
  // much nearer its camera than the blue one is to the cockpit's, so blue can win only by being
  // drawn over it, not by depth.
  add_card(red, {900, 0, 900.5f});
  camera& cockpit = scene.root().add_child("cockpit", {0, -50, 0}).add<camera>();
  cockpit.overlay = true;
  // Bit 5 lets this camera see layer 5 alone, where the blue card is put below.
  cockpit.layer_mask = 1U << 5;
  cockpit.field_of_view = 30;
  const vec3 place{5, -52, 15};
  add_card(blue, place).object().set_layer(5);

  const picture shot = shoot();
  // Projected by the cockpit camera, since the main one stands some 900 m away and would give
  // another pixel.
  EXPECT_EQ(shot.hue(vec2{cockpit.world_to_screen(place)}), "blue");
  EXPECT_EQ(shot.hue({160, 90}), "red");
}

TEST_F(renderer_test, cheap_and_full_shading_agree_on_sun_shadow_lamp_and_environment) {
  viewer.object().set_position({0, 6, -6});
  viewer.object().look_at({});
  // Light from above only, falling to nothing at the horizon; it keeps the shadow on the floor
  // from going black.
  settings.environment = environment::from_function(
      [](vec3 direction) { return vec3{0.06f * std::max(direction.y, 0.0f)}; });
  light& sun = scene.root().add_child("sun").add<light>();
  sun.intensity = 0.4f;
  // The light falls at 45 degrees towards +x, so the ball 3 m above the origin throws its shadow 3
  // m along, at {3, 0, 0}, where it is looked for below.
  sun.object().set_euler({45, 90, 0});
  light& lamp = scene.root().add_child("lamp", {-4, 1, 0}).add<light>(light_type::spot);
  lamp.object().set_euler({90, 0, 0});
  lamp.color = red;
  // The range keeps the lamp off the other two points measured, which lie about 5 m and 7 m from
  // it.
  lamp.range = 3;
  lamp.spot_angle = 90;
  add(mesh_shapes::sphere(1, 16), material{}, {0, 3, 0});
  mesh_renderer& floor = add(mesh_shapes::grid({60, 60}, 8), material{}, {});

  const ivec2 sunlit = pixel_of({0, 0, -3});
  floor.own_material().set_float("_Roughness", 0.6f);
  // The reference is taken at roughness 0.6; the loop then holds both 0.6 and 1.0 to within 10
  // levels of it.
  const float fully_shaded = shoot().brightness(sunlit);
  for (const float roughness : {0.6f, 1.0f}) {
    floor.own_material().set_float("_Roughness", roughness);
    const picture shot = shoot();
    EXPECT_NEAR(shot.brightness(sunlit), fully_shaded, 10) << roughness;
    EXPECT_LT(shot.brightness(pixel_of({3, 0, 0})), fully_shaded / 2) << roughness;
    EXPECT_GT(shot.brightness(pixel_of({3, 0, 0})), 10) << roughness;
    EXPECT_EQ(shot.hue(pixel_of({-4, 0, 0})), "red") << roughness;
  }
}

TEST_F(renderer_test, chrome_reflects_each_side_of_the_environment_and_paint_shows_its_decal) {
  settings.environment = environment::from_function([](vec3 direction) {
    return direction.x > 0 ? vec3{0.5f, 0, 0} : vec3{0, 0, 0.5f};
  });
  mesh_renderer& ball =
      add(mesh_shapes::sphere(1, 32), material::standard(colors::white, 1, 0.05f), {0, 0, 3});
  const picture chrome = shoot();
  // The right half of the ball faces right, so it mirrors the red side of the surroundings; the
  // left half mirrors the blue.
  EXPECT_EQ(chrome.hue(pixel_of({0.5f, 0, 2.2f})), "red");
  EXPECT_EQ(chrome.hue(pixel_of({-0.5f, 0, 2.2f})), "blue");

  settings.environment = environment::uniform(vec3{0.6f});
  ball.mesh = mesh_shapes::quad({2, 2});
  material& paint = ball.own_material() = material::paint(green);
  paint.set_texture("_Decal2", red_and_blue());
  // A scale of 2 shrinks the decal to the lower left quarter of the quad. At x = -0.9 the quad's
  // own coordinate is 0.05, which becomes 0.1, in the red half; at x = -0.1, 0.45 becomes 0.9, in
  // the blue. Above the middle the paint shows, so the decal must not repeat.
  paint.set_vector("_Decal2_ST", {2, 2, 0, 0});
  const picture painted = shoot();
  EXPECT_EQ(painted.hue(pixel_of({-0.9f, -0.5f, 3})), "red");
  EXPECT_EQ(painted.hue(pixel_of({-0.1f, -0.5f, 3})), "blue");
  EXPECT_EQ(painted.hue(pixel_of({-0.9f, 0.5f, 3})), "green");
}

TEST_F(renderer_test, the_interface_keeps_its_order_colours_and_pixels_at_any_render_scale) {
  settings.render_scale = 0.25f;
  the<screen_layer>().paint = [](draw_list& list) {
    const auto add_corner = [&list](float x, std::array<std::uint8_t, 4> rgba) {
      // One number serves as both first vertex and first index, because each triangle adds three
      // of each. Shared vertices would break that.
      const auto first = static_cast<std::uint32_t>(list.vertices.size());
      list.vertices.insert(list.vertices.end(),
                           {{{x, 0}, {}, rgba}, {{x + 90, 0}, {}, rgba}, {{x, 90}, {}, rgba}});
      list.indices.insert(list.indices.end(), {first, first + 1, first + 2});
      list.batches.push_back({nullptr, first, 3});
    };
    add_corner(11, {200, 100, 50, 255});
    add_corner(21, {0, 0, 250, 128});
  };

  const picture shot = shoot();
  // Neighbouring pixels differ fully across the triangle's edge at x = 11. Drawn at a quarter
  // scale and stretched, the edge could not fall so exactly.
  EXPECT_LT(shot.brightness({10, 5}), 5);
  EXPECT_EQ(shot.at({11, 5}), (vec3{200, 100, 50}));
  // The second triangle lies over the first at about half strength: red goes from 200 to 100,
  // green from 100 to 50, and blue lands halfway between 50 and 250, at 150. In the other order
  // the opaque one would hide it.
  EXPECT_LT(glm::distance(shot.at({25, 5}), vec3{100, 50, 150}), 3);
}

// A driver fault shows as blocks of stray colour, and only under some sets of effects.
TEST_F(renderer_test, an_even_scene_stays_even_under_every_effect) {
  viewer.background = color::hex(0x6080A0);
  // The card has the background's colour, so the whole frame should be one colour and any stray
  // block stands out.
  add_card(viewer.background, {0, 0, 3});
  // Each effect is tried alone and switched off again before the next.
  for (bool* effect : {&settings.fxaa, &settings.ambient_occlusion, &settings.bloom, &settings.msaa,
                       &settings.smooth_edges}) {
    *effect = true;
    const picture shot = shoot();
    *effect = false;
    const vec3 middle = shot.at({160, 90});
    float worst = 0;
    for (int pixel = 0; pixel < 320 * 180; ++pixel) {
      worst = std::max(worst, glm::distance(shot.at({pixel % 320, pixel / 320}), middle));
    }
    // Without this, a frame that came out evenly black would pass.
    EXPECT_GT(middle.b, middle.r + 30);
    EXPECT_LT(worst, 12);
  }
}

// The filter works on the 3D picture at its own size, before the stretch, so it must find the
// steps at any render scale and move nothing: a pixel's worth of shift would show in the card's
// centre of brightness.
TEST_F(renderer_test, the_edge_filter_softens_a_stepped_edge_and_keeps_flat_colour) {
  viewer.background = color::hex(0x101010);
  mesh_renderer& card = add_card(colors::white, {0, 0, 3});
  // The tilt makes the edges cross pixel rows and columns, which is what produces steps.
  card.object().set_euler({0, 0, 17});
  const vec3 dark{16, 16, 16};
  const auto between = [&dark](const picture& shot) {
    int count = 0;
    for (int pixel = 0; pixel < 320 * 180; ++pixel) {
      const vec3 value = shot.at({pixel % 320, pixel / 320});
      // Counts the greys between background and card. For a grey the distance is 1.73 times the
      // difference of one channel, so values from about 40 to 214 count.
      count += glm::distance(value, dark) > 40 && value.g < 215 ? 1 : 0;
    }
    return count;
  };
  const auto centre = [](const picture& shot) {
    vec2 sum{0, 0};
    float weight = 0;
    for (int pixel = 0; pixel < 320 * 180; ++pixel) {
      const ivec2 at{pixel % 320, pixel / 320};
      const float bright = shot.brightness(at);
      sum += vec2{at} * bright;
      weight += bright;
    }
    // The mean position of all pixels weighted by brightness; softening an edge evenly on both
    // sides leaves it in place.
    return sum / weight;
  };
  for (const float scale : {1.0f, 0.5f}) {
    settings.render_scale = scale;
    settings.smooth_edges = false;
    const picture stepped = shoot();
    settings.smooth_edges = true;
    const picture smoothed = shoot();
    EXPECT_GT(between(smoothed), between(stepped) + 400) << scale;
    EXPECT_LT(glm::distance(centre(smoothed), centre(stepped)), 0.25f) << scale;
    // Flat colour keeps its value, give or take the tone curve's dither.
    EXPECT_LT(glm::distance(smoothed.at({160, 90}), stepped.at({160, 90})), 3) << scale;
    // This corner is bare background, where the point before it lies on the card.
    EXPECT_LT(glm::distance(smoothed.at({5, 5}), stepped.at({5, 5})), 3) << scale;
  }
}

// Thin strokes, as the letters of a hull's name are, drawn at two thirds of the window and
// enlarged must keep most of the crispness of the same frame drawn at full size, and no more: an
// enlargement that rang would add steps that the full picture does not have.
TEST_F(renderer_test, an_enlarged_picture_keeps_the_strokes_of_a_full_size_one) {
  viewer.background = color::hex(0x141E33);
  for (int stroke = 0; stroke < 6; ++stroke) {
    mesh_renderer& bar = add(mesh_shapes::quad({0.04f, 0.9f}), material::unlit(colors::white),
                             {-0.7f + 0.27f * static_cast<float>(stroke), 0, 3});
    // The tilt makes each stroke drift across the pixel columns instead of sitting alike on every
    // row.
    bar.object().set_euler({0, 0, 9});
  }
  // The summed steps in brightness from each pixel to its right-hand neighbour.
  const auto crispness = [](const picture& shot) {
    float total = 0;
    for (int y = 20; y < 160; ++y) {
      for (int x = 20; x < 300; ++x) {
        // A stroke from 30 up to 230 and back adds 400 to its row. Blur that lowers the peak to
        // 180 leaves 300, a share of 0.75, and overshoot adds to the sum. A wide edge would add
        // the same however soft it was, which is why the strokes are thin.
        total += std::abs(shot.brightness({x + 1, y}) - shot.brightness({x, y}));
      }
    }
    return total;
  };
  const auto difference = [](const picture& a, const picture& b) {
    float total = 0;
    for (int pixel = 0; pixel < 320 * 180; ++pixel) {
      const ivec2 at{pixel % 320, pixel / 320};
      // Crispness alone would not notice strokes that had moved; this pixel by pixel comparison
      // does.
      total += std::abs(a.brightness(at) - b.brightness(at));
    }
    return total / (320 * 180);
  };
  settings.render_scale = 1;
  const picture full = shoot();
  settings.render_scale = 2.0f / 3;
  const picture enlarged = shoot();
  const float kept = crispness(enlarged) / crispness(full);
  EXPECT_GT(kept, 0.88f) << "the strokes blur";
  EXPECT_LT(kept, 1.1f) << "the enlargement rings";
  EXPECT_LT(difference(enlarged, full), 6) << "the strokes move or change";
}

// The interface here hides the 3D picture under an opaque backdrop, as most menus do.
TEST_F(renderer_test, a_still_menu_is_drawn_once_and_again_after_any_change) {
  std::array<std::uint8_t, 4> tint{40, 60, 200, 255};
  // The tint is captured by reference, so a change to it reaches the next draw() without another
  // step of the scene.
  the<screen_layer>().paint = [&tint](draw_list& list) {
    // The size is read at each paint, so the backdrop still covers the window after it is resized.
    const vec2 size{world::current().device.screen_size};
    for (const vec2& corner : {vec2{0, 0}, vec2{size.x, 0}, size, vec2{0, size.y}}) {
      list.vertices.push_back({corner, {}, tint});
    }
    list.indices = {0, 1, 2, 0, 2, 3};
    list.batches.push_back({nullptr, 0, 6});
  };
  scene.step(0.02f);
  EXPECT_TRUE(screen.draw());
  EXPECT_FALSE(screen.draw());
  // A single level in a single channel must be enough to bring a new frame.
  tint[0] = 41;
  EXPECT_TRUE(screen.draw());
  EXPECT_FALSE(screen.draw());
  screen.redraw();
  EXPECT_TRUE(screen.draw()) << "after the window lost its picture";
  EXPECT_EQ(shoot().at({100, 100}), (vec3{41, 60, 200}));
  EXPECT_TRUE(screen.draw()) << "a capture leaves the next frame to be drawn";
  scene.device.screen_size = {321, 180};
  EXPECT_TRUE(screen.draw());

  // One level short of opaque already ends the saving, so two draws in a row both count.
  tint[3] = 254;
  EXPECT_TRUE(screen.draw());
  EXPECT_TRUE(screen.draw()) << "the 3D picture shows through, and it is never still";
}

}  // namespace
}  // namespace kelvara::engine
