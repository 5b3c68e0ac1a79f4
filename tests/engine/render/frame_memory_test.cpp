/*
 * Checks when a remembered frame may stand for the next one. A small draw list is built and
 * remembered, then one thing about it is altered and repeats() is asked again. The answer depends
 * on the last remember() call, so the order of remembering, changing and asking matters in each
 * test.
 */
#include "engine/render/frame_memory.h"

#include <gmock/gmock.h>

namespace kelvara::engine {
namespace {

constexpr ivec2 screen{320, 200};

// A button and a label over a backdrop: three batches, two textures.
struct menu_frame {
  // The batches share these objects, so a change made through the member reaches the list without
  // rebuilding it.
  std::shared_ptr<texture> backdrop = std::make_shared<texture>(texture{2, 2});
  std::shared_ptr<texture> glyphs = std::make_shared<texture>(texture{4, 4});
  draw_list list;

  menu_frame() {
    for (const auto& picture : {backdrop, glyphs, glyphs}) {
      // Each batch starts where the indices end so far: 0, 3 and 6. Vertices are not shared, so 0
      // to 2 belong to the backdrop and 3 to 8 to the glyphs.
      const auto first = static_cast<std::uint32_t>(list.indices.size());
      for (std::uint32_t corner = 0; corner < 3; ++corner) {
        list.indices.push_back(static_cast<std::uint32_t>(list.vertices.size()));
        list.vertices.push_back(
            {vec2{corner * 10.0f, first * 5.0f}, vec2{0.5f}, {200, 40, 9, 255}});
      }
      list.batches.push_back({picture, first, 3});
    }
  }
};

TEST(frame_memory, a_frame_repeats_only_when_everything_it_shows_is_the_same) {
  struct change {
    const char* what;
    std::function<void(menu_frame&)> apply;
  };
  // Each entry makes a difference that a shortcut could miss. The copied backdrop, for one, has
  // equal contents and version, so the texture's identity has to count.
  const std::vector<change> changes{
      {"a vertex moved by a hair", [](menu_frame& m) { m.list.vertices[4].position.x += 0.01f; }},
      {"a colour faded", [](menu_frame& m) { m.list.vertices[7].rgba[3] = 254; }},
      {"a texture coordinate", [](menu_frame& m) { m.list.vertices[0].uv.y = 0.25f; }},
      {"the triangles wound anew",
       [](menu_frame& m) { std::swap(m.list.indices[0], m.list.indices[1]); }},
      {"a picture's pixels changed", [](menu_frame& m) { ++m.glyphs->version; }},
      {"another picture of the same kind",
       [](menu_frame& m) { m.list.batches[0].texture = std::make_shared<texture>(*m.backdrop); }},
      {"a batch lost its picture", [](menu_frame& m) { m.list.batches[2].texture = nullptr; }},
      {"batches split differently",
       [](menu_frame& m) {
         // The second batch now draws indices 3 to 8, as two batches did before. Vertices, indices
         // and pictures stay equal, and just the batch boundaries differ.
         m.list.batches[1].index_count = 6;
         m.list.batches.pop_back();
       }},
      {"one more triangle",
       [](menu_frame& m) {
         // No batch covers the added index, so the vertex and index lists must count beyond what
         // the batches draw.
         m.list.vertices.push_back({});
         m.list.indices.push_back(static_cast<std::uint32_t>(m.list.vertices.size() - 1));
       }},
  };
  for (const change& each : changes) {
    menu_frame frame;
    frame_memory memory;
    EXPECT_FALSE(memory.repeats(frame.list, screen, false)) << "nothing is shown at first";
    memory.remember(frame.list, screen, false);
    // Without this check, a memory that never reports a repeat would pass the test.
    EXPECT_TRUE(memory.repeats(frame.list, screen, false)) << each.what;
    each.apply(frame);
    EXPECT_FALSE(memory.repeats(frame.list, screen, false)) << each.what;
  }
}

TEST(frame_memory, a_new_size_a_3d_picture_or_a_lost_window_draw_again) {
  menu_frame frame;
  frame_memory memory;
  memory.remember(frame.list, screen, false);
  EXPECT_FALSE(memory.repeats(frame.list, {320, 201}, false));
  EXPECT_FALSE(memory.repeats(frame.list, screen, true)) << "the 3D picture shows again";

  // Remembering a frame with a 3D picture leaves nothing to repeat, whether the next frame has one
  // or not.
  memory.remember(frame.list, screen, true);
  EXPECT_FALSE(memory.repeats(frame.list, screen, true)) << "a 3D picture is never still";
  EXPECT_FALSE(memory.repeats(frame.list, screen, false));

  memory.remember(frame.list, screen, false);
  memory.forget();
  EXPECT_FALSE(memory.repeats(frame.list, screen, false));
}

TEST(frame_memory, a_picture_changed_and_changed_back_in_place_is_still_seen_as_changed) {
  menu_frame frame;
  frame_memory memory;
  memory.remember(frame.list, screen, false);
  // The text is redrawn into the same texture: its pixels may match, but its version does not.
  frame.glyphs->pixels.assign(64, 7);
  // The version is what marks the change: code that redraws pixels in place must raise it, or the
  // old frame may be taken as still current.
  ++frame.glyphs->version;
  EXPECT_FALSE(memory.repeats(frame.list, screen, false));
  // Remembering again stores the new version, so the next equal frame repeats.
  memory.remember(frame.list, screen, false);
  EXPECT_TRUE(memory.repeats(frame.list, screen, false));
}

}  // namespace
}  // namespace kelvara::engine
