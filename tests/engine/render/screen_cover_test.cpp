/*
 * Checks which batch of a draw list, if any, is the last to hide the whole screen, so that what
 * lies beneath need not be seen. Quads are appended in drawing order, and the expected answer is a
 * batch index. Coverage needs the right shape, opaque vertices and an opaque picture, and the
 * cover object keeps what it learned about a picture until its version changes.
 */
#include "engine/render/screen_cover.h"

#include <gmock/gmock.h>

namespace kelvara::engine {
namespace {

constexpr vec2 screen{320, 200};

std::shared_ptr<texture> picture(std::uint8_t alpha_of_last_texel = 255) {
  auto made = std::make_shared<texture>(texture{2, 2, std::vector<std::uint8_t>(16, 255)});
  // The 2 by 2 picture has 16 bytes, four per texel, so the last byte is the alpha of the last
  // texel.
  made->pixels.back() = alpha_of_last_texel;
  return made;
}

// Two triangles on the corners `order` picks from low-left, low-right, high-right, high-left.
void add_quad(draw_list& list, vec2 low, vec2 high, std::shared_ptr<const texture> shown,
              std::array<int, 6> order = {0, 1, 2, 0, 2, 3}, std::uint8_t alpha = 255) {
  const std::array corners{low, vec2{high.x, low.y}, high, vec2{low.x, high.y}};
  // Corner numbers count from the quad's own first vertex, so the offset is needed once the list
  // holds earlier quads.
  const auto first = static_cast<std::uint32_t>(list.vertices.size());
  for (const vec2& corner : corners) {
    list.vertices.push_back({corner, {}, {255, 255, 255, alpha}});
  }
  // The batch must be added before its six indices, because it takes the current index count as
  // its start.
  list.batches.push_back({std::move(shown), static_cast<std::uint32_t>(list.indices.size()), 6});
  for (const int corner : order) {
    list.indices.push_back(first + static_cast<std::uint32_t>(corner));
  }
}

TEST(screen_cover, only_an_opaque_picture_over_the_whole_screen_hides_what_is_beneath) {
  struct example {
    const char* what;
    vec2 low;
    vec2 high;
    std::array<int, 6> order;
    std::uint8_t vertex_alpha;
    std::uint8_t texel_alpha;
    bool covers;
  };
  // The last two examples rule out shortcuts. Each has two triangles of half the screen, 32000
  // each, so their areas add up to the full 64000 and their bounds match the screen, yet part of
  // it stays bare.
  const std::array examples{
      example{"the screen exactly", {0, 0}, screen, {0, 1, 2, 0, 2, 3}, 255, 255, true},
      example{"overhanging it, wound the other way",
              {-5, -5},
              screen + 5.0f,
              {0, 2, 1, 3, 2, 0},
              255,
              255,
              true},
      example{"split on the other diagonal", {0, 0}, screen, {0, 1, 3, 1, 2, 3}, 255, 255, true},
      example{"a pixel short", {0, 0}, screen - vec2{1, 0}, {0, 1, 2, 0, 2, 3}, 255, 255, false},
      example{"faded a little", {0, 0}, screen, {0, 1, 2, 0, 2, 3}, 254, 255, false},
      example{"with one clear texel", {0, 0}, screen, {0, 1, 2, 0, 2, 3}, 255, 0, false},
      example{"two halves that overlap", {0, 0}, screen, {0, 1, 2, 1, 2, 3}, 255, 255, false},
      example{"one triangle twice", {0, 0}, screen, {0, 1, 2, 0, 1, 2}, 255, 255, false},
  };
  for (const example& each : examples) {
    draw_list list;
    // A small quad comes first, so the covering batch is number 1 and an answer of 0 would be
    // noticed.
    add_quad(list, {10, 10}, {20, 20}, picture());
    add_quad(list, each.low, each.high, picture(each.texel_alpha), each.order, each.vertex_alpha);
    screen_cover cover;
    EXPECT_EQ(cover.last_covering(list, screen),
              each.covers ? std::optional<std::size_t>{1} : std::nullopt)
        << each.what;
  }
}

TEST(screen_cover, the_last_backdrop_counts_and_a_changed_picture_is_looked_at_again) {
  const auto backdrop = picture();
  draw_list list;
  add_quad(list, {0, 0}, screen, backdrop);
  add_quad(list, {0, 0}, screen, nullptr);
  add_quad(list, {0, 0}, screen, backdrop);
  // A later batch that is small and clear must not cancel the cover found at batch 2.
  add_quad(list, {5, 5}, {50, 50}, picture(0));
  screen_cover cover;
  EXPECT_EQ(cover.last_covering(list, screen), 2U);

  // Byte 3 is the first texel's alpha. Without a new version the cover keeps its earlier finding
  // and does not read the pixels again.
  backdrop->pixels[3] = 0;
  EXPECT_EQ(cover.last_covering(list, screen), 2U) << "the same version is trusted";
  ++backdrop->version;
  // Batches 0 and 2 share the picture that is now partly clear, which leaves the untextured batch
  // 1 as the last cover.
  EXPECT_EQ(cover.last_covering(list, screen), 1U) << "no texture is drawn white";
}

}  // namespace
}  // namespace kelvara::engine
