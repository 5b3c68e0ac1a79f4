#pragma once

#include <array>
#include <string_view>

#include "boat_model/boat_classification.h"
#include "boat_model/custom_profile.h"
#include "boat_model/part.h"
#include "engine/core/data_node.h"

// Values that both the dealership's and the racers' data files hold. Each reader throws an
// `engine::data_error` that names the file and the key at fault.
namespace kelvara::boat_data {

constexpr std::array<std::string_view, drag_class_count> drag_class_keys{"drag_pwc", "drag_elm",
                                                                         "drag_pro", "drag_sx"};

/// The catalogue part that `source` asks for.
const part& require_part(const engine::data_node& source, std::string_view bundle_name,
                         std::string_view brand);

font_name read_font(const engine::data_node& node);

/// Three names from the `palette`.
paint_colors read_colors(const engine::data_node& names, const engine::data_node& palette);

/// The paint shop's colours by name.
engine::data_node load_palette();

}  // namespace kelvara::boat_data
