#pragma once

#include <string>

#include "engine/ui/control.h"

namespace kelvara::engine::ui {

class image;
class label;

/// A button in one of its states.
struct button_face {
  shape_style shape;
  color ink = colors::white;  ///< For the caption and the icon.
};

/// Hovering lightens whichever face shows, and pressing darkens it.
struct button_look {
  button_face normal;
  std::optional<button_face> selected;
  std::optional<button_face> disabled;
};

/// A control that shows hover, press, selection and being disabled. Anything may be put inside it.
class button : public chained_control<button, control> {
 public:
  explicit button(const button_look& faces = {}) : faces_(faces) { audible = true; }

  /// The parts that follow the face's ink when it changes. Either may be null.
  label* caption = nullptr;
  image* icon = nullptr;

  button& set_text(std::string text);
  button& set_look(const button_look& faces);
  const button_look& faces() const { return faces_; }
  /// For the chosen tab, row or tile.
  bool selected() const { return selected_; }
  button& set_selected(bool on);

  void on_update() override;

 protected:
  void paint(painter& brush, const box& area) override;
  float emphasis() const override;
  float content_opacity() const override;

 private:
  const button_face& face() const;
  void apply_ink();

  button_look faces_;
  bool selected_ = false;
  bool inked_as_interactable_ = true;
  float hover_ = 0;
  float press_ = 0;
};

}  // namespace kelvara::engine::ui
