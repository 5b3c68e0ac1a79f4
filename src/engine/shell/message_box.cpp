/*
 * Puts up SDL's error box without a parent window, which SDL allows even before SDL_Init.
 */
#include "engine/shell/message_box.h"

#include <SDL.h>

namespace kelvara::engine {

bool show_error_box(const std::string& title, const std::string& text) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace kelvara::engine
