// PairAllowed against a plain breadth-first search of lines with at most two turns through empty
// cells, on the board and on the empty ring around it.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <random>

#include "game/engine/rules.h"
#include "platform/testing.h"
#include "support/reset_all.h"

namespace velmora {
namespace {

constexpr int32_t kWide = kColumns + 2;  // the board with its ring
constexpr int32_t kHigh = kRows + 2;
constexpr int32_t kStepColumn[4] = {0, 0, 1, -1};  // up, down, right, left
constexpr int32_t kStepRow[4] = {-1, 1, 0, 0};

bool Passable(int32_t column, int32_t row) {
  const bool on_board = column >= 1 && column <= kColumns && row >= 1 && row <= kRows;
  return !on_board || Cell(column, row) == 0;
}

// Fewest turns of a line from (c1, r1) to (c2, r2); states are (cell, heading) with a turn count.
bool LineWithTwoTurns(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
  std::array<int32_t, kWide * kHigh * 4> best;
  best.fill(3);
  struct Step {
    int32_t column, row, heading, turns;
  };
  std::deque<Step> queue;
  for (int32_t heading = 0; heading < 4; ++heading) queue.push_back({c1, r1, heading, 0});
  while (!queue.empty()) {
    const Step at = queue.front();
    queue.pop_front();
    for (int32_t heading = 0; heading < 4; ++heading) {
      if (heading == (at.heading ^ 1)) continue;  // no turning back on itself
      const int32_t turns = at.turns + (heading == at.heading ? 0 : 1);
      const int32_t column = at.column + kStepColumn[heading];
      const int32_t row = at.row + kStepRow[heading];
      if (turns > 2 || column < 0 || column >= kWide || row < 0 || row >= kHigh) continue;
      if (column == c2 && row == r2) return true;
      if (!Passable(column, row)) continue;
      int32_t& known = best[(row * kWide + column) * 4 + heading];
      if (turns >= known) continue;
      known = turns;
      if (heading == at.heading) {
        queue.push_front({column, row, heading, turns});
      } else {
        queue.push_back({column, row, heading, turns});
      }
    }
  }
  return false;
}

TEST(PairingSearch, AgreesWithABreadthFirstSearchOnRandomBoards) {
  velmora_test::ResetAll<velmora_test::Layer::kEngine>();
  std::mt19937 random(20261215);
  int64_t compared = 0;
  int64_t joined = 0;
  for (int32_t board = 0; board < 3000; ++board) {
    // Half-cleared boards of few kinds, so that many same-kind pairs face all sorts of lines.
    const int32_t fill_percent = 30 + board % 50;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) {
        const bool tile = static_cast<int32_t>(random() % 100) < fill_percent;
        SetCell(column, row, tile ? static_cast<uint8_t>(1 + random() % 3) : 0);
      }
    }
    for (int32_t one = 0; one < kCells; ++one) {
      for (int32_t two = 0; two < kCells; ++two) {
        const int32_t c1 = one % kColumns + 1, r1 = one / kColumns + 1;
        const int32_t c2 = two % kColumns + 1, r2 = two / kColumns + 1;
        if (one == two || Cell(c1, r1) == 0 || Cell(c1, r1) != Cell(c2, r2)) continue;
        const bool expected = LineWithTwoTurns(c1, r1, c2, r2);
        ASSERT_EQ(PairAllowed(c1, r1, c2, r2), expected)
            << "board " << board << " from (" << c1 << "," << r1 << ") to (" << c2 << "," << r2 << ")";
        ++compared;
        joined += expected ? 1 : 0;
      }
    }
  }
  EXPECT_GT(joined, compared / 10);
  EXPECT_LT(joined, compared - compared / 10);
}

}  // namespace
}  // namespace velmora
