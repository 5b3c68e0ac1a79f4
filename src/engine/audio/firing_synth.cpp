#include "engine/audio/firing_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvara::engine {
namespace {

/// One resonance of a header pipe: its centre and width in hertz, and how loud it rings.
struct pipe_resonance {
  float hz;
  float width_hz;
  float gain;
};

/// The left bank's header. Both banks meet in one collector, so they ring alike: were they to
/// differ much, the ear would hear the banks' own rhythm instead of the firings.
constexpr std::array<pipe_resonance, 4> header_pipe{
    {{120, 70, 0.5f}, {310, 110, 0.4f}, {690, 200, 1.6f}, {1500, 500, 1.4f}}};
/// The right bank's header is a little shorter, which gives the sound its grain.
constexpr float right_bank_tuning = 1.04f;

/// A resonance rings as loud as it is struck; this brings the pipes up beside the low thump.
constexpr float pipe_gain = 15;
/// The lower resonances of the header table are the collector's.
constexpr std::size_t collector_modes = 2;
/// The two upper resonances are the bark of a pulling engine: off the throttle they fade to this.
constexpr float coasting_brightness = 0.45f;
/// Seconds for the revs and the load to move most of the way to what is asked.
constexpr float rpm_glide_seconds = 0.008f;
constexpr float load_glide_seconds = 0.04f;
/// How fast a firing's pressure and its hiss die away, in seconds.
constexpr float pulse_seconds = 0.0012f;
constexpr float breath_seconds = 0.004f;
/// Where the low end's thump is cut, in hertz at a pipe scale of 1, and at least this much above
/// the firings, so that the thump always carries them.
constexpr float thump_hz = 140;
constexpr float thump_over_firing = 1.3f;
constexpr float thump_gain = 1.0f;
/// The burble of uneven firings is an idle's: it fades out between these revs. Left in at speed,
/// the cylinders' own rhythm would drown the firings' pitch.
constexpr float burble_full_rpm = 1200;
constexpr float burble_gone_rpm = 3200;
constexpr float burble_left = 0.15f;
/// Off the throttle, a firing is this loud; flat out, 1.
constexpr float coasting_pulse = 0.8f;
/// How much a firing's strength wanders from one cycle to the next.
constexpr float cycle_wander = 0.05f;
/// A soft clip keeps the peaks of a big block flat out under full scale.
constexpr float drive = 0.16f;
constexpr float dc_block_hz = 20;
/// The load is heard in the tone, and hardly in the level: how loud the engine is, is its
/// source's volume. Flat out the brighter pipes are this much quieter than they would be.
constexpr float pulling_level = 0.5f;

float glide_of(float seconds) {
  return 1 - std::exp(-1 / (seconds * sound_stream::sample_rate));
}

float decay_of(float seconds) {
  return std::exp(-1 / (seconds * sound_stream::sample_rate));
}

}  // namespace

float firing_synth::resonator::step(float in) {
  const float out = b0 * in + a1 * y1 - a2 * y2;
  y2 = y1;
  y1 = out;
  return out * gain;
}

firing_synth::firing_synth(firing_layout layout, std::uint32_t seed)
    : layout_(layout), random_(seed == 0 ? 1 : seed) {
  layout_.cylinders =
      std::clamp(layout_.cylinders, 1, static_cast<int>(layout_.bank_of_firing.size()));
  for (std::size_t bank = 0; bank < pipes_.size(); ++bank) {
    for (std::size_t i = 0; i < header_pipe.size(); ++i) {
      const pipe_resonance& mode = header_pipe[i];
      const float hz = mode.hz * layout_.pipe_scale * (bank == 0 ? 1 : right_bank_tuning);
      const float r = std::exp(-std::numbers::pi_v<float> * mode.width_hz / sample_rate);
      resonator& ring = pipes_[bank][i];
      const float w = 2 * std::numbers::pi_v<float> * hz / sample_rate;
      ring.a1 = 2 * r * std::cos(w);
      ring.a2 = r * r;
      // Rings at its centre as loud as it is struck, whatever its pitch.
      ring.b0 = (1 - r) * 2 * std::sin(w);
      ring.gain = mode.gain * pipe_gain;
    }
  }
  rpm_now_ = rpm;
}

