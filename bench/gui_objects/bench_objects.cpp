// RedrawAll of a 100-object screen in skin1, ObjectAt, and CreateObject of 255 objects followed
// by ResetObjects.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gui/environment/environment.h"
#include "gui/environment/startup.h"
#include "gui/objects/objects.h"
#include "gui/text/splitters.h"
#include "picture/draw.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "start_gui.h"

namespace {

// A main window and 99 controls of the kinds a dialog holds.
void BuildScreen() {
  using tavixgui::CreateObject;
  CreateObject("main_window", "WINDOW", "Benchmark", "", "", "", 0, 0, 999, 759);
  // The bound is the object count rather than i, so the main window made above counts towards the
  // 100. A CreateObject call that added nothing would make the loop run on.
  for (int32_t i = 0; static_cast<int32_t>(tavixgui::ObjectCount()) < 100; ++i) {
    // Six columns 160 apart and rows 40 apart: i = 7 gives x = 180, y = 90, and i = 98 gives x =
    // 340, y = 690, still inside the 760-high window.
    const int32_t x = 20 + (i % 6) * 160;
    const int32_t y = 50 + (i / 6) * 40;
    const std::string name = "o" + std::to_string(i);
    switch (i % 5) {
      case 0: CreateObject(name, "BUTTONC", "Button " + std::to_string(i), "", "", "", x, y, 0, 0); break;
      case 1: CreateObject(name, "LABEL", "Caption " + std::to_string(i), "", "", "", x, y, 0, 0); break;
      case 2: CreateObject(name, "TEXTBOX", "typed text", "", "", "", x, y, x + 140, 0); break;
      case 3: CreateObject(name, "CHECKBOX", "3", "", "", "", x, y, 0, 0); break;
      default: CreateObject(name, "DROPDOWN", "one,two,three", "", "", "", x, y, x + 140, 0); break;
    }
  }
}

void RedrawAllOfAHundredObjects(benchmark::State& state) {
  bench_support::StartGuiWithSkin1();
  BuildScreen();
  for (auto _ : state) tavixgui::RedrawAll();
  state.counters["objects"] = tavixgui::ObjectCount();
}
BENCHMARK(RedrawAllOfAHundredObjects)->Unit(benchmark::kMillisecond);

void ObjectAtLookup(benchmark::State& state) {
  bench_support::StartGuiWithSkin1();
  BuildScreen();
  int32_t x = 1;
  int32_t y = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tavixgui::ObjectAt(x, y));
    // The point moves on with each lookup, so the timing does not rest on one place. x stays
    // within 3 to 999 and y within 1 to 757 after the first lookup; x = 997, for example, wraps to
    // 3.
    x = x % 997 + 3;
    y = y % 757 + 1;
  }
}
BENCHMARK(ObjectAtLookup)->Unit(benchmark::kNanosecond);

void CreateTwoHundredFiftyFiveAndReset(benchmark::State& state) {
  bench_support::StartGuiWithSkin1();
  for (auto _ : state) {
    // Fifteen objects to a row, 64 apart, alternating the two kinds: i = 254 lands at x = 906, y =
    // 680.
    for (int32_t i = 0; i < tavixgui::kMaxObjects; ++i) {
      const int32_t x = 10 + (i % 15) * 64;
      const int32_t y = 40 + (i / 15) * 40;
      tavixgui::CreateObject("b" + std::to_string(i), i % 2 ? "BUTTONC" : "LAYER", "OK", "", "", "", x, y, x + 50,
                             y + 30);
    }
    // Timed together with the creation; it also lets the next iteration create the same names
    // again from the start.
    tavixgui::ResetObjects(0);
  }
}
BENCHMARK(CreateTwoHundredFiftyFiveAndReset)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
