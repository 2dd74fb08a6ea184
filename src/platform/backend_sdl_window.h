// Between the SDL backend's files: the one SDL window, for the services that place their own
// windows over it (message boxes), and the sound waiting for the window's pixels to be shown.
#pragma once

#include <SDL.h>

#include <string>

namespace tavixunit::backend {

SDL_Window* SdlMainWindow();  // nullptr while no main window is open
// The box drawn in the window, named on the window for scripts (shown false: none any more).
void MarkWindowBox(const std::string& caption_utf8, bool shown);
// Opening the sound device can take a tenth of a second or more (no sound server to answer): a
// sound asked for in a window while no device is open starts only once the pixels drawn so far
// are on the screen. Called whenever the backend has shown what was drawn.
void StartWaitingSound();

}  // namespace tavixunit::backend
