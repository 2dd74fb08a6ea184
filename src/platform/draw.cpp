// The drawing state shared by the drawing operations, the shapes and the off-screen copy.

#include "platform/draw.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/backend.h"
#include "platform/font.h"
#include "platform/internal.h"
#include "platform/raster.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

constexpr int32_t kTransparent = 1;
constexpr int32_t kOpaque = 2;

struct ScreenCopy {
  bool exists = false;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

struct State {
  int32_t line_width = 1;
  uint32_t draw_colour = 0;
  uint32_t text_colour = MakeColour(255, 255, 255);
  // The context's own background colour and the one remembered beside it: FillScreen changes only
  // the remembered one, BackgroundColour copies the context's into it.
  uint32_t context_background = 0;
  uint32_t background_colour = 0;
  int32_t background_mode = kTransparent;
  int32_t cursor_x = 0;
  int32_t cursor_y = 0;
  ScreenCopy copy;
  // The drawing surface as last handed out; the clip box only changes through SetClipRect, so
  // the canvas stays valid while the window's pixels stay where they are.
  bool canvas_valid = false;
  Canvas canvas;
};

State state;

// The canvas is kept at hand between calls (pixel loops call PutPixel per pixel); the backend
// says when its pixels move, and SetClipRect when the clip box changes.
const Canvas& Surface() {
  if (!state.canvas_valid) {
    state.canvas = DrawingSurface();
    state.canvas_valid = true;
  }
  return state.canvas;
}

// Every shape is drawn with a pen of the current width: thin pens step with Bresenham and
// leave out the end point, wider ones are round-ended.
void PenLine(const Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  const uint32_t pixel = ColourToPixel(colour);
  if (state.line_width <= 1) {
    raster::ThinLine(canvas, x1, y1, x2, y2, pixel);
  } else {
    raster::WideLine(canvas, x1, y1, x2, y2, state.line_width, pixel);
  }
}

void FrameOn(const Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  PenLine(canvas, x1, y1, x2, y1, colour);
  PenLine(canvas, x2, y1, x2, y2, colour);
  PenLine(canvas, x2, y2, x1, y2, colour);
  PenLine(canvas, x1, y2, x1, y1, colour);
}

// The window covered by one line as wide as `width`, across its middle, with round ends.
void CoverWindow(int32_t width, uint32_t colour) {
  const int32_t saved = state.line_width;
  state.line_width = width;
  DrawLine(0, WindowHeight() / 2, WindowWidth(), WindowHeight() / 2, colour);
  state.line_width = saved;
}

// Copies a block between the window and the copy; both sides clip it.
void CopyBlock(int32_t x, int32_t y, int32_t w, int32_t h) {
  const Canvas& canvas = Surface();
  if (canvas.pixels == nullptr || w <= 0 || h <= 0) return;
  const int64_t left = std::max<int64_t>({x, canvas.clip.left, 0});
  const int64_t top = std::max<int64_t>({y, canvas.clip.top, 0});
  const int64_t right = std::min<int64_t>({static_cast<int64_t>(x) + w, canvas.clip.right, state.copy.width});
  const int64_t bottom = std::min<int64_t>({static_cast<int64_t>(y) + h, canvas.clip.bottom, state.copy.height});
  if (left >= right || top >= bottom) return;
  for (int64_t row = top; row < bottom; ++row) {
    const uint32_t* from = state.copy.pixels.data() + row * state.copy.width;
    std::copy(from + left, from + right, canvas.pixels + row * canvas.pitch + left);
  }
  SurfaceChanged();
}

}  // namespace

void ResetDrawingState() {
  state = State{};
  font::Reset();
  internal::SetClipLimit({}, true);
}

// ---- Colours and drawing state ---------------------------------------------------------------

std::string ColourText(int32_t red, int32_t green, int32_t blue) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(red) & 0xFFu,
                static_cast<unsigned>(green) & 0xFFu, static_cast<unsigned>(blue) & 0xFFu);
  return text;
}

void SetLineWidth(int32_t width) { state.line_width = width; }
int32_t LineWidth() { return state.line_width; }
void SetDrawColour(uint32_t colour) { state.draw_colour = colour; }
uint32_t DrawColour() { return state.draw_colour; }
void SetTextColour(uint32_t colour) { state.text_colour = colour; }
uint32_t TextColour() { return state.text_colour; }

void SetBackgroundColour(uint32_t colour) {
  state.context_background = colour;
  state.background_colour = colour;
}

uint32_t BackgroundColour() {
  state.background_colour = state.context_background;
  return state.background_colour;
}

void SetBackgroundMode(const std::string& name) {
  const std::string upper = UpperCase(name);
  // Any other name leaves the mode as it was.
  if (upper == "OPAQUE") state.background_mode = kOpaque;
  if (upper == "TRANSPARENT") state.background_mode = kTransparent;
}

int32_t BackgroundMode() { return state.background_mode; }

void SetClipRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  state.canvas_valid = false;
  if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
    internal::SetClipLimit({}, true);
    return;
  }
  // A rectangle given corner-first in either order is the same region.
  internal::SetClipLimit({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}, false);
}

uint32_t font::ContextBackground() { return state.context_background; }
uint32_t font::RememberedBackground() { return state.background_colour; }

// ---- Text cursor -------------------------------------------------------------------------------

void SetTextCursor(int32_t x, int32_t y) {
  state.cursor_x = x;
  state.cursor_y = y;
}
int32_t TextCursorX() { return state.cursor_x; }
int32_t TextCursorY() { return state.cursor_y; }

