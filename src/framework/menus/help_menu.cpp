/*
 * Shows one slide at a time. turn stops at the first and last page, where load_metadata hides the
 * arrow leading further.
 */
#include "framework/menus/help_menu.h"

namespace kelvara {

void help_menu::load_metadata() {
  for (int i = 0; i < std::ssize(slides); ++i) {
    slides[i]->set_active(i == index);
  }
  arrow_left->set_active(index > 0);
  arrow_right->set_active(index + 1 < std::ssize(slides));
}

void help_menu::turn(int pages) {
  index = std::clamp(index + pages, 0, static_cast<int>(slides.size()) - 1);
  load_metadata();
}

}  // namespace kelvara
