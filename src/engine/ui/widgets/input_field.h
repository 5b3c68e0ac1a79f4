#pragma once

#include <string>

#include "engine/ui/control.h"
#include "engine/ui/text/text_style.h"

namespace kelvara::engine::ui {

struct input_field_look {
  shape_style idle;
  shape_style focused;
  text_style text;
  color placeholder{1, 1, 1, 0.5f};
  color caret = colors::white;
  float padding = 16;
};

/// Which characters a field takes.
enum class input_filter { any, digits, decimal, letters_and_digits };

/// One line of plain text that the player edits. Tapping it gives it the keyboard.
class input_field : public chained_control<input_field, control> {
 public:
  using text_action = std::function<void(const std::string&)>;

  explicit input_field(const input_field_look& style = {}) : style_(style) {}

  /// Raised by the player's edits only.
  event<const std::string&> changed;
  /// Enter was pressed.
  event<const std::string&> submitted;
  input_field& on_change(text_action call) { return listen(changed, std::move(call)); }
  input_field& on_submit(text_action call) { return listen(submitted, std::move(call)); }

  const std::string& text() const { return text_; }
  /// What the field shows: the text (as dots where it is masked), or the placeholder while there
  /// is none.
  std::string shown_text() const;
  input_field& set_text(std::string text);
  input_field& placeholder(const std::string& text) { return set(placeholder_, text); }
  /// In characters, not bytes.
  input_field& max_length(std::size_t characters) { return set(max_length_, characters); }
  input_field& accept(input_filter filter) { return set(filter_, filter); }
  /// Shows a dot for each character, for secrets.
  input_field& masked(bool on = true) { return set(masked_, on); }

  bool focused() const;
  void focus();

 protected:
  friend class input_router;

  vec2 content_size(float width) override;
  void paint(painter& brush, const box& area) override;
  void handle_press(vec2 pixel) override;

 private:
  void type(std::string_view typed);
  void press_key(key code);
  bool accepts(std::string_view character) const;
  void erase(std::size_t from, std::size_t to);
  float width_up_to(std::size_t offset) const;

  input_field_look style_;
  std::string text_;
  std::string placeholder_;
  std::size_t max_length_ = 64;
  input_filter filter_ = input_filter::any;
  bool masked_ = false;
  std::size_t caret_ = 0;  ///< A byte offset.
  float scroll_ = 0;
};

}  // namespace kelvara::engine::ui
