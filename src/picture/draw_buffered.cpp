// Buffered drawing: pictures drawn into a window-sized copy, and only the rectangle they changed
// copied back at the end.

#include "picture/draw_buffered.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/draw.h"
#include "picture/draw_block.h"
#include "picture/draw_cells.h"
#include "picture/store.h"
#include "platform/window.h"

namespace qim {
namespace {

// Keeps one drawing session in file-wide state, from BeginBufferedDrawing through any number of
// DrawPictureBuffered calls to EndBufferedDrawing. Each draw writes into the copy and widens the
// changed rectangle; the window sees none of it until the end. Sessions do not nest: a second
// begin discards whatever the first had not yet copied back.
struct State {
  bool active = false;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> copy;  // the window's pixels, row after row
  // The changed rectangle, right and bottom exclusive; empty while left >= right.
  int32_t changed_left = 0;
  int32_t changed_top = 0;
  int32_t changed_right = 0;
  int32_t changed_bottom = 0;
};
State state;

// The canvas borrows the pixels of state.copy, so it must not be kept once state is reset. Its
// clip box spans the whole copy; the window's own clip box applies at the copy back.
tavixunit::Canvas CopyCanvas() {
  tavixunit::Canvas canvas;
  canvas.pixels = state.copy.data();
  canvas.width = state.width;
  canvas.height = state.height;
  canvas.pitch = state.width;
  canvas.clip = {0, 0, state.width, state.height};
  return canvas;
}

void ExtendChanged(const ClippedBlock& part) {
  if (part.Empty()) return;
  // The first part replaces the empty rectangle, since merging with its zeros would stretch it to
  // the window's corner. Columns 50..60 followed by 20..25 give 20..60, gap included.
  if (state.changed_left >= state.changed_right) {
    state.changed_left = part.dest_x;
    state.changed_top = part.dest_y;
    state.changed_right = part.dest_x + part.width;
    state.changed_bottom = part.dest_y + part.height;
    return;
  }
  state.changed_left = std::min(state.changed_left, part.dest_x);
  state.changed_top = std::min(state.changed_top, part.dest_y);
  state.changed_right = std::max(state.changed_right, part.dest_x + part.width);
  state.changed_bottom = std::max(state.changed_bottom, part.dest_y + part.height);
}

}  // namespace

void ResetBufferedDrawing() { state = State{}; }

void BeginBufferedDrawing() {
  const tavixunit::Canvas window = tavixunit::DrawingSurface();
  // Resetting before the check leaves no session active when there is no surface, so later draws
  // go straight to the window.
  state = State{};
  if (window.pixels == nullptr || window.width <= 0 || window.height <= 0) return;
  state.active = true;
  state.width = window.width;
  state.height = window.height;
  state.copy.resize(static_cast<size_t>(window.width) * static_cast<size_t>(window.height));
  for (int32_t row = 0; row < window.height; ++row) {
    // The window's rows may be spaced wider than its width, while the copy is packed without gaps.
    const uint32_t* from = window.pixels + static_cast<std::ptrdiff_t>(row) * window.pitch;
    std::copy(from, from + window.width, state.copy.begin() + static_cast<std::ptrdiff_t>(row) * window.width);
  }
}

void DrawPictureBuffered(const std::string& name, int32_t x, int32_t y) {
  // Without a copy under way the picture goes straight to the window.
  if (!state.active) {
    DrawPicture(name, x, y);
    return;
  }
  SelectPicture(name);
  const PictureSelection& s = CurrentSelection();
  const tavixunit::Canvas canvas = CopyCanvas();
  const int64_t w = int64_t{s.right} - s.left + 1;
  const int64_t h = int64_t{s.bottom} - s.top + 1;
  if (DrawCells(canvas, int64_t{s.left} + 1, int64_t{s.top} + 1, w, h, int64_t{x} + 1, int64_t{y} + 1, true)) {
    // The whole visible block counts as changed, skipped transparent cells included; these still
    // hold the pixels taken at the begin.
    ExtendChanged(ClipBlock(canvas, int64_t{x} + 1, int64_t{y} + 1, w, h));
  }
}

void EndBufferedDrawing() {
  if (state.active && state.changed_left < state.changed_right) {
    // Points at the rectangle's top-left pixel inside the copy: with width 100, top 2 and left 5
    // that is pixel 205.
    const uint32_t* from =
        state.copy.data() + static_cast<std::ptrdiff_t>(state.changed_top) * state.width + state.changed_left;
    if (CopyBlockToSurface(tavixunit::DrawingSurface(), from, state.width, state.changed_right - state.changed_left,
                           state.changed_bottom - state.changed_top, state.changed_left, state.changed_top)) {
      tavixunit::SurfaceChanged();
    }
  }
  state = State{};
}

}  // namespace qim
