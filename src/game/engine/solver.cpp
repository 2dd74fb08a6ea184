// The solver's search.
#include "game/engine/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

namespace {

constexpr int32_t kKindValues = 256;  // a loaded board may hold any byte as a kind

// A set of cells, or of a board's original tiles: 84 bits.
struct CellSet {
  uint64_t low = 0;   // cells 0..63
  uint64_t high = 0;  // cells 64..83
  bool operator==(const CellSet&) const = default;
  void Flip(int32_t index) {
    if (index < 64) {
      low ^= uint64_t{1} << index;
    } else {
      high ^= uint64_t{1} << (index - 64);
    }
  }
  CellSet Without(const CellSet& other) const { return {low & ~other.low, high & ~other.high}; }
};
uint64_t CellSetHash(const CellSet& set) {
  const uint64_t mixed = (set.low ^ (set.high * 0xC2B2AE3D27D4EB4FULL)) * 0x9E3779B97F4A7C15ULL;
  return mixed ^ (mixed >> 29);
}

// The sets known to fail: open addressing over a table that doubles at half full. The empty set
// marks a free slot: an empty board is cleared, so it is never stored. Beside the slots, a mark
// per set in a bit field eight times their number answers most misses from the cache: the search
// asks for many sets that were never stored.
class CellSetTable {
 public:
  bool contains(const CellSet& set) const {
    if (slots_.empty()) return false;
    const uint64_t hash = CellSetHash(set);
    if (!Marked(marks_, hash)) return false;
    for (size_t at = hash & mask_;; at = (at + 1) & mask_) {
      if (slots_[at] == set) return true;
      if (slots_[at] == CellSet{}) return false;
    }
  }
  void insert(const CellSet& set) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    if (Place(slots_, marks_, mask_, set)) ++size_;
  }

 private:
  static constexpr int32_t kMarksPerSlot = 8;
  static size_t MarkOf(const std::vector<uint64_t>& marks, uint64_t hash) {
    return static_cast<size_t>(hash >> 40) & (64 * marks.size() - 1);
  }
  static bool Marked(const std::vector<uint64_t>& marks, uint64_t hash) {
    const size_t mark = MarkOf(marks, hash);
    return (marks[mark / 64] >> (mark % 64) & 1) != 0;
  }
  static bool Place(std::vector<CellSet>& slots, std::vector<uint64_t>& marks, size_t mask, const CellSet& set) {
    const uint64_t hash = CellSetHash(set);
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
      if (slots[at] == set) return false;
      if (slots[at] == CellSet{}) {
        slots[at] = set;
        const size_t mark = MarkOf(marks, hash);
        marks[mark / 64] |= uint64_t{1} << (mark % 64);
        return true;
      }
    }
  }
  void Grow() {
    std::vector<CellSet> bigger(slots_.empty() ? 1024 : 2 * slots_.size());
    std::vector<uint64_t> marks(bigger.size() * kMarksPerSlot / 64);
    const size_t mask = bigger.size() - 1;
    for (const CellSet& set : slots_) {
      if (set != CellSet{}) Place(bigger, marks, mask, set);
    }
    slots_ = std::move(bigger);
    marks_ = std::move(marks);
    mask_ = mask;
  }
  std::vector<CellSet> slots_;
  std::vector<uint64_t> marks_;
  size_t mask_ = 0;
  size_t size_ = 0;
};

int32_t IndexOf(Spot spot) { return CellIndex(spot.column, spot.row); }

Spot SpotOf(int32_t index) {
  return {static_cast<uint8_t>(index % kColumns + 1), static_cast<uint8_t>(index / kColumns + 1)};
}

int32_t PairCode(int32_t one, int32_t two) { return one < two ? one * kCells + two : two * kCells + one; }

// ============================================================================================
// Proofs that a board is dead
// ============================================================================================

