#pragma once

#include <array>
#include <string_view>

#include "boat_model/part_inventory.h"
#include "boat_model/tuning_profile.h"

namespace kelvara {

/// A boat has this many engine setups, and each of those this many tuning setups: A, B and C.
constexpr int setup_count = 3;

constexpr bool is_setup_index(int index) {
  return index >= 0 && index < setup_count;
}

/// Setup `index` of the three, A when the index names none.
template <typename Setup>
Setup& setup_at(int index, Setup& a, Setup& b, Setup& c) {
  switch (index) {
    case 1:
      return b;
    case 2:
      return c;
    default:
      return a;
  }
}

/// One engine setup of a boat: its parts, its condition and its three tuning setups.
class engine_profile : public part_inventory {
 public:
  float health = 0;  ///< 0 to 1.
  int tuning_profile_index = 0;
  int nos_shot_count = 0;
  int nos_shot_total = 0;  ///< Derived from the tank by `boat_profile::load_stats`.
  kelvara::tuning_profile tuning_profile_A;
  kelvara::tuning_profile tuning_profile_B;
  kelvara::tuning_profile tuning_profile_C;
  /// Picks the models. The 3D engine that shows this setup writes its own layout here.
  kelvara::engine_type engine_type = kelvara::engine_type::i4;

  /// The current tuning setup; A when the index names none.
  kelvara::tuning_profile& tuning_profile();
  const kelvara::tuning_profile& tuning_profile() const;
  std::array<kelvara::tuning_profile*, setup_count> tuning_profiles();
  /// An index that names no setup changes nothing.
  void switch_tuning_profile(int index);

  /// Resolves the fitted parts. Call it after filling the setup from a file or a peer.
  void load_metadata();
  /// Replaces all parts with a healthy engine of one brand, short of a configuration.
  void load_default(std::string_view brand);
  /// Sets the layout and adds the configuration part that goes with it.
  void load_engine_type(kelvara::engine_type type);
  /// The setup for another boat: parts, condition and tuning, but no nitrous shots and no
  /// dial-ins.
  engine_profile clone() const;
  /// Voids the dyno results of all three tuning setups.
  void clear_dyno();

  /// The model that a fitted part puts in the slot, or null.
  const machine_part_data* get_machine_part(machine_part_type type) const {
    return find_model(type, engine_type);
  }
};

}  // namespace kelvara
