// The solver's search.
#include "game/engine/solver.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

namespace velmora {

namespace {

constexpr int32_t kKindValues = 256;  // a loaded board may hold any byte as a kind

// The set of occupied cells names a board position exactly: tiles never move.
struct Occupied {
  uint64_t low = 0;   // cells 0..63
  uint64_t high = 0;  // cells 64..83
  bool operator==(const Occupied&) const = default;
  void Flip(int32_t index) {
    if (index < 64) {
      low ^= uint64_t{1} << index;
    } else {
      high ^= uint64_t{1} << (index - 64);
    }
  }
};
struct OccupiedHash {
  size_t operator()(const Occupied& set) const {
    return std::hash<uint64_t>{}(set.low * 0x9E3779B97F4A7C15ULL ^ set.high);
  }
};

struct Search {
  BoardCells cells{};
  std::array<int32_t, kKindValues> counts{};  // tiles of each kind on the board
  Occupied occupied;
  int32_t tiles = 0;
  std::unordered_set<Occupied, OccupiedHash> failed;  // positions known not to clear
  std::vector<CellPair> path;
  int64_t nodes = 0;
  int64_t budget = 0;
  bool out_of_budget = false;
};

int32_t IndexOf(Spot spot) { return CellIndex(spot.column, spot.row); }

Spot SpotOf(int32_t index) {
  return {static_cast<uint8_t>(index % kColumns + 1), static_cast<uint8_t>(index / kColumns + 1)};
}

void Take(Search& search, const CellPair& pair, uint8_t kind, bool out) {
  const int32_t one = IndexOf(pair.one);
  const int32_t two = IndexOf(pair.two);
  search.cells[one] = out ? kEmptyCell : kind;
  search.cells[two] = out ? kEmptyCell : kind;
  search.occupied.Flip(one);
  search.occupied.Flip(two);
  search.counts[kind] += out ? -2 : 2;
  search.tiles += out ? -2 : 2;
}

constexpr int32_t kMostClearedAtOnce = 6;  // a dealt kind has at most six tiles

// Pairs that take every tile of `kind` off now, one after another, into `pairs`; false when no
// order of legal pairs does. `tiles` are the kind's cells still on `cells`.
bool ClearsKind(BoardCells& cells, std::vector<int32_t>& tiles, std::vector<CellPair>& pairs) {
  if (tiles.empty()) return true;
  for (size_t i = 0; i < tiles.size(); ++i) {
    for (size_t j = i + 1; j < tiles.size(); ++j) {
      const CellPair pair{SpotOf(tiles[i]), SpotOf(tiles[j])};
      if (!PairLegalOn(cells, pair.one, pair.two)) continue;
      const uint8_t kind = cells[tiles[i]];
      const int32_t one = tiles[i];
      const int32_t two = tiles[j];
      cells[one] = kEmptyCell;
      cells[two] = kEmptyCell;
      tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(j));
      tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
      pairs.push_back(pair);
      if (ClearsKind(cells, tiles, pairs)) return true;
      pairs.pop_back();
      tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(i), one);
      tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(j), two);
      cells[one] = kind;
      cells[two] = kind;
    }
  }
  return false;
}

// A kind whose tiles can all leave now can go at once: taking them only empties cells, so every
// line of a way to clear the rest stays open, and no later choice needs them. The pairs, or none.
std::vector<CellPair> WholeKindNow(const Search& search, const std::vector<CellPair>& moves) {
  std::array<bool, kKindValues> tried{};
  for (const CellPair& move : moves) {
    const uint8_t kind = search.cells[IndexOf(move.one)];
    if (tried[kind] || search.counts[kind] > kMostClearedAtOnce) continue;
    tried[kind] = true;
    std::vector<int32_t> tiles;
    for (int32_t index = 0; index < kCells; ++index) {
      if (search.cells[index] == kind) tiles.push_back(index);
    }
    BoardCells cells = search.cells;
    std::vector<CellPair> pairs;
    if (ClearsKind(cells, tiles, pairs)) return pairs;
  }
  return {};
}

