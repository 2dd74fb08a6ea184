// Legal pairs, the stuck test, the undo record, the shuffle, the solver and deals by number, on
// small boards drawn as seven rows of twelve characters: '.' empty, each letter a kind of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/solver.h"
#include "platform/testing.h"
#include "support/reset_all.h"

namespace velmora {
namespace {

using Picture = std::array<std::string, kRows>;

// Turns a drawing into the engine's cell values. A row shorter than kColumns makes at() throw, so
// a mistyped board ends the test instead of being read past its end; characters beyond the last
// column are not looked at.
BoardCells CellsOf(const Picture& picture) {
  BoardCells cells{};
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) {
      const char c = picture[row - 1].at(column - 1);
      // The kind is the distance from 'A' plus one, so 'A' is 1, 'Z' is 26, '[' is 27 and 'i' is
      // 41. The dot needs its own case because its code lies below 'A' and would otherwise wrap
      // into a large kind number.
      cells[CellIndex(column, row)] = c == '.' ? 0 : static_cast<uint8_t>(c - 'A' + 1);
    }
  }
  return cells;
}

// Puts a picture on the game's board with tiles left counted from it.
void Put(const Picture& picture) {
  // Cells run row by row from the top left, so index 12 is column 1 of row 2. SetCell does not
  // touch the count of tiles left, which is why it is counted here and set at the end; without
  // that, TilesLeft would still tell of the board before.
  const BoardCells cells = CellsOf(picture);
  int32_t tiles = 0;
  for (int32_t index = 0; index < kCells; ++index) {
    SetCell(index % kColumns + 1, index / kColumns + 1, cells[index]);
    if (cells[index] != 0) ++tiles;
  }
  SetTilesLeft(tiles);
}

// Writes each pair as "column,row column,row;" in list order, so one string comparison checks both
// the pairs and the order they come in.
std::string PairsText(const std::vector<CellPair>& pairs) {
  std::string text;
  for (const CellPair& pair : pairs) {
    text += std::to_string(pair.one.column) + "," + std::to_string(pair.one.row) + " " +
            std::to_string(pair.two.column) + "," + std::to_string(pair.two.row) + ";";
  }
  return text;
}

// Plays `pairs` on `cells` through the pairing rule; true when every one was legal in its turn and
// the board ends empty.
bool PlaysOut(BoardCells cells, const std::vector<CellPair>& pairs, Settle settle = Settle::kStay) {
  // The cells are a copy, so the caller's board stays whole. Each pair is tested on the board its
  // forerunners left, since a pair may become legal only after another has gone, or when tiles
  // have fallen; the same pairs in another order can fail.
  for (const CellPair& pair : pairs) {
    if (!PairJoins(cells, pair.one, pair.two)) return false;
    RemovePair(cells, pair.one, pair.two, settle);
  }
  return std::all_of(cells.begin(), cells.end(), [](uint8_t cell) { return cell == 0; });
}

// Always the first legal pair: the order a hurried player (or a naive program) takes.
bool GreedyClears(BoardCells cells) {
  for (;;) {
    // The empty board has to be recognised before the pairs are asked for: it has no legal pair
    // either, and would otherwise count as a failure. Each round takes two tiles off, so the loop
    // ends.
    if (std::all_of(cells.begin(), cells.end(), [](uint8_t cell) { return cell == 0; })) return true;
    const std::vector<CellPair> pairs = LegalPairsOn(cells);
    if (pairs.empty()) return false;
    cells[CellIndex(pairs[0].one.column, pairs[0].one.row)] = 0;
    cells[CellIndex(pairs[0].two.column, pairs[0].two.row)] = 0;
  }
}

// Counts the tiles of each kind on the game's board and leaves empty cells out, so two boards with
// the same tiles in different places give equal maps.
std::map<uint8_t, int32_t> KindCounts() {
  std::map<uint8_t, int32_t> counts;
  for (const uint8_t cell : CurrentCells()) {
    if (cell != 0) ++counts[cell];
  }
  return counts;
}

