#pragma once

#include <optional>
#include <string_view>

namespace kelvara {

/// The slot that a part's model fills: the boat's slots up to `seat`, the engine's from `block` on.
enum class machine_part_type {
  hull,
  cabin,
  propulsion,
  propulsion_twin,
  propeller,
  seat,
  block,
  valve,
  lobe,
  camshaft,
  camshaft_cap,
  camshaft_fastener,
  spark_plug,
  crank,
  flywheel,
  head,
  auxillary_head,
  cylinder_head_left,
  cylinder_head_right,
  cylinder_head_cap,
  oil_pan,
  piston,
  rod,
  exhaust_single_left,
  exhaust_single_right,
  exhaust_combined_left,
  exhaust_combined_right,
  turbocharger,
  turbocharger_twin_left,
  turbocharger_twin_right,
  turbo_receiver,
  turbo_receiver_twin,
  turbo_single_exhaust_left,
  turbo_single_exhaust_right,
  turbo_twin_exhaust_left,
  turbo_twin_exhaust_right,
  turbo_single_intake,
  turbo_twin_intake,
  supercharger,
  intercooler,
  ram,
  belt_crank,
  belt_camshaft_L,
  belt_camshaft_R,
};

constexpr int machine_part_type_count = static_cast<int>(machine_part_type::belt_camshaft_R) + 1;

/// The slot's name, as data files and models spell it.
std::string_view to_string(machine_part_type type);
std::optional<machine_part_type> parse_machine_part_type(std::string_view name);

}  // namespace kelvara
