// Gravity and the step record on the engine: a pair that leaves lets the tiles above it fall and
// names every cell that changed; undo puts the tiles back where they stood, redo again, a shuffle is
// a step; the saved game keeps its mode where an older reader does not look; the line of a pair
// (fewest turns, then shortest) agrees with the pairing rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.h"
#include "game/engine/moves.h"
#include "game/engine/rules.h"
#include "game/engine/savegame.h"
#include "game/engine/solver.h"
#include "game/files/command_line.h"
#include "game/play/path.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace velmora::testing {
namespace {

// Plays small drawn boards through the engine and checks the cells, tile count and step record
// that come out. A test lays a picture with Put, chooses the mode with SetGameSettle where falling
// matters, removes a pair with Pick and compares CurrentCells or Shown with what it expects. The
// board, tile count, mode and step record belong to the engine and not to the fixture object, so
// SetUp resets the game layer before each test. Put leaves the mode alone, so a loop that plays
// both modes must set it on each round. The path tests need no mode, and the last one works on
// boards of its own.
class Gravity : public ::testing::Test {
 protected:
  void SetUp() override { velmora_test::ResetAll<velmora_test::Layer::kGame>(); }
  // The count is taken from the engine's cells, so SetBoard has to come first. TilesLeft then
  // matches the picture, which the undo tests rely on. Clearing the record last makes this board
  // the earliest one undo can reach, even when a test lays several boards in a row.
  static void Put(const Picture& picture) {
    SetBoard(picture);
    int32_t tiles = 0;
    for (const uint8_t cell : CurrentCells()) tiles += cell != kEmptyCell ? 1 : 0;
    SetTilesLeft(tiles);
    ClearUndoRecord();
  }
  // Kinds 1 and 3 come back as A and B and any other tile as #, so two different # tiles that
  // changed places would look the same here. Tests that must tell them apart compare CurrentCells
  // instead. Picture rows and columns count from 0, the board's from 1.
  static Picture Shown() {
    Picture picture;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) {
        const uint8_t cell = Cell(column, row);
        picture[row - 1].push_back(cell == 0 ? '.' : cell == 1 ? 'A' : cell == 3 ? 'B' : '#');
      }
    }
    return picture;
  }
  // Takes column before row, both from 1, as Cell does. The order of the two spots matters to
  // callers, because the outcome lists the first spot picked first.
  static SelectionOutcome Pick(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    SelectSpot(c1, r1);
    SelectSpot(c2, r2);
    return ResolveSelection();
  }
  // Only the first redraw_count entries are read. The set drops their order and any repeats, so
  // comparing it shows which cells were named, not how often.
  static std::set<std::pair<int32_t, int32_t>> Redrawn(const SelectionOutcome& outcome) {
    std::set<std::pair<int32_t, int32_t>> cells;
    for (int32_t k = 0; k < outcome.redraw_count; ++k) cells.insert({outcome.redraw[k].column, outcome.redraw[k].row});
    return cells;
  }
};

