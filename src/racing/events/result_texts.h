#pragma once

#include <string_view>

#include "racing/race_types.h"

namespace kelvara {

/// All that is said of a result. Empty parts are left unsaid.
struct result_texts {
  static const result_texts& of(result_type result);

  std::string_view banner;
  std::string_view result;
  std::string_view journal;
  std::string_view achievement = {};
  std::string_view hint_picture = {};
  std::string_view hint = {};
};

}  // namespace kelvara
