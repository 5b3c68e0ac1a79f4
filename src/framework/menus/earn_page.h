#pragma once

#include <string>
#include <vector>

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

/// Another app that pays gems for a visit.
struct zu_promotion {
  std::string app_name;
  std::string description;
  int reward = 0;
  std::string hyperlink;
  kelvara::color color;
  std::string logo;
};

/// Offers one way to earn gems at a time: rating the game, then each promotion, then inviting a
/// friend to a race.
class earn_page : public component {
 public:
  void load_metadata();
  /// Takes up the offer that is showing.
  void toggle_offer();
  /// Visits the promotion whose name, in lower case, this is.
  void toggle_app(std::string_view app_name);

  std::vector<zu_promotion> promotions;

  scene_object* tile_rating = nullptr;
  scene_object* tile_promotion = nullptr;
  scene_object* tile_invite = nullptr;
  engine::ui::image* promotion_bg = nullptr;
  engine::ui::image* promotion_logo = nullptr;
  engine::ui::label* promotion_description = nullptr;
  engine::ui::label* promotion_reward = nullptr;

 private:
  const zu_promotion* offered_promotion() const;
  void visit(const zu_promotion& promotion);
};

}  // namespace kelvara
