#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "online/backend/zu_playfab.h"
#include "online/match/zu_photon.h"
#include "online/social/zu_facebook.h"

namespace kelvara {

/// The services beyond this device: it holds the backend client, the social sign-in and the match
/// client, wires the backend's events to the save at start-up, pays prize items, and opens links.
class zu_mobile : public component {
 public:
  zu_playfab* playfab = nullptr;
  zu_photon* photon = nullptr;
  zu_facebook* facebook = nullptr;

  std::string facebook_app_page;
  std::string facebook_group_page;
  std::string terms_page;
  std::string privacy_page;
  std::string ios_ID;
  int minimum_star_rating = 4;
  engine::date_time interstitual_ad_timestamp;

  /// Pays a prize: gems, then cash. Bound to the save by `init`.
  std::function<void(int gems, int cash)> pay_prize;
  /// Queues a modal message; an empty sprite makes a text message. Bound to the message queue.
  std::function<void(std::string sprite, std::string text)> queue_message;

  /// Once, at the start-up step that starts the phone services.
  void init();
  void handle_inventory_update(const std::vector<protocol::item_instance>& items);
  void item_consumed_HANDLER(const protocol::item_instance& item,
                             const std::optional<protocol::consume_item_result>& result,
                             const std::optional<zu_playfab_error>& error);

  void link(const std::string& address);
  void facebook_group();
  void facebook_app();
  void hyperlink_terms();
  void hyperlink_privacy();
  /// The store's review page, which on a desktop is the "review" address of the links.
  void hyperlink_rating();
  /// No text messages on a desktop: logs that and does nothing.
  void send_message(const std::string& text);
  /// The screen as it is drawn now. False when nothing draws or the file cannot be written.
  bool save_screenshot();
  /// A width x height picture (a frame rendered off screen), stretched to the screen's size with
  /// nearest-pixel sampling. False when the picture is not of that size or cannot be written.
  bool savePNG_from_texture(const engine::texture& render_texture, int width, int height);
  /// What `shot_camera` sees, made square (it keeps that aspect) and rendered off screen at
  /// width x height, then saved as `savePNG_from_texture` saves a picture. False when nothing
  /// draws, the size is not a picture's, or the file cannot be written.
  bool savePNG_from_camera(engine::camera& shot_camera, int width, int height);
  /// The save folder, where "screenshot.png" goes.
  std::string screenshot_location() const;

  /// F12 saves a screenshot, on any screen.
  void on_update() override;
};

}  // namespace kelvara