// Each case is played both ways: tiles that stay, and tiles that fall. Every cell that differs
// between the board before and after must be named in the outcome, and nothing else but the pair.
TEST_F(Gravity, APairLeavesAndTheTilesAboveItFallNamingEveryChangedCell) {
  // board is the picture before the pick and fallen the one expected under kFall; the kStay result
  // is worked out from board. In the first case column 1 loses its A in row 4, so # drops from row
  // 2 to 3 and B from 3 to 4. Column 6 loses row 5, so # goes from 3 to 4 and B from 4 to 5. Six
  // cells change with gravity, two without.
  struct Case {
    const char* what;
    Picture board;
    int32_t c1, r1, c2, r2;
    Picture fallen;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"two columns, tiles above both",
       {"............", "#...........", "B....#......", "A....B......", "#....A......", "##..###.....", "############"},
       1, 4, 6, 5,
       {"............", "............", "#...........", "B....#......", "#....B......", "##..###.....", "############"}},
      {"one column, the pair one above the other",
       {"..B.........", "..#.........", "..A.........", "..A.........", "..#.........", "..#.........", "############"},
       3, 3, 3, 4,
       {"............", "............", "..B.........", "..#.........", "..#.........", "..#.........", "############"}},
      {"one column, a tile between the pair falls with the rest",
       {"............", "..B.........", "..A.........", "..#.........", "..A.........", "..#.........", "############"},
       3, 3, 3, 5,
       {"............", "............", "............", "..B.........", "..#.........", "..#.........", "############"}},
      {"nothing above the pair: only the pair changes",
       {"AA..........", "............", "............", "............", "............", "............", "############"},
       1, 1, 2, 1,
       {"............", "............", "............", "............", "............", "............", "############"}},
      {"a hole higher up falls with the tiles",
       {"#...........", "............", "B...........", "A.A.........", "#...........", "#...........", "############"},
       1, 4, 3, 4,
       {"............", "#...........", "............", "B...........", "#...........", "#...........", "############"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    for (const Settle settle : {Settle::kStay, Settle::kFall}) {
      const std::string what = std::string(c.what) + (settle == Settle::kFall ? " (gravity)" : " (no gravity)");
      Put(c.board);
      SetGameSettle(settle);
      const BoardCells before = CurrentCells();
      const SelectionOutcome outcome = Pick(c.c1, c.r1, c.c2, c.r2);
      ASSERT_TRUE(outcome.pair_left) << what;
      // The pair leads the redraw list in the order it was picked, ahead of the cells changed by
      // falling. The set comparison further down cannot see this order.
      EXPECT_EQ(outcome.redraw[0].column, c.c1) << what;
      EXPECT_EQ(outcome.redraw[1].column, c.c2) << what;
      Picture expected = c.board;
      expected[c.r1 - 1][c.c1 - 1] = '.';
      expected[c.r2 - 1][c.c2 - 1] = '.';
      // A tile drops by the number of pair cells removed below it in its column, and holes are not
      // closed up. In the last case # moves from row 1 to row 2 and the hole under it from row 2
      // to row 3, while B lands in row 4.
      if (settle == Settle::kFall) expected = c.fallen;
      EXPECT_EQ(Shown(), expected) << what;
      std::set<std::pair<int32_t, int32_t>> changed;
      for (int32_t row = 1; row <= kRows; ++row) {
        for (int32_t column = 1; column <= kColumns; ++column) {
          if (before[CellIndex(column, row)] != Cell(column, row)) changed.insert({column, row});
        }
      }
      // The pair's cells are added by hand because the comparison would miss one if a tile of the
      // same kind fell into it: the value would be equal before and after although a tile had
      // left.
      changed.insert({c.c1, c.r1});
      changed.insert({c.c2, c.r2});
      EXPECT_EQ(Redrawn(outcome), changed) << what;
      // The board as RemovePair leaves it is the one the solver and the benchmarks play on.
      BoardCells removed = before;
      // RemovePair works on a copy of the cells from before the pick and is told the mode
      // directly. Equal cells afterwards show that picking on the game's board and removing on a
      // bare one settle alike, # tiles included.
      RemovePair(removed, Spot{static_cast<uint8_t>(c.c1), static_cast<uint8_t>(c.r1)},
                 Spot{static_cast<uint8_t>(c.c2), static_cast<uint8_t>(c.r2)}, settle);
      EXPECT_EQ(removed, CurrentCells()) << what;
    }
  }
}

TEST_F(Gravity, UndoPutsTheTilesBackWhereTheyStoodAndRedoPlaysThemAgain) {
  Put({"............", "............", "B....#......", "A....B......", "#....A......", "##..###.....", "############"});
  SetGameSettle(Settle::kFall);
  const BoardCells start = CurrentCells();
  ASSERT_TRUE(Pick(1, 4, 6, 5).pair_left);
  const BoardCells after_a = CurrentCells();
  // The B tiles fell into the places the A tiles left, where they pair.
  ASSERT_EQ(Cell(1, 4), 3);
  ASSERT_EQ(Cell(6, 5), 3);
  // The same four numbers pick a different pair now. B fell from row 3 to 4 in column 1 and from
  // row 4 to 5 in column 6, which are the two places the A tiles held.
  ASSERT_TRUE(Pick(1, 4, 6, 5).pair_left);
  const BoardCells after_b = CurrentCells();
  // The picture holds 23 tiles, so two pairs leave 19. Undo must bring the count back to 23 and
  // the first redo to 21, which shows that the count moves with the cells.
  EXPECT_EQ(TilesLeft(), 19);
  EXPECT_EQ(UndoSteps(), 2);

  ASSERT_TRUE(UndoStep().has_value());
  EXPECT_EQ(CurrentCells(), after_a);
  ASSERT_TRUE(UndoStep().has_value());
  EXPECT_EQ(CurrentCells(), start) << "the tiles stand where they stood before the first pair";
  EXPECT_EQ(TilesLeft(), 23);
  EXPECT_FALSE(UndoStep().has_value());
  EXPECT_EQ(RedoSteps(), 2);

  // Redo: the newest undo first.
  ASSERT_TRUE(RedoStep().has_value());
  EXPECT_EQ(CurrentCells(), after_a);
  EXPECT_EQ(TilesLeft(), 21);
  ASSERT_TRUE(RedoStep().has_value());
  EXPECT_EQ(CurrentCells(), after_b);
  EXPECT_FALSE(RedoStep().has_value());

  // A new pair forgets what could be redone.
  ASSERT_TRUE(UndoStep().has_value());
  ASSERT_TRUE(Pick(1, 4, 6, 5).pair_left);
  EXPECT_EQ(RedoSteps(), 0);
  EXPECT_FALSE(RedoStep().has_value());
  // A board changed under the record is left alone by both.
  ASSERT_TRUE(UndoStep().has_value());
  // The cell at column 12, row 1 has no part in the B pair waiting to be redone. Redo must refuse
  // all the same, so a change anywhere on the board is enough to block the step.
  SetCell(12, 1, 7);
  EXPECT_FALSE(RedoStep().has_value());
  EXPECT_EQ(Cell(12, 1), 7);
}

TEST_F(Gravity, AShuffleIsOneStepThatUndoTakesBack) {
  for (const Settle settle : {Settle::kStay, Settle::kFall}) {
    Put({"AA..........", "B...........", "#...........", "B...#.......", "#...#.......", "##..#.......",
         "##..#......."});
    SetGameSettle(settle);
    ASSERT_TRUE(Pick(1, 1, 2, 1).pair_left);
    const BoardCells before_shuffle = CurrentCells();
    // Counted after the pair has left, since a shuffle moves tiles without removing any. Undoing
    // the shuffle must therefore give this same number.
    const int32_t tiles = TilesLeft();
    Shuffle(7);
    // If the shuffle moved nothing, the check after the undo would pass without proving anything,
    // so the test stops here instead.
    ASSERT_NE(CurrentCells(), before_shuffle) << "the shuffle must move something for this test";
    const BoardCells shuffled = CurrentCells();
    EXPECT_EQ(UndoSteps(), 2);
    ASSERT_TRUE(UndoStep().has_value());
    EXPECT_EQ(CurrentCells(), before_shuffle);
    EXPECT_EQ(TilesLeft(), tiles);
    ASSERT_TRUE(UndoStep().has_value());
    EXPECT_EQ(Cell(1, 1), 1) << "and the pair before it";
    ASSERT_TRUE(RedoStep().has_value());
    ASSERT_TRUE(RedoStep().has_value());
    // Redo must bring back the very arrangement the shuffle made, not deal out a new one.
    EXPECT_EQ(CurrentCells(), shuffled);
  }
}

TEST_F(Gravity, TheSavedGameKeepsItsModeOnALineOlderReadersLeaveUnread) {
  velmora_test::ScratchFolder folder("velmora-gravity-save");
  DealNumberedBoard(12);
  SetGameSettle(Settle::kFall);
  ASSERT_TRUE(WriteSavedBoard(kSaveGameFile));
  const std::string text = velmora_test::ReadWholeFile(kSaveGameFile);
  EXPECT_EQ(text, SavedBoardText(CurrentCells()) + "mode(gravity)\r\n")
      << "the 84 lines stay as they are, the mode comes after them";

  struct Case {
    const char* what;
    std::string content;
    Settle settle;
  };
  // Every case starts with this same board text, so only what follows it can change the mode. An
  // unknown mode still reads as a good file and gives kStay.
  const std::string board = SavedBoardText(CurrentCells());
  const std::vector<Case> cases = {
      {"an older file", board, Settle::kStay},
      {"a gravity game", text, Settle::kFall},
      {"the mode's line in other case and with a blank", board + "MODE(Gravity) \r\n", Settle::kFall},
      {"something else after the board", board + "mode(sideways)\r\n", Settle::kStay},
      {"the line without its end", board + "mode(gravity)", Settle::kFall},
  };
  for (const Case& c : cases) {
    velmora_test::WriteWholeFile(kSaveGameFile, c.content);
    const SavedBoard saved = ReadSavedBoard(kSaveGameFile);
    ASSERT_EQ(saved.status, SavedBoardStatus::kRead) << c.what;
    EXPECT_EQ(saved.cells, CurrentCells()) << c.what;
    EXPECT_EQ(saved.settle, c.settle) << c.what;
  }
}

TEST_F(Gravity, SolveTakesTheModeFromTheFileOrTheFlag) {
  std::vector<std::string> arguments = {"--solve", "game.vlm", "--gravity"};
  PlayOptions options;
  EXPECT_EQ(TakePlayOptions(arguments, options), "");
  EXPECT_TRUE(options.solve && options.gravity);
  EXPECT_EQ(options.solve_file, "game.vlm");
  std::vector<std::string> alone = {"--gravity"};
  PlayOptions without_solve;
  EXPECT_NE(TakePlayOptions(alone, without_solve), "") << "--gravity means nothing without --solve";

  // Each mode's answer plays out on a board that settles that way, pair by legal pair, to nothing.
  for (const Settle settle : {Settle::kStay, Settle::kFall}) {
    // Counted afresh for each mode. Deals the solver does not clear are skipped, so without this
    // count a mode in which none cleared would pass with nothing checked.
    int32_t cleared = 0;
    for (uint32_t deal = 0; deal < 4; ++deal) {
      DealNumberedBoard(deal);
      const Solution solution = SolveBoard(CurrentCells(), kSolverBudget, settle);
      if (solution.answer != SolveAnswer::kCleared) continue;
      ++cleared;
      BoardCells cells = CurrentCells();
      // The pairs must be played in the order given and with the mode the solver was told. Each
      // removal can open the way for the next pair, and under kFall it also moves tiles, so a
      // later pair names cells as they stand by then.
      for (const CellPair& pair : solution.pairs) {
        ASSERT_TRUE(PairLegalOn(cells, pair.one, pair.two)) << "deal " << deal;
        RemovePair(cells, pair.one, pair.two, settle);
      }
      EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](uint8_t cell) { return cell == kEmptyCell; }));
    }
    EXPECT_GT(cleared, 0) << "some of the first deals clear";
  }
}

