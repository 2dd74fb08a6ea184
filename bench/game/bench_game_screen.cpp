// The game screen's own work on the headless machine, in the generated game folder: BuildScreen
// (the whole screen from the board data) and a board click's work without its 220 ms pause (the
// red mark, the pick, the pairing rule and the two cells redrawn).
#include <benchmark/benchmark.h>

#include "game/engine/rules.h"
#include "game/play/game_flow.h"
#include "game/play/game_screen.h"
#include "generated_game_folder.h"
#include "platform/testing.h"

namespace {

// The game started once, in the generated game folder.
void EnsureStarted() {
  static const bool started = [] {
    bench_support::EnterGeneratedGameFolder();
    tavixunit::testing::ResetHeadless();
    tavixunit::testing::SetTickCount(50'000'000);
    velmora::StartGame();
    return true;
  }();
  (void)started;
}

void BM_BuildScreen(benchmark::State& state) {
  EnsureStarted();
  for (auto _ : state) velmora::BuildScreen();
}
BENCHMARK(BM_BuildScreen)->Unit(benchmark::kMicrosecond);

// Two neighbours of one kind: marked, picked, paired, redrawn empty; then put back.
void BM_BoardClickWork(benchmark::State& state) {
  EnsureStarted();
  velmora::ClearBoard();
  velmora::BuildScreen();
  for (auto _ : state) {
    state.PauseTiming();
    velmora::SetCell(3, 3, 7);
    velmora::SetCell(4, 3, 7);
    velmora::SetTilesLeft(2);
    velmora::ClearSelection();
    state.ResumeTiming();
    for (const int32_t column : {3, 4}) {
      velmora::DrawSpotMark(column, 3);
      if (velmora::SelectSpot(column, 3)) {
        const velmora::SelectionOutcome outcome = velmora::ResolveSelection();
        for (int32_t i = 0; i < outcome.redraw_count; ++i) {
          velmora::DrawCell(outcome.redraw[static_cast<size_t>(i)].column, outcome.redraw[static_cast<size_t>(i)].row);
        }
      }
    }
  }
}
BENCHMARK(BM_BoardClickWork)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
