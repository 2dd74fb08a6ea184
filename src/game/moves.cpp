// Legal pairs, the stuck test and the shuffle.
#include "game/moves.h"

#include <algorithm>
#include <optional>
#include <random>

#include "game/solver.h"

namespace velmora {

namespace {

// Finds the pairs that may leave the board and rearranges the tiles when asked. Boards are handled
// as flat arrays counted from 0, row by row, while spots count from 1: with 12 columns, index 25
// is column 2, row 3. ForEachLegalPair holds the one rule of what is legal; the list, the stuck
// test and Shuffle all go through it and so agree. Of these, only Shuffle writes to the board.
Spot SpotOf(int32_t index) {
  return {static_cast<uint8_t>(index % kColumns + 1), static_cast<uint8_t>(index / kColumns + 1)};
}

// A line can only leave a tile through an empty neighbour or over the board's edge: a tile walled in
// on all four sides pairs with its neighbours alone.
bool Exposed(const BoardCells& cells, int32_t index) {
  const int32_t column = index % kColumns + 1;
  const int32_t row = index / kColumns + 1;
  // This test must come first: past it all four neighbours exist, so the index arithmetic below
  // stays inside the array.
  if (column == 1 || column == kColumns || row == 1 || row == kRows) return true;
  return cells[index - 1] == kEmptyCell || cells[index + 1] == kEmptyCell || cells[index - kColumns] == kEmptyCell ||
         cells[index + kColumns] == kEmptyCell;
}

// Expects `one` below `two`, so only the cells to the right and below are tested. Indexes 11 and
// 12 differ by 1 but end one row and start the next, hence the column check.
bool Neighbours(int32_t one, int32_t two) {
  const int32_t apart = two - one;
  return apart == kColumns || (apart == 1 && one % kColumns != kColumns - 1);
}

// Calls `found` for each legal pair in order until it answers false.
template <typename Found>
void ForEachLegalPair(const BoardCells& cells, Found found) {
  // Worked out once per board, so that pairs with a walled-in tile are dropped without calling
  // PairJoins.
  std::array<bool, kCells> exposed{};
  for (int32_t index = 0; index < kCells; ++index) exposed[index] = cells[index] != kEmptyCell && Exposed(cells, index);
  for (int32_t one = 0; one < kCells; ++one) {
    const uint8_t kind = cells[one];
    if (kind == kEmptyCell) continue;
    // Starting after `one` gives each pair once, lower index first.
    for (int32_t two = one + 1; two < kCells; ++two) {
      if (cells[two] != kind) continue;
      const bool joins =
          Neighbours(one, two) || (exposed[one] && exposed[two] && PairJoins(cells, SpotOf(one), SpotOf(two)));
      if (joins && !found(CellPair{SpotOf(one), SpotOf(two)})) return;
    }
  }
}

}  // namespace

// ============================================================================================
// Legal pairs
// ============================================================================================
std::vector<CellPair> LegalPairsOn(const BoardCells& cells) {
  std::vector<CellPair> pairs;
  ForEachLegalPair(cells, [&pairs](const CellPair& pair) {
    pairs.push_back(pair);
    return true;
  });
  return pairs;
}

bool HasLegalPairOn(const BoardCells& cells) {
  bool any = false;
  ForEachLegalPair(cells, [&any](const CellPair&) {
    any = true;
    return false;
  });
  return any;
}

std::vector<CellPair> LegalPairs() { return LegalPairsOn(CurrentCells()); }

// Counts pairs, not turns: four equal tiles that all join one another count as six.
int32_t MovesLeft() { return static_cast<int32_t>(LegalPairs().size()); }

bool BoardStuck() {
  const BoardCells cells = CurrentCells();
  // A cleared board has no pair either, but it is not stuck.
  const bool any_tile = std::any_of(cells.begin(), cells.end(), [](uint8_t cell) { return cell != kEmptyCell; });
  return any_tile && !HasLegalPairOn(cells);
}

// ============================================================================================
// Shuffle
// ============================================================================================
ShuffleOutcome Shuffle(uint32_t seed) {
  const BoardCells before = CurrentCells();
  // The two lists run in step. Only the kinds are shuffled, so gaps stay where they are and the
  // number of tiles of each kind is unchanged.
  std::vector<int32_t> occupied;
  std::vector<uint8_t> kinds;
  for (int32_t index = 0; index < kCells; ++index) {
    if (before[index] == kEmptyCell) continue;
    occupied.push_back(index);
    kinds.push_back(before[index]);
  }
  std::mt19937 generator(seed);
  ShuffleOutcome outcome;
  std::optional<BoardCells> kept;
  for (int32_t attempt = 0; attempt < kShuffleTries && !occupied.empty(); ++attempt) {
    std::shuffle(kinds.begin(), kinds.end(), generator);
    BoardCells cells = before;
    for (size_t k = 0; k < occupied.size(); ++k) cells[occupied[k]] = kinds[k];
    if (!HasLegalPairOn(cells)) continue;
    // The first arrangement with a pair is the fallback. If try 2 has a pair and try 5 is solved,
    // 5 wins; if none is solved within the budget, 2 is used.
    if (!kept) kept = cells;
    outcome.has_pair = true;
    if (SolveBoard(cells, kShuffleSolverBudget).answer == SolveAnswer::kCleared) {
      kept = cells;
      outcome.clearable = true;
      break;
    }
  }
  // No arrangement with a pair (a board of lone tiles): the board stays as it was.
  const BoardCells& chosen = kept ? *kept : before;
  for (int32_t index = 0; index < kCells; ++index) SetCell(SpotOf(index).column, SpotOf(index).row, chosen[index]);
  // Steps recorded earlier belong to the old arrangement. The record is emptied even when the
  // board stayed as it was.
  ClearUndoRecord();
  return outcome;
}

}  // namespace velmora