// Two kinds of two tiles each, crossed in a 2 x 2 square (AB over BA): a line out of either tile
// of a kind must pass a tile of the other or turn three times, so neither kind ever leaves.
bool CrossedSquare(const BoardCells& cells, const std::array<int32_t, kKindValues>& counts) {
  for (int32_t row = 0; row + 1 < kRows; ++row) {
    for (int32_t column = 0; column + 1 < kColumns; ++column) {
      const int32_t at = row * kColumns + column;
      const uint8_t a = cells[at];
      const uint8_t b = cells[at + 1];
      if (a == kEmptyCell || b == kEmptyCell || a == b) continue;
      if (cells[at + kColumns] == b && cells[at + kColumns + 1] == a && counts[a] == 2 && counts[b] == 2) return true;
    }
  }
  return false;
}

// ============================================================================================
// The search without gravity
// ============================================================================================
// Tiles never move and a pair that leaves only empties cells, so a line open now stays open: a
// legal pair stays legal until one of its tiles goes. These consequences make the search small.
// - A position is its set of occupied cells (the transposition table's key).
// - A kind whose tiles can all leave now goes at once: any way to clear the board still works
//   with those tiles gone first.
// - A board that cannot be cleared stays so with whole kinds added: a way to clear the larger board
//   would clear the smaller one, its own kinds' pairs in the same order, every line as open or more.
//   So a position whose tiles less one whole kind are a known failure fails too; the table meets
//   the same remainder again under many a kind that it does not need.
// - Once a pair tried first from a position has failed, no way on from that position uses that
//   pair at all (it could have been played first), so the pairs tried after it never play it:
//   it is banned below them. A kind whose tiles can no longer be matched without a banned pair is
//   dead; a pair that no such matching uses is never played, and one that every such matching uses
//   goes at once when it can, as a whole kind does. A position failed under bans has truly failed,
//   so the table keeps it.
// - Tiles locked so that none of them can ever leave stay so as others go, unless they lose
//   partners: to a ban, or to a pair of their own kind. The locked tiles' test runs again only then.
struct Search {
  BoardCells cells{};
  std::array<int32_t, kKindValues> counts{};  // tiles of each kind on the board
  CellSet occupied;
  std::array<CellSet, kKindValues> of_kind{};  // the cells of each kind's tiles
  std::vector<uint8_t> kinds;                  // the kinds the board started with
  int32_t tiles = 0;
  CellSetTable failed;  // positions known not to clear
  std::vector<CellPair> path;
  std::vector<uint8_t> banned = std::vector<uint8_t>(kCells * kCells, 0);  // by PairCode
  std::array<int32_t, kKindValues> kind_bans{};                            // banned pairs per kind
  PairFilter allowed;    // the pairs that a way on may still take, for the locked tiles' test
  LeavingOrder leaving;  // the locked tiles' test's last order, a good one for the next
  // What can lock tiles that were free, in force on the path: bans, and pairs that left tiles of
  // their kind behind (those tiles lost partners). Their count when the path's last locked tiles'
  // test found none.
  int64_t lock_risks = 0;
  int64_t unlocked_at_risks = -1;
  bool many_first = true;  // the order of the moves: kinds with many tiles left first, or few
  const std::atomic<bool>* stop = nullptr;
  int64_t nodes = 0;
  int64_t budget = 0;
  bool out_of_budget = false;
};

bool Banned(const Search& search, const CellPair& pair) {
  return search.banned[PairCode(IndexOf(pair.one), IndexOf(pair.two))] != 0;
}

void Ban(Search& search, const CellPair& pair, uint8_t kind, bool on) {
  search.banned[PairCode(IndexOf(pair.one), IndexOf(pair.two))] += on ? 1 : -1;
  search.kind_bans[kind] += on ? 1 : -1;
  search.lock_risks += on ? 1 : -1;
}

