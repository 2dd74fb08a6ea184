// The main window record, creation and destruction, the redraw state and the drawing surface.

#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/language.h"
#include "platform/services.h"

namespace tavixunit {
namespace {

struct State {
  bool exists = false;
  std::string title;
  int32_t requested_width = 0;
  int32_t requested_height = 0;
  int32_t style_kind = 0;
  int32_t origin_x = 0;
  int32_t origin_y = 0;
  int32_t rect_right = 0;  // window rectangle read at creation
  int32_t rect_bottom = 0;
  bool needs_redraw = false;
  int32_t damage_left = 0;
  int32_t damage_top = 0;
  int32_t damage_right = 0;
  int32_t damage_bottom = 0;
  bool clip_none = true;
  Rect clip;
  std::function<void()> close_handler;
};

State state;

// Exit code 1, not 0: a program that could not open its window has failed.
constexpr int32_t kCreationFailedExit = 1;

// A failure before any window exists: the box may not show on a machine without a display,
// so the same words go to standard error too, as a report of their own before the box's. The
// lines on standard error stay in English; the box is in the player's language.
[[noreturn]] void FailCreation(const char* caption) {
  if (backend::NoDisplay()) {
    // Nowhere to show a box: one line where the person who started the program will look. A
    // display that was named but failed is named with its cause; only a missing one gets the hint.
    const std::string reason = backend::NoDisplayReason();
    const std::string line =
        reason.empty()
            ? std::string(caption) + ": no display could be opened; set DISPLAY to the X display to show the window on"
            : std::string(caption) + ": no display could be opened (" + reason + ")";
    ReportFatalError({"tavixunit", "", line, "", "", kCreationFailedExit});
  }
  const char* text = TextNoop("Could not register new window");
  ReportError({"tavixunit", "", std::string(caption) + ": " + text, "", ""});
  ReportFatalError({"tavixunit", LibraryText(caption), LibraryText(text), "!", "", kCreationFailedExit});
}

}  // namespace

bool CreateMainWindow(const std::string& title, int32_t width, int32_t height, int32_t style_kind) {
  state = State{};
  state.title = title;
  state.requested_width = width;
  state.requested_height = height;
  state.style_kind = style_kind;
  int32_t screen_width = 0;
  int32_t screen_height = 0;
  backend::ScreenSize(screen_width, screen_height);
  // Width or height 0: the screen plus one thin border, as the window system sizes it.
  const int32_t w = width == 0 ? screen_width + 1 : width;
  const int32_t h = height == 0 ? screen_height + 1 : height;
  if (w <= 0 || h <= 0 || !backend::OpenWindow(TextToUtf8(title), w, h, style_kind)) {
    FailCreation(TextNoop("Window Creation failed"));
  }
  state.exists = true;
  state.rect_right = w;
  state.rect_bottom = h;
  ResetDrawingState();
  internal::ResetInputState();
  SetCursorShape("ARROW");
  return true;
}

void SetCloseHandler(std::function<void()> handler) { state.close_handler = std::move(handler); }

namespace internal {

void CloseFromWindowSystem() {
  // Taken out first: a handler that pumps messages cannot run itself again.
  const std::function<void()> handler = std::move(state.close_handler);
  state.close_handler = nullptr;
  if (handler) handler();
  DestroyMainWindow();
}

}  // namespace internal

void DestroyMainWindow() {
  FreeScreenCopy();
  state.exists = false;
  backend::CloseWindow();
  backend::ExitProgram(0);
}

void MoveMainWindow(int32_t x, int32_t y) {
  if (backend::FullScreen()) return;  // a full-screen window stays where it covers the screen
  state.origin_x = x;
  state.origin_y = y;
  backend::MoveWindow(x, y);
  RequestFullRedraw();
}

void MinimizeMainWindow() { backend::MinimizeWindow(); }
int32_t WindowX() { return state.origin_x; }
int32_t WindowY() { return state.origin_y; }
int32_t WindowWidth() { return state.rect_right; }
int32_t WindowHeight() { return state.rect_bottom; }
bool MainWindowExists() { return state.exists; }

void RefreshWindowRectangle() {
  const backend::Pixels pixels = backend::Surface();
  if (pixels.data == nullptr) return;
  state.rect_right = state.origin_x + pixels.width;
  state.rect_bottom = state.origin_y + pixels.height;
}

void StayOnTop(bool on) { backend::SetStayOnTop(on); }

Canvas DrawingSurface() {
  const backend::Pixels pixels = backend::Surface();
  Canvas canvas;
  canvas.pixels = pixels.data;
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  canvas.pitch = pixels.pitch;
  canvas.clip = {0, 0, pixels.width, pixels.height};
  if (!state.clip_none) {
    canvas.clip.left = std::max(canvas.clip.left, state.clip.left);
    canvas.clip.top = std::max(canvas.clip.top, state.clip.top);
    canvas.clip.right = std::min(canvas.clip.right, state.clip.right);
    canvas.clip.bottom = std::min(canvas.clip.bottom, state.clip.bottom);
    if (canvas.clip.right < canvas.clip.left) canvas.clip.right = canvas.clip.left;
    if (canvas.clip.bottom < canvas.clip.top) canvas.clip.bottom = canvas.clip.top;
  }
  return canvas;
}

void SurfaceChanged() { backend::SurfaceChanged(); }

bool NeedsRedraw() { return state.needs_redraw; }

int32_t DamagedEdge(int32_t which) {
  switch (which) {
    case 1: return state.damage_left;
    case 2: return state.damage_top;
    case 3: return state.damage_right;
    case 4: return state.damage_bottom;
    default: return 0;
  }
}

void RequestFullRedraw() {
  state.needs_redraw = true;
  state.damage_left = state.damage_top = state.damage_right = state.damage_bottom = 0;
}

void MarkRedrawn() { state.needs_redraw = false; }

void ResetWindowModule() {
  state = State{};
  internal::ResetInputState();
}

namespace internal {

void RecordDamage(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  state.damage_left = left;
  state.damage_top = top;
  state.damage_right = right;
  state.damage_bottom = bottom;
  if (top != bottom || left != right) state.needs_redraw = true;
}

void SetClipLimit(const Rect& box, bool none) {
  state.clip_none = none;
  state.clip = box;
}

}  // namespace internal
}  // namespace tavixunit
