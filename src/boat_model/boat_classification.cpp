/*
 * Looks up a racing class's name and cost factors in a fixed table, with the enumeration's value
 * as the index.
 */
#include "boat_model/boat_classification.h"

#include <array>

namespace kelvara {
namespace {

// Rows follow the order of `boat_classification`, so a new class needs its row at the same
// position.
constexpr std::array<class_traits, 11> traits{{
    {"PWC", 1.0f, 0.10f, 0.010f},
    {"ELM", 2.0f, 0.15f, 0.010f},
    {"PRO", 3.0f, 0.25f, 0.020f},
    {"SX", 4.0f, 0.35f, 0.025f},
    {"GPA", 1.25f, 0.15f, 0.010f},
    {"SPR", 2.0f, 0.25f, 0.020f},
    {"IMD", 1.5f, 0.10f, 0.010f},
    {"IPR", 2.0f, 0.25f, 0.020f},
    {"OMD", 2.0f, 0.15f, 0.010f},
    {"OPR", 3.0f, 0.25f, 0.020f},
    {"UH", 4.0f, 0.35f, 0.025f},
}};

}  // namespace

class_traits traits_of(boat_classification classification) {
  // A negative value wraps to a huge index, so one comparison rejects both ends.
  const auto index = static_cast<std::size_t>(classification);
  return index < traits.size() ? traits[index] : class_traits{};
}

}  // namespace kelvara
