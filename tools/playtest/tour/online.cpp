#include "playtest/tour/tour.h"

namespace kelvara::playtest {
namespace {

constexpr float camera_glide_seconds = 2.5f;

/// The social sign-in dialog, from the settings' cloud backup. Offline, the game says so instead.
void tour_cloud_backup(tour& visit) {
  player& player = visit.player;
  player.tap("settings");
  player.tap("cloud_backup");
  if (player.can_press("YES")) {
    visit.shot("cloud_backup_question");
    player.tap("YES");
    player.reach("sign_in_confirm");
    visit.shot("sign_in");
    player.tap("sign_in_cancel");
  } else {
    visit.shot("cloud_backup_offline");
    player.tap("ok");
  }
  player.tap("home");
}

}  // namespace

void tour_online(tour& visit) {
  player& player = visit.player;
  player.tap("home");
  player.tap("leaderboard");
  player.wait(1);
  visit.shot("leaderboard");
  player.tap("top_ranks");
  player.tap("back");
  tour_cloud_backup(visit);

  player.tap("play");
  player.reach("next_bay");
  // The boat show opens only to a signed-in player, once the server's clock is known.
  if (player.can_press("boat_show_button")) {
    player.wait(1);
    visit.shot("garage_boat_show");
    player.tap("boat_show_button");
    if (player.can_press("YES")) {
      player.tap("NO");
    } else {
      player.wait(camera_glide_seconds);
      visit.shot("boat_show");
      player.tap("back");
      player.reach("next_bay");
    }
  }
}

}  // namespace kelvara::playtest
