// Opening the Statistics window with a full record: statistics.txt read (100 games kept in each
// mode, a thousand win times, a year of daily deals) and the window built and drawn with its two
// pictures, on the headless machine in the generated game folder.
#include <benchmark/benchmark.h>

#include "game/files/record.h"
#include "game/play/game_flow.h"
#include "game/play/statistics_window.h"
#include "generated_game_folder.h"
#include "platform/testing.h"

namespace {

void EnsureStartedWithARecord() {
  static const bool started = [] {
    bench_support::EnterGeneratedGameFolder();
    tavixunit::testing::ResetHeadless();
    tavixunit::testing::SetTickCount(50'000'000);
    velmora::StartGame();
    velmora::Record record;
    for (int32_t k = 0; k < 1000; ++k) {
      const int32_t date = 20250101 + (k % 12) * 100 + k % 28;
      const velmora::GameResult result = k % 7 == 0 ? velmora::GameResult::kAbandoned : velmora::GameResult::kWon;
      for (const velmora::GameMode mode : {velmora::GameMode::kPlain, velmora::GameMode::kGravity}) {
        velmora::AddGame(record, mode, {date, static_cast<uint32_t>(k), 60'000 + (k * 7919) % 120'000, result});
      }
    }
    for (int32_t day = 0; day < 365; ++day) {
      const int32_t date = 20250101 + (day / 28) % 12 * 100 + day % 28;
      velmora::AddGame(record, velmora::GameMode::kDaily,
                       {date, velmora::DailyDealNumber(date), 70'000 + day * 13, velmora::GameResult::kWon});
    }
    velmora::GameRecord() = record;
    velmora::SaveRecord();
    return true;
  }();
  (void)started;
}

void BM_OpenStatisticsWindow(benchmark::State& state) {
  EnsureStartedWithARecord();
  for (auto _ : state) {
    velmora::LoadRecord();
    velmora::BuildStatisticsWindow(velmora::GameMode::kPlain);
  }
}
BENCHMARK(BM_OpenStatisticsWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
