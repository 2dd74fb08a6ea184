// Legal pairs, the stuck test and the shuffle.
#include "game/engine/moves.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <random>
#include <utility>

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
// Each row and each column is a mask of its full cells, so a tile's reach and a clear stretch are a
// few bit operations each.
constexpr int32_t kWide = kColumns + 2;
constexpr int32_t kHigh = kRows + 2;

struct Ringed {
  std::array<uint16_t, kHigh> rows{};     // bit x: cell (x, y) full
  std::array<uint16_t, kWide> columns{};  // bit y: cell (x, y) full
  bool Full(int32_t x, int32_t y) const { return ((rows[y] >> x) & 1) != 0; }
  void Set(int32_t index, bool full) {
    const int32_t x = index % kColumns + 1;
    const int32_t y = index / kColumns + 1;
    if (full) {
      rows[y] |= static_cast<uint16_t>(1u << x);
      columns[x] |= static_cast<uint16_t>(1u << y);
    } else {
      rows[y] &= static_cast<uint16_t>(~(1u << x));
      columns[x] &= static_cast<uint16_t>(~(1u << y));
    }
  }
};

Ringed RingedOf(const BoardCells& cells) {
  Ringed ringed;
  for (int32_t row = 0; row < kRows; ++row) {
    for (int32_t column = 0; column < kColumns; ++column) {
      if (cells[row * kColumns + column] == kEmptyCell) continue;
      ringed.rows[row + 1] |= static_cast<uint16_t>(1u << (column + 1));
      ringed.columns[column + 1] |= static_cast<uint16_t>(1u << (row + 1));
    }
  }
  return ringed;
}

// The tiles of each kind in board order: the first of a kind, and after each tile the next of its
// kind (-1 after the last), so that a tile meets only its own kind.
struct KindChains {
  std::array<int8_t, 256> first;
  std::array<int8_t, kCells> next;
};

KindChains KindChainsOf(const BoardCells& cells) {
  KindChains chains;
  chains.first.fill(-1);
  for (int32_t index = kCells - 1; index >= 0; --index) {
    if (cells[index] == kEmptyCell) continue;
    chains.next[index] = chains.first[cells[index]];
    chains.first[cells[index]] = static_cast<int8_t>(index);
  }
  return chains;
}

// How far a tile sees along its row and its column through empty cells (its own place included).
struct Reach {
  int32_t x, y;
  int32_t left, right, up, down;
};

// The last cell before the first full one below `at` in `line` (0 when none is full).
int32_t SeesDown(uint32_t line, int32_t at) {
  const uint32_t below = line & ((1u << at) - 1);
  return below == 0 ? 0 : std::bit_width(below);
}

// The last cell before the first full one above `at` in `line` (`last` when none is full).
int32_t SeesUp(uint32_t line, int32_t at, int32_t last) {
  const uint32_t above = line >> (at + 1);
  return above == 0 ? last : at + std::countr_zero(above);
}

Reach ReachOf(const Ringed& ringed, int32_t index) {
  const int32_t x = index % kColumns + 1;
  const int32_t y = index / kColumns + 1;
  return {x,
          y,
          SeesDown(ringed.rows[y], x),
          SeesUp(ringed.rows[y], x, kWide - 1),
          SeesDown(ringed.columns[x], y),
          SeesUp(ringed.columns[x], y, kHigh - 1)};
}

// The cells from `low` to `high` of a line.
uint32_t Span(int32_t low, int32_t high) { return ((2u << high) - 1) & ~((1u << low) - 1); }

// A line of at most two turns is a row, a column and a row (or a column, a row and a column), any
// of them of length 0: each tile sees the middle segment's ends along its own line, and the middle
// segment between them is empty. The same rule as PairAllowed, which the tests hold it to, at a
// fraction of its cost.
bool ReachesJoin(const Ringed& ringed, const Reach& a, const Reach& b) {
  // A middle segment down column x: x in both tiles' row reach, no row between them full at x.
  if (const int32_t low = std::max(a.left, b.left), high = std::min(a.right, b.right); low <= high) {
    uint32_t blocked = 0;
    for (int32_t y = std::min(a.y, b.y) + 1; y < std::max(a.y, b.y); ++y) blocked |= ringed.rows[y];
    if ((Span(low, high) & ~blocked) != 0) return true;
  }
  // A middle segment along row y, the same way round.
  if (const int32_t low = std::max(a.up, b.up), high = std::min(a.down, b.down); low <= high) {
    uint32_t blocked = 0;
    for (int32_t x = std::min(a.x, b.x) + 1; x < std::max(a.x, b.x); ++x) blocked |= ringed.columns[x];
    if ((Span(low, high) & ~blocked) != 0) return true;
  }
  return false;
}