// A small xorshift: the same seed always makes the same engine.
float firing_synth::noise() {
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_) / 2147483648.0f - 1;
}

void firing_synth::fire(int firing) {
  // Each cylinder has its own strength, fixed by its place in the firing order.
  const float own = std::sin(static_cast<float>(firing) * 2.4f + 0.7f);
  const float burble = std::clamp(
      (burble_gone_rpm - rpm_now_) / (burble_gone_rpm - burble_full_rpm), burble_left, 1.0f);
  const float strength = (coasting_pulse + (1 - coasting_pulse) * load_now_) *
                         (1 + layout_.unevenness * burble * own) *
                         (1 + cycle_wander * burble * noise());
  const int bank = layout_.bank_of_firing[static_cast<std::size_t>(firing)] & 1;
  pulse_[static_cast<std::size_t>(bank)] += strength;
  breath_[static_cast<std::size_t>(bank)] += strength * (0.05f + 0.35f * load_now_);
}

void firing_synth::render(std::span<float> samples) {
  const float rpm_glide = glide_of(rpm_glide_seconds);
  const float load_glide = glide_of(load_glide_seconds);
  const float pulse_decay = decay_of(pulse_seconds);
  const float breath_decay = decay_of(breath_seconds);
  const float dc_pole = std::exp(-2 * std::numbers::pi_v<float> * dc_block_hz / sample_rate);
  const float target_load = std::clamp(load, 0.0f, 1.0f);
  const float target_rpm = std::max(rpm, 0.0f);

  for (float& sample : samples) {
    rpm_now_ += (target_rpm - rpm_now_) * rpm_glide;
    load_now_ += (target_load - load_now_) * load_glide;
    crank_ += firing_hz(rpm_now_, layout_.cylinders) / sample_rate;
    while (crank_ >= 1) {
      crank_ -= 1;
      fire(next_firing_);
      next_firing_ = (next_firing_ + 1) % layout_.cylinders;
    }

    const float thump_cut = std::max(thump_hz * layout_.pipe_scale,
                                     firing_hz(rpm_now_, layout_.cylinders) * thump_over_firing);
    const float thump_glide = 2 * std::numbers::pi_v<float> * thump_cut / sample_rate;
    const float brightness = coasting_brightness + (1 - coasting_brightness) * load_now_;
    // The deep modes belong to the collector, which both banks fill; the bark and the hiss of
    // the gas ring in each bank's own header.
    const float both_banks = pulse_[0] + pulse_[1];
    float out = 0;
    for (std::size_t i = 0; i < collector_modes; ++i) {
      out += pipes_[0][i].step(both_banks);
    }
    for (std::size_t bank = 0; bank < pipes_.size(); ++bank) {
      const float in = pulse_[bank] + breath_[bank] * noise();
      for (std::size_t i = collector_modes; i < pipes_[bank].size(); ++i) {
        out += pipes_[bank][i].step(in) * brightness;
      }
      pulse_[bank] *= pulse_decay;
      breath_[bank] *= breath_decay;
    }
    const float into_thump = both_banks;
    thump_[0] += (into_thump - thump_[0]) * thump_glide;
    thump_[1] += (thump_[0] - thump_[1]) * thump_glide;
    out += thump_[1] * thump_gain;

    // Without its DC the pulse train sits around silence, and the soft clip stays even.
    const float centred = out - dc_in_ + dc_pole * dc_out_;
    dc_in_ = out;
    dc_out_ = centred;
    const float level = 1 + (pulling_level - 1) * load_now_;
    sample = std::tanh(centred * drive * level);
  }
}

}  // namespace kelvara::engine
