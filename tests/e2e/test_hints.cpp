// A dealt board played to its end with the hint alone, as a player who only follows it would: H,
// the two framed cells read from the screen, a click on each; when the game says no pair is left,
// its first answer shuffles. The win is then told as assisted and the Hall of Fame is left alone.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/engine/rules.h"
#include "game/engine/solver.h"
#include "game_session.h"
#include "support/scratch_folder.h"

namespace velmora_e2e {
namespace {

constexpr uint32_t kMagenta = 0xFF00FF;  // the hint's frame
constexpr int32_t kHintInset = 9;
constexpr int32_t kPairsToPlay = 10;  // the rest of a deal, kept short
constexpr char kKnownHighscores[] = "ann\r\nwords\r\ndata(1,old,slow,900000,0,0)\r\n";

void Wait(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool Framed(const xv::Shot& shot, int32_t column, int32_t row) {
  const int32_t x = kBoardX + (column - 1) * kTileWidth;
  const int32_t y = kBoardY + (row - 1) * kTileHeight;
  const int32_t edge = kHintInset + 1;
  return (shot.At(x + kTileWidth / 2, y + edge) & 0xFFFFFF) == kMagenta &&
         (shot.At(x + kTileWidth / 2, y + kTileHeight - edge) & 0xFFFFFF) == kMagenta &&
         (shot.At(x + edge, y + kTileHeight / 2) & 0xFFFFFF) == kMagenta &&
         (shot.At(x + kTileWidth - edge, y + kTileHeight / 2) & 0xFFFFFF) == kMagenta;
}

std::vector<std::pair<int32_t, int32_t>> FramedCells(const xv::Shot& shot) {
  std::vector<std::pair<int32_t, int32_t>> cells;
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) {
      if (Framed(shot, column, row)) cells.emplace_back(column, row);
    }
  }
  return cells;
}

// A stated deal with all but the last pairs of one way to clear it already taken.
Board LateBoardOfADeal() {
  for (uint32_t number = 1;; ++number) {
    velmora::DealNumberedBoard(number);
    const velmora::BoardCells cells = velmora::CurrentCells();
    const velmora::Solution solution = velmora::SolveBoard(cells, 5000);
    if (solution.answer != velmora::SolveAnswer::kCleared) continue;
    Board board(cells.begin(), cells.end());
    for (size_t k = 0; k + kPairsToPlay < solution.pairs.size(); ++k) {
      At(board, solution.pairs[k].one.column, solution.pairs[k].one.row) = 0;
      At(board, solution.pairs[k].two.column, solution.pairs[k].two.row) = 0;
    }
    return board;
  }
}

int32_t TilesOn(const Board& board) {
  int32_t tiles = 0;
  for (const int32_t cell : board) tiles += cell > 0 ? 1 : 0;
  return tiles;
}

TEST(Hints, ADealPlayedToTheEndWithHintsAlone) {
  if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo") || !xv::HaveTool("import")) {
    GTEST_SKIP() << "no Xvfb, xdotool, xwininfo or import";
  }
  velmora_test::ScratchFolder scratch("velmora-e2e-hints");
  GameSession game(scratch.path());
  const Board start = LateBoardOfADeal();
  game.WriteFile("highscores.ini", kKnownHighscores);
  game.WriteFile("savegame.vlm", SavedGameText(start));
  Board board;
  ASSERT_TRUE(game.Start());
  ASSERT_TRUE(game.WaitForBoard(board)) << game.Log();
  ASSERT_TRUE(game.LoadShownBoard(start)) << game.Log();

  int32_t tiles = TilesOn(start);
  int32_t shuffles = 0;
  for (int32_t round = 0; tiles > 0 && round < 3 * kPairsToPlay; ++round) {
    std::vector<std::pair<int32_t, int32_t>> framed;
    // A key can go by unread while the game reads other input: pressed again, it shows the next pair.
    for (int32_t press = 0; press < 4 && framed.size() != 2; ++press) {
      GameSession::Key("h");
      xv::WaitUntil([&] { return (framed = FramedCells(game.Shot())).size() == 2; }, 1500);
    }
    ASSERT_EQ(framed.size(), 2u) << "round " << round << "\n" << game.Log();
    GameSession::ClickCell(framed[0].first, framed[0].second);
    GameSession::ClickCell(framed[1].first, framed[1].second);
    const auto gone = [&] {
      const Board shown = game.ReadBoard(game.Shot());
      return At(shown, framed[0].first, framed[0].second) == 0 && At(shown, framed[1].first, framed[1].second) == 0;
    };
    if (tiles == 2) break;  // the last pair: the win follows
    // The pair leaves; when that leaves no pair, the box comes and Return (its Yes) shuffles.
    ASSERT_TRUE(xv::WaitUntil([&] { return GameSession::MessageBoxShown(" ") || gone(); }, 10000)) << round;
    tiles -= 2;
    if (GameSession::MessageBoxShown(" ")) {
      ASSERT_TRUE(GameSession::AnswerMessageBox(" ", "Return"));
      ++shuffles;
      Wait(500);
    }
  }
  // The win box tells an assisted win; no entry dialog follows, the file stays as it was.
  ASSERT_TRUE(xv::WaitUntil([] { return GameSession::MessageBoxShown(" "); }, 10000)) << game.Log();
  ASSERT_TRUE(GameSession::AnswerMessageBox(" ", "Return"));
  ASSERT_TRUE(game.WaitForBoard(board)) << "a new deal\n" << game.Log();
  EXPECT_EQ(TilesOn(board), 84);
  EXPECT_EQ(game.ReadFile("highscores.ini"), kKnownHighscores);
  std::printf("played %d pairs with %d shuffles\n", kPairsToPlay, shuffles);

  GameSession::ClickAt(985, 11);
  int code = -1;
  ASSERT_TRUE(game.WaitForExit(code)) << game.Log();
  EXPECT_EQ(code, 0) << game.Log();
}

}  // namespace
}  // namespace velmora_e2e
