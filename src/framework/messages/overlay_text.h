#pragma once

#include <array>

#include "framework/messages/overlay.h"

namespace kelvara {

/// One toast, typing itself out.
class overlay_text : public component {
 public:
  void load_metadata(std::string str, overlay_message_type t);

  engine::ui::label* value = nullptr;
  /// By `overlay_message_type`.
  std::array<color, 5> colors;
  /// Seconds a character.
  float character_print_speed = 0.012f;
  std::string text;

  overlay_message_type kind() const { return type; }

  void on_update() override;

 private:
  void type_character();
  void chirp(std::string_view moment) const;

  overlay_message_type type = overlay_message_type::notification;
  float timer = 0;
  float character_timer = 0;
  float read_timer = 0;  ///< Seconds since the whole line was shown.
  std::size_t character_index = 0;
};

}  // namespace kelvara
