// The canvas on the screen at a whole scale: the view's arithmetic and the scaled present (see
// backend_sdl_scale.h), and full screen, which needs the window itself (backend_sdl.cpp).

#include "platform/backend_sdl_scale.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/errors.h"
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
  // The canvas as last presented, to find what changed, and the window surface it went to (a
  // new or resized surface holds none of it).
  std::vector<uint32_t> before;
  const void* shown_pixels = nullptr;
  int32_t shown_w = 0;
  int32_t shown_h = 0;
  int32_t shown_scale = 0;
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
  if (!choice.note.empty()) ReportError({"tavixunit", "", choice.note, "", ""});
  state.window_scale = choice.scale;
  return choice.scale;
}

int32_t Rescale(int32_t scale, int32_t screen_w, int32_t screen_h) {
  requested_scale = scale;
  const ScaleHints hints = scale == 0 ? DesktopHints() : ScaleHints{};
  const ScaleChoice choice = ChooseScale(scale, screen_w, screen_h, state.canvas_w, state.canvas_h, hints);
  if (!choice.note.empty()) ReportError({"tavixunit", "", choice.note, "", ""});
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

namespace {

// Whether the window surface still holds the last present as it was placed; remembers this one.
bool SameSurface(const SDL_Surface* window) {
  const bool same = window->pixels == state.shown_pixels && window->w == state.shown_w && window->h == state.shown_h &&
                    Scale() == state.shown_scale;
  state.shown_pixels = window->pixels;
  state.shown_w = window->w;
  state.shown_h = window->h;
  state.shown_scale = Scale();
  return same;
}

// The canvas's pixels compared with the last present: the changed bands in canvas pixels, or
// the whole canvas (copied as a whole into `before`) when there is nothing to compare with.
std::vector<Rect> Changes(const SDL_Surface* canvas, bool whole) {
  const size_t size = static_cast<size_t>(canvas->w) * static_cast<size_t>(canvas->h);
  const auto* pixels = static_cast<const uint32_t*>(canvas->pixels);
  const int32_t pitch = canvas->pitch / 4;
  if (whole || state.before.size() != size) {
    state.before.resize(size);
    for (int32_t y = 0; y < canvas->h; ++y) {
      std::memcpy(state.before.data() + static_cast<size_t>(y) * static_cast<size_t>(canvas->w),
                  pixels + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(canvas->w) * 4);
    }
    return {Rect{0, 0, canvas->w, canvas->h}};
  }
  return ChangedBands(pixels, pitch, state.before.data(), canvas->w, canvas->w, canvas->h);
}

// One canvas row's columns [left, right) as `scale` wide pixels each, from `to` on. The 2x pair
// is one 64-bit store and 3x is unrolled: the widening then runs at the speed of the writes.
void Widen(const uint32_t* from, int32_t left, int32_t right, int32_t scale, uint32_t* to) {
  if (scale == 1) {
    std::memcpy(to, from + left, static_cast<size_t>(right - left) * 4);
  } else if (scale == 2) {
    for (int32_t x = left; x < right; ++x) {
      const uint64_t pixel = from[x];
      const uint64_t pair = pixel | (pixel << 32);
      std::memcpy(to, &pair, 8);
      to += 2;
    }
  } else if (scale == 3) {
    for (int32_t x = left; x < right; ++x) {
      const uint32_t pixel = from[x];
      to[0] = pixel;
      to[1] = pixel;
      to[2] = pixel;
      to += 3;
    }
  } else {
    for (int32_t x = left; x < right; ++x) {
      for (int32_t k = 0; k < scale; ++k) *to++ = from[x];
    }
  }
}

}  // namespace

// Each changed canvas row is widened straight into the first screen row of its blocks, which
// is then copied to the other scale - 1 rows while it is still in the cache: one write of every
// screen pixel that changed, the least that shows it.
std::vector<SDL_Rect> PresentScaled(const SDL_Surface* canvas, SDL_Surface* window, bool whole) {
  if (state.full) {
    // The surface may still have the old size for a moment after the switch: place within it.
    state.placement.scale = std::max<int32_t>(1, std::min(window->w / canvas->w, window->h / canvas->h));
    state.placement.x = (window->w - canvas->w * state.placement.scale) / 2;
    state.placement.y = (window->h - canvas->h * state.placement.scale) / 2;
  }
  whole = !SameSurface(window) || whole;
  const int32_t scale = Scale();
  const int32_t ox = state.full ? state.placement.x : 0;
  const int32_t oy = state.full ? state.placement.y : 0;
  const std::vector<SDL_Rect> everything = {SDL_Rect{0, 0, window->w, window->h}};
  if (window->format->format != SDL_PIXELFORMAT_RGB888) {
    SDL_Rect to{ox, oy, canvas->w * scale, canvas->h * scale};
    if (state.full)
      SDL_FillRect(window, nullptr,
                   SDL_MapRGB(window->format, (state.background >> 16) & 0xFF, (state.background >> 8) & 0xFF,
                              state.background & 0xFF));
    SDL_BlitScaled(const_cast<SDL_Surface*>(canvas), nullptr, window, &to);
    return everything;
  }
  if (whole && state.full) SDL_FillRect(window, nullptr, state.background);
  // Whole blocks only: a surface caught mid-resize shows what fits until the next present. A
  // canvas larger than the screen is centred on it in full screen: its edges fall off.
  const int32_t first_column = ox < 0 ? (-ox + scale - 1) / scale : 0;
  const int32_t first_row = oy < 0 ? (-oy + scale - 1) / scale : 0;
  const int32_t columns = std::min(canvas->w, (window->w - ox) / scale);
  const int32_t rows = std::min(canvas->h, (window->h - oy) / scale);
  if (columns <= first_column || rows <= first_row) return whole ? everything : std::vector<SDL_Rect>{};
  const auto* base = static_cast<const uint8_t*>(canvas->pixels);
  auto* out = static_cast<uint8_t*>(window->pixels);
  std::vector<SDL_Rect> sent;
  for (const Rect& band : Changes(canvas, whole)) {
    const int32_t left = std::max(band.left, first_column);
    const int32_t top = std::max(band.top, first_row);
    const int32_t right = std::min(band.right, columns);
    const int32_t bottom = std::min(band.bottom, rows);
    if (left >= right || top >= bottom) continue;
    const size_t bytes = static_cast<size_t>(right - left) * static_cast<size_t>(scale) * 4;
    for (int32_t y = top; y < bottom; ++y) {
      const auto* from = reinterpret_cast<const uint32_t*>(base + static_cast<size_t>(y) * canvas->pitch);
      uint8_t* first = out + static_cast<size_t>(oy + y * scale) * static_cast<size_t>(window->pitch) +
                       static_cast<size_t>(ox + left * scale) * 4;
      Widen(from, left, right, scale, reinterpret_cast<uint32_t*>(first));
      for (int32_t k = 1; k < scale; ++k) std::memcpy(first + static_cast<size_t>(k) * window->pitch, first, bytes);
    }
    sent.push_back({ox + left * scale, oy + top * scale, (right - left) * scale, (bottom - top) * scale});
  }
  return whole ? everything : sent;
}

}  // namespace tavixunit::backend::view
