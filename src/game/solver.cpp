// The solver's search.
#include "game/solver.h"

#include <algorithm>
#include <array>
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

bool Clears(Search& search) {
  if (search.tiles == 0) return true;
  if (search.failed.contains(search.occupied)) return false;
  if (++search.nodes > search.budget) {
    search.out_of_budget = true;
    return false;
  }
  std::vector<CellPair> moves = LegalPairsOn(search.cells);
  // The last two tiles of a kind that pair now can go at once: taking them only empties cells, so
  // every line of a way to clear the rest stays open.
  for (const CellPair& move : moves) {
    if (search.counts[search.cells[IndexOf(move.one)]] == 2) {
      moves = {move};
      break;
    }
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

}  // namespace

Solution SolveBoard(const BoardCells& cells, int64_t node_budget) {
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

}  // namespace velmora
