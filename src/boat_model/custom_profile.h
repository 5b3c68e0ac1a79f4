#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boat_model/paint_profile.h"

namespace kelvara {

/// The lettering styles of a boat's name. The order is saved and sent to other players.
enum class font_name { nautical, adventure, army, gunship, race, quest };

constexpr int font_name_count = 6;

/// A boat's looks: its name, its flag and its three paints, and which of these the player owns.
struct custom_profile {
  /// Letters the name on one label of the 3D boat.
  using name_label = std::function<void(const std::string& name, engine::color, font_name)>;

  std::string flag_id;  ///< The name of the flag's texture.
  std::string name = "KELVARA";
  engine::color name_color = engine::colors::white;
  int name_font_index = static_cast<int>(font_name::gunship);
  bool flag_equipped = false;
  bool flag_unlocked = false;
  bool name_unlocked = false;
  bool decal_unlocked = false;
  paint_profile paint_hull;  ///< Its decals are the boat's decals.
  paint_profile paint_seat;
  paint_profile paint_engine;
  std::vector<name_label> name_labels;  ///< Filled by the 3D boat, never saved.

  /// The font of the name; the default one when a file or a peer gave an index that has none.
  font_name get_font() const;

  /// Gems for the features that this profile has and `saved` does not.
  int calculate_profile_price(const custom_profile& saved) const;
  /// Takes from an edited copy only the changes to features that this profile owns.
  void merge_changes(const custom_profile& changes);

  /// Shows the name and the three paints on the 3D boat.
  void update(decal_textures decals) const;
  void update_name() const;
  /// Lets go of the 3D boat's labels and materials.
  void clear();
};

}  // namespace kelvara
