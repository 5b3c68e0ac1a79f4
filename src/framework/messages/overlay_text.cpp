/*
 * Types a message into a label one character at a time, with a trailing underscore as the cursor.
 * load_metadata resets all progress, then on_update runs the timers each frame, has type_character
 * reveal at most one more character, and at last asks the overlay to pop the message.
 */
#include "framework/messages/overlay_text.h"

#include "engine/ui/widgets/label.h"
#include "framework/menus/zu_menu.h"
#include "framework/sound/zu_audio.h"
#include "framework/zu.h"

namespace kelvara {
namespace {

constexpr float life_seconds = 3;
/// However slowly the frames come, a whole line stays this long after it has typed itself out.
constexpr float reading_seconds = 1.2f;
constexpr std::array<std::string_view, 5> type_names{"notification", "reward", "achievement",
                                                     "mission_complete", "error"};

// True for the second and later bytes of a UTF-8 character: "é" is C3 A9, and A9 masked with C0
// gives 80.
bool continues_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

}  // namespace

void overlay_text::load_metadata(std::string str, overlay_message_type t) {
  text = std::move(str);
  type = t;
  timer = life_seconds;
  character_index = 0;
  character_timer = 0;
  read_timer = 0;
  value->set_text("_").set_color(colors.at(static_cast<std::size_t>(type)));
  chirp("start");
}

void overlay_text::on_update() {
  timer -= zu::deltaTime;
  const bool typed_out = character_index >= text.size();
  if (typed_out) {
    read_timer += zu::deltaTime;
  }
  // At one character a frame, 240 letters take four seconds at 60 frames a second, outlasting
  // life_seconds, so the timer alone can't end the message.
  if (timer < 0 && typed_out && read_timer >= reading_seconds) {
    zu::core->menu->overlay->pop_message(*this);
    return;
  }
  character_timer += zu::deltaTime;
  if (character_timer > character_print_speed && character_index < text.size()) {
    character_timer -= character_print_speed;
    type_character();
  }
}

void overlay_text::type_character() {
  // At the end of the text this reads the string's terminating zero, which stops the loop.
  do {
    ++character_index;
  } while (continues_character(text[character_index]));

  // With "abc", index 1 shows "a_", index 2 leaves the label alone and index 3 shows "abc".
  if (character_index == text.size()) {
    value->set_text(text);
    chirp("end");
  } else if (character_index + 1 < text.size()) {
    value->set_text(text.substr(0, character_index) + "_");
    if (zu::core->menu->overlay->messages.back() == this) {
      zu::core->audio->Play("fx_chirp_text");
    }
  }
}

void overlay_text::chirp(std::string_view moment) const {
  zu::core->audio->Play(
      fmt::format("fx_chirp_{}_{}", moment, type_names.at(static_cast<std::size_t>(type))));
}

}  // namespace kelvara
