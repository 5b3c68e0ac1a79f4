/*
 * Plays generated clips through a source, reads them directly with a clip reader, and checks the
 * gains of a mixer tree. The fixture gives the source tests a world with one speaker, and a folder
 * for sound files that goes away with the fixture. Positions are checked by arithmetic on
 * simulated time, and samples by the known slope of a ramp, so nothing has to be listened to.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sndfile.hh>
#include <unistd.h>

#include "engine/audio/audio_scene.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_reader.h"
#include "engine/core/log.h"
#include "support/frames.h"

namespace kelvara::engine {
namespace {

using testing::run_for;

constexpr int sample_rate = 8000;

class audio : public ::testing::Test {
 protected:
  audio() { std::filesystem::create_directories(folder); }
  ~audio() override { std::filesystem::remove_all(folder); }

  /// A clip that rises evenly from silence to twice full scale.
  audio_clip write_ramp(const std::string& name, int seconds) const {
    const std::string path = folder / (name + ".wav");
    std::vector<float> samples(seconds * sample_rate);
    // A one second ramp has 8000 samples, so sample 2000 is 0.5, sample 4000 is full scale, and
    // the second half lies above it.
    for (std::size_t i = 0; i < samples.size(); ++i) {
      samples[i] = 2.0f * i / samples.size();
    }
    // The float format keeps values above 1 as they are. The handle is a temporary, so the file is
    // closed and complete before a clip is made from it.
    SndfileHandle{path, SFM_WRITE, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, sample_rate}.writef(
        samples.data(), std::ssize(samples));
    return {name, path};
  }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("kelvara-audio-{}", getpid());
  world scene;
  audio_source& source = scene.root().add_child("speaker").add<audio_source>();
};

TEST_F(audio, a_source_keeps_time_with_no_device_even_while_the_game_is_paused) {
  const audio_clip clip = write_ramp("ramp", 2);
  scene.clock.time_scale = 0;
  // At double pitch the two second clip lasts one second: still playing after 0.9, over after 1.1,
  // although the game's time stands still.
  source.pitch = 2;
  source.play(&clip);
  run_for(0.9f);
  EXPECT_TRUE(source.playing());
  run_for(0.2f);
  EXPECT_FALSE(source.playing());

  source.loop = true;
  // From 1.5, half a second at double pitch reaches 2.5, which wraps round the two second clip to
  // 0.5. The later play() must keep both the clip and this position.
  source.seek(1.5f);
  source.play();
  run_for(0.5f);
  EXPECT_NEAR(source.time(), 0.5f, 1e-3f);
}

TEST_F(audio, deactivation_stops_a_source_and_activation_may_start_it) {
  const audio_clip clip = write_ramp("ramp", 2);
  source.play(&clip);
  run_for(0.5f);
  source.object().set_active(false);
  // Playing on an inactive object must have no effect, so the list of playing sources stays empty.
  source.play();
  EXPECT_TRUE(the<audio_scene>().playing().empty());

  // This is set before the object is switched on, as activation is what reads it. The source then
  // starts from 0, not from the 0.5 it had reached.
  source.play_on_enable = true;
  source.object().set_active(true);
  EXPECT_TRUE(source.playing());
  EXPECT_EQ(source.time(), 0);
  source.object().destroy();
  run_for(0.1f);
  EXPECT_TRUE(the<audio_scene>().playing().empty());
}

TEST_F(audio, the_reader_seeks_clips_overs_and_wraps_without_a_gap) {
  clip_reader reader{write_ramp("ramp", 1).path()};
  reader.seek(0.25f);
  // A quarter second in, the ramp is at 0.5, and half of 32767 is 16383.5; the tolerance of 1
  // allows either rounding.
  EXPECT_NEAR(reader.read(1).at(0), 16383, 1);
  reader.seek(0.75f);
  // Without looping, a read past the end comes back short: 2000 samples are left after 0.75
  // seconds.
  EXPECT_EQ(reader.read(sample_rate).size(), sample_rate / 4U);

  reader.seek(0.75f);
  const auto looped = reader.read(2 * sample_rate, true);
  ASSERT_EQ(looped.size(), 2U * sample_rate);
  // The last sample before the wrap is nearly 2 and must be held at 32767, not overflow. The one
  // right after it is the first of the clip, 0, with no padding between.
  EXPECT_EQ(looped[sample_rate / 4 - 1], 32767);
  EXPECT_EQ(looped[sample_rate / 4], 0);
}

TEST_F(audio, a_broken_file_is_reported_once_and_does_not_play_for_ever) {
  std::ofstream{folder / "broken.ogg"} << "not a sound";
  const audio_clip clip{"broken", folder / "broken.ogg"};
  const log::capture logged;
  // Looping is the hard case, as a clip that yields no samples could be started again for ever,
  // with an error each time.
  source.loop = true;
  source.play(&clip);
  run_for(0.1f);
  EXPECT_FALSE(source.playing());
  EXPECT_EQ(logged.errors.size(), 1U);
}

TEST(mixer, snapshots_glide_and_parameters_apply_down_the_tree) {
  audio_mixer mixer;
  mixer.add_group({.name = "master", .low_pass_parameter = "muffle"});
  mixer.add_group({.name = "music", .parent = "master", .volume_parameter = "music_volume"});
  mixer.add_snapshot("normal", {});
  mixer.add_snapshot("duck", {{"music", -40}});

  // The glide is even in decibels: halfway from 0 to -40 is -20, a gain of 0.1. Turning back from
  // there, half of the next glide is -10, a gain of 0.3162.
  mixer.transition_to("duck", 2);
  mixer.advance(1);
  EXPECT_NEAR(mixer.mix("music").gain, 0.1f, 1e-4f);
  EXPECT_FALSE(mixer.transition_to("unknown", 0));
  mixer.transition_to("normal", 1);
  mixer.advance(0.5f);
  EXPECT_NEAR(mixer.mix("music").gain, 0.3162f, 1e-4f) << "a new glide starts where the last was";

  // A plain conversion of -80 would leave a gain of about 0.0001, so the exact 0 shows that this
  // level counts as silence. The cutoff set on master reaches music below it, while the volume of
  // music leaves master at 1.
  mixer.set_parameter("music_volume", -80);
  mixer.set_parameter("muffle", 900);
  EXPECT_EQ(mixer.mix("music").gain, 0);
  EXPECT_EQ(mixer.mix("music").cutoff_hz, 900);
  EXPECT_EQ(mixer.mix("master").gain, 1);
}

}  // namespace
}  // namespace kelvara::engine
