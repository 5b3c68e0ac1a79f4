/*
 * Renders engine sound from a firing layout, revs and load, and measures the result instead of
 * comparing it with stored audio. The first tests call the synth directly and look at pitch, low
 * end, brightness and the join at a sudden change of revs. The last one sends the synth through a
 * source, a world and the real output code, with the sound device set to write a wave file that is
 * then read back and measured. Pitch is compared with firing_hz throughout, and the helpers work
 * on plain spans of samples, so both ways share them.
 */
#include "engine/audio/firing_synth.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sndfile.hh>
#include <unistd.h>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "support/pitch.h"

namespace kelvara::engine {
namespace {

constexpr int rate = sound_stream::sample_rate;

// Six firings fill the first six places of the list, and the last two stay 0.
firing_layout v6() {
  return {6, {0, 1, 0, 1, 0, 1, 0, 0}, 0.1f, 1};
}

firing_layout big_v8() {
  return {8, {0, 1, 1, 0, 1, 0, 0, 1}, 0.18f, 0.8f};
}

/// The four layouts that the game's engines use: small and big sixes and eights.
std::vector<firing_layout> every_layout() {
  // Each firing list appears twice, once with the pair 0.1 and 1 and once with 0.18 and 0.8, so
  // list and size are tested independently.
  return {v6(),
          {8, {0, 1, 1, 0, 1, 0, 0, 1}, 0.1f, 1},
          {6, {0, 1, 0, 1, 0, 1, 0, 0}, 0.18f, 0.8f},
          big_v8()};
}

/// Half a second of the engine held at these revs, after it has settled.
std::vector<float> hold(firing_layout layout, float rpm, float load) {
  firing_synth synth{layout};
  synth.rpm = rpm;
  synth.load = load;
  // The first quarter second is rendered and thrown away. The synth keeps its state between calls,
  // so the held part carries on from there without the start in it.
  std::vector<float> settling(rate / 4);
  synth.render(settling);
  std::vector<float> held(rate / 2);
  synth.render(held);
  return held;
}

// The samples must not be empty, as the mean would then be 0 / 0. The sum is a double so that many
// small squares are not lost to rounding.
float rms(std::span<const float> samples) {
  double sum = 0;
  for (const float v : samples) {
    sum += v * v;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

/// What is left of a sound after a two-pole low-pass at `hz`.
std::vector<float> below(std::span<const float> samples, float hz) {
  // This is the share of the remaining distance that the state covers per sample. For 100 Hz at
  // 48000 samples a second it is 1 - exp(-0.0131), or about 0.013.
  const float glide = 1 - std::exp(-2 * 3.14159265f * hz / rate);
  std::vector<float> out(samples.begin(), samples.end());
  // The second pass filters the output of the first in place, which doubles the slope of the cut.
  // The state starts at 0 in both, so the first few samples come out too quiet.
  for (int pass = 0; pass < 2; ++pass) {
    float state = 0;
    for (float& v : out) {
      state += (v - state) * glide;
      v = state;
    }
  }
  return out;
}

TEST(firing_synth, sounds_its_firings_at_any_revs_and_load_and_never_clips) {
  for (const firing_layout& layout : {v6(), big_v8()}) {
    for (const float rpm : {800.0f, 1500.0f, 3000.0f, 5000.0f, 7000.0f, 9000.0f}) {
      for (const float load : {0.0f, 1.0f}) {
        const std::vector<float> held = hold(layout, rpm, load);
        const float expected = firing_synth::firing_hz(rpm, layout.cylinders);
        // The margin is relative because the pitch grows with the revs. A reading an octave too
        // low would be off by half and fail.
        EXPECT_NEAR(testing::fundamental_hz(held, rate), expected, 0.05f * expected)
            << layout.cylinders << " cylinders at " << rpm << " rpm, load " << load;
        EXPECT_LT(*std::ranges::max_element(held, {}, [](float v) { return std::abs(v); }), 1.0f);
      }
    }
  }
}

/// The power-weighted mean frequency of the first thirty harmonics of `fundamental_hz`.
float harmonic_centroid(std::span<const float> samples, float fundamental_hz) {
  double weighted = 0;
  double total = 0;
  for (int harmonic = 1; harmonic <= 30; ++harmonic) {
    // The highest harmonic has to stay below half the sample rate to mean anything. From 100 Hz,
    // the thirtieth is at 3000 Hz.
    const double hz = fundamental_hz * harmonic;
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
      // The sound is matched against both a cosine and a sine, and the squares are added, so the
      // phase at which a harmonic starts does not matter.
      re += samples[i] * std::cos(phase);
      im += samples[i] * std::sin(phase);
    }
    weighted += hz * (re * re + im * im);
    total += re * re + im * im;
  }
  // With a power of 3 at 100 Hz and 1 at 200 Hz the mean is (300 + 200) / 4 = 125 Hz. Dividing by
  // the total takes loudness out; silence would give 0 / 0.
  return static_cast<float>(weighted / total);
}

TEST(firing_synth, an_idle_has_a_low_end_and_load_brightens_the_tone) {
  const std::vector<float> idle = hold(v6(), 800, 0);
  // A ratio to the whole sound, so the check holds at whatever volume the idle has.
  EXPECT_GT(rms(below(idle, 100)), 0.3f * rms(idle)) << "an idle with no low end is a buzz";

  const float rpm = 1500;
  const std::vector<float> coasting = hold(big_v8(), rpm, 0);
  const std::vector<float> pulling = hold(big_v8(), rpm, 1);
  const float firing = firing_synth::firing_hz(rpm, 8);
  // More load may also be louder, but the centroid ignores that: the power itself has to move at
  // least 15 percent up in frequency.
  EXPECT_GT(harmonic_centroid(pulling, firing), 1.15f * harmonic_centroid(coasting, firing));
}

TEST(firing_synth, a_sudden_change_of_revs_glides_without_a_click) {
  firing_synth synth{v6()};
  synth.rpm = 6000;
  synth.load = 1;
  std::vector<float> before(rate / 4);
  synth.render(before);
  synth.rpm = 3000;  // a shift
  synth.load = 0;
  std::vector<float> after(rate / 4);
  synth.render(after);
  // The largest step between neighbouring samples of the steady sound is the yardstick: the join
  // between the two buffers may not jump further than the wave itself already does.
  const float biggest_step_before = [&] {
    float most = 0;
    for (std::size_t i = 1; i < before.size(); ++i) {
      most = std::max(most, std::abs(before[i] - before[i - 1]));
    }
    return most;
  }();
  EXPECT_LE(std::abs(after.front() - before.back()), biggest_step_before);
  // The first half of the new buffer is left for the glide, and the pitch is taken from the second
  // half.
  std::span<const float> settled{after.begin() + rate / 8, after.end()};
  EXPECT_NEAR(testing::fundamental_hz(settled, rate), firing_synth::firing_hz(3000, 6), 5);
}

/// The sound device writes what it plays to a file, in real time.
class captured : public ::testing::Test {
 protected:
  captured() {
    std::filesystem::create_directories(folder);
    // OpenAL Soft reads this file when it starts, so it must be written and named in the
    // environment before a test opens the output. Mono makes one frame one sample. The frequency
    // must equal rate, or each measured pitch would be off by the ratio of the two.
    std::ofstream{folder / "alsoft.conf"}
        << "[general]\ndrivers=wave\nchannels=mono\n"
        << "sample-type=int16\nfrequency=48000\n[wave]\nfile=" << (folder / "heard.wav").string()
        << "\n";
    setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
  }
  ~captured() override {
    unsetenv("ALSOFT_CONF");
    std::filesystem::remove_all(folder);
  }

  /// What the speakers gave out while the engine ran for `seconds` at these revs.
  std::vector<float> listen(firing_layout layout, float rpm, float seconds) {
    {
      // The inner block ends the world, and with it the playback, before the file is opened for
      // reading below.
      world scene;
      scene.get<audio_output>();
      auto& source = scene.root().add_child("engine").add<audio_source>();
      auto synth = std::make_unique<firing_synth>(layout);
      // Revs and load are set before the synth is moved into the source, as the pointer is empty
      // afterwards.
      synth->rpm = rpm;
      synth->load = 1;
      source.set_stream(std::move(synth));
      source.play();
      const auto frame = std::chrono::milliseconds(16);
      // The device writes at the pace of the real clock, so the loop has to sleep through real
      // time; stepping the world faster would not lengthen the file.
      for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
           std::chrono::steady_clock::now() < end;) {
        scene.step(0.016f);
        std::this_thread::sleep_for(frame);
      }
    }
    SndfileHandle file{(folder / "heard.wav").string()};
    std::vector<float> heard(static_cast<std::size_t>(file.frames() * file.channels()));
    file.readf(heard.data(), file.frames());
    return heard;
  }

  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / fmt::format("kelvara-capture-{}", getpid());
};

// Four layouts at two revs, 0.7 seconds each, take at least 5.6 seconds of real time.
TEST_F(captured, the_speakers_play_every_layout_at_its_firings_pitch_from_idle_to_redline) {
  for (const firing_layout& layout : every_layout()) {
    for (const float rpm : {800.0f, 8100.0f}) {
      const std::vector<float> heard = listen(layout, rpm, 0.7f);
      // This must be a fatal check, since the span below reaches up to rate / 2 and would run past
      // the end of a shorter recording.
      ASSERT_GT(heard.size(), static_cast<std::size_t>(rate / 2)) << "the device wrote nothing";
      // The middle, past the start and before the fade.
      std::span<const float> steady{heard.begin() + rate / 5, heard.begin() + rate / 2};
      EXPECT_GT(rms(steady), 0.01f) << "silent at " << rpm << " rpm";
      const float expected = firing_synth::firing_hz(rpm, layout.cylinders);
      EXPECT_NEAR(testing::fundamental_hz(steady, rate), expected, 0.05f * expected)
          << layout.cylinders << " cylinders at " << rpm << " rpm";
    }
  }
}

}  // namespace
}  // namespace kelvara::engine
