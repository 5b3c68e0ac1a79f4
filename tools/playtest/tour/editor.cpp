/*
 * Photographs the boat editor's pages, giving the camera time to glide before each picture. It
 * tries a paint and a decal, but answers NO on the way out.
 */
#include "playtest/tour/tour.h"

namespace kelvara::playtest {

void tour_editor(tour& visit) {
  constexpr float camera_glide_seconds = 2.5f;
  player& player = visit.player;
  const auto open = [&](const char* control, const char* picture) {
    player.tap(control);
    player.wait(camera_glide_seconds);
    visit.shot(picture);
  };
  player.tap("boat");
  player.tap("customize");
  player.tap("HULL");
  open("swatch_1F6BFF", "paint");
  player.tap("DECALS");
  open("next_decal", "decals");
  player.tap("back");
  player.tap("back");
  open("SEAT", "paint_seat");
  player.tap("back");
  open("ENGINE", "paint_engine");
  player.tap("back");
  open("NAME", "name");
  player.tap("back");
  open("FLAG", "flag");
  // Going back is itself the step that shows this page, so it is photographed like the others.
  open("back", "customize");
  player.tap("back");
  player.tap("NO");
  player.tap("back");
}

}  // namespace kelvara::playtest