void Take(Search& search, const CellPair& pair, uint8_t kind, bool out) {
  const int32_t one = IndexOf(pair.one);
  const int32_t two = IndexOf(pair.two);
  search.cells[one] = out ? kEmptyCell : kind;
  search.cells[two] = out ? kEmptyCell : kind;
  search.occupied.Flip(one);
  search.occupied.Flip(two);
  search.of_kind[kind].Flip(one);
  search.of_kind[kind].Flip(two);
  if (!out && search.counts[kind] > 0) --search.lock_risks;
  search.counts[kind] += out ? -2 : 2;
  if (out && search.counts[kind] > 0) ++search.lock_risks;
  search.tiles += out ? -2 : 2;
}

constexpr int32_t kMostClearedAtOnce = 6;  // a dealt kind has at most six tiles

// The cells of a kind's tiles, in board order.
std::vector<int32_t> TilesOf(const Search& search, uint8_t kind) {
  std::vector<int32_t> tiles;
  tiles.reserve(static_cast<size_t>(search.counts[kind]));
  for (uint64_t low = search.of_kind[kind].low; low != 0; low &= low - 1) tiles.push_back(std::countr_zero(low));
  for (uint64_t high = search.of_kind[kind].high; high != 0; high &= high - 1) {
    tiles.push_back(64 + std::countr_zero(high));
  }
  return tiles;
}

// The ways to match a kind's tiles in pairs without a banned one, as bits of the pairs (bit
// `i * kMostClearedAtOnce + j` for the kind's tiles i < j in board order): the pairs that some way
// uses and those that every way uses. Every way to clear the board matches the kind in one of them.
struct KindMatchings {
  bool any = false;
  uint64_t used = 0;    // by some way
  uint64_t forced = 0;  // by every way
};

uint64_t PairBit(size_t i, size_t j) { return uint64_t{1} << (i * kMostClearedAtOnce + j); }

void AddMatchings(const Search& search, const std::vector<int32_t>& tiles, uint32_t left, uint64_t pairs,
                  KindMatchings& matchings) {
  if (left == 0) {
    matchings.forced = matchings.any ? matchings.forced & pairs : pairs;
    matchings.used |= pairs;
    matchings.any = true;
    return;
  }
  const auto first = static_cast<size_t>(std::countr_zero(left));
  for (size_t other = first + 1; other < tiles.size(); ++other) {
    if ((left >> other & 1) == 0 || search.banned[PairCode(tiles[first], tiles[other])] != 0) continue;
    AddMatchings(search, tiles, left & ~(1u << first) & ~(1u << other), pairs | PairBit(first, other), matchings);
  }
}

KindMatchings MatchingsOf(const Search& search, const std::vector<int32_t>& tiles) {
  KindMatchings matchings;
  AddMatchings(search, tiles, (1u << tiles.size()) - 1, 0, matchings);
  return matchings;
}

uint64_t PairBitOf(const std::vector<int32_t>& tiles, const CellPair& pair) {
  const auto place = [&tiles](Spot spot) {
    return static_cast<size_t>(std::find(tiles.begin(), tiles.end(), IndexOf(spot)) - tiles.begin());
  };
  const size_t one = place(pair.one);
  const size_t two = place(pair.two);
  return PairBit(std::min(one, two), std::max(one, two));
}

// Whether the kind's matchings are worth working out: only bans narrow them.
bool MatchingsAsked(const Search& search, uint8_t kind) {
  return search.kind_bans[kind] != 0 && search.counts[kind] > 0 && search.counts[kind] <= kMostClearedAtOnce;
}

// Narrows `moves` by the bans' consequences for the kinds' matchings: a pair that no way to match
// its kind uses is dropped, and a pair that every way uses is `forced`: when it can leave now, it
// can leave first. False when the bans leave some kind no way to be matched.
bool NarrowByMatchings(const Search& search, std::vector<CellPair>& moves, std::optional<CellPair>& forced) {
  for (const uint8_t kind : search.kinds) {
    if (!MatchingsAsked(search, kind)) continue;
    const std::vector<int32_t> tiles = TilesOf(search, kind);
    const KindMatchings matchings = MatchingsOf(search, tiles);
    if (!matchings.any) return false;
    std::erase_if(moves, [&](const CellPair& move) {
      if (search.cells[IndexOf(move.one)] != kind) return false;
      const uint64_t bit = PairBitOf(tiles, move);
      if ((matchings.forced & bit) != 0) forced = move;
      return (matchings.used & bit) == 0;
    });
  }
  return true;
}