// Whether a cell has an empty neighbour on `ringed` (the ring round the board counts as empty): a
// line of more than one step must leave it that way.
bool OpenOn(const Ringed& ringed, int32_t index) {
  const int32_t x = index % kColumns + 1;
  const int32_t y = index / kColumns + 1;
  return (ringed.rows[y] >> (x - 1) & 5u) != 5u || (ringed.columns[x] >> (y - 1) & 5u) != 5u;
}

// Calls `found` for each legal pair in order until it answers false.
template <typename Found>
void ForEachLegalPair(const BoardCells& cells, Found found) {
  const Ringed ringed = RingedOf(cells);
  const KindChains chains = KindChainsOf(cells);
  std::array<Reach, kCells> reach{};
  std::array<bool, kCells> exposed{};
  for (int32_t index = 0; index < kCells; ++index) {
    exposed[index] = cells[index] != kEmptyCell && OpenOn(ringed, index);
    if (exposed[index]) reach[index] = ReachOf(ringed, index);
  }
  for (int32_t one = 0; one < kCells; ++one) {
    if (cells[one] == kEmptyCell) continue;
    for (int32_t two = chains.next[one]; two >= 0; two = chains.next[two]) {
      const bool joins =
          Neighbours(one, two) || (exposed[one] && exposed[two] && ReachesJoin(ringed, reach[one], reach[two]));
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
bool HasLockedTiles(const BoardCells& cells, const std::vector<CellPair>& legal, const PairFilter& allowed,
                    LeavingOrder* order) {
  std::array<bool, kCells> in_set{};
  for (int32_t index = 0; index < kCells; ++index) in_set[index] = cells[index] != kEmptyCell;
  for (const CellPair& pair : legal) {
    in_set[CellIndex(pair.one.column, pair.one.row)] = false;
    in_set[CellIndex(pair.two.column, pair.two.row)] = false;
  }
  // The board of the set alone: a tile that leaves it is gone from the board too.
  Ringed ringed;
  std::vector<int32_t> locked;
  for (int32_t index = 0; index < kCells; ++index) {
    if (!in_set[index]) continue;
    locked.push_back(index);
    ringed.Set(index, true);
  }
  if (order != nullptr) {
    std::sort(locked.begin(), locked.end(),
              [order](int32_t a, int32_t b) { return std::pair(order->place[a], a) < std::pair(order->place[b], b); });
  }
  const KindChains chains = KindChainsOf(cells);
  // A tile's reach is worked out again only when a tile has left the set since.
  std::array<Reach, kCells> reaches{};
  std::array<int32_t, kCells> reach_at;
  reach_at.fill(-1);
  int32_t departures = 0;
  const auto reach = [&](int32_t index) -> const Reach& {
    if (reach_at[index] != departures) {
      reaches[index] = ReachOf(ringed, index);
      reach_at[index] = departures;
    }
    return reaches[index];
  };
  const auto leave = [&](int32_t index) {
    in_set[index] = false;
    ringed.Set(index, false);
    if (order != nullptr) order->place[index] = departures;
    ++departures;
  };
  for (bool changed = true; changed && !locked.empty();) {
    changed = false;
    size_t kept = 0;  // the tiles still in the set, in their order
    for (const int32_t tile : locked) {
      if (!in_set[tile]) continue;  // it left with a partner
      const bool open = OpenOn(ringed, tile);
      int32_t partner = -1;
      for (int32_t other = chains.first[cells[tile]]; other >= 0 && partner < 0; other = chains.next[other]) {
        if (other == tile) continue;
        const bool joins = Neighbours(std::min(tile, other), std::max(tile, other)) ||
                           (open && OpenOn(ringed, other) && ReachesJoin(ringed, reach(tile), reach(other)));
        if (joins && (!allowed || allowed(tile, other))) partner = other;  // the filter is a call: asked last
      }
      if (partner < 0) {
        locked[kept++] = tile;
        continue;
      }
      leave(tile);
      // The line that takes the tile to a partner in the set takes the partner to it too.
      if (in_set[partner]) leave(partner);
      changed = true;
    }
    locked.resize(kept);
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
