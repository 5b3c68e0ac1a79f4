#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/prelude.h"
#include "racing/time_block.h"

namespace kelvara {

struct timeslip_row {
  std::string caption;
  std::string value;
  /// Printed in red.
  bool foul = false;
};

/// What the strip prints for a run. The lite layout counts the reaction into the final time; the
/// `pro` one does not.
std::vector<timeslip_row> timeslip_rows(const time_block& run, race_mode mode, race_length length,
                                        bool pro);

/// The paper slip of one racer.
struct timeslip {
  static constexpr std::size_t most_rows = 9;

  struct line {
    scene_object* root = nullptr;
    ui::label* caption = nullptr;
    ui::label* value = nullptr;
  };

  void load_metadata(std::string racer_name, const std::vector<timeslip_row>& rows, bool won) const;

  scene_object* root = nullptr;
  ui::label* name = nullptr;
  scene_object* winner_stamp = nullptr;
  std::array<line, most_rows> lines;
  color ink;
};

}  // namespace kelvara
