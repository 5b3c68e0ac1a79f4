/*
 * Shows modal messages from a queue, with two direct panels that can come before it. The public
 * senders build a packet; `send` queues it and shows it at once only if the stripe is inactive. A
 * button takes the single answer through `take_answer`, and `finish_message` then drops the head
 * and shows the next packet or hides the stripe. `showing_packet_` tells whether the head of the
 * queue is on screen, and must be true before a callback is taken from it.
 */
#include "framework/messages/info_stripe.h"

#include "boat_model/boat_profile.h"
#include "engine/anim/animator.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/label.h"
#include "framework/links.h"
#include "framework/menus/zu_menu.h"
#include "framework/messages/number_slot.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"
#include "online/zu_mobile.h"
#include "racing/events/race_career.h"
#include "racing/race/race_manager.h"
#include "racing/rewards/loot_scene.h"
#include "saves/data_manager.h"
#include "saves/zu_save.h"

namespace kelvara {
namespace {

// The thank-you text in `toggle_send_rating` spells out this amount too, so change both together.
constexpr int rating_reward = 5;
constexpr color unlit_star{0.5f, 0.5f, 0.5f, 1};

bool has_own_buttons(message_type type) {
  using enum message_type;
  return type == yes_no || type == rename || type == dial_in;
}

}  // namespace

void info_stripe::send_message(std::string str, action callback) {
  send({message_type::text, {}, std::move(str), std::move(callback)});
}

void info_stripe::send_message(std::string sprite, std::string str, action callback, bool post) {
  send({message_type::picture, std::move(sprite), std::move(str), std::move(callback), post});
}

void info_stripe::send_yes_no(std::string sprite, std::string str, action yes, action no) {
  send({.type = message_type::yes_no,
        .sprite = std::move(sprite),
        .message = std::move(str),
        .callback_confirm = std::move(yes),
        .callback_cancel = std::move(no)});
}

void info_stripe::send_chest(std::string str, action callback, bool post) {
  send({message_type::chest, "chest_basic", std::move(str), std::move(callback), post});
}

void info_stripe::send_prize_info(action callback, bool post) {
  send({message_type::prize, {}, {}, std::move(callback), post});
}

void info_stripe::send_rename(std::string str, action confirm) {
  send({.type = message_type::rename,
        .message = std::move(str),
        .callback_confirm = std::move(confirm)});
}

// `profile` must not be null, since the wheels and the confirm button read through it. The packet
// shares its ownership until the message is closed.
void info_stripe::send_dial_in(std::shared_ptr<boat_profile> profile, action confirm) {
  send({.type = message_type::dial_in,
        .callback_confirm = std::move(confirm),
        .boat_profile = std::move(profile)});
}

void info_stripe::open_rating_dialog() {
  // A packet on screen is not lost: `reset_windows` clears `showing_packet_` but leaves the head
  // queued, and it is shown again once this panel is finished.
  reset_windows();
  rate->set_active(true);
  toggle_star(0);
}

void info_stripe::open_chest_info() {
  reset_windows();
  chest_info->set_active(true);
  button->set_active(true);
  const loot_scene& loot = *zu::core->menu->loot_scene;
  for (const chest_type type : {chest_type::basic, chest_type::pro, chest_type::elite}) {
    if (const auto& show = show_odds.at(static_cast<std::size_t>(type))) {
      show(loot.contents_of(type));
    }
  }
}

void info_stripe::toggle_ok() {
  if (take_answer()) {
    anim->restart("close");
    // A `post` callback waits for `finish_message`; any other runs now, as the closing animation
    // starts.
    if (showing_packet_ && !queue.front().post) {
      raise(&message_packet::callback);
    }
  }
}

void info_stripe::toggle_confirm() {
  if (take_answer()) {
    raise(&message_packet::callback_confirm);
    finish_message();
  }
}

void info_stripe::toggle_no() {
  if (take_answer()) {
    anim->restart("close");
    raise(&message_packet::callback_cancel);
  }
}

namespace {

constexpr float quarter_mile_feet = 1320;
constexpr float short_strip_feet = 1000;

/// A run slower than the race's time limit is stopped before the line, so a dial-in beyond it can
/// never be run; over the shorter strip the limit shrinks with the distance. In thousandths.
int longest_dial_in() {
  const float limit = RaceManager::instance->maximum_race_time;
  const bool short_strip = race_career::current != nullptr &&
                           race_career::current->race_length == race_length::drag_1000;
  // A limit of 33 seconds gives 33 * 1000 / 1320 = 25 seconds on the short strip, so 25000 is
  // returned.
  const float seconds = short_strip ? limit * short_strip_feet / quarter_mile_feet : limit;
  return static_cast<int>(seconds * 1000);
}

}  // namespace

void info_stripe::toggle_dial_in_confirm() {
  // Looks at the answer without taking it, because `toggle_confirm` at the end must still find it
  // open.
  if (answered_ || !showing_packet_) {
    return;
  }
  int thousandths = 0;
  for (const number_slot* slot : slots) {
    // Wheels of place 1000 and 100 that read 9 and 5 add up to 9500, stored as 9.5 seconds unless
    // the limit is lower.
    thousandths += slot->number * slot->place;
  }
  thousandths = std::min(thousandths, longest_dial_in());
  boat_profile& profile = *queue.front().boat_profile;
  profile.engine_profile().tuning_profile().dial_in_time = static_cast<float>(thousandths) / 1000;
  DataManager::instance->save_boat(profile);
  toggle_confirm();
}

void info_stripe::toggle_star(int value) {
  rate_star_value = value;
  for (int i = 0; i < std::ssize(rate_stars); ++i) {
    rate_stars[i]->set_color(i < value ? engine::colors::white : unlit_star);
  }
}

void info_stripe::toggle_send_rating() {
  if (!take_answer()) {
    return;
  }
  // Too few stars skip only the link; the reward is the same.
  if (rate_star_value >= minimum_star_rating()) {
    zu::core->mobile->hyperlink_rating();
  }
  ++zu::core->save->promotion_index;
  zu::core->save->add_currency(rating_reward, payout_type::gold);
  // The dialog keeps the stripe active, so this is only queued. `queue_next` then shows the head,
  // which may be an older message.
  send_message("gold_250", "Thank you for rating- here's a 5 gold reward!");
  queue_next();
  zu::core->menu->promotion_load();
}

void info_stripe::finish_message() {
  if (showing_packet_) {
    // The callback lives inside the head packet, so the packet is dropped only after the call. A
    // message sent from it joins the queue and is found below.
    if (queue.front().post) {
      raise(&message_packet::callback);
    }
    queue.pop_front();
    showing_packet_ = false;
  }
  if (queue.empty()) {
    object().set_active(false);
  } else {
    queue_next();
  }
}

void info_stripe::send(message_packet packet) {
  queue.push_back(std::move(packet));
  if (!object().active_self()) {
    queue_next();
  }
}

void info_stripe::queue_next() {
  reset_windows();
  // Set after `reset_windows`, which clears it. The queue must not be empty here.
  showing_packet_ = true;
  const message_packet& packet = queue.front();
  const window& shown = windows.at(static_cast<std::size_t>(packet.type));
  shown.root->set_active(true);
  button->set_active(!has_own_buttons(packet.type));
  if (shown.picture != nullptr) {
    shown.picture->set_sprite(zu::core->menu->get_sprite(packet.sprite));
  }
  if (shown.message != nullptr) {
    shown.message->set_text(packet.message);
  }
  if (packet.type == message_type::rename) {
    rename_field->set_text(packet.message).focus();
  } else if (packet.type == message_type::dial_in) {
    for (number_slot* slot : slots) {
      slot->load_metadata(packet.boat_profile->engine_profile().tuning_profile().dial_in_time);
    }
  }
  zu::core->audio->Play("fx_toggle");
}

void info_stripe::reset_windows() {
  for (const window& each : windows) {
    each.root->set_active(false);
  }
  for (scene_object* part : {button, rate, chest_info}) {
    part->set_active(false);
  }
  showing_packet_ = false;
  answered_ = false;
  object().set_active(true);
  anim->restart("open");
}

bool info_stripe::take_answer() {
  // `std::exchange` gives the old value, so the first press gets true and later ones get false
  // until `reset_windows`.
  return !std::exchange(answered_, true);
}

void info_stripe::raise(action message_packet::*callback) const {
  if (showing_packet_ && queue.front().*callback) {
    (queue.front().*callback)();
  }
}

}  // namespace kelvara