// The board, the selection and the record of removed pairs belong to the engine and outlive a
// test, so each test starts from a reset engine.
class Moves : public ::testing::Test {
 protected:
  void SetUp() override { velmora_test::ResetAll<velmora_test::Layer::kEngine>(); }
};

// Besides being a case of its own, the empty board is the one that has no legal pair and yet is
// neither stuck nor unsolvable.
const Picture kEmpty = {"............", "............", "............", "............",
                        "............", "............", "............"};

// Two kinds crossed in a 2 by 2 square: no line of two turns joins either pair.
const Picture kCrossedSquare = {"............", "............", "....AB......", "....BA......",
                                "............", "............", "............"};

// Scan order goes by cell index: the pair's earlier cell comes first, and pairs are sorted by that
// cell, then by the other. With four tiles in the corners this gives 4 * 3 / 2 = 6 pairs, and 12,1
// (index 11) comes before 1,7 (index 72).
TEST_F(Moves, LegalPairsInScanOrder) {
  struct Case {
    const char* what;
    Picture board;
    // The expected list as PairsText writes it, or null where the board has too many pairs to
    // spell out and only one of them is looked for.
    const char* pairs;
  };
  // clang-format off
  const Case cases[] = {
      {"an empty board", kEmpty, ""},
      {"one pair on an open board", {"............", ".A..........", "............", "............",
                                     "............", "..........A.", "............"}, "2,2 11,6;"},
      {"four of a kind give six pairs", {"A..........A", "............", "............", "............",
                                         "............", "............", "A..........A"},
       "1,1 12,1;1,1 1,7;1,1 12,7;12,1 1,7;12,1 12,7;1,7 12,7;"},
      {"the crossed square", kCrossedSquare, ""},
      {"neighbours of one kind among walls", {"BCDEFGHIJKLM", "NOPQRSTUVWXY", "ZBCDEFGHIJKL", "MNOPQAARSTUV",
                                               "WXYZBCDEFGHI", "JKLMNOPQRSTU", "VWXYZBCDEFGH"},
       // Row 1 and row 7 pair their own kinds round the edges; the walled-in A A pair as neighbours.
       nullptr},
      {"a lone tile and a different kind", {"A...........", "............", "............", "............",
                                            "............", "............", "...........B"}, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    Put(c.board);
    const std::vector<CellPair> pairs = LegalPairs();
    EXPECT_EQ(MovesLeft(), static_cast<int32_t>(pairs.size())) << c.what;
    if (c.pairs != nullptr) {
      EXPECT_EQ(PairsText(pairs), c.pairs) << c.what;
    } else {
      EXPECT_NE(PairsText(pairs).find("6,4 7,4;"), std::string::npos) << c.what;
    }
    // Every listed pair is one the pick would take, and no other same-kind pair is.
    const BoardCells cells = CurrentCells();
    // Goes through every two cells once, the lower index first, as the list itself does. Empty
    // cells and different kinds are among them, so PairJoins has to refuse those too for the two
    // sides to agree.
    for (int32_t one = 0; one < kCells; ++one) {
      for (int32_t two = one + 1; two < kCells; ++two) {
        const Spot a{static_cast<uint8_t>(one % kColumns + 1), static_cast<uint8_t>(one / kColumns + 1)};
        const Spot b{static_cast<uint8_t>(two % kColumns + 1), static_cast<uint8_t>(two / kColumns + 1)};
        const bool listed = std::any_of(pairs.begin(), pairs.end(), [&](const CellPair& p) {
          return p.one.column == a.column && p.one.row == a.row && p.two.column == b.column && p.two.row == b.row;
        });
        EXPECT_EQ(listed, PairJoins(cells, a, b)) << c.what << " at " << one << " and " << two;
      }
    }
  }
}

// The legal pairs come from a quicker test of the line than the pick's walk: both must agree.
TEST_F(Moves, LegalPairsAgreeWithThePickOnRandomBoards) {
  // The seed is fixed and the numbers are cut down with % rather than a library distribution, so
  // the boards are the same on every run and with every standard library.
  std::mt19937 random(20261216);
  for (int32_t board = 0; board < 150; ++board) {
    // From 0 to 99 percent, so the boards range from empty to nearly full. With only three kinds
    // there are many pairs of one kind, and the line between them decides most answers.
    const int32_t fill_percent = static_cast<int32_t>(random() % 100);
    BoardCells cells{};
    for (uint8_t& cell : cells) {
      cell = static_cast<int32_t>(random() % 100) < fill_percent ? static_cast<uint8_t>(1 + random() % 3) : 0;
    }
    const std::vector<CellPair> pairs = LegalPairsOn(cells);
    int32_t joined = 0;
    for (int32_t one = 0; one < kCells; ++one) {
      for (int32_t two = one + 1; two < kCells; ++two) {
        const Spot a{static_cast<uint8_t>(one % kColumns + 1), static_cast<uint8_t>(one / kColumns + 1)};
        const Spot b{static_cast<uint8_t>(two % kColumns + 1), static_cast<uint8_t>(two / kColumns + 1)};
        const bool joins = PairJoins(cells, a, b);
        EXPECT_EQ(PairLegalOn(cells, a, b), joins) << "board " << board << " cells " << one << ", " << two;
        // Counting what the pick accepts also checks LegalPairsOn: a pair it misses or lists twice
        // makes its size differ from this count.
        joined += joins ? 1 : 0;
      }
    }
    EXPECT_EQ(static_cast<int32_t>(pairs.size()), joined) << "board " << board;
  }
}

// Having no pair is not enough to be stuck. The empty board has none either but is finished, and
// two lone tiles of different kinds are stuck although nothing stands between them.
TEST_F(Moves, StuckOnlyWithTilesAndNoPair) {
  const std::pair<Picture, bool> cases[] = {
      {kEmpty, false},
      {kCrossedSquare, true},
      {{"A...........", "............", "............", "............", "............", "............", "...........B"},
       true},
      {{"A...........", "............", "............", "............", "............", "............", "...........A"},
       false},
  };
  for (const auto& [board, stuck] : cases) {
    Put(board);
    // The message shows rows 3 and 4, where the crossed square lies.
    EXPECT_EQ(BoardStuck(), stuck) << board[2] << "/" << board[3];
  }
}

// The record works as a stack: the pair removed last comes back first. The tile count goes 4, 2, 0
// as the pairs leave and 2, 4 as they return, and one undo too many changes nothing.
TEST_F(Moves, UndoPutsTheLatestPairBackInOrder) {
  Put({"A..........A", "............", "B.........B.", "............", "............", "............", "............"});
  const BoardCells start = CurrentCells();
  EXPECT_FALSE(UndoPair().has_value()) << "nothing to undo yet";
  SelectSpot(1, 1);
  SelectSpot(12, 1);
  ASSERT_TRUE(ResolveSelection().pair_left);
  const BoardCells after_first = CurrentCells();
  // Picked right to left on purpose: the record must keep the order of the picks, 11 then 1, and
  // not the scan order in which LegalPairs would name the two cells.
  SelectSpot(11, 3);
  SelectSpot(1, 3);
  ASSERT_TRUE(ResolveSelection().pair_left);
  EXPECT_EQ(TilesLeft(), 0);
  ASSERT_EQ(RemovedPairs().size(), 2u);

  const std::optional<RemovedPair> last = UndoPair();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->kind, 2);
  EXPECT_EQ(last->one.column, 11);
  EXPECT_EQ(last->two.column, 1);
  EXPECT_EQ(CurrentCells(), after_first);
  EXPECT_EQ(TilesLeft(), 2);
  ASSERT_TRUE(UndoPair().has_value());
  EXPECT_EQ(CurrentCells(), start);
  EXPECT_EQ(TilesLeft(), 4);
  EXPECT_FALSE(UndoPair().has_value());
  EXPECT_EQ(TilesLeft(), 4);
}

