// Between the SDL backend's files: the one SDL window, for the services that place their own
// windows over it (message boxes).
#pragma once

#include <SDL.h>

namespace tavixunit::backend {

SDL_Window* SdlMainWindow();  // nullptr while no main window is open

}  // namespace tavixunit::backend
