// StartGui with skin1 (environment file, colours, metrics, 42 pictures, the shape), DrawWindowFrame
// of a 1000 x 760 window and ShapeMainWindow, on the headless backend.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "generated_game_folder.h"
#include "gui/environment/environment.h"
#include "gui/environment/frame.h"
#include "gui/environment/startup.h"
#include "picture/store.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// The generated game folder with an environment file, entered for the whole run.
void EnterBenchFolder() {
  static const bool written = [] {
    std::ofstream(bench_support::GeneratedGameFolder() / "enviroment.nfo") << "skin(skin1)\nscreensaver_time(5)\n";
    return true;
  }();
  (void)written;
  bench_support::EnterGeneratedGameFolder();
}

void Fresh() {
  tavixunit::testing::ResetHeadless();
  qim::ResetStoreModule();
  tavixgui::ResetGuiEnvironmentState();
  tavixunit::CreateMainWindow("bench", 1000, 760, 0);
}

void BM_StartGuiSkin1(benchmark::State& state) {
  EnterBenchFolder();
  for (auto _ : state) {
    state.PauseTiming();
    Fresh();
    state.ResumeTiming();
    benchmark::DoNotOptimize(tavixgui::StartGui(""));
  }
}
BENCHMARK(BM_StartGuiSkin1)->Unit(benchmark::kMillisecond);

void BM_DrawWindowFrame1000x760(benchmark::State& state) {
  EnterBenchFolder();
  Fresh();
  tavixgui::StartGui("");
  for (auto _ : state) tavixgui::DrawWindowFrame("Velmora", 1, 0, 0, 1000, 760);
}
BENCHMARK(BM_DrawWindowFrame1000x760)->Unit(benchmark::kMicrosecond);

void BM_ShapeMainWindow(benchmark::State& state) {
  EnterBenchFolder();
  Fresh();
  tavixgui::StartGui("");
  for (auto _ : state) tavixgui::ShapeMainWindow();
}
BENCHMARK(BM_ShapeMainWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
