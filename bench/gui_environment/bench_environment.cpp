// StartGui with skin1 (environment file, colours, metrics, 42 pictures, the shape), DrawWindowFrame
// of a 1000 x 760 window and ShapeMainWindow, on the headless backend.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "gamedata/generate.h"
#include "gui/environment/environment.h"
#include "gui/environment/frame.h"
#include "gui/environment/startup.h"
#include "picture/store.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace {

// A game folder of its own with an environment file, entered for the whole run.
class BenchFolder {
 public:
  BenchFolder() {
    folder_ = std::filesystem::temp_directory_path() / ("velmora-bench-environment-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    gamedata::WriteGameFolder(folder_.string());
    std::ofstream(folder_ / "enviroment.nfo") << "skin(skin1)\nscreensaver_time(5)\n";
    std::filesystem::current_path(folder_);
  }
  ~BenchFolder() { std::filesystem::remove_all(folder_); }

 private:
  std::filesystem::path folder_;
};

void Fresh() {
  tavixunit::testing::ResetHeadless();
  qim::ResetStoreModule();
  tavixgui::ResetGuiEnvironmentState();
  tavixunit::CreateMainWindow("bench", 1000, 760, 0);
}

void BM_StartGuiSkin1(benchmark::State& state) {
  static BenchFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    Fresh();
    state.ResumeTiming();
    benchmark::DoNotOptimize(tavixgui::StartGui(""));
  }
}
BENCHMARK(BM_StartGuiSkin1)->Unit(benchmark::kMillisecond);

void BM_DrawWindowFrame1000x760(benchmark::State& state) {
  static BenchFolder folder;
  Fresh();
  tavixgui::StartGui("");
  for (auto _ : state) tavixgui::DrawWindowFrame("Velmora", 1, 0, 0, 1000, 760);
}
BENCHMARK(BM_DrawWindowFrame1000x760)->Unit(benchmark::kMicrosecond);

void BM_ShapeMainWindow(benchmark::State& state) {
  static BenchFolder folder;
  Fresh();
  tavixgui::StartGui("");
  for (auto _ : state) tavixgui::ShapeMainWindow();
}
BENCHMARK(BM_ShapeMainWindow)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
