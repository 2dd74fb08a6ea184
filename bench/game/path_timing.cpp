// From the second click on a pair to the line on screen and to the cells drawn empty, on the
// headless machine in the generated game folder: the game's own work, measured 50 times, median.
// The pick's stated pause of 220 ms lies between the two and is added to the second figure; the
// headless machine does not wait it out. It measures, it checks nothing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

#include "game/engine/rules.h"
#include "game/play/game_flow.h"
#include "game/play/game_screen.h"
#include "game/play/path.h"
#include "game/settings/settings.h"
#include "generated_game_folder.h"
#include "platform/testing.h"

namespace ts = tavixunit::testing;
using Clock = std::chrono::steady_clock;

namespace {

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Input as a player gives it: one event each time the game waits for some.
std::deque<std::function<void()>> script;

void TurnsUntilIdle() {
  for (int32_t turn = 0; turn < 200 && (!script.empty() || ts::QueuedEvents() > 0); ++turn) velmora::GameTurn();
}

void Click(int32_t column, int32_t row) {
  const int32_t x = velmora::CellX(column) + velmora::kTileWidth / 2;
  const int32_t y = velmora::CellY(row) + velmora::kTileHeight / 2;
  script.push_back([x, y] { ts::PushMotion(x, y); });
  script.push_back([] { ts::PushButton(1, true); });
  script.push_back([] { ts::PushButton(1, false); });
}

}  // namespace

int main() {
  bench_support::EnterGeneratedGameFolder();
  ts::ResetHeadless();
  ts::SetTickCount(50'000'000);
  velmora::StartGame();
  velmora::Settings().show_path = true;
  ts::SetIdleHandler([] {
    if (script.empty()) return;
    const std::function<void()> action = std::move(script.front());
    script.pop_front();
    action();
  });
  std::vector<double> to_path;
  std::vector<double> to_empty;
  Clock::time_point second_click;
  Clock::time_point path_shown;
  bool seen = false;
  ts::SetSleepHandler([&] {
    if (!seen && velmora::PairPathShown()) {
      path_shown = Clock::now();
      seen = true;
    }
  });
  for (int32_t k = 0; k < 50; ++k) {
    // A pair that must go round the top: the line of the most runs.
    velmora::ClearBoard();
    velmora::SetCell(2, 1, 9);
    velmora::SetCell(3, 1, 11);
    velmora::SetCell(4, 1, 9);
    velmora::SetCell(3, 2, 12);
    velmora::SetCell(11, 7, 20);
    velmora::SetCell(12, 7, 20);
    velmora::SetTilesLeft(6);
    velmora::BuildScreen();
    Click(2, 1);
    TurnsUntilIdle();
    seen = false;
    Click(4, 1);
    // The clock starts as the second click's press is handed to the game: the press picks.
    script[script.size() - 2] = [&second_click] {
      ts::PushButton(1, true);
      second_click = Clock::now();
    };
    TurnsUntilIdle();
    const Clock::time_point empty = Clock::now();
    if (!seen || velmora::Cell(4, 1) != velmora::kEmptyCell) {
      std::fprintf(stderr, "round %d: the pair did not leave with its line\n", k);
      return 1;
    }
    to_path.push_back(std::chrono::duration<double, std::micro>(path_shown - second_click).count());
    to_empty.push_back(std::chrono::duration<double, std::micro>(empty - second_click).count());
  }
  std::printf("second click to the line on screen: median %.0f us (game's work)\n", Median(to_path));
  std::printf("second click to the cells empty:    median %.0f us of work + the stated 220 ms pause\n",
              Median(to_empty));
  return 0;
}