TEST_F(Moves, RefusedPicksAreNotRecordedAndDealsClearTheRecord) {
  // The two spots picked below both hold an A, so the refusal comes from the missing line and not
  // from a difference of kind.
  Put(kCrossedSquare);
  SelectSpot(5, 3);
  SelectSpot(6, 4);
  EXPECT_FALSE(ResolveSelection().pair_left);
  EXPECT_TRUE(RemovedPairs().empty());

  const std::vector<std::pair<const char*, std::function<void()>>> clearers = {
      {"a deal", [] { DealBoard(); }},
      {"a numbered deal", [] { DealNumberedBoard(5); }},
      {"a cleared board", [] { ClearBoard(); }},
  };
  for (const auto& [what, clear] : clearers) {
    // The board is put up afresh for each clearer, because the one before has replaced or emptied
    // it, and a pair has to leave first so that there is a record to clear.
    Put({"AA..........", "............", "............", "............", "............", "............",
         "............"});
    SelectSpot(1, 1);
    SelectSpot(2, 1);
    ASSERT_TRUE(ResolveSelection().pair_left);
    clear();
    EXPECT_TRUE(RemovedPairs().empty()) << what;
  }
}

// An undo is all or nothing. With one of its two cells taken, the other must stay empty as well,
// or a tile would come back without its partner. The count stays 0 because SetCell, used here to
// fill the cell, does not count tiles.
TEST_F(Moves, UndoLeavesACellThatIsNoLongerEmpty) {
  Put({"AA..........", "............", "............", "............", "............", "............", "............"});
  SelectSpot(1, 1);
  SelectSpot(2, 1);
  ASSERT_TRUE(ResolveSelection().pair_left);
  SetCell(2, 1, 7);
  EXPECT_FALSE(UndoPair().has_value());
  EXPECT_EQ(Cell(1, 1), 0);
  EXPECT_EQ(Cell(2, 1), 7);
  EXPECT_EQ(TilesLeft(), 0);
}

