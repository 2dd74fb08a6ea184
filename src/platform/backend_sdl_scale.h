// The SDL backend's view of the canvas on the screen: the scale, where the canvas's top-left pixel
// lies in the window, the window's place in canvas pixels, the kept shape, and the present that
// turns canvas pixels into screen blocks. Shared by backend_sdl.cpp and backend_sdl_scale.cpp.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace tavixunit::backend::view {

void Request(int32_t scale);  // for the window opened next: 0 automatic
// The scale for a canvas of this size, as the request and the screen allow (a note on standard
// error when a request had to give way); remembers the canvas size.
int32_t OpenScale(int32_t canvas_w, int32_t canvas_h, int32_t screen_w, int32_t screen_h);
// The window's scale chosen again for its canvas, as OpenScale chooses it; the new scale.
int32_t Rescale(int32_t scale, int32_t screen_w, int32_t screen_h);
void Reset();  // no window

int32_t Scale();        // as shown now
int32_t WindowScale();  // as the window has it outside full screen
bool Full();
int32_t CanvasX(int32_t window_x);  // a window-relative position in screen pixels as a canvas pixel
int32_t CanvasY(int32_t window_y);
int32_t OriginX();  // the canvas's top-left corner on the screen, in screen pixels
int32_t OriginY();
int32_t WindowX();  // the window's place as the program set it, in canvas pixels
int32_t WindowY();
void SetWindowPlace(int32_t x, int32_t y);

// The program's shape in canvas pixels, kept for leaving full screen; the rectangles to show now
// in screen pixels (empty and `none` while full screen).
void KeepShape(const std::vector<Rect>& rects, bool none);
bool ShapeNone();
std::vector<Rect> ShownShape();

// Copies what changed in the canvas since the last present (all of it when `whole`, or when the
// window surface is new) onto the window surface at the scale, borders in the background colour;
// the window rectangles to send.
std::vector<SDL_Rect> PresentScaled(const SDL_Surface* canvas, SDL_Surface* window, bool whole);
// Full screen switches; the placement follows the window surface's real size at the next present.
void SetFull(bool on, uint32_t background, int32_t screen_w, int32_t screen_h);

}  // namespace tavixunit::backend::view
