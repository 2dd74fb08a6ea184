// How many deals can be cleared, with the tiles staying and with gravity: the solver's answer for
// each deal of a range (cleared, no way, or unknown when its node budget ran out), and a player who
// takes a legal pair at random until none is left. Prints one table; it measures, it checks nothing.
//   gravity_shares [first] [count]      (deals 0..9999 by default)
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/solver.h"

namespace {

struct Shares {
  int32_t cleared = 0;
  int32_t no_way = 0;
  int32_t unknown = 0;
  int32_t random_cleared = 0;
};

// A random legal pair each time, the tiles settling as `settle` says, until the board is empty or stuck.
bool RandomPlayerClears(velmora::BoardCells cells, velmora::Settle settle, std::mt19937& generator) {
  for (;;) {
    const std::vector<velmora::CellPair> pairs = velmora::LegalPairsOn(cells);
    if (pairs.empty()) break;
    const velmora::CellPair& pair = pairs[generator() % pairs.size()];
    velmora::RemovePair(cells, pair.one, pair.two, settle);
  }
  for (const uint8_t cell : cells) {
    if (cell != velmora::kEmptyCell) return false;
  }
  return true;
}

void Print(const char* mode, const Shares& shares, int32_t count) {
  const auto percent = [count](int32_t part) { return 100.0 * part / count; };
  std::printf("%-10s solver cleared %6.2f %%  no way %6.2f %%  unknown %6.2f %%  random player %6.2f %%\n", mode,
              percent(shares.cleared), percent(shares.no_way), percent(shares.unknown), percent(shares.random_cleared));
}

}  // namespace

int main(int argc, char** argv) {
  const uint32_t first = argc > 1 ? static_cast<uint32_t>(std::strtoul(argv[1], nullptr, 10)) : 0;
  const int32_t count = argc > 2 ? std::atoi(argv[2]) : 10000;
  Shares staying;
  Shares falling;
  std::mt19937 generator(20261218);
  for (int32_t k = 0; k < count; ++k) {
    velmora::DealNumberedBoard(first + static_cast<uint32_t>(k));
    const velmora::BoardCells cells = velmora::CurrentCells();
    for (const velmora::Settle settle : {velmora::Settle::kStay, velmora::Settle::kFall}) {
      Shares& shares = settle == velmora::Settle::kStay ? staying : falling;
      switch (velmora::SolveBoard(cells, velmora::kSolverBudget, settle).answer) {
        case velmora::SolveAnswer::kCleared: ++shares.cleared; break;
        case velmora::SolveAnswer::kNoSolution: ++shares.no_way; break;
        case velmora::SolveAnswer::kUnknown: ++shares.unknown; break;
      }
      if (RandomPlayerClears(cells, settle, generator)) ++shares.random_cleared;
    }
    // A table every 500 deals, so that a long run can be read before it ends.
    if ((k + 1) % 500 == 0 || k + 1 == count) {
      std::printf("deals %u..%u, solver budget %lld nodes\n", first, first + static_cast<uint32_t>(k),
                  static_cast<long long>(velmora::kSolverBudget));
      Print("staying", staying, k + 1);
      Print("gravity", falling, k + 1);
      std::fflush(stdout);
    }
  }
  return 0;
}
