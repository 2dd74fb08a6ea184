/*
 * Checks the rules of the board: dealing, picking two cells, the line that joins a pair, and the
 * fall of tiles after a pair is removed. Most tests work on the engine's one shared board, tile
 * count and selection, so they put these into a known state before they act. A move takes two
 * calls of SelectSpot, the second of which returns true, and then ResolveSelection, which removes
 * the pair or refuses it and clears the selection either way. Deals are made repeatable through
 * the tick count or a replaced source of draws. The gravity test passes its own cells to
 * RemovePair and leaves the shared board alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "board_fixture.h"
#include "game/engine/rules.h"
#include "platform/testing.h"
#include "support/reset_all.h"

namespace velmora {
namespace {

using testing::Picture;
using testing::SetBoard;

class Rules : public ::testing::Test {
 protected:
  void SetUp() override { velmora_test::ResetAll<velmora_test::Layer::kEngine>(); }
};

void ExpectValidDeal() {
  std::map<int32_t, int32_t> counts;
  for (int32_t column = 1; column <= kColumns; ++column) {
    for (int32_t row = 1; row <= kRows; ++row) ++counts[Cell(column, row)];
  }
  // An empty cell would be counted as kind 0 and fail the range check, so this also proves that
  // the board is full. Even counts mean that each tile has a partner.
  for (const auto& [kind, count] : counts) {
    EXPECT_TRUE(kind >= 1 && kind <= 43 && kind != 36) << "kind " << kind;
    EXPECT_TRUE(count == 2 || count == 4 || count == 6) << "kind " << kind << " dealt " << count << " times";
  }
  EXPECT_EQ(TilesLeft(), kCells);
}

TEST_F(Rules, EveryDealHasEvenCountsOfDealableKinds) {
  for (uint32_t tick = 0; tick < 400; ++tick) {
    tavixunit::testing::SetTickCount(tick * 7919);
    // Emptying the board first keeps tiles of the previous deal from hiding a cell that this deal
    // left out.
    ClearBoard();
    DealBoard();
    ExpectValidDeal();
  }
}

TEST_F(Rules, DealIsSeededFromTheTickCount) {
  // The tick count has to be set before the deal, which takes its seed from it. The board comes
  // back as a string, row by row, so that two deals can be compared at once.
  auto deal_at = [](uint32_t tick) {
    tavixunit::testing::SetTickCount(tick);
    DealBoard();
    std::string cells;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) cells.push_back(static_cast<char>(Cell(column, row)));
    }
    return cells;
  };
  EXPECT_EQ(deal_at(1234), deal_at(1234));
  EXPECT_NE(deal_at(1234), deal_at(1235));
}

// With draws 0, 1, 2, ... the pair pass takes kinds 1..43 (without 36) once each, using the draws
// 0..43; then every cell throws four draws away before the one it takes.
TEST_F(Rules, PlacementDiscardsFourDrawsBeforeEveryCell) {
  // The source refers to this local variable, so it must not be called after the test has ended.
  int32_t next = 0;
  SetDrawSource([&next] { return next++ % kTileKinds; });
  DealBoard();
  // Four draws thrown away and one taken make five for each cell, so neighbours in dealing order
  // differ by 5: 3, 8, 13 and so on to 33 in row 7.
  for (int32_t row = 1; row <= kRows; ++row) EXPECT_EQ(Cell(1, row), 3 + 5 * (row - 1)) << "row " << row;
  // The deal goes down a column before it moves to the next. This is the eighth cell, so it gets 3
  // + 5 * 7 = 38.
  EXPECT_EQ(Cell(2, 1), 38);
  ExpectValidDeal();
}

// ClearBoard only empties the cells, so code that needs another tile count has to set it itself.
TEST_F(Rules, ClearBoardKeepsTilesLeft) {
  DealBoard();
  ClearBoard();
  EXPECT_EQ(Cell(1, 1), 0);
  EXPECT_EQ(Cell(12, 7), 0);
  EXPECT_EQ(TilesLeft(), kCells);
}

// The sheet has nine pictures in a row: kind 10 gives column (10 - 1) % 9 + 1 = 1 and row (10 - 1)
// / 9 + 1 = 2. Kinds outside 1 to 45 fall back to the last picture, (9,5).
TEST(TilePictureName, NamesTheSheetCellWithoutClosingParenthesis) {
  const std::pair<int32_t, const char*> cases[] = {
      {1, "tile(1,1"},  {9, "tile(9,1"}, {10, "tile(1,2"}, {37, "tile(1,5"},
      {45, "tile(9,5"}, {0, "tile(9,5"}, {46, "tile(9,5"}, {255, "tile(9,5"},
  };
  for (const auto& [kind, name] : cases) EXPECT_EQ(TilePictureName(kind), name) << "kind " << kind;
}

struct PairCase {
  const char* what;
  Picture board;
  int32_t column1, row1, column2, row2;
  bool allowed;
};

const Picture kFull = {"############", "############", "############", "############",
                       "############", "############", "############"};

// The board is taken by value, so kFull stays as it is. Columns and rows count from 1 as in the
// engine and must lie on the board, since they index the strings directly.
Picture With(Picture board, std::initializer_list<std::tuple<int32_t, int32_t, char>> cells) {
  for (const auto& [column, row, c] : cells) board[row - 1][column - 1] = c;
  return board;
}

// The ring around the board is what decides the column 5 cases. With the top and bottom rows open
// on the left, the line goes left, down and right, which is two turns. With only the top row open
// it must also turn up into the bottom tile, which makes three and is refused.
TEST_F(Rules, PairAllowedFollowsTheTwoTurnLine) {
  // The boards read best as seven rows.
  // clang-format off
  const PairCase cases[] = {
      {"side neighbours on a full board", With(kFull, {{6, 3, 'A'}, {7, 3, 'A'}}), 6, 3, 7, 3, true},
      {"stacked neighbours on a full board", With(kFull, {{6, 3, 'A'}, {6, 4, 'A'}}), 6, 3, 6, 4, true},
      {"neighbours of different kinds", With(kFull, {{6, 3, 'A'}, {7, 3, 'B'}}), 6, 3, 7, 3, false},
      {"different kinds on an open line", {"............", "............", "...A....B...", "............",
                                           "............", "............", "............"}, 4, 3, 9, 3, false},
      {"row 1 round the top edge", With(kFull, {{2, 1, 'A'}, {10, 1, 'A'}}), 2, 1, 10, 1, true},
      {"row 7 round the bottom edge", With(kFull, {{1, 7, 'A'}, {12, 7, 'A'}}), 1, 7, 12, 7, true},
      {"column 1 round the left edge", With(kFull, {{1, 2, 'A'}, {1, 6, 'A'}}), 1, 2, 1, 6, true},
      {"column 12 round the right edge", With(kFull, {{12, 1, 'A'}, {12, 5, 'A'}}), 12, 1, 12, 5, true},
      {"top and bottom of a full column", With(kFull, {{5, 1, 'A'}, {5, 7, 'A'}}), 5, 1, 5, 7, false},
      {"top and bottom round the left side",
       {"....A#######", "############", "############", "############", "############", "############",
        "....A#######"},
       5, 1, 5, 7, true},
      {"top and bottom with only the top row open",
       {"....A#######", "############", "############", "############", "############", "############",
        "####A#######"},
       5, 1, 5, 7, false},
      {"open straight line", With(kFull, {{3, 4, 'A'}, {4, 4, '.'}, {5, 4, '.'}, {6, 4, 'A'}}), 3, 4, 6, 4, true},
      {"blocked straight line", With(kFull, {{3, 4, 'A'}, {4, 4, '.'}, {6, 4, 'A'}}), 3, 4, 6, 4, false},
      {"two turns inside",
       {"############", "#A..########", "###.########", "###.########", "###..A######", "############",
        "############"},
       2, 2, 6, 5, true},
      {"only three turns join them",
       {"############", "####.A######", "##A#.#######", "##.#.#######", "##...#######", "############",
        "############"},
       3, 3, 6, 2, false},
      {"one turn through a corner", With(kFull, {{2, 2, 'A'}, {3, 2, '.'}, {4, 2, '.'}, {4, 3, '.'}, {4, 4, 'A'}}),
       2, 2, 4, 4, true},
  };
  // clang-format on
  for (const auto& c : cases) {
    SetBoard(c.board);
    EXPECT_EQ(PairAllowed(c.column1, c.row1, c.column2, c.row2), c.allowed) << c.what;
    // A line has no direction, so swapping the ends must not change the answer.
    EXPECT_EQ(PairAllowed(c.column2, c.row2, c.column1, c.row1), c.allowed) << c.what << " (reversed)";
  }
}

TEST_F(Rules, PickingOneCellTwiceOnlyDeselectsIt) {
  SetBoard(With(kFull, {{6, 3, 'A'}, {7, 3, 'A'}}));
  SetTilesLeft(84);
  // The first pick returns false, as the selection is not complete yet. The second completes it
  // even on the same cell, and then only one cell needs redrawing. Column 0 in FirstSpot means
  // that nothing is selected.
  EXPECT_FALSE(SelectSpot(6, 3));
  EXPECT_TRUE(SelectSpot(6, 3));
  const SelectionOutcome outcome = ResolveSelection();
  EXPECT_EQ(outcome.redraw_count, 1);
  EXPECT_EQ(outcome.redraw[0].column, 6);
  EXPECT_FALSE(outcome.pair_left);
  EXPECT_EQ(Cell(6, 3), 1);
  EXPECT_EQ(TilesLeft(), 84);
  EXPECT_EQ(FirstSpot().column, 0);
}

TEST_F(Rules, ResolvingRemovesAllowedPairsAndRefusesTheRest) {
  struct Case {
    const char* what;
    int32_t column1, row1, column2, row2;
    bool pair_left;
  };
  // A pair at (1,1)/(2,1), another A at (5,4) that nothing reaches, empty cells at (5,5)/(6,5).
  const Picture board = With(kFull, {{1, 1, 'A'}, {2, 1, 'A'}, {5, 4, 'A'}, {5, 5, '.'}, {6, 5, '.'}});
  // Two empty cells hold equal values, yet they must not pass for a pair. The empty cells beside
  // the A at (5,4) are closed in by tiles, so no line leads out of them.
  const Case cases[] = {
      {"a joinable pair", 1, 1, 2, 1, true},           {"a tile and an empty cell", 5, 4, 5, 5, false},
      {"an empty cell and a tile", 5, 5, 5, 4, false}, {"two empty cells", 5, 5, 6, 5, false},
      {"a pair without a line", 2, 1, 5, 4, false},
  };
  for (const auto& c : cases) {
    SetBoard(board);
    // The board holds 82 tiles, not 40, so the expected 38 shows that a removal takes 2 off the
    // count and does not count the board anew.
    SetTilesLeft(40);
    ClearSelection();
    SelectSpot(c.column1, c.row1);
    ASSERT_TRUE(SelectSpot(c.column2, c.row2));
    const SelectionOutcome outcome = ResolveSelection();
    EXPECT_EQ(outcome.pair_left, c.pair_left) << c.what;
    EXPECT_EQ(outcome.redraw_count, 2) << c.what;
    EXPECT_EQ(FirstSpot().column, 0) << c.what;
    const Picture expected = c.pair_left ? With(board, {{c.column1, c.row1, '.'}, {c.column2, c.row2, '.'}}) : board;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) {
        EXPECT_EQ(Cell(column, row), testing::KindOf(expected[row - 1][column - 1])) << c.what;
      }
    }
    EXPECT_EQ(TilesLeft(), c.pair_left ? 38 : 40) << c.what;
  }
}

TEST_F(Rules, CellsAndClicksOffTheBoardAreIgnored) {
  SetCell(13, 1, 5);
  SetCell(1, 0, 5);
  EXPECT_EQ(Cell(13, 1), 0);
  EXPECT_EQ(Cell(1, 0), 0);
  // The write to (1, 0) must not spill into the cell next to it on the board.
  EXPECT_EQ(Cell(1, 1), 0);
  EXPECT_FALSE(SelectSpot(0, 0));
  EXPECT_FALSE(SelectSpot(13, 2));
  EXPECT_EQ(FirstSpot().column, 0);
  EXPECT_EQ(ResolveSelection().redraw_count, 0);
}

// Gravity on one column, written top row first: digits are tiles, '.' empty; `gone` are the rows
// (1..7) that a pair emptied in it, 0 for none.
TEST(Gravity, TilesAboveAnEmptiedCellFallToCloseTheGap) {
  // With rows 3 and 6 gone, tiles 1 and 2 fall two rows, 4 and 5 fall one, and 7 stays. In
  // "1.34567" the old hole moves down with its neighbours and is not closed: closing it would give
  // "..13567".
  struct Case {
    const char* column;
    int32_t gone1, gone2;
    const char* settled;
  } cases[] = {
      {"1234567", 7, 0, ".123456"},  // the bottom tile: all above fall one
      {"1234567", 1, 0, ".234567"},  // the top tile: nothing above it
      {"1234567", 3, 6, "..12457"},  // both tiles of the pair in one column
      {"1234567", 6, 7, "..12345"},  // a pair on top of each other
      {"1.34567", 4, 0, ".1.3567"},  // a hole above falls with the tiles
      {"1234567", 2, 0, ".134567"},  // the tiles below stay
  };
  for (const Case& test : cases) {
    BoardCells cells{};
    for (int32_t row = 1; row <= kRows; ++row) {
      const char c = test.column[row - 1];
      cells[CellIndex(5, row)] = c == '.' ? kEmptyCell : static_cast<uint8_t>(c - '0');
      cells[CellIndex(6, row)] = 9;  // a full neighbour column stays as it was
    }
    const Spot one{5, static_cast<uint8_t>(test.gone1)};
    // Without a second row in column 5, the partner is the bottom tile of column 6. That column
    // then falls by one and its top cell becomes empty, which is checked below.
    const Spot two = test.gone2 != 0 ? Spot{5, static_cast<uint8_t>(test.gone2)} : Spot{6, 7};
    RemovePair(cells, one, two, Settle::kFall);
    std::string column;
    for (int32_t row = 1; row <= kRows; ++row) {
      const uint8_t value = cells[CellIndex(5, row)];
      column.push_back(value == kEmptyCell ? '.' : static_cast<char>('0' + value));
    }
    EXPECT_EQ(column, test.settled) << test.column << " less rows " << test.gone1 << "," << test.gone2;
    if (test.gone2 == 0) {
      EXPECT_EQ(cells[CellIndex(6, 1)], kEmptyCell) << "the other tile's column fell too";
    }
  }
  // With kStay the two cells are emptied and nothing moves, so the tile above the gap is still in
  // row 2.
  BoardCells still{};
  still.fill(4);
  RemovePair(still, {1, 3}, {2, 3}, Settle::kStay);
  EXPECT_EQ(still[CellIndex(1, 3)], kEmptyCell);
  EXPECT_EQ(still[CellIndex(1, 2)], 4);
}

}  // namespace
}  // namespace velmora