// The second board holds three tiles of each of 26 kinds, 78 in all, so it can be given a pair but
// never be cleared; the others have even counts. A shuffle may only exchange kinds among the
// occupied cells.
TEST_F(Moves, ShuffleKeepsCellsAndKindsAndGivesAPair) {
  // clang-format off
  const Picture boards[] = {
      kCrossedSquare,
      {"ABCDEFGHIJKL", "MNOPQRSTUVWX", "YZABCDEFGHIJ", "KLMNOPQRSTUV", "WXYZABCDEFGH", "IJKLMNOPQRST", "UVWXYZ......"},
      {"....ABAB....", "....BABA....", "............", "............", "............", "....CDCD....", "....DCDC...."},
  };
  // clang-format on
  for (uint32_t seed = 0; seed < 6; ++seed) {
    for (const Picture& board : boards) {
      Put(board);
      const std::map<uint8_t, int32_t> kinds = KindCounts();
      const BoardCells before = CurrentCells();
      const ShuffleOutcome outcome = Shuffle(seed);
      EXPECT_TRUE(outcome.has_pair) << board[0];
      // Asks the board itself, so that has_pair is not taken on the outcome's word alone.
      EXPECT_FALSE(BoardStuck()) << board[0];
      EXPECT_EQ(KindCounts(), kinds) << board[0];
      EXPECT_EQ(TilesLeft(),
                static_cast<int32_t>(std::count_if(before.begin(), before.end(), [](uint8_t c) { return c != 0; })))
          << board[0];
      const BoardCells after = CurrentCells();
      for (int32_t index = 0; index < kCells; ++index) EXPECT_EQ(after[index] == 0, before[index] == 0) << index;
      // The claim is tested one way only: a board called clearable must be solved, while a false
      // flag says nothing that is checked here.
      if (outcome.clearable) {
        EXPECT_EQ(SolveBoard(after).answer, SolveAnswer::kCleared) << board[0];
      }
    }
  }
}