// ---- Shapes --------------------------------------------------------------------------------------

bool ReachesPastAllEdges(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return x1 < 0 && y1 < 0 && x2 > WindowWidth() && y2 > WindowHeight();
}

void PutPixel(int32_t x, int32_t y, uint32_t colour) {
  const Canvas& canvas = Surface();
  if (canvas.pixels == nullptr || !raster::InClip(canvas, x, y)) return;
  canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch) + static_cast<size_t>(x)] =
      ColourToPixel(colour);
  backend::SurfaceChanged();  // straight to the backend: pixel loops call this per pixel
}

uint32_t PixelAt(int32_t x, int32_t y) {
  const Canvas& canvas = Surface();
  if (canvas.pixels == nullptr || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return kInvalidColour;
  return PixelToColour(
      canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch) + static_cast<size_t>(x)]);
}

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  if (ReachesPastAllEdges(x1, y1, x2, y2)) return;
  PenLine(Surface(), x1, y1, x2, y2, colour);
  SurfaceChanged();
}

void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { DrawLine(x1, y1, x2, y2, state.draw_colour); }

void DrawFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
  if (ReachesPastAllEdges(x1, y1, x2, y2)) return;
  FrameOn(Surface(), x1, y1, x2, y2, colour);
  SurfaceChanged();
}

void FillBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t line_colour, uint32_t fill_colour) {
  if (ReachesPastAllEdges(x1, y1, x2, y2)) return;
  const Canvas& canvas = Surface();
  raster::FillRect(canvas, x1, y1, x2, y2, ColourToPixel(fill_colour));
  FrameOn(canvas, x1, y1, x2, y2, line_colour);
  SurfaceChanged();
}

void FillBoxByLines(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t line_colour, uint32_t fill_colour) {
  if (ReachesPastAllEdges(x1, y1, x2, y2)) return;
  const Canvas& canvas = Surface();
  // Columns run from x1 up to x2 (none when x2 lies left of x1); only those that can land in
  // the clip box are walked.
  const int32_t pad = std::max(state.line_width, 1);
  const int64_t from = std::max<int64_t>(x1, static_cast<int64_t>(canvas.clip.left) - pad);
  const int64_t to = std::min<int64_t>(x2, static_cast<int64_t>(canvas.clip.right) + pad);
  for (int64_t x = from; x <= to; ++x) {
    PenLine(canvas, static_cast<int32_t>(x), y1, static_cast<int32_t>(x), y2, fill_colour);
  }
  FrameOn(canvas, x1, y1, x2, y2, line_colour);
  SurfaceChanged();
}

void DrawCircle(int32_t x, int32_t y, int32_t radius, uint32_t colour) {
  if (ReachesPastAllEdges(x, y, x, y)) return;
  raster::CircleOutline(Surface(), x, y, radius, state.line_width, ColourToPixel(colour));
  SurfaceChanged();
}

void DrawCircle(int32_t x, int32_t y, int32_t radius) { DrawCircle(x, y, radius, state.draw_colour); }

void ClearScreen() {
  CoverWindow(2 * WindowHeight(), state.background_colour);
  SetTextCursor(0, 0);
}

void FillScreen(uint32_t colour) {
  state.draw_colour = colour;
  state.background_colour = colour;
  CoverWindow(WindowHeight(), colour);
}

void PaintDesktopBackground() {
  // No desktop pattern or wallpaper is reachable here: the desktop is a plain colour.
  constexpr uint32_t kDesktopColour = MakeColour(58, 110, 165);
  const Canvas& canvas = Surface();
  raster::FillRect(canvas, 0, 0, canvas.width, canvas.height, ColourToPixel(kDesktopColour));
  SurfaceChanged();
}

// ---- Off-screen copy -------------------------------------------------------------------------

void SaveScreen() {
  FreeScreenCopy();
  const Canvas& canvas = Surface();
  int32_t screen_width = 0;
  int32_t screen_height = 0;
  backend::ScreenSize(screen_width, screen_height);
  if (canvas.pixels == nullptr || screen_width <= 0 || screen_height <= 0) return;
  state.copy.width = screen_width;
  state.copy.height = screen_height;
  state.copy.pixels.assign(static_cast<size_t>(screen_width) * static_cast<size_t>(screen_height), 0);
  // The copy is screen-sized; whatever lies beyond the window stays black.
  const int32_t w = std::min(screen_width, canvas.width);
  const int32_t h = std::min(screen_height, canvas.height);
  for (int32_t row = 0; row < h; ++row) {
    const uint32_t* from = canvas.pixels + static_cast<size_t>(row) * static_cast<size_t>(canvas.pitch);
    std::copy(from, from + w, state.copy.pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(screen_width));
  }
  state.copy.exists = true;
}

void RestoreScreenPart(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!state.copy.exists) return;
  CopyBlock(x1, y1, static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(x2) - x1, INT32_MIN, INT32_MAX)),
            static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(y2) - y1, INT32_MIN, INT32_MAX)));
}

void RestoreScreen() {
  if (!state.copy.exists) return;
  CopyBlock(0, 0, state.copy.width, state.copy.height);
}

void FreeScreenCopy() { state.copy = ScreenCopy{}; }

namespace internal {

void SurfaceReplaced() { state.canvas_valid = false; }

}  // namespace internal
}  // namespace tavixunit
