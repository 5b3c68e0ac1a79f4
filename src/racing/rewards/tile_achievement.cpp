/*
 * Sets an achievement's tile to one of its stages: in progress it shows the gauge and reward, once
 * completed the green ground, and the check only when the prize has been claimed too.
 */
#include "racing/rewards/tile_achievement.h"

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/label.h"
#include "racing/rewards/achievement.h"

namespace kelvara {

void tile_achievement::load_metadata(const achievement& data) const {
  bg_green->set_active(data.completed);
  check->set_active(data.completed && data.claimed);
  button_claim->set_active(data.claimable());
  group_reward->set_active(!data.completed);
  group_progress->set_active(!data.completed);
  // Both sides are cast because whole-number division would leave the gauge empty until the goal
  // is met.
  guage->set_fill_amount(static_cast<float>(data.counter) / static_cast<float>(data.counter_max));
  count->set_text(fmt::format("{}/{}", data.counter, data.counter_max));
}

}  // namespace kelvara
