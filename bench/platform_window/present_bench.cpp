// A full 1000x760 present (goal: at most 1 ms) and a non-blocking poll with nothing waiting,
// both on the real SDL/X11 window under the benchmark's own Xvfb.

#include <benchmark/benchmark.h>

#include "platform/backend.h"
#include "platform/window.h"
#include "xvfb.h"

namespace tu = tavixunit;

namespace {

bool OpenOnce() {
  static const bool open = [] {
    if (!velmora::xvfb::Start()) return false;
    tu::CreateMainWindow("Velmora present benchmark", 1000, 760, 0);
    return true;
  }();
  return open;
}

void FullPresent(benchmark::State& state) {
  if (!OpenOnce()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  const tu::Canvas canvas = tu::DrawingSurface();
  uint32_t colour = 0;
  for (auto _ : state) {
    // Every pixel changes, so nothing can be skipped below us.
    colour += 0x010203;
    for (int32_t y = 0; y < canvas.height; ++y) {
      uint32_t* row = canvas.pixels + static_cast<ptrdiff_t>(y) * canvas.pitch;
      std::fill(row, row + canvas.width, colour & 0xFFFFFF);
    }
    tu::SurfaceChanged();
    tu::backend::Present(true);
  }
}
BENCHMARK(FullPresent)->Unit(benchmark::kMillisecond);

void PresentOnly(benchmark::State& state) {
  if (!OpenOnce()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  for (auto _ : state) {
    tu::SurfaceChanged();
    tu::backend::Present(true);
  }
}
BENCHMARK(PresentOnly)->Unit(benchmark::kMillisecond);

void EmptyPoll(benchmark::State& state) {
  if (!OpenOnce()) {
    state.SkipWithError("Xvfb could not be started");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(tu::ReadButtonEvent(1));
}
BENCHMARK(EmptyPoll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