// Whether some way to match the pair's kind without a banned pair uses it.
bool PairUsable(const Search& search, const CellPair& pair) {
  const uint8_t kind = search.cells[IndexOf(pair.one)];
  if (!MatchingsAsked(search, kind)) return true;
  const std::vector<int32_t> tiles = TilesOf(search, kind);
  return (MatchingsOf(search, tiles).used & PairBitOf(tiles, pair)) != 0;
}

// Pairs that take every tile in `tiles` (one kind) off now, one after another, into `pairs`; false
// when no order of legal pairs that are not banned does.
bool ClearsKind(const Search& search, BoardCells& cells, std::vector<int32_t>& tiles, std::vector<CellPair>& pairs) {
  if (tiles.empty()) return true;
  for (size_t i = 0; i < tiles.size(); ++i) {
    for (size_t j = i + 1; j < tiles.size(); ++j) {
      const CellPair pair{SpotOf(tiles[i]), SpotOf(tiles[j])};
      if (Banned(search, pair) || !PairLegalOn(cells, pair.one, pair.two)) continue;
      const uint8_t kind = cells[tiles[i]];
      const int32_t one = tiles[i];
      const int32_t two = tiles[j];
      cells[one] = kEmptyCell;
      cells[two] = kEmptyCell;
      tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(j));
      tiles.erase(tiles.begin() + static_cast<std::ptrdiff_t>(i));
      pairs.push_back(pair);
      if (ClearsKind(search, cells, tiles, pairs)) return true;
      pairs.pop_back();
      tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(i), one);
      tiles.insert(tiles.begin() + static_cast<std::ptrdiff_t>(j), two);
      cells[one] = kind;
      cells[two] = kind;
    }
  }
  return false;
}

// A kind whose tiles can all leave now, with the pairs that take them; none when no kind can.
std::vector<CellPair> WholeKindNow(const Search& search, const std::vector<CellPair>& moves) {
  std::array<bool, kKindValues> tried{};
  for (const CellPair& move : moves) {
    const uint8_t kind = search.cells[IndexOf(move.one)];
    if (tried[kind] || search.counts[kind] > kMostClearedAtOnce) continue;
    tried[kind] = true;
    if (search.counts[kind] == 2) return {move};
    std::vector<int32_t> tiles = TilesOf(search, kind);
    BoardCells cells = search.cells;
    std::vector<CellPair> pairs;
    if (ClearsKind(search, cells, tiles, pairs)) return pairs;
  }
  return {};
}

bool Clears(Search& search);

// Whether the position less the tiles of one of its kinds is a known failure.
bool FailsWithoutAKind(const Search& search) {
  for (const uint8_t kind : search.kinds) {
    if (search.counts[kind] == 0 || search.counts[kind] == search.tiles) continue;
    if (search.failed.contains(search.occupied.Without(search.of_kind[kind]))) return true;
  }
  return false;
}

// Plays `pairs` (one kind), searches on, and takes them back when that failed.
bool ClearsAfter(Search& search, const std::vector<CellPair>& pairs) {
  const uint8_t kind = search.cells[IndexOf(pairs.front().one)];
  for (const CellPair& pair : pairs) {
    Take(search, pair, kind, true);
    search.path.push_back(pair);
  }
  if (Clears(search)) return true;
  for (auto pair = pairs.rbegin(); pair != pairs.rend(); ++pair) {
    search.path.pop_back();
    Take(search, *pair, kind, false);
  }
  return false;
}