bool Clears(Search& search) {
  if (search.tiles == 0) return true;
  if (search.failed.contains(search.occupied)) return false;
  if (++search.nodes > search.budget) {
    search.out_of_budget = true;
    return false;
  }
  std::vector<CellPair> moves = LegalPairsOn(search.cells);
  if (const std::vector<CellPair> whole = WholeKindNow(search, moves); !whole.empty()) {
    const uint8_t kind = search.cells[IndexOf(whole.front().one)];
    for (const CellPair& pair : whole) {
      Take(search, pair, kind, true);
      search.path.push_back(pair);
    }
    if (Clears(search)) return true;
    for (auto pair = whole.rbegin(); pair != whole.rend(); ++pair) {
      search.path.pop_back();
      Take(search, *pair, kind, false);
    }
    if (!search.out_of_budget) search.failed.insert(search.occupied);
    return false;
  }
  // Kinds with few tiles left first: they have the fewest ways to go wrong.
  std::stable_sort(moves.begin(), moves.end(), [&search](const CellPair& a, const CellPair& b) {
    return search.counts[search.cells[IndexOf(a.one)]] < search.counts[search.cells[IndexOf(b.one)]];
  });
  for (const CellPair& move : moves) {
    const uint8_t kind = search.cells[IndexOf(move.one)];
    Take(search, move, kind, true);
    search.path.push_back(move);
    if (Clears(search)) return true;
    search.path.pop_back();
    Take(search, move, kind, false);
    if (search.out_of_budget) return false;
  }
  search.failed.insert(search.occupied);
  return false;
}

// With gravity the tiles move, so a position is the whole board, and taking a kind at once is no
// longer safe (the fall may close a line). A plain search over the legal pairs.
struct BoardHash {
  size_t operator()(const BoardCells& cells) const {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(cells.data()), cells.size()));
  }
};

struct FallingSearch {
  std::unordered_set<BoardCells, BoardHash> failed;
  std::vector<CellPair> path;
  int64_t nodes = 0;
  int64_t budget = 0;
  bool out_of_budget = false;
};

bool ClearsFalling(FallingSearch& search, const BoardCells& cells, int32_t tiles) {
  if (tiles == 0) return true;
  if (search.failed.contains(cells)) return false;
  if (++search.nodes > search.budget) {
    search.out_of_budget = true;
    return false;
  }
  for (const CellPair& move : LegalPairsOn(cells)) {
    BoardCells next = cells;
    RemovePair(next, move.one, move.two, Settle::kFall);
    search.path.push_back(move);
    if (ClearsFalling(search, next, tiles - 2)) return true;
    search.path.pop_back();
    if (search.out_of_budget) return false;
  }
  search.failed.insert(cells);
  return false;
}

}  // namespace

Solution SolveBoard(const BoardCells& cells, int64_t node_budget, Settle settle) {
  Search search;
  search.cells = cells;
  search.budget = node_budget;
  for (int32_t index = 0; index < kCells; ++index) {
    if (cells[index] == kEmptyCell) continue;
    ++search.counts[cells[index]];
    ++search.tiles;
    search.occupied.Flip(index);
  }
  Solution solution;
  // A kind with an odd count always keeps one tile that nothing can take.
  if (std::any_of(search.counts.begin(), search.counts.end(), [](int32_t count) { return count % 2 != 0; })) {
    solution.answer = SolveAnswer::kNoSolution;
    return solution;
  }
  if (settle == Settle::kFall) {
    FallingSearch falling;
    falling.budget = node_budget;
    const bool cleared = ClearsFalling(falling, cells, search.tiles);
    solution.nodes = falling.nodes;
    solution.answer =
        cleared ? SolveAnswer::kCleared : (falling.out_of_budget ? SolveAnswer::kUnknown : SolveAnswer::kNoSolution);
    if (cleared) solution.pairs = std::move(falling.path);
    return solution;
  }
  const bool cleared = Clears(search);
  solution.nodes = search.nodes;
  if (cleared) {
    solution.answer = SolveAnswer::kCleared;
    solution.pairs = std::move(search.path);
  } else {
    solution.answer = search.out_of_budget ? SolveAnswer::kUnknown : SolveAnswer::kNoSolution;
  }
  return solution;
}

// ============================================================================================
// The solver's command line
// ============================================================================================
namespace {

std::string SpotText(Spot spot) { return std::to_string(spot.column) + "," + std::to_string(spot.row); }

}  // namespace

std::string SolveText(const BoardCells& cells, int32_t& exit_code, Settle settle) {
  std::string text = "moves left: " + std::to_string(LegalPairsOn(cells).size()) + "\n";
  const Solution solution = SolveBoard(cells, kSolverBudget, settle);
  switch (solution.answer) {
    case SolveAnswer::kCleared:
      for (const CellPair& pair : solution.pairs) text += SpotText(pair.one) + " " + SpotText(pair.two) + "\n";
      exit_code = kSolvedExit;
      break;
    case SolveAnswer::kNoSolution:
      text += "no solution\n";
      exit_code = kNoSolutionExit;
      break;
    case SolveAnswer::kUnknown:
      text += "unknown\n";
      exit_code = kUnknownExit;
      break;
  }
  return text;
}

}  // namespace velmora
