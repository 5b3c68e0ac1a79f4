/*
 * Checks the Theora decoder and the player built on it, using a tiny clip whose colours reveal
 * which frame is showing. The decoder is asked for frames out of order and given truncated files.
 * The player is run for multiples of the clip's length to count its endings, restarted by hiding
 * and showing its object, and given a clip that does not exist.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/video/theora_decoder.h"
#include "engine/render/video/video_player.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using kelvara::testing::run_for;

/// 24 by 20 pixels at 10 frames a second: three frames of each colour, over a white bar.
bytes fixture() {
  return assets::read("../tests/engine/effects/red_green_blue.ogv").value();
}

TEST(theora_decoder, decodes_frames_in_any_order) {
  const auto decoder = theora_decoder::open(fixture());
  ASSERT_TRUE(decoder);
  ASSERT_EQ(ivec2(decoder->width(), decoder->height()), ivec2(24, 20));
  EXPECT_EQ(decoder->frame_rate(), 10);

  std::vector<std::uint8_t> pixels(24 * 20 * 4);
  // Steps forwards, backwards and into the middle of a colour, so a decoder that can only run
  // ahead would show the wrong one.
  for (const int frame : {0, 3, 6, 5, 1, 7}) {
    decoder->decode(frame, pixels);
    for (int channel = 0; channel < 3; ++channel) {
      // Dividing by 3 gives the colour's channel: frame 5 gives 1, green. The first pixel lies in
      // the coloured part and the last in the white bar, and the margin of 16 allows for lossy
      // coding.
      EXPECT_NEAR(pixels[channel], channel == frame / 3 ? 255 : 0, 16) << frame;
      EXPECT_NEAR(pixels[pixels.size() - 4 + channel], 255, 16) << frame;
    }
  }
}

TEST(theora_decoder, refuses_a_file_that_is_empty_or_cut_short) {
  const auto file = fixture();
  for (const std::size_t size : {0, 20, 100, 2000}) {
    // first() requires the file to hold at least as many bytes as the largest size listed.
    EXPECT_FALSE(theora_decoder::open(std::span{file}.first(size))) << size;
  }
}

TEST(video_player, ends_once_or_loops_and_starts_again_when_shown) {
  world scene;
  scene.device.draws = true;
  auto& player = scene.root().add_child("tv").add<video_player>();
  ASSERT_TRUE(player.prepare(fixture()));
  int ends = 0;
  player.on_ended.listen([&](video_player&) { ++ends; });

  run_for(player.length() * 2.5f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.playing());
  // Byte 2 is the first pixel's blue, the colour of the last frames, so the final picture stays up
  // after the end.
  EXPECT_GT(player.picture()->pixels.at(2), 200);

  player.looping = true;
  player.object().set_active(false);
  player.object().set_active(true);
  // Red is back before any frame has run, so showing the object rewinds the clip straight away.
  EXPECT_GT(player.picture()->pixels.at(0), 200);
  run_for(player.length() * 2.5f);
  // Two and a half lengths of looping pass the end twice, on top of the one ending before.
  EXPECT_EQ(ends, 3);

  // The listener hides the player from inside its own event. The clip is halfway through a loop,
  // so the next length reaches an end, and the player must not start another round after the call.
  player.on_ended.listen([](video_player& ended) { ended.object().set_active(false); });
  run_for(player.length());
  EXPECT_FALSE(player.playing());
}

TEST(video_player, a_missing_clip_is_reported_once) {
  world scene;
  const log::capture log;
  auto& player = scene.root().add_child("tv").add<video_player>();
  player.clip = "no_such_clip";
  EXPECT_FALSE(player.prepare());
  run_for(0.1f);
  EXPECT_FALSE(player.playing());
  // prepare() has already reported the clip, so the frames that follow must not report it again.
  EXPECT_EQ(log.errors.size(), 1U);
}

}  // namespace
}  // namespace kelvara::engine
