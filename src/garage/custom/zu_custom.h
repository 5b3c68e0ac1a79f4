#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boat_model/custom_profile.h"
#include "framework/prelude.h"

namespace kelvara {

class customize;
class flag;

enum class flag_type { country, state, novelty };

/// One flag that a boat can fly.
struct material_flag {
  int index = 0;  ///< In `zu_custom::flags`.
  flag_type type = flag_type::country;
  std::string name;  ///< What a profile holds as its `flag_id`.
  std::string title;
  bool unlocked = true;

  std::shared_ptr<const engine::texture> texture() const;
};

/// Everything that a boat's looks can refer to: flags, decals and the fonts of its name.
class zu_custom : public component {
 public:
  customize* editor = nullptr;
  flag* flag_A = nullptr;  ///< The player's.
  flag* flag_B = nullptr;  ///< The rival's.

  std::vector<material_flag> flags;
  std::vector<const material_flag*> flags_country;
  std::vector<const material_flag*> flags_state;
  std::vector<const material_flag*> flags_novelty;

  /// The catalogue is ready for the editor to build its tiles from.
  event<> on_loaded;

  void load_metadata();

  const material_flag* find_flag(std::string_view id) const;
  /// Read from disk when first asked for.
  decal_textures decals();
  /// The font's file, as a text style names it.
  static std::string_view font_file(font_name font);

 private:
  std::vector<std::shared_ptr<const engine::texture>> decals_;
};

}  // namespace kelvara
