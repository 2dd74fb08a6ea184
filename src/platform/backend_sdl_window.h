// Between the SDL backend's files: the one SDL window, for the services that place their own
// windows over it (message boxes).
#pragma once

#include <SDL.h>

#include <string>

namespace tavixunit::backend {

SDL_Window* SdlMainWindow();  // nullptr while no main window is open
// The box drawn in the window, named on the window for scripts (shown false: none any more).
void MarkWindowBox(const std::string& caption_utf8, bool shown);

}  // namespace tavixunit::backend
