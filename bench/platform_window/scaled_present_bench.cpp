// The real window at 1x, 2x and 3x under a private 5120 x 2880 Xvfb: a full-frame present (the
// canvas widened row by row and copied to the window's surface, then sent to the server), a
// tile-sized change (only its rows found, widened and sent), and
// the pointer-to-redraw of a click at 2x (the pointer moved by the server, the event read,
// a tile-sized area drawn again and presented).

#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/scale.h"
#include "platform/window.h"
#include "xvfb.h"

namespace tu = tavixunit;

namespace {

// The window at the scale, opened again when another scale is asked for.
bool OpenAt(int32_t scale) {
  static const bool server = [] {
    velmora::xvfb::SetScreen("5120x2880x24");
    return velmora::xvfb::Start();
  }();
  if (!server) return false;
  if (tu::backend::WindowOpen() && tu::WindowScale() == scale) return true;
  if (tu::backend::WindowOpen()) tu::backend::CloseWindow();
  tu::RequestWindowScale(scale);
  tu::CreateMainWindow("Velmora scaled present benchmark", 1000, 760, 0);
  return tu::WindowScale() == scale;
}

// Fills the area with a new colour and presents, at the scale given as the benchmark's argument.
void PresentArea(benchmark::State& state, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!OpenAt(static_cast<int32_t>(state.range(0)))) {
    state.SkipWithError("Xvfb could not be started at this size");
    return;
  }
  const tu::Canvas canvas = tu::DrawingSurface();
  width = std::min(width, canvas.width - left);
  height = std::min(height, canvas.height - top);
  uint32_t colour = 0;
  for (auto _ : state) {
    colour += 0x010203;
    for (int32_t y = top; y < top + height; ++y) {
      uint32_t* row = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.pitch;
      std::fill(row + left, row + left + width, colour & 0xFFFFFF);
    }
    tu::SurfaceChanged();
    tu::backend::Present(true);
  }
}

void FullPresent(benchmark::State& state) { PresentArea(state, 0, 0, INT32_MAX, INT32_MAX); }
BENCHMARK(FullPresent)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The common frame: one tile-sized area drawn again, the rest of the canvas as it was.
void TilePresent(benchmark::State& state) { PresentArea(state, 56, 54, 74, 93); }
BENCHMARK(TilePresent)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void PointerToRedraw(benchmark::State& state) {
  if (!OpenAt(2)) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  // Kept over repetitions: a move onto the place the pointer already has brings no event.
  static int32_t x = 100;
  for (auto _ : state) {
    x = x == 100 ? 101 : 100;
    tu::SetMousePosition(x, 300);  // the server moves the pointer and tells the window
    if (!tu::WaitForInput(1000)) {
      state.SkipWithError("the pointer's move never arrived");
      break;
    }
    tu::PumpOneMessage();
    tu::FillBox(56, 54, 56 + 74, 54 + 93, tu::MakeColour(x, 0, 0), tu::MakeColour(x, 0, 0));
    tu::backend::Present(true);
  }
}
BENCHMARK(PointerToRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
