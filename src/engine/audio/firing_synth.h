#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/sound_stream.h"

namespace kelvara::engine {

/// How an engine's cylinders are laid out, which is what its exhaust sounds like.
struct firing_layout {
  int cylinders = 8;
  /// Bank of each cylinder in firing order; a cross-plane eight fires its banks unevenly.
  std::array<std::uint8_t, 8> bank_of_firing{0, 1, 1, 0, 1, 0, 0, 1};
  /// How much louder one firing is than the next, from 0 (all alike) up: the burble.
  float unevenness = 0.12f;
  /// Larger bores and longer pipes resonate lower: 1 is a small block, 0.8 a big one.
  float pipe_scale = 1;
};

/// An engine heard through its pipes, made pulse by pulse: each cylinder fires once every two turns
/// of the crank, and each firing rings the resonances of its bank's pipe. The caller writes the
/// revs and the load as the engine runs; both glide, so a step makes no click.
class firing_synth : public sound_stream {
 public:
  explicit firing_synth(firing_layout layout, std::uint32_t seed = 1);

  float rpm = 800;
  /// 0 off the throttle, 1 at full throttle under load. Brighter and louder the more it pulls.
  float load = 0;

  const firing_layout& layout() const { return layout_; }
  /// Firings a second at these revs.
  static float firing_hz(float rpm, int cylinders) { return rpm / 60 * cylinders / 2; }

  void render(std::span<float> samples) override;

 private:
  /// A two-pole band-pass, the ring of one resonance of a pipe.
  struct resonator {
    float b0 = 0, a1 = 0, a2 = 0;
    float y1 = 0, y2 = 0;
    float gain = 0;
    float step(float in);
  };
  static constexpr int resonances_per_bank = 4;

  float noise();
  void fire(int firing);

  firing_layout layout_;
  std::uint32_t random_;
  std::array<std::array<resonator, resonances_per_bank>, 2> pipes_{};
  double crank_ = 0;  ///< How far it is from one firing to the next, from 0 to 1.
  int next_firing_ = 0;
  float rpm_now_ = 0;
  float load_now_ = 0;
  // What the firing now under way puts into each bank's pipe, as it dies away.
  std::array<float, 2> pulse_{};
  std::array<float, 2> breath_{};  ///< The hiss of the gas, riding on the pulse.
  std::array<float, 2> thump_{};   ///< The low end: the pulse train through a two-pole low-pass.
  float dc_in_ = 0, dc_out_ = 0;
};

}  // namespace kelvara::engine
