// Drawing speed on the headless surface (1000 x 760): a whole-window fill, one 20-character
// line of text with its glyphs cached, and a pixel store over every pixel of the window.

#include <benchmark/benchmark.h>

#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace tu = tavixunit;

namespace {

void OpenWindow() {
  tu::testing::ResetHeadless();
  tu::CreateMainWindow("bench", 1000, 760, 0);
}

void FillBoxWholeWindow(benchmark::State& state) {
  OpenWindow();
  uint32_t colour = 0;
  for (auto _ : state) {
    tu::FillBox(0, 0, 1000, 760, colour, colour + 1);
    colour += 0x010101;
  }
}
BENCHMARK(FillBoxWholeWindow)->Unit(benchmark::kMicrosecond);

void WriteAtTwentyCharacters(benchmark::State& state) {
  OpenWindow();
  tu::SelectFont("arial", "greek", 15, 0, 0, 0);
  const std::string line = "Hall of Fame \xD0\xDC\xE9\xEA\xF4\xE5\xF2";  // 20 bytes, Greek too
  tu::WriteAt(10, 10, line);                                             // warms the glyph cache
  for (auto _ : state) tu::WriteAt(10, 10, line);
}
BENCHMARK(WriteAtTwentyCharacters)->Unit(benchmark::kMicrosecond);

void PutPixelEveryPixel(benchmark::State& state) {
  OpenWindow();
  uint32_t colour = 0;
  for (auto _ : state) {
    for (int32_t y = 0; y < 760; ++y) {
      for (int32_t x = 0; x < 1000; ++x) tu::PutPixel(x, y, colour);
    }
    ++colour;
  }
}
BENCHMARK(PutPixelEveryPixel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
