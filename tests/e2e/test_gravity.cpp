// A whole gravity deal played by clicks in the real program: a saved game holding a fresh deal and
// the gravity line is loaded, then one way the solver clears it with falling tiles is clicked pair
// by pair; after each pair the screen must show the board with the tiles fallen. The win then comes,
// the gravity Hall of Fame (full of faster times) is left alone and the plain one untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/rules.h"
#include "game/engine/solver.h"
#include "game_session.h"
#include "support/scratch_folder.h"

namespace velmora_e2e {
namespace {

constexpr char kPlainHighscores[] = "ann\r\nwords\r\ndata(1,old,slow,900000,0,0)\r\n";

// 31 times of a second: a gravity game loaded with three minutes on the clock cannot get in.
std::string FastGravityHighscores() {
  std::string text = "bea\r\nfalls\r\n";
  for (int32_t slot = 1; slot <= 31; ++slot) text += "data(" + std::to_string(slot) + ",quick,down,1000,0,0)\r\n";
  return text;
}

TEST(Gravity, AWholeGravityDealPlayedByClicks) {
  if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo") || !xv::HaveTool("import")) {
    GTEST_SKIP() << "no Xvfb, xdotool, xwininfo or import";
  }
  // The first numbered deal that the solver clears with the tiles falling.
  velmora::Solution solution;
  velmora::BoardCells cells{};
  for (uint32_t number = 1; solution.answer != velmora::SolveAnswer::kCleared; ++number) {
    velmora::DealNumberedBoard(number);
    cells = velmora::CurrentCells();
    solution = velmora::SolveBoard(cells, velmora::kSolverBudget, velmora::Settle::kFall);
  }
  ASSERT_EQ(solution.pairs.size(), 42u);

  velmora_test::ScratchFolder scratch("velmora-e2e-gravity");
  GameSession game(scratch.path());
  const Board start(cells.begin(), cells.end());
  game.WriteFile("highscores.ini", kPlainHighscores);
  game.WriteFile("highscores_gravity.ini", FastGravityHighscores());
  game.WriteFile("savegame.vlm", SavedGameText(start) + "mode(gravity)\r\n");
  Board board;
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.WaitForBoard(board)) << game.Log();
  ASSERT_TRUE(game.LoadShownBoard(start)) << game.Log();

  int32_t fell = 0;  // pairs after which some tile fell
  for (size_t k = 0; k < solution.pairs.size(); ++k) {
    const velmora::CellPair& pair = solution.pairs[k];
    const velmora::BoardCells before = cells;
    velmora::RemovePair(cells, pair.one, pair.two, velmora::Settle::kFall);
    int32_t changed = 0;
    for (size_t index = 0; index < cells.size(); ++index) changed += before[index] != cells[index] ? 1 : 0;
    fell += changed > 2 ? 1 : 0;
    GameSession::ClickCell(pair.one.column, pair.one.row);
    GameSession::ClickCell(pair.two.column, pair.two.row);
    if (k + 1 == solution.pairs.size()) break;  // the last pair: the win follows
    const Board expected(cells.begin(), cells.end());
    Board shown;
    const bool same = xv::WaitUntil([&] { return (shown = game.ReadBoard(game.Shot())) == expected; }, 10000);
    std::string differ;
    for (int32_t row = 1; row <= kRows && !same; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) {
        if (At(shown, column, row) == At(expected, column, row)) continue;
        differ += " (" + std::to_string(column) + "," + std::to_string(row) + ") shows " +
                  std::to_string(At(shown, column, row)) + ", not " + std::to_string(At(expected, column, row));
      }
    }
    ASSERT_TRUE(same) << "pair " << k + 1 << " (" << int{pair.one.column} << "," << int{pair.one.row} << " "
                      << int{pair.two.column} << "," << int{pair.two.row} << "):" << differ << "\n"
                      << game.Log();
  }
  EXPECT_GT(fell, 10) << "a gravity deal lets tiles fall after many of its pairs";

  // The win box; no entry dialog follows (the gravity table is full of faster times).
  ASSERT_TRUE(xv::WaitUntil([] { return GameSession::MessageBoxShown(" "); }, 10000)) << game.Log();
  ASSERT_TRUE(GameSession::AnswerMessageBox(" ", "Return"));
  ASSERT_TRUE(game.WaitForBoard(board)) << "a new deal\n" << game.Log();
  int32_t tiles = 0;
  for (const int32_t cell : board) tiles += cell > 0 ? 1 : 0;
  EXPECT_EQ(tiles, 84);

  GameSession::ClickAt(985, 11);
  int code = -1;
  ASSERT_TRUE(game.WaitForExit(code)) << game.Log();
  EXPECT_EQ(code, 0) << game.Log();
  // At exit the game writes the table of the game it ends in (a plain one again, after the new
  // deal): the plain file keeps its entry, the gravity file its 31.
  EXPECT_NE(game.ReadFile("highscores.ini").find("data(1,old,slow,900000,"), std::string::npos);
  EXPECT_NE(game.ReadFile("highscores_gravity.ini").find("data(31,quick,down,1000,"), std::string::npos);
}

}  // namespace
}  // namespace velmora_e2e
