#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/fwd.h"
#include "framework/prelude.h"

namespace kelvara {

struct chest;

namespace engine {
class animator;
}
class boat_profile;
class number_slot;

enum class message_type { text, picture, yes_no, chest, prize, rename, dial_in };

/// A modal message and what to do with its answer. Any callback may be empty.
struct message_packet {
  message_type type = message_type::text;
  std::string sprite;
  std::string message;
  /// Called on OK: at the press, or with `post` once the message has closed.
  std::function<void()> callback;
  bool post = false;
  std::function<void()> callback_confirm;
  std::function<void()> callback_cancel;
  std::shared_ptr<kelvara::boat_profile> boat_profile;
};

/// The modal messages. They are shown one at a time in the order they were sent, and each takes
/// exactly one answer. Senders never wait. Sprites are given by name.
class info_stripe : public component {
 public:
  using action = std::function<void()>;

  void send_message(std::string str, action callback = {});
  void send_message(std::string sprite, std::string str, action callback = {}, bool post = false);
  void send_yes_no(std::string sprite, std::string str, action yes, action no = {});
  void send_chest(std::string str, action callback = {}, bool post = false);
  void send_prize_info(action callback = {}, bool post = false);
  /// `confirm` reads the name from `rename_field`.
  void send_rename(std::string str, action confirm);
  void send_dial_in(std::shared_ptr<boat_profile> profile, action confirm = {});

  /// These two go before the queue, which waits until they are closed.
  void open_rating_dialog();
  void open_chest_info();

  // The buttons, and the end of the "close" animation.
  void toggle_ok();
  void toggle_confirm();
  void toggle_no();
  void toggle_dial_in_confirm();
  void toggle_star(int value);
  void toggle_send_rating();
  void finish_message();

  /// The head is on screen, unless one of the two direct panels is.
  std::deque<message_packet> queue;

  engine::animator* anim = nullptr;
  scene_object* button = nullptr;
  /// The panel across the middle of the screen that holds whichever message is shown.
  engine::ui::element* band = nullptr;

  /// A sub-panel with what it may show of a packet.
  struct window {
    scene_object* root = nullptr;
    engine::ui::image* picture = nullptr;
    engine::ui::label* message = nullptr;
  };
  /// By `message_type`.
  std::array<window, 7> windows;
  engine::ui::input_field* rename_field = nullptr;
  std::array<number_slot*, 5> slots{};

  scene_object* rate = nullptr;
  std::array<engine::ui::image*, 5> rate_stars{};
  scene_object* chest_info = nullptr;
  /// Each sets out a chest's odds as a table, by `chest_type`.
  std::array<std::function<void(const chest&)>, 3> show_odds;

 private:
  void send(message_packet packet);
  void queue_next();
  void reset_windows();
  /// True only for the first answer to what is on screen.
  bool take_answer();
  void raise(action message_packet::*callback) const;

  bool showing_packet_ = false;
  bool answered_ = false;
  int rate_star_value = 0;
};

}  // namespace kelvara
