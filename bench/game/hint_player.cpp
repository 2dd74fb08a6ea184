// Whole games played by a player who presses H before every pair and takes the pair it frames, on
// a range of deals, with and without gravity. The hint follows a way to clear the board once one
// is known; it asks the solver within the hint's budget, and while no way is known (the search
// going on aside, or none at all) it frames the first legal pair at once. Two players are counted:
// one who takes the framed pair at once, and one who waits for the search aside to end (the
// solver's whole budget). Prints one table; it measures, it checks nothing.
//   hint_player [first] [count] [gravity count]   (deals 0..9999, with gravity 0..999, by default: a
//   gravity deal the solver cannot decide takes its whole budget at every pair)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/solver.h"

namespace {

bool Empty(const velmora::BoardCells& cells) {
  for (const uint8_t cell : cells) {
    if (cell != velmora::kEmptyCell) return false;
  }
  return true;
}

// Plays one game by the hints; `budget` is what the player lets the solver have before taking the
// pair framed.
bool HintPlayerClears(velmora::BoardCells cells, velmora::Settle settle, int64_t budget) {
  std::vector<velmora::CellPair> way;  // the known way from the board as it is now
  for (;;) {
    const std::vector<velmora::CellPair> pairs = velmora::LegalPairsOn(cells);
    if (pairs.empty()) break;
    if (way.empty()) {
      const velmora::Solution solution = velmora::SolveBoard(cells, budget, settle);
      if (solution.answer == velmora::SolveAnswer::kCleared) way = solution.pairs;
    }
    velmora::CellPair pair = pairs.front();
    if (!way.empty()) {
      pair = way.front();
      way.erase(way.begin());
    }
    velmora::RemovePair(cells, pair.one, pair.two, settle);
  }
  return Empty(cells);
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t first = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 0;
  const int32_t plain_count = argc > 2 ? std::atoi(argv[2]) : 10000;
  const int32_t gravity_count = argc > 3 ? std::atoi(argv[3]) : 1000;
  for (const velmora::Settle settle : {velmora::Settle::kStay, velmora::Settle::kFall}) {
    const int32_t count = settle == velmora::Settle::kStay ? plain_count : gravity_count;
    int32_t at_once = 0;
    int32_t waiting = 0;
    for (int32_t k = 0; k < count; ++k) {
      velmora::DealNumberedBoard(first + static_cast<uint32_t>(k));
      const velmora::BoardCells cells = velmora::CurrentCells();
      at_once += HintPlayerClears(cells, settle, velmora::kHintSolverBudget) ? 1 : 0;
      waiting += HintPlayerClears(cells, settle, velmora::kSolverBudget) ? 1 : 0;
    }
    std::printf("%-8s deals %u..%u: H before every pair, pair taken at once %6.2f %%, after the search %6.2f %%\n",
                settle == velmora::Settle::kStay ? "plain" : "gravity", first, first + count - 1,
                100.0 * at_once / count, 100.0 * waiting / count);
  }
  return 0;
}