bool Clears(Search& search) {
  if (search.tiles == 0) return true;
  if (search.failed.contains(search.occupied) || FailsWithoutAKind(search)) return false;
  if (++search.nodes > search.budget || (search.stop != nullptr && search.stop->load(std::memory_order_relaxed))) {
    search.out_of_budget = true;
    return false;
  }
  std::vector<CellPair> moves = LegalPairsOn(search.cells);
  std::erase_if(moves, [&search](const CellPair& move) { return Banned(search, move); });
  std::optional<CellPair> forced;
  const bool matchable = NarrowByMatchings(search, moves, forced);
  const int64_t unlocked_at = search.unlocked_at_risks;
  const bool lock_known = unlocked_at == search.lock_risks;
  if (!matchable || moves.empty() || CrossedSquare(search.cells, search.counts) ||
      (!lock_known && HasLockedTiles(search.cells, moves, search.allowed, &search.leaving))) {
    search.failed.insert(search.occupied);
    return false;
  }
  search.unlocked_at_risks = search.lock_risks;
  std::vector<CellPair> whole = WholeKindNow(search, moves);
  if (whole.empty() && forced) whole = {*forced};
  if (!whole.empty()) {
    const bool cleared = ClearsAfter(search, whole);
    search.unlocked_at_risks = unlocked_at;
    if (cleared) return true;
    if (!search.out_of_budget) search.failed.insert(search.occupied);
    return false;
  }
  // By the kinds' tiles left, many first or few first as the round asks.
  std::stable_sort(moves.begin(), moves.end(), [&search](const CellPair& a, const CellPair& b) {
    const int32_t left_a = search.counts[search.cells[IndexOf(a.one)]];
    const int32_t left_b = search.counts[search.cells[IndexOf(b.one)]];
    return search.many_first ? left_a > left_b : left_a < left_b;
  });
  size_t bans = 0;
  bool cleared = false;
  for (const CellPair& move : moves) {
    // The pairs tried before it, banned now, may have left it no way to match its kind: then it
    // is banned too, untried.
    if (PairUsable(search, move)) {
      cleared = ClearsAfter(search, {move});
      if (cleared || search.out_of_budget) break;
    }
    const uint8_t kind = search.cells[IndexOf(move.one)];
    Ban(search, move, kind, true);
    ++bans;
    // Every way on matches the kind without the pairs banned: when none is left, nothing after it
    // can clear either.
    if (MatchingsAsked(search, kind) && !MatchingsOf(search, TilesOf(search, kind)).any) break;
  }
  for (size_t k = 0; k < bans; ++k) Ban(search, moves[k], search.cells[IndexOf(moves[k].one)], false);
  search.unlocked_at_risks = unlocked_at;
  if (!cleared && !search.out_of_budget) search.failed.insert(search.occupied);
  return cleared;
}

constexpr int64_t kFirstRoundNodes = 1000;  // the first round's allowance for each order; doubled each round

// ============================================================================================
// The search with gravity
// ============================================================================================
// Tiles move, but a column keeps its tiles in their order, so the position is the set of the
// board's original tiles still on it. Lines can close as tiles fall, so nothing is taken at once.
struct FallingSearch {
  CellSetTable failed;
  std::vector<CellPair> path;
  const std::atomic<bool>* stop = nullptr;
  int64_t nodes = 0;
  int64_t budget = 0;
  bool out_of_budget = false;
};

// `tiles` holds at each cell the original tile there (its first index + 1), moved as the cells fall.
bool ClearsFalling(FallingSearch& search, const BoardCells& cells, const BoardCells& tiles, CellSet left,
                   int32_t count) {
  if (count == 0) return true;
  if (search.failed.contains(left)) return false;
  if (++search.nodes > search.budget || (search.stop != nullptr && search.stop->load(std::memory_order_relaxed))) {
    search.out_of_budget = true;
    return false;
  }
  std::array<int32_t, kKindValues> counts{};
  for (const uint8_t cell : cells) {
    if (cell != kEmptyCell) ++counts[cell];
  }
  std::vector<CellPair> moves = LegalPairsOn(cells);
  std::stable_sort(moves.begin(), moves.end(), [&cells, &counts](const CellPair& a, const CellPair& b) {
    return counts[cells[IndexOf(a.one)]] < counts[cells[IndexOf(b.one)]];
  });
  for (const CellPair& move : moves) {
    BoardCells next = cells;
    BoardCells next_tiles = tiles;
    CellSet next_left = left;
    next_left.Flip(tiles[IndexOf(move.one)] - 1);
    next_left.Flip(tiles[IndexOf(move.two)] - 1);
    RemovePair(next, move.one, move.two, Settle::kFall);
    RemovePair(next_tiles, move.one, move.two, Settle::kFall);
    search.path.push_back(move);
    if (ClearsFalling(search, next, next_tiles, next_left, count - 2)) return true;
    search.path.pop_back();
    if (search.out_of_budget) return false;
  }
  search.failed.insert(left);
  return false;
}

}  // namespace