// The line of a pair: fewest turns first, then the shortest, around the outside where it must.
TEST_F(Gravity, ThePathHasTheFewestTurnsThenTheShortestLength) {
  struct Case {
    const char* what;
    Picture board;
    Spot one, two;
    // Both ends and each turn between them, in order from one to two. Row 0 and column 0 lie just
    // outside the board: the pair in columns 1 and 11 of a full top row goes up to row 0, across
    // and down, 1 + 10 + 1 = 12 steps. In the one-turn case the line takes 7 + 3 = 10 steps, and a
    // route turning at column 2 and again at row 4 is just as long, so the number of turns
    // decides.
    std::vector<PathPoint> corners;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"neighbours", {"AA..........", "############", "############", "############", "############", "############", "############"},
       {1, 1}, {2, 1}, {{1, 1}, {2, 1}}},
      {"straight along a row", {"A....A######", "############", "############", "############", "############", "############", "############"},
       {1, 1}, {6, 1}, {{1, 1}, {6, 1}}},
      {"one turn rather than a shorter two", {"A...........", "............", "#.......####", "#......A####", "############", "############", "############"},
       {1, 1}, {8, 4}, {{1, 1}, {8, 1}, {8, 4}}},
      {"around the top when the row between is full", {"A#########A#", "############", "############", "############", "############", "############", "############"},
       {1, 1}, {11, 1}, {{1, 1}, {1, 0}, {11, 0}, {11, 1}}},
      {"around the left side", {"A###########", "############", "############", "############", "############", "############", "A###########"},
       {1, 1}, {1, 7}, {{1, 1}, {0, 1}, {0, 7}, {1, 7}}},
      {"two turns inside: the shorter of two", {"#A##########", "#.##########", "#.......####", "#######.####", "#######.####", "#######A####", "############"},
       {2, 1}, {8, 6}, {{2, 1}, {2, 3}, {8, 3}, {8, 6}}},
  };
  // clang-format on
  for (const Case& c : cases) {
    Put(c.board);
    const std::vector<PathPoint> corners = FindPairPath(CurrentCells(), c.one, c.two);
    EXPECT_EQ(corners, c.corners) << c.what;
    ASSERT_TRUE(PairJoins(CurrentCells(), c.one, c.two)) << c.what;
  }
}

