// Legal pairs, the stuck test and the shuffle.
#include "game/engine/moves.h"

#include <algorithm>
#include <optional>
#include <random>

#include "game/engine/solver.h"

namespace velmora {

namespace {

Spot SpotOf(int32_t index) {
  return {static_cast<uint8_t>(index % kColumns + 1), static_cast<uint8_t>(index / kColumns + 1)};
}

// A line can only leave a tile through an empty neighbour or over the board's edge: a tile walled in
// on all four sides pairs with its neighbours alone.
bool Exposed(const BoardCells& cells, int32_t index) {
  const int32_t column = index % kColumns + 1;
  const int32_t row = index / kColumns + 1;
  if (column == 1 || column == kColumns || row == 1 || row == kRows) return true;
  return cells[index - 1] == kEmptyCell || cells[index + 1] == kEmptyCell || cells[index - kColumns] == kEmptyCell ||
         cells[index + kColumns] == kEmptyCell;
}

bool Neighbours(int32_t one, int32_t two) {
  const int32_t apart = two - one;
  return apart == kColumns || (apart == 1 && one % kColumns != kColumns - 1);
}

// The board with its empty ring: columns 0..13 and rows 0..8, so a line may run round the outside.
constexpr int32_t kWide = kColumns + 2;
constexpr int32_t kHigh = kRows + 2;

struct Ringed {
  std::array<bool, kWide * kHigh> full{};
  bool Full(int32_t x, int32_t y) const { return full[y * kWide + x]; }
};

Ringed RingedOf(const BoardCells& cells) {
  Ringed ringed;
  for (int32_t index = 0; index < kCells; ++index) {
    ringed.full[(index / kColumns + 1) * kWide + index % kColumns + 1] = cells[index] != kEmptyCell;
  }
  return ringed;
}

// How far a tile sees along its row and its column through empty cells (its own place included).
struct Reach {
  int32_t x, y;
  int32_t left, right, up, down;
};

Reach ReachOf(const Ringed& ringed, int32_t index) {
  Reach reach{index % kColumns + 1, index / kColumns + 1, 0, 0, 0, 0};
  reach.left = reach.x;
  while (reach.left > 0 && !ringed.Full(reach.left - 1, reach.y)) --reach.left;
  reach.right = reach.x;
  while (reach.right < kWide - 1 && !ringed.Full(reach.right + 1, reach.y)) ++reach.right;
  reach.up = reach.y;
  while (reach.up > 0 && !ringed.Full(reach.x, reach.up - 1)) --reach.up;
  reach.down = reach.y;
  while (reach.down < kHigh - 1 && !ringed.Full(reach.x, reach.down + 1)) ++reach.down;
  return reach;
}

bool ColumnClear(const Ringed& ringed, int32_t x, int32_t y1, int32_t y2) {
  for (int32_t y = std::min(y1, y2) + 1; y < std::max(y1, y2); ++y) {
    if (ringed.Full(x, y)) return false;
  }
  return true;
}

bool RowClear(const Ringed& ringed, int32_t y, int32_t x1, int32_t x2) {
  for (int32_t x = std::min(x1, x2) + 1; x < std::max(x1, x2); ++x) {
    if (ringed.Full(x, y)) return false;
  }
  return true;
}

// A line of at most two turns is a row, a column and a row (or a column, a row and a column), any
// of them of length 0: each tile sees the middle segment's ends along its own line, and the middle
// segment between them is empty. The same rule as PairAllowed, which the tests hold it to, at a
// fraction of its cost.
bool ReachesJoin(const Ringed& ringed, const Reach& a, const Reach& b) {
  for (int32_t x = std::max(a.left, b.left); x <= std::min(a.right, b.right); ++x) {
    if (ColumnClear(ringed, x, a.y, b.y)) return true;
  }
  for (int32_t y = std::max(a.up, b.up); y <= std::min(a.down, b.down); ++y) {
    if (RowClear(ringed, y, a.x, b.x)) return true;
  }
  return false;
}

// Calls `found` for each legal pair in order until it answers false.
template <typename Found>
void ForEachLegalPair(const BoardCells& cells, Found found) {
  const Ringed ringed = RingedOf(cells);
  std::array<Reach, kCells> reach{};
  std::array<bool, kCells> exposed{};
  for (int32_t index = 0; index < kCells; ++index) {
    exposed[index] = cells[index] != kEmptyCell && Exposed(cells, index);
    if (exposed[index]) reach[index] = ReachOf(ringed, index);
  }
  for (int32_t one = 0; one < kCells; ++one) {
    const uint8_t kind = cells[one];
    if (kind == kEmptyCell) continue;
    for (int32_t two = one + 1; two < kCells; ++two) {
      if (cells[two] != kind) continue;
      const bool joins =
          Neighbours(one, two) || (exposed[one] && exposed[two] && ReachesJoin(ringed, reach[one], reach[two]));
      if (joins && !found(CellPair{SpotOf(one), SpotOf(two)})) return;
    }
  }
}

// Whether a cell has an empty neighbour on `ringed` (the ring round the board counts as empty): a
// line of more than one step must leave it that way.
bool OpenOn(const Ringed& ringed, int32_t index) {
  const int32_t x = index % kColumns + 1;
  const int32_t y = index / kColumns + 1;
  return !ringed.Full(x - 1, y) || !ringed.Full(x + 1, y) || !ringed.Full(x, y - 1) || !ringed.Full(x, y + 1);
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

bool PairLegalOn(const BoardCells& cells, Spot one, Spot two) {
  if (one.column < 1 || one.column > kColumns || one.row < 1 || one.row > kRows) return false;
  if (two.column < 1 || two.column > kColumns || two.row < 1 || two.row > kRows) return false;
  int32_t a = CellIndex(one.column, one.row);
  int32_t b = CellIndex(two.column, two.row);
  if (a == b || cells[a] == kEmptyCell || cells[a] != cells[b]) return false;
  if (a > b) std::swap(a, b);
  if (Neighbours(a, b)) return true;
  if (!Exposed(cells, a) || !Exposed(cells, b)) return false;
  const Ringed ringed = RingedOf(cells);
  return ReachesJoin(ringed, ReachOf(ringed, a), ReachOf(ringed, b));
}

std::vector<CellPair> LegalPairs() { return LegalPairsOn(CurrentCells()); }

int32_t MovesLeft() { return static_cast<int32_t>(LegalPairs().size()); }

bool BoardStuck() {
  const BoardCells cells = CurrentCells();
  const bool any_tile = std::any_of(cells.begin(), cells.end(), [](uint8_t cell) { return cell != kEmptyCell; });
  return any_tile && !HasLegalPairOn(cells);
}

// ============================================================================================
// Locked tiles
// ============================================================================================
bool HasLockedTiles(const BoardCells& cells, const std::vector<CellPair>& legal, const PairFilter& allowed) {
  std::array<bool, kCells> free{};
  for (const CellPair& pair : legal) {
    free[CellIndex(pair.one.column, pair.one.row)] = true;
    free[CellIndex(pair.two.column, pair.two.row)] = true;
  }
  // The board of the set alone: a tile that leaves it is gone from the board too.
  Ringed ringed;
  std::vector<int32_t> locked;
  std::array<std::vector<int32_t>, 256> of_kind;
  for (int32_t index = 0; index < kCells; ++index) {
    if (cells[index] == kEmptyCell) continue;
    of_kind[cells[index]].push_back(index);
    if (free[index]) continue;
    locked.push_back(index);
    ringed.full[(index / kColumns + 1) * kWide + index % kColumns + 1] = true;
  }
  for (bool changed = true; changed && !locked.empty();) {
    changed = false;
    for (size_t k = 0; k < locked.size();) {
      const int32_t tile = locked[k];
      const bool open = OpenOn(ringed, tile);
      std::optional<Reach> reach;  // the tile's own, worked out once it is needed
      bool joins = false;
      for (const int32_t other : of_kind[cells[tile]]) {
        if (other == tile || (allowed && !allowed(tile, other))) continue;
        if (Neighbours(std::min(tile, other), std::max(tile, other))) {
          joins = true;
        } else if (open && OpenOn(ringed, other)) {
          if (!reach) reach = ReachOf(ringed, tile);
          joins = ReachesJoin(ringed, *reach, ReachOf(ringed, other));
        }
        if (joins) break;
      }
      if (!joins) {
        ++k;
        continue;
      }
      ringed.full[(tile / kColumns + 1) * kWide + tile % kColumns + 1] = false;
      locked[k] = locked.back();
      locked.pop_back();
      changed = true;
    }
  }
  return !locked.empty();
}

// ============================================================================================
// Shuffle
// ============================================================================================
ShuffleOutcome Shuffle(uint32_t seed) {
  const BoardCells before = CurrentCells();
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
    if (!kept) kept = cells;
    outcome.has_pair = true;
    if (SolveBoard(cells, kShuffleSolverBudget, GameSettle()).answer == SolveAnswer::kCleared) {
      kept = cells;
      outcome.clearable = true;
      break;
    }
  }
  // No arrangement with a pair (a board of lone tiles): the board stays as it was.
  const BoardCells& chosen = kept ? *kept : before;
  for (int32_t index = 0; index < kCells; ++index) SetCell(SpotOf(index).column, SpotOf(index).row, chosen[index]);
  RecordShuffle(before);
  return outcome;
}

}  // namespace velmora
