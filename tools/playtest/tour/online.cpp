#include <random>

#include "engine/core/world.h"
#include "framework/menus/zu_menu.h"
#include "framework/zu.h"
#include "online/leaderboard/menu_leaderboard.h"
#include "playtest/tour/tour.h"
#include "services/connections.h"

namespace kelvara::playtest {
namespace {

constexpr float camera_glide_seconds = 2.5f;
constexpr const char* sign_in_failed = "Something went wrong";
constexpr const char* backup_made = "Your cloud save has been updated";

bool has_server() {
  return engine::the<services::connections>().backend != nullptr;
}

/// A throwaway account for this one walk, so that walks on the same server never meet.
std::string made_up(std::string_view prefix, int digits) {
  std::random_device source;
  std::uniform_int_distribution<int> digit(0, 9);
  std::string made(prefix);
  for (int i = 0; i < digits; ++i) {
    made += static_cast<char>('0' + digit(source));
  }
  return made;
}

/// Until the note of a finished backup has faded, so that it covers nothing in the next shot.
void until_backup_note_fades(player& player) {
  player.until([&player] { return !player.sees(backup_made); }, "the backup's note to fade");
}

/// Until the leaderboard's request has come back, rows or not.
void until_rows(player& player) {
  player.wait(player::frame_seconds);
  player.until([] { return !zu::core->menu->leaderboard->_call_in_progress; },
               "the leaderboard's rows");
  player.wait(1);
}

/// Signs in with a new account from the dialog; cloud backup then switches on.
void tour_sign_in(tour& visit) {
  player& player = visit.player;
  player.tap("account_name");
  player.type(made_up("TOURIST", 6));
  player.tap("passphrase");
  player.type(made_up("passphrase-", 12));
  player.tap("new_account");
  visit.shot("sign_in_filled");
  player.tap("sign_in_confirm");
  player.until([&player] { return player.sees(backup_made) || player.sees(sign_in_failed); },
               "the sign-in's answer");
  if (player.sees(sign_in_failed)) {
    player.tap("ok");
    return;
  }
  until_backup_note_fades(player);
  visit.shot("cloud_backup_on");
  // Asked again, it only backs up once more.
  player.tap("cloud_backup");
  player.until("Cloud backup is on");
  visit.shot("cloud_backup_again");
  player.tap("ok");
  player.until(backup_made);
  until_backup_note_fades(player);
}

/// Enters the garage's boat in this week's show; the button then offers the preview.
void tour_boat_show_entry(tour& visit) {
  player& player = visit.player;
  visit.shot("boat_show_entry_question");
  player.tap("YES");
  player.until([&player] { return player.sees("CONGRATULATIONS") || player.sees("went wrong"); },
               "the entry's answer");
  visit.shot("boat_show_entered");
  player.tap("ok");
  player.until("PREVIEW");
  player.tap("boat_show_button");
}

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
    if (has_server()) {
      tour_sign_in(visit);
    } else {
      player.tap("sign_in_cancel");
    }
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
  if (has_server()) {
    until_rows(player);
  } else {
    player.wait(1);
  }
  visit.shot("leaderboard");
  player.tap("top_ranks");
  if (has_server()) {
    until_rows(player);
    visit.shot("leaderboard_top");
  }
  player.tap("back");
  tour_cloud_backup(visit);

  player.tap("play");
  player.reach("next_bay");
  // The boat show opens only to a signed-in player, once the server's clock is known.
  if (has_server()) {
    player.reach("boat_show_button");
  }
  if (player.can_press("boat_show_button")) {
    player.wait(1);
    visit.shot("garage_boat_show");
    player.tap("boat_show_button");
    if (player.can_press("YES") && has_server()) {
      tour_boat_show_entry(visit);
    }
    if (player.can_press("YES")) {
      visit.shot("boat_show_entry_question");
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
