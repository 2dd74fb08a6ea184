// What the board still allows: every pair that a pick would take now, whether any is left, and a
// shuffle of the tiles left into an arrangement that can go on. Like the rules it draws nothing and
// knows no clock; the game shows what these answer.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "game/engine/rules.h"

namespace velmora {

// ---- Legal pairs -----------------------------------------------------------------------------------
struct CellPair {
  Spot one;  // the earlier cell in row-by-row order
  Spot two;
};
// Every pair of cells that a pick would take off `cells` now, in a fixed order: by the first cell
// row by row, then by the second. A kind of four or six tiles gives several pairs.
std::vector<CellPair> LegalPairsOn(const BoardCells& cells);
bool HasLegalPairOn(const BoardCells& cells);                   // stops at the first pair found
bool PairLegalOn(const BoardCells& cells, Spot one, Spot two);  // one pair, as LegalPairsOn judges it
std::vector<CellPair> LegalPairs();                             // on the game's board
int32_t MovesLeft();                                            // how many pairs LegalPairs gives
bool BoardStuck();                                              // tiles left on the board and no pair among them

// ---- Locked tiles ------------------------------------------------------------------------------------
// Whether some tiles of `cells` can never leave: a set of tiles none of which reaches a partner even
// with every tile outside the set gone. `legal` are the pairs legal now (their tiles are not
// locked); `allowed`, when given, names the pairs (by cell index) that may still be played.
using PairFilter = std::function<bool(int32_t, int32_t)>;
// The order in which a test let the tiles leave, for a caller that tests many boards alike (a
// search): the next test tries the tiles in that order first, and most leave in one pass. The
// answer is the same in any order.
struct LeavingOrder {
  std::array<int32_t, kCells> place{};  // by cell: when the tile last left
};
bool HasLockedTiles(const BoardCells& cells, const std::vector<CellPair>& legal, const PairFilter& allowed = {},
                    LeavingOrder* order = nullptr);

// ---- Shuffle ---------------------------------------------------------------------------------------
constexpr int32_t kShuffleTries = 12;           // arrangements tried before the best one is kept
constexpr int64_t kShuffleSolverBudget = 5000;  // solver nodes allowed to each arrangement

struct ShuffleOutcome {
  bool has_pair = false;   // at least one pair is legal afterwards
  bool clearable = false;  // the solver found the whole rest can be cleared
};
// Rearranges the tiles on the board among the occupied cells (the same cells, the same kinds),
// trying arrangements from a generator seeded with `seed` until one can be cleared (settling as the
// game's board does); failing that the first with a legal pair is kept. The shuffle is one step of
// the undo record, so Undo gives the board before it back. Tiles left is not touched.
ShuffleOutcome Shuffle(uint32_t seed);

}  // namespace velmora
