// The canvas on the screen at a whole scale: the view's arithmetic and the scaled present (see
// backend_sdl_scale.h), and full screen, which needs the window itself (backend_sdl.cpp).

#include "platform/backend_sdl_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/scale.h"

namespace tavixunit::backend::view {
namespace {

struct State {
  int32_t canvas_w = 0;
  int32_t canvas_h = 0;
  int32_t window_scale = 1;
  int32_t window_x = 0;  // canvas pixels
  int32_t window_y = 0;
  bool full = false;
  FullScreenPlacement placement;  // while full: the canvas on the screen
  uint32_t background = 0;
  std::vector<Rect> shape;
  bool shape_none = true;
  std::vector<uint32_t> row;  // one canvas row widened to the scale
};

State state;
int32_t requested_scale = 1;  // outlives the window: it is for the next one (1x unless asked)

// The desktop's own scale: GDK_SCALE from the environment, Xft.dpi from the X resources.
ScaleHints DesktopHints() {
  ScaleHints hints;
  if (const char* gdk = std::getenv("GDK_SCALE"); gdk != nullptr) hints.gdk_scale = std::max(0, std::atoi(gdk));
  if (Display* display = XOpenDisplay(nullptr); display != nullptr) {
    if (const char* resources = XResourceManagerString(display); resources != nullptr) {
      hints.xft_dpi = XftDpiFromResources(resources);
    }
    XCloseDisplay(display);
  }
  return hints;
}

}  // namespace

void Request(int32_t scale) { requested_scale = scale; }

int32_t OpenScale(int32_t canvas_w, int32_t canvas_h, int32_t screen_w, int32_t screen_h) {
  state = State{};
  state.canvas_w = canvas_w;
  state.canvas_h = canvas_h;
  // The hints matter only to the automatic choice; an explicit scale opens no extra connection.
  const ScaleHints hints = requested_scale == 0 ? DesktopHints() : ScaleHints{};
  const ScaleChoice choice = ChooseScale(requested_scale, screen_w, screen_h, canvas_w, canvas_h, hints);
  if (!choice.note.empty()) std::fprintf(stderr, "%s\n", choice.note.c_str());
  state.window_scale = choice.scale;
  return choice.scale;
}

void Reset() { state = State{}; }

int32_t Scale() { return state.full ? state.placement.scale : state.window_scale; }
int32_t WindowScale() { return state.window_scale; }
bool Full() { return state.full; }

int32_t OriginX() { return state.full ? state.placement.x : state.window_x * state.window_scale; }
int32_t OriginY() { return state.full ? state.placement.y : state.window_y * state.window_scale; }

// Window-relative screen pixels: the window's own origin is the screen's while full, the canvas's
// otherwise.
int32_t CanvasX(int32_t window_x) { return CanvasCoordinate(window_x, state.full ? state.placement.x : 0, Scale()); }
int32_t CanvasY(int32_t window_y) { return CanvasCoordinate(window_y, state.full ? state.placement.y : 0, Scale()); }

int32_t WindowX() { return state.window_x; }
int32_t WindowY() { return state.window_y; }

void SetWindowPlace(int32_t x, int32_t y) {
  state.window_x = x;
  state.window_y = y;
}

void KeepShape(const std::vector<Rect>& rects, bool none) {
  state.shape = rects;
  state.shape_none = none;
}

bool ShapeNone() { return state.full || state.shape_none; }

std::vector<Rect> ShownShape() {
  std::vector<Rect> shown;
  if (ShapeNone()) return shown;
  const int64_t s = state.window_scale;
  // Coordinates beyond 32 bits cannot be real; the backend clamps them to the window system's 16.
  const auto at = [s](int32_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v * s, INT32_MIN, INT32_MAX)); };
  shown.reserve(state.shape.size());
  for (const Rect& r : state.shape) shown.push_back({at(r.left), at(r.top), at(r.right), at(r.bottom)});
  return shown;
}

void SetFull(bool on, uint32_t background, int32_t screen_w, int32_t screen_h) {
  state.full = on;
  state.background = background;
  state.placement = PlaceOnScreen(screen_w, screen_h, state.canvas_w, state.canvas_h);
}

// Each canvas row is widened once into a row buffer, then copied scale times: a 3x frame costs
// one pass over the canvas and nine plain copies of its bytes, the least that writes the pixels.
void PresentScaled(const SDL_Surface* canvas, SDL_Surface* window) {
  if (state.full) {
    // The surface may still have the old size for a moment after the switch: place within it.
    state.placement.scale = std::max<int32_t>(1, std::min(window->w / canvas->w, window->h / canvas->h));
    state.placement.x = (window->w - canvas->w * state.placement.scale) / 2;
    state.placement.y = (window->h - canvas->h * state.placement.scale) / 2;
  }
  const int32_t scale = Scale();
  const int32_t ox = state.full ? state.placement.x : 0;
  const int32_t oy = state.full ? state.placement.y : 0;
  if (window->format->format != SDL_PIXELFORMAT_RGB888) {
    SDL_Rect to{ox, oy, canvas->w * scale, canvas->h * scale};
    if (state.full)
      SDL_FillRect(window, nullptr,
                   SDL_MapRGB(window->format, (state.background >> 16) & 0xFF, (state.background >> 8) & 0xFF,
                              state.background & 0xFF));
    SDL_BlitScaled(const_cast<SDL_Surface*>(canvas), nullptr, window, &to);
    return;
  }
  if (state.full) SDL_FillRect(window, nullptr, state.background);
  const int32_t w = std::min(canvas->w * scale, window->w - ox);
  const int32_t rows = std::min(canvas->h, (window->h - oy) / scale);
  if (w <= 0 || rows <= 0) return;
  state.row.resize(static_cast<size_t>(canvas->w) * static_cast<size_t>(scale));
  const auto* base = static_cast<const uint8_t*>(canvas->pixels);
  auto* out = static_cast<uint8_t*>(window->pixels);
  for (int32_t y = 0; y < rows; ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * canvas->pitch);
    const uint32_t* line = from;
    if (scale > 1) {
      uint32_t* wide = state.row.data();
      for (int32_t x = 0; x < canvas->w; ++x) {
        for (int32_t k = 0; k < scale; ++k) *wide++ = from[x];
      }
      line = state.row.data();
    }
    for (int32_t k = 0; k < scale; ++k) {
      const size_t at =
          static_cast<size_t>(oy + y * scale + k) * static_cast<size_t>(window->pitch) + static_cast<size_t>(ox) * 4;
      std::memcpy(out + at, line, static_cast<size_t>(w) * 4);
    }
  }
}

}  // namespace tavixunit::backend::view
