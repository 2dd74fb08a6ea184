// The solver: whether a board can be cleared, with one full order of pairs when it can. Boards
// that are dead on sight (a kind with an odd count, tiles locked so that none of them can ever
// reach a partner, two kinds crossed in a square) are answered at once; the rest by a depth-first
// search over the sets of occupied cells that remembers the sets that failed (and so knows any set
// that is one of them with a whole kind more) and never plays again a pair that failed first from
// a position above it. It runs in rounds of growing allowances, the kinds with many tiles first and
// then those with few, each round keeping the sets that failed before it. A node budget bounds it
// as a safety stop, so it always ends, with "unknown" when the budget ran out first.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"

namespace velmora {

// ---- Solver ------------------------------------------------------------------------------------------
constexpr int64_t kSolverBudget = 200000;  // nodes: boards looked at; no stated deal 0..9,999 needs it

constexpr int64_t kHintSolverBudget = 500;  // nodes a hint waits for (some tens of ms) before searching on aside

enum class SolveAnswer { kCleared, kNoSolution, kUnknown };

struct Solution {
  SolveAnswer answer = SolveAnswer::kUnknown;
  std::vector<CellPair> pairs;  // when cleared: the pairs in the order they leave the board
  int64_t nodes = 0;            // boards looked at
};

// Searches `cells` for an order of pairs that empties it, the tiles settling after each pair as
// `settle` says. An empty board is cleared by no pairs; a kind with an odd count of tiles can never
// be cleared and answers "no" at once.
// `stop`, when given, is read at every node: once it holds true the search ends "unknown" (a
// search on another thread is called off this way; the solver touches no state but its own).
Solution SolveBoard(const BoardCells& cells, int64_t node_budget = kSolverBudget, Settle settle = Settle::kStay,
                    const std::atomic<bool>* stop = nullptr);

// ---- The solver's command line -----------------------------------------------------------------
constexpr int32_t kSolvedExit = 0;
constexpr int32_t kNoSolutionExit = 1;
constexpr int32_t kWrongUseExit = 2;  // a usage or file error, also of --deal
constexpr int32_t kUnknownExit = 3;

constexpr char kSolutionLine[] = "solution:";  // between the pairs that can leave now and the way to clear

// The text --solve prints for a board: "moves left: N" and the N pairs that can leave now, one a
// line as "c1,r1 c2,r2"; then the line "solution:"; then the pairs of one way to clear the board in
// the order they leave (none for a board already cleared), or "no solution" or "unknown".
// `exit_code` gets its code.
std::string SolveText(const BoardCells& cells, int32_t& exit_code, Settle settle = Settle::kStay);

}  // namespace velmora