// With one tile of each kind no arrangement gives a pair, so the tiles must stay exactly where
// they were and not merely keep their kinds.
TEST_F(Moves, ShuffleOfLoneTilesLeavesTheBoard) {
  const Picture board = {"A...........", "............", "............", "............",
                         "............", "............", "...........B"};
  Put(board);
  const ShuffleOutcome outcome = Shuffle(3);
  EXPECT_FALSE(outcome.has_pair);
  EXPECT_EQ(CurrentCells(), CellsOf(board));
}

// The answers come from the drawings themselves. Three tiles of one kind always leave one over,
// and a free pair beside the crossed square can leave without helping it, so the solver has to say
// no even where a first move exists.
TEST_F(Moves, SolverAgainstBoardsWithAKnownAnswer) {
  struct Case {
    const char* what;
    Picture board;
    SolveAnswer answer;
    int32_t greedy_clears;  // 1 yes, 0 no, -1 not asked
  };
  // clang-format off
  const Case cases[] = {
      {"an empty board", kEmpty, SolveAnswer::kCleared, 1},
      {"one open pair", {"A...........", "............", "............", "............", "............",
                         "............", "...........A"}, SolveAnswer::kCleared, 1},
      // Taking the first pair found walls the rest in; another order clears it.
      {"a block the first pair found spoils", {"............", "............", "....CCAB....", "....CBBA....",
                                                "....ACAB....", "............", "............"},
       SolveAnswer::kCleared, 0},
      {"no pair at all", kCrossedSquare, SolveAnswer::kNoSolution, 0},
      {"a free pair beside a crossed square", {"C...........", "............", "....AB......", "....BA......",
                                               "............", "............", "...........C"},
       SolveAnswer::kNoSolution, 0},
      {"an odd tile that never pairs", {"A...........", "A...........", "A...........", "............",
                                        "............", "............", "............"},
       SolveAnswer::kNoSolution, 0},
      {"a full board of two-tile kinds in rows", {"ABCDEFABCDEF", "GHIJKLGHIJKL", "MNOPQRMNOPQR",
                                                  "STUVWXSTUVWX", "YZ[\\]^YZ[\\]^", "_`abc__`abc_",
                                                  "defghidefghi"},
       SolveAnswer::kCleared, -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    const BoardCells cells = CellsOf(c.board);
    const Solution solution = SolveBoard(cells);
    EXPECT_EQ(solution.answer, c.answer) << c.what;
    // The greedy run shows what the search adds: on the spoiled block it gets stuck although a
    // full clearing exists.
    if (c.greedy_clears >= 0) {
      EXPECT_EQ(GreedyClears(cells), c.greedy_clears == 1) << c.what;
    }
    if (c.answer == SolveAnswer::kCleared) {
      // The way is replayed rather than compared with a fixed list, since a board may have
      // several. Without a solution the list must be empty, so that a partial way is never handed
      // out as an answer.
      EXPECT_TRUE(PlaysOut(cells, solution.pairs)) << c.what << ": " << PairsText(solution.pairs);
    } else {
      EXPECT_TRUE(solution.pairs.empty()) << c.what;
    }
  }
}

TEST_F(Moves, SolverEndsUnknownWhenItsBudgetRunsOut) {
  DealNumberedBoard(1);
  // The full search has to settle this deal in more than one node, otherwise the budget of 1 below
  // would cut nothing. Running out must give kUnknown and not kNoSolution, which would claim a
  // proof.
  const Solution full = SolveBoard(CurrentCells());
  ASSERT_NE(full.answer, SolveAnswer::kUnknown);
  ASSERT_GT(full.nodes, 1);
  const Solution cut = SolveBoard(CurrentCells(), 1);
  EXPECT_EQ(cut.answer, SolveAnswer::kUnknown);
  EXPECT_TRUE(cut.pairs.empty());
}

TEST_F(Moves, SolverClearsStatedDealsWithPairsThePickTakes) {
  for (uint32_t number = 100; number < 110; ++number) {
    DealNumberedBoard(number);
    const BoardCells cells = CurrentCells();
    const Solution solution = SolveBoard(cells, 5000);
    // Only a cleared answer brings pairs to replay. A full board has 7 * 12 = 84 tiles, so a
    // complete way is 42 pairs.
    if (solution.answer == SolveAnswer::kCleared) {
      EXPECT_EQ(solution.pairs.size(), 42u) << number;
      EXPECT_TRUE(PlaysOut(cells, solution.pairs)) << number;
    }
  }
}

// Every order of legal pairs, tried to the end: the answer a solver must give on small boards.
bool AnyOrderClears(const BoardCells& cells, Settle settle, std::set<BoardCells>& failed) {
  if (std::all_of(cells.begin(), cells.end(), [](uint8_t cell) { return cell == 0; })) return true;
  // Different orders often meet in the same board, as when two independent pairs leave in either
  // order, so a board that failed is not searched again. Whether it fails depends on the settle
  // rule, so the set must not be shared between kStay and kFall; callers start a new one for each
  // search.
  if (failed.contains(cells)) return false;
  for (const CellPair& pair : LegalPairsOn(cells)) {
    BoardCells next = cells;
    RemovePair(next, pair.one, pair.two, settle);
    if (AnyOrderClears(next, settle, failed)) return true;
  }
  // Stored only after every pair has been tried. A success needs no memory, as it returns straight
  // up through all the calls.
  failed.insert(cells);
  return false;
}

TEST_F(Moves, SolverWithGravityAgreesWithEveryOrderOnSmallBoards) {
  // 24 tiles of kinds 1..12 stacked in columns 4..9 (as gravity leaves them), in many orders.
  std::mt19937 random(7);
  int32_t cleared = 0;
  int32_t cleared_still = 0;
  for (int32_t board = 0; board < 150; ++board) {
    std::array<uint8_t, 24> tiles{};
    // Gives each of the kinds 1 to 12 two tiles: i = 0 and i = 12 are both kind 1.
    for (int32_t i = 0; i < 24; ++i) tiles[i] = static_cast<uint8_t>(i % 12 + 1);
    std::shuffle(tiles.begin(), tiles.end(), random);
    BoardCells cells{};
    // Fills from the bottom row up: i = 0 lands at column 4, row 7 and i = 23 at column 9, row 4.
    // No tile has a gap below it, so the board is already settled before the first pair falls.
    for (int32_t i = 0; i < 24; ++i) cells[CellIndex(4 + i % 6, kRows - i / 6)] = tiles[i];
    // The same start is solved under both rules, since the tiles that fall change which pairs can
    // follow.
    for (const Settle settle : {Settle::kStay, Settle::kFall}) {
      const Solution solution = SolveBoard(cells, kSolverBudget, settle);
      std::set<BoardCells> failed;
      const bool clears = AnyOrderClears(cells, settle, failed);
      ASSERT_NE(solution.answer, SolveAnswer::kUnknown) << board;
      EXPECT_EQ(solution.answer == SolveAnswer::kCleared, clears)
          << board << (settle == Settle::kFall ? " falling" : "");
      if (clears) {
        EXPECT_TRUE(PlaysOut(cells, solution.pairs, settle)) << board;
        if (settle == Settle::kFall) ++cleared;
        if (settle == Settle::kStay) ++cleared_still;
      }
    }
  }
  // Both answers must turn up among the falling boards, or the agreement above would have tested
  // the solver on one of them only. The count without gravity is shown just for information.
  EXPECT_GT(cleared, 0) << cleared_still;
  EXPECT_LT(cleared, 150) << cleared_still;
}

// Blocks of 6 by 4 tiles of kinds with two, four and six tiles in the middle of the board: the search's shortcuts
// (whole kinds at once, pairs banned after failing, locked tiles) against every order of pairs.
TEST_F(Moves, SolverAgreesWithEveryOrderOnBoardsOfLargerKinds) {
  std::mt19937 random(33);
  int32_t cleared = 0;
  int32_t locked_seen = 0;
  // Lives outside the loop so that the order learnt on one board is carried into the next, as the
  // check further down needs.
  LeavingOrder leaving;
  for (int32_t board = 0; board < 300; ++board) {
    std::vector<uint8_t> tiles;
    for (uint8_t kind = 1; tiles.size() < 24; ++kind) {
      // Draws 2, 4 or 6 tiles, cut to what is left of 24. All the counts are even, so the rest is
      // even too: after 22 tiles a draw of 6 becomes 2. No kind is left with an odd tile, and only
      // the layout decides whether a board clears.
      const size_t count = std::min<size_t>(2 * (1 + random() % 3), 24 - tiles.size());
      tiles.insert(tiles.end(), count, kind);
    }
    std::vector<int32_t> places;
    for (int32_t row = 3; row <= 6; ++row) {
      for (int32_t column = 4; column <= 9; ++column) places.push_back(CellIndex(column, row));
    }
    std::shuffle(places.begin(), places.end(), random);
    BoardCells cells{};
    for (size_t i = 0; i < tiles.size(); ++i) cells[places[i]] = tiles[i];
    std::set<BoardCells> failed;
    const bool clears = AnyOrderClears(cells, Settle::kStay, failed);
    const Solution solution = SolveBoard(cells);
    ASSERT_NE(solution.answer, SolveAnswer::kUnknown) << board;
    EXPECT_EQ(solution.answer == SolveAnswer::kCleared, clears) << board;
    if (clears) {
      ++cleared;
      EXPECT_TRUE(PlaysOut(cells, solution.pairs)) << board << ": " << PairsText(solution.pairs);
    }
    // A lock is a proof: a board with locked tiles never clears. The order the test tries the tiles
    // in, kept from board to board as a search keeps it, changes nothing of the answer.
    const bool locked = HasLockedTiles(cells, LegalPairsOn(cells));
    EXPECT_EQ(HasLockedTiles(cells, LegalPairsOn(cells), {}, &leaving), locked) << board;
    // The proof runs one way: a board without locked tiles may still fail to clear, so nothing is
    // asserted for it.
    if (locked) {
      ++locked_seen;
      EXPECT_FALSE(clears) << board;
    }
  }
  EXPECT_GT(cleared, 0);
  EXPECT_LT(cleared, 300);
  // Without a single locked board the check on locks would pass without having tested anything.
  EXPECT_GT(locked_seen, 0);
}

// Stated deals the solver finds hardest, thinned by taking whole kinds off, so that every order of
// pairs can still be tried: boards on which pairs fail and are banned, kinds are left one way to be
// matched and positions fail again under a kind more. The answer and the way against every order.
TEST_F(Moves, SolverAgreesWithEveryOrderOnThinnedHardDeals) {
  // clang-format off
  const Picture boards[] = {
      {"..A.BCDEFGHH", ".GGIA.JGEBCH", "....CKLBEMM.", "MN.BOPIMN...", ".P.LCFO.DQ..", "R.AQRE.B.B.Q",
       "..FAJK.QF..H"},
      {"A...A.B.....", "..CDA.EBB.F.", "E.G..HIGI..F", "J.HKL..EM..A", ".N.D.OFCE..F", ".F.GIAI.NA.F",
       "JM.BGK..L..O"},
      {"ABCD.BE.F...", "G.HIJDH.KL..", "EM.NOPQQ..F.", ".R.LMHN.....", ".NIJPO.Q.NN.", "QCA.KG.L....",
       ".....LHRN..."},
      {"AB.....CD.E.", "FG.HIJK.L..M", ".NONEM.P.Q.R", "LAEF..DQ.SDR", "AIO..S.HM..D", ".KNGCNQRREHR",
       "AJPBHHRHDQDM"},
  };
  // clang-format on
  int32_t cleared = 0;
  // The boards are small enough for every order to be tried, and the solver has to settle each
  // within its default budget, as kUnknown ends the test.
  for (const Picture& board : boards) {
    const BoardCells cells = CellsOf(board);
    std::set<BoardCells> failed;
    const bool clears = AnyOrderClears(cells, Settle::kStay, failed);
    const Solution solution = SolveBoard(cells);
    ASSERT_NE(solution.answer, SolveAnswer::kUnknown) << board[0];
    EXPECT_EQ(solution.answer == SolveAnswer::kCleared, clears) << board[0];
    if (clears) {
      ++cleared;
      EXPECT_TRUE(PlaysOut(cells, solution.pairs)) << board[0] << ": " << PairsText(solution.pairs);
    }
  }
  // Pins the mix of answers: two of the four boards clear and two do not. Changing a drawing can
  // change this number.
  EXPECT_EQ(cleared, 2);
}

// Locked means that some tiles can never leave, not that no pair is free: the eight C round the
// square can pair off, yet the square stays. The second board is not locked, as the outside A and
// B may free the square, though three tiles of a kind still never clear.
TEST_F(Moves, LockedTilesOnDrawnBoards) {
  struct Case {
    const char* what;
    Picture board;
    bool locked;
  };
  // clang-format off
  const Case cases[] = {
      {"a crossed square", kCrossedSquare, true},
      {"a crossed square with a third tile of each kind outside it",
       {"A...........", "............", "....AB......", "....BA......", "............", "............",
        "B..........."}, false},
      {"a crossed square walled in by a free pair", {"............", "...CCC......", "...CAB......",
                                                      "...CBA......", "...CCC......", "............",
                                                      "............"}, true},
      {"an open board", {"A..........A", "............", "..B....B....", "............", "............",
                         "............", "............"}, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    const BoardCells cells = CellsOf(c.board);
    EXPECT_EQ(HasLockedTiles(cells, LegalPairsOn(cells)), c.locked) << c.what;
    std::set<BoardCells> failed;
    if (c.locked) EXPECT_FALSE(AnyOrderClears(cells, Settle::kStay, failed)) << c.what;
  }
}

// What --solve prints: the pairs that can leave now, the line between, then the way or the answer.
TEST_F(Moves, SolveTextListsThePairsNowThenTheWay) {
  struct Case {
    const char* what;
    Picture board;
    const char* text;
    int32_t exit_code;
  };
  // clang-format off
  const Case cases[] = {
      {"a cleared board", kEmpty, "moves left: 0\nsolution:\n", kSolvedExit},
      {"two pairs", {"AB..........", "............", "............", "............", "............",
                     "............", "B..........A"},
       "moves left: 2\n1,1 12,7\n2,1 1,7\nsolution:\n1,1 12,7\n2,1 1,7\n", kSolvedExit},
      {"a crossed square", kCrossedSquare, "moves left: 0\nsolution:\nno solution\n", kNoSolutionExit},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Starts at a value that no case expects, so a SolveText that left it unset would show.
    int32_t exit_code = -1;
    EXPECT_EQ(SolveText(CellsOf(c.board), exit_code), c.text) << c.what;
    EXPECT_EQ(exit_code, c.exit_code) << c.what;
  }
}

TEST_F(Moves, DealsComeAgainByTheirNumber) {
  // DealBoard takes its number from the tick count, so the clock has to be set before the deal.
  tavixunit::testing::SetTickCount(4321);
  DealBoard();
  EXPECT_EQ(DealNumber(), 4321u);
  const BoardCells dealt = CurrentCells();
  // Another deal comes between, so the board compared at the end was really dealt again and is not
  // just the first one left standing.
  DealNumberedBoard(99);
  EXPECT_EQ(DealNumber(), 99u);
  EXPECT_NE(CurrentCells(), dealt);
  DealNumberedBoard(4321);
  EXPECT_EQ(CurrentCells(), dealt);
  EXPECT_EQ(TilesLeft(), kCells);
}

}  // namespace
}  // namespace velmora
