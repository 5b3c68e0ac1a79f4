/*
 * Takes the boat through repair, the part shops, tuning and a dyno run. Many steps share one
 * helper that taps, lets the camera settle and shoots, and the shop walk backs out to the page
 * where tuning begins.
 */
#include "playtest/tour/tour.h"

namespace kelvara::playtest {
namespace {

constexpr float camera_glide_seconds = 2;

void open(tour& visit, const std::string& control, const std::string& picture) {
  visit.player.tap(control);
  visit.player.wait(camera_glide_seconds);
  visit.shot(picture);
}

void tour_shop(tour& visit) {
  player& player = visit.player;
  open(visit, "UPGRADE", "upgrades");
  player.tap("shop_propulsion");
  open(visit, "previous_part", "part_drive");
  player.tap("back");
  player.tap("back");

  player.tap("engine");
  player.tap("shop_intake");
  open(visit, "previous_part", "part_intake");
  player.tap("back");
  player.tap("BLOCK");
  player.tap("shop_piston");
  open(visit, "next_part", "part_piston");
  // Leaves the piston shop, the block and the engine, in that order.
  for (int step = 0; step < 3; ++step) {
    player.tap("back");
  }
}

void tour_tuning(tour& visit) {
  player& player = visit.player;
  open(visit, "TUNING", "tuning");
  // The first tap brings up a question; after YES the same control is tapped again to open the
  // page. Copying into std::string makes the == below compare characters, not pointers.
  for (const std::string screen : {"PROP", "FUEL"}) {
    player.tap(screen);
    player.tap("YES");
    open(visit, screen, screen == "PROP" ? "tuning_prop" : "tuning_fuel");
    player.tap("back");
  }
  player.tap("back");

  player.tap("dyno");
  player.wait(camera_glide_seconds);
  visit.shot("dyno_external");
  open(visit, "INTERNAL", "dyno_internal");
  player.tap("EXTERNAL");
  // The throttle stays down through the wait and the picture, until PEAK HP shows; only then is it
  // released.
  player.hold("dyno_throttle");
  player.wait(camera_glide_seconds);
  visit.shot("dyno_run");
  player.until("PEAK HP");
  player.release("dyno_throttle");
  visit.shot("dyno_results");
  open(visit, "back", "setup_measured");
}

}  // namespace

void tour_workshop(tour& visit) {
  player& player = visit.player;
  open(visit, "repair", "repair");
  player.tap("back");
  player.tap("boat");
  tour_shop(visit);
  tour_tuning(visit);
  open(visit, "LEVELS", "boat_levels");
  player.tap("back");
  player.tap("to_garage");
}

}  // namespace kelvara::playtest
