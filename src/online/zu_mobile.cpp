/*
 * Connects the backend client to the save, the settings and the message stripe, and serves prizes,
 * links and screenshots. An inventory update asks the backend to consume each item with uses left,
 * and the prize is paid and announced only when that call comes back without an error. `init`
 * binds the hooks this path pays and speaks through, so it has to run first. The screenshot paths
 * share one file in the save folder.
 */
#include "online/zu_mobile.h"

#include <array>
#include <filesystem>

#include "engine/core/input.h"
#include "engine/core/save_folder.h"
#include "engine/core/world.h"
#include "engine/render/off_screen.h"
#include "engine/render/texture_files.h"
#include "framework/links.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/info_stripe.h"
#include "framework/messages/overlay.h"
#include "framework/zu.h"
#include "online/prize_items.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"
#include "saves/zu_settings.h"

namespace kelvara {
namespace {

// Looked up at each call, so the hooks bound in `init` keep no menu pointer and get null while
// there is no core or menu.
info_stripe* stripe() {
  if (zu::core == nullptr || zu::core->menu == nullptr) {
    return nullptr;
  }
  return zu::core->menu->info_stripe;
}

}  // namespace

// Needs `zu::core` and `playfab` set. The listeners hold the raw `save` pointer, so the save must
// live as long as they can be called.
void zu_mobile::init() {
  zu_save* save = zu::core->save;
  playfab->save = save;
  playfab->facebook = facebook;
  playfab->EVENT_cloud_upload_success.listen(
      [save](engine::date_time time) { save->MOBILE_cloud_upload_success(time); });
  playfab->EVENT_backup_settled.listen([] {
    if (zu::core->settings != nullptr) {
      zu::core->settings->update_backup();
    }
  });
  // The backup call stands left of `&&` so that it runs even when `written` is already false; a
  // false that is there stays false.
  playfab->EVENT_write_backup.listen(
      [save](bool& written) { written = save->MOBILE_write_backup() && written; });
  playfab->EVENT_delete_backup.listen([save] { save->MOBILE_delete_backup(); });
  // False without a `DataManager`. Otherwise the flush runs whatever `taken_up` holds, and a true
  // from it cannot overturn an earlier false.
  playfab->EVENT_flush_save.listen([](engine::date_time time, bool& taken_up) {
    taken_up = DataManager::instance != nullptr && DataManager::instance->MOBILE_flush_save(time) &&
               taken_up;
  });
  playfab->EVENT_inventory_available.listen(
      [this](const auto& items) { handle_inventory_update(items); });

  // False tells the caller that no question was shown, in which case neither `yes` nor `no` is
  // called.
  playfab->ask_player = [](std::string sprite, std::string text, std::function<void()> yes,
                           std::function<void()> no) {
    info_stripe* messages = stripe();
    if (messages == nullptr) {
      return false;
    }
    messages->send_yes_no(std::move(sprite), std::move(text), std::move(yes), std::move(no));
    return true;
  };
  playfab->tell_player = [](std::string text) {
    if (info_stripe* messages = stripe(); messages != nullptr && !text.empty()) {
      messages->send_message(std::move(text));
    }
  };
  pay_prize = [save](int gems, int cash) {
    save->add_currency(gems, payout_type::gold);
    save->add_currency(cash, payout_type::cash);
  };
  queue_message = [](std::string sprite, std::string text) {
    if (info_stripe* messages = stripe()) {
      if (sprite.empty()) {
        messages->send_message(std::move(text));
      } else {
        messages->send_message(std::move(sprite), std::move(text));
      }
    }
  };
  // Comes after the assignment above, because this takes the function as it stands.
  if (facebook != nullptr) {
    facebook->tell_player = playfab->tell_player;
  }

  playfab->load_metadata();
  if (facebook != nullptr) {
    facebook->fb_init();
  }
  log::message("The games service is not available on this platform.");
}

void zu_mobile::handle_inventory_update(const std::vector<protocol::item_instance>& items) {
  for (const auto& item : items) {
    if (!item.remaining_uses || *item.remaining_uses <= 0) {
      continue;
    }
    // Spends all the remaining uses in one call. The callback holds its own copy of the item,
    // since the answer may come after `items` is gone, and the copy keeps the count from before
    // the spending.
    playfab->consume_item(
        item.item_instance_id, *item.remaining_uses,
        [this, item](auto result, auto error) { item_consumed_HANDLER(item, result, error); });
  }
}

void zu_mobile::item_consumed_HANDLER(const protocol::item_instance& item,
                                      const std::optional<protocol::consume_item_result>&,
                                      const std::optional<zu_playfab_error>& error) {
  if (error) {
    if (error->error_code == zu_playfab_error::ERROR_CODE::SEE_PLAYFAB_ERROR) {
      log_call_failure(
          *error, "Playfab error: Consume item failed. Error: " + error->GenerateErrorReport());
    } else {
      log::error("Playfab error: Sending off consume item failed. Error code: {}",
                 to_string(error->error_code));
    }
    return;
  }
  const prize_tier* tier = find_prize_tier(item.item_id);
  if (tier == nullptr) {
    return;
  }
  // The count is the one sent with the consume call; 1 stands in only for a caller that passes an
  // item without a count. With 3 uses, a tier of 100 gems and 50 cash per use pays 300 gems and
  // 150 cash.
  const int uses = item.remaining_uses.value_or(1);
  const int gems = uses * tier->gems_per_use;
  const int cash = uses * tier->cash_per_use;
  if (pay_prize) {
    pay_prize(gems, cash);
  }
  if (queue_message) {
    queue_message({}, tier->message);
    queue_message("gold_250", "You recieved " + std::to_string(gems) + " GEMS!");
    queue_message("ui_cash_10000", "You recieved $" + std::to_string(cash) + "!");
    queue_message({}, "Remember to check the home page for NEW contests every WEEK!");
  }
}

void zu_mobile::link(const std::string& address) {
  if (!address.empty()) {
    engine::world::current().device.open_link(address);
  }
}

void zu_mobile::facebook_group() {
  // A page set on the component wins over the address from the links.
  link(facebook_group_page.empty() ? link_address("group") : facebook_group_page);
}

void zu_mobile::facebook_app() {
  link(facebook_app_page.empty() ? link_address("facebook") : facebook_app_page);
}

void zu_mobile::hyperlink_terms() {
  link(terms_page.empty() ? link_address("terms") : terms_page);
}

void zu_mobile::hyperlink_privacy() {
  link(privacy_page.empty() ? link_address("privacy") : privacy_page);
}

void zu_mobile::hyperlink_rating() {
  // On a desktop the review page is a web page like any other.
  link(link_address("review"));
}

void zu_mobile::on_update() {
  if (engine::input().key_pressed(engine::key::f12) && save_screenshot()) {
    zu::core->menu->overlay->message("[SCREENSHOT]: SAVED AS screenshot.png IN THE SAVE FOLDER");
    log::message("Screenshot saved in {}", screenshot_location());
  }
}

void zu_mobile::send_message(const std::string&) {
  log::message("Text messages are not available on this platform.");
}

std::string zu_mobile::screenshot_location() const {
  return engine::the<engine::save_folder>().path();
}

namespace {

constexpr const char* screenshot_name = "screenshot.png";

/// Where the next screenshot goes, with the folder made and any older shot gone; nothing when the
/// folder cannot be made.
std::optional<std::filesystem::path> fresh_screenshot_file(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    log::warning("The folder for {} cannot be made: {}", screenshot_name, error.message());
    return std::nullopt;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / screenshot_name;
  // Having no older shot is no error here. Removing one first means that a failed capture does not
  // leave it to pass for the new picture.
  std::filesystem::remove(file, error);
  return file;
}

/// `picture` stretched or shrunk to `size`, each pixel taken from the nearest source pixel.
engine::texture point_scaled(const engine::texture& picture, engine::ivec2 size) {
  constexpr int bytes_per_pixel = 4;
  engine::texture scaled{size.x, size.y};
  scaled.pixels.resize(static_cast<std::size_t>(bytes_per_pixel) * size.x * size.y);
  for (int y = 0; y < size.y; ++y) {
    // Whole-number division keeps each row inside the picture: 4 rows drawn to 8 read rows 0, 0,
    // 1, 1, 2, 2, 3, 3. The wide type keeps the product from overflowing an int.
    const int from_y = static_cast<int>(static_cast<long long>(y) * picture.height / size.y);
    for (int x = 0; x < size.x; ++x) {
      const int from_x = static_cast<int>(static_cast<long long>(x) * picture.width / size.x);
      // Pixels lie row by row, four bytes each, so pixel (2, 1) of a picture 10 wide starts at
      // byte 4 * (1 * 10 + 2) = 48.
      const auto from = picture.pixels.begin() +
                        static_cast<std::ptrdiff_t>(bytes_per_pixel) *
                            (static_cast<std::ptrdiff_t>(from_y) * picture.width + from_x);
      std::copy_n(from, bytes_per_pixel,
                  scaled.pixels.begin() + static_cast<std::ptrdiff_t>(bytes_per_pixel) *
                                              (static_cast<std::ptrdiff_t>(y) * size.x + x));
    }
  }
  return scaled;
}

}  // namespace

bool zu_mobile::save_screenshot() {
  const auto file = fresh_screenshot_file(screenshot_location());
  if (!file || !engine::world::current().device.capture_screen(file->string())) {
    log::warning("{} could not be captured.", screenshot_name);
    return false;
  }
  return true;
}

bool zu_mobile::savePNG_from_texture(const engine::texture& render_texture, int width, int height) {
  constexpr std::size_t bytes_per_pixel = 4;
  // The byte count must match too, as the scaling reads by index with no checks of its own: a 2x2
  // picture needs 16 bytes.
  const bool whole =
      width > 0 && height > 0 && render_texture.width == width && render_texture.height == height &&
      render_texture.pixels.size() == bytes_per_pixel * static_cast<std::size_t>(width) * height;
  const engine::ivec2 screen = engine::world::current().device.screen_size;
  // Checked before the file step, so a refused picture leaves the older shot on disk.
  if (!whole || screen.x <= 0 || screen.y <= 0) {
    log::warning("{} needs a whole {}x{} picture and a screen.", screenshot_name, width, height);
    return false;
  }
  const auto file = fresh_screenshot_file(screenshot_location());
  if (!file || !engine::save_png(point_scaled(render_texture, screen), file->string())) {
    log::warning("{} could not be written.", screenshot_name);
    return false;
  }
  return true;
}

bool zu_mobile::savePNG_from_camera(engine::camera& shot_camera, int width, int height) {
  // Set before the render, and it stays at 1 even when the render gives nothing.
  shot_camera.aspect = 1;
  const std::optional<engine::texture> picture =
      engine::the<engine::off_screen>().render(shot_camera, {width, height});
  if (!picture) {
    log::warning("{} needs a {}x{} picture rendered, and nothing renders it.", screenshot_name,
                 width, height);
    return false;
  }
  return savePNG_from_texture(*picture, width, height);
}

}  // namespace kelvara