// On many random boards a line is found exactly when the pairing rule joins the pair, with at most
// two turns, and none with fewer turns or the same turns and fewer cells is legal.
TEST_F(Gravity, ThePathIsFoundExactlyForThePairsTheRuleJoins) {
  // The fixed seed gives the same boards on every run, so the board and cell numbers in a failure
  // message can be found again. Adding or removing a draw changes all the boards after it.
  std::mt19937 generator(4242);
  int32_t joined = 0;
  for (int32_t board = 0; board < 100; ++board) {
    BoardCells cells{};
    // About 55 cells in 100 stay empty and the rest share three kinds, which leaves room for lines
    // and gives many equal tiles to try. The second draw happens only for a cell that gets a tile.
    for (uint8_t& cell : cells) cell = generator() % 100 < 55 ? 0 : static_cast<uint8_t>(1 + generator() % 3);
    for (int32_t a = 0; a < kCells; ++a) {
      // Starting at a + 1 tries each two cells once and never a cell with itself.
      for (int32_t b = a + 1; b < kCells; ++b) {
        if (cells[a] == kEmptyCell || cells[a] != cells[b]) continue;
        // Cells are stored row by row from 0 while spots count from 1. With twelve columns, index
        // 13 becomes column 2, row 2.
        const Spot one{static_cast<uint8_t>(a % kColumns + 1), static_cast<uint8_t>(a / kColumns + 1)};
        const Spot two{static_cast<uint8_t>(b % kColumns + 1), static_cast<uint8_t>(b / kColumns + 1)};
        const std::vector<PathPoint> corners = FindPairPath(cells, one, two);
        const bool joins = PairJoins(cells, one, two);
        // Checked in both directions: a line for a pair the rule refuses fails, and so does a
        // joined pair without a line. Pairs that do not join have no corners, so they must be
        // skipped before front and back are read.
        ASSERT_EQ(!corners.empty(), joins) << "board " << board << " cells " << a << "," << b;
        if (!joins) continue;
        ++joined;
        EXPECT_LE(PathTurns(corners), 2);
        EXPECT_EQ(corners.front(), (PathPoint{one.column, one.row}));
        EXPECT_EQ(corners.back(), (PathPoint{two.column, two.row}));
      }
    }
  }
  EXPECT_GT(joined, 300) << "the boards should give many pairs to look at";
}

}  // namespace
}  // namespace velmora::testing