Solution SolveBoard(const BoardCells& cells, int64_t node_budget, Settle settle, const std::atomic<bool>* stop) {
  Search search;
  search.stop = stop;
  // A tile leaves only with a partner that some way to match its kind without a banned pair takes.
  search.allowed = [&search](int32_t one, int32_t two) {
    return search.banned[PairCode(one, two)] == 0 && PairUsable(search, CellPair{SpotOf(one), SpotOf(two)});
  };
  search.cells = cells;
  search.budget = node_budget;
  for (int32_t index = 0; index < kCells; ++index) {
    if (cells[index] == kEmptyCell) continue;
    if (search.counts[cells[index]]++ == 0) search.kinds.push_back(cells[index]);
    ++search.tiles;
    search.occupied.Flip(index);
    search.of_kind[cells[index]].Flip(index);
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
    falling.stop = stop;
    BoardCells tiles{};
    for (int32_t index = 0; index < kCells; ++index) {
      if (cells[index] != kEmptyCell) tiles[index] = static_cast<uint8_t>(index + 1);
    }
    const bool cleared = ClearsFalling(falling, cells, tiles, search.occupied, search.tiles);
    solution.nodes = falling.nodes;
    solution.answer =
        cleared ? SolveAnswer::kCleared : (falling.out_of_budget ? SolveAnswer::kUnknown : SolveAnswer::kNoSolution);
    if (cleared) solution.pairs = std::move(falling.path);
    return solution;
  }
  // Tiles that can never leave prove it at once, whatever the budget.
  if (search.tiles > 0 && HasLockedTiles(cells, LegalPairsOn(cells))) {
    solution.answer = SolveAnswer::kNoSolution;
    return solution;
  }
  // Rounds of growing node allowances, the two move orders in turn: a board one order is slow on
  // the other often decides at once. The positions known to fail are facts of the board whatever
  // the order, so every round starts with all that the rounds before it learnt.
  bool cleared = false;
  for (int64_t allowance = kFirstRoundNodes;; allowance *= 2) {
    bool decided = false;
    for (const bool many_first : {true, false}) {
      search.many_first = many_first;
      search.out_of_budget = false;
      search.budget = std::min(search.nodes + allowance, node_budget);
      cleared = Clears(search);
      decided = cleared || !search.out_of_budget;
      if (decided || search.nodes >= node_budget || (stop != nullptr && stop->load())) break;
    }
    if (decided || search.nodes >= node_budget || (stop != nullptr && stop->load())) break;
  }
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

std::string PairText(const CellPair& pair) { return SpotText(pair.one) + " " + SpotText(pair.two) + "\n"; }

}  // namespace

std::string SolveText(const BoardCells& cells, int32_t& exit_code, Settle settle) {
  const std::vector<CellPair> now = LegalPairsOn(cells);
  std::string text = "moves left: " + std::to_string(now.size()) + "\n";
  for (const CellPair& pair : now) text += PairText(pair);
  text += kSolutionLine;
  text += "\n";
  const Solution solution = SolveBoard(cells, kSolverBudget, settle);
  switch (solution.answer) {
    case SolveAnswer::kCleared:
      for (const CellPair& pair : solution.pairs) text += PairText(pair);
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
