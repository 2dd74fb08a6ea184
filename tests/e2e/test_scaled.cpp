// The game on a 3840 x 2160 screen: it opens at 2x with every canvas pixel a 2 x 2 block, takes a
// pair clicked at the scaled place, goes full screen with F11 and back, hides the board while P
// pauses, and a crafted two-pair game is won from the keyboard alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "game_session.h"
#include "support/scratch_folder.h"

namespace velmora_e2e {
namespace {

constexpr int32_t kScale = 2;
constexpr int32_t kCanvasW = 1000;
constexpr int32_t kCanvasH = 760;
constexpr char kKnownHighscores[] = "ann\r\nwords\r\ndata(1,old,slow,900000,0,0)\r\n";

void Wait(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The canvas read back from a screenshot at the scale, from the screen position (x0, y0); false
// when some block is not one colour.
bool Canvas(const xv::Shot& shot, int32_t x0, int32_t y0, xv::Shot& canvas) {
  canvas.width = kCanvasW;
  canvas.height = kCanvasH;
  canvas.rgb.assign(static_cast<size_t>(kCanvasW) * kCanvasH, 0);
  bool blocks = true;
  for (int32_t y = 0; y < kCanvasH; ++y) {
    for (int32_t x = 0; x < kCanvasW; ++x) {
      const uint32_t pixel = shot.At(x0 + x * kScale, y0 + y * kScale);
      canvas.rgb[static_cast<size_t>(y) * kCanvasW + x] = pixel;
      for (int32_t k = 1; k < kScale * kScale; ++k) {
        blocks = blocks && shot.At(x0 + x * kScale + k % kScale, y0 + y * kScale + k / kScale) == pixel;
      }
    }
  }
  return blocks;
}

bool Known(const Board& board) {
  for (int32_t cell : board) {
    if (cell == kUnknown) return false;
  }
  return true;
}

class Scaled : public ::testing::Test {
 protected:
  void SetUp() override {
    xv::SetScreen("3840x2160x24");
    if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo") || !xv::HaveTool("import")) {
      GTEST_SKIP() << "no Xvfb, xdotool, xwininfo or import";
    }
    game_.emplace(scratch_.path());
    game_->WriteFile("highscores.ini", kKnownHighscores);
  }
  // The board as the screen shows it with the canvas at (x0, y0); kUnknown cells while it is not
  // all there.
  Board ReadAt(int32_t x0, int32_t y0, bool* blocks = nullptr) {
    xv::Shot shot;
    xv::Shot canvas;
    if (!game_->Shot(shot)) return Board(84, kUnknown);
    const bool whole = Canvas(shot, x0, y0, canvas);
    if (blocks != nullptr) *blocks = whole;
    return game_->ReadBoard(canvas);
  }
  bool WaitForBoardAt(int32_t x0, int32_t y0, Board& board) {
    return xv::WaitUntil([&] { return Known(board = ReadAt(x0, y0)); }, 30000);
  }
  static void ClickCanvas(int32_t x0, int32_t y0, int32_t x, int32_t y) {
    GameSession::ClickAt(x0 + x * kScale + 1, y0 + y * kScale + 1);
  }
  static void ClickCell(int32_t column, int32_t row) {
    ClickCanvas(0, 0, kBoardX + (column - 1) * kTileWidth + kTileWidth / 2,
                kBoardY + (row - 1) * kTileHeight + kTileHeight / 2);
  }

  velmora_test::ScratchFolder scratch_{"velmora-e2e-scaled"};
  std::optional<GameSession> game_;
};

TEST_F(Scaled, TwiceTheSizeFullScreenPauseAndAKeyboardWin) {
  ASSERT_TRUE(game_->Start());
  Board board;
  // A fresh deal fills every cell (a screen of empty cells is still the splash's background).
  ASSERT_TRUE(xv::WaitUntil(
      [&] {
        board = ReadAt(0, 0);
        return Known(board) && std::find(board.begin(), board.end(), 0) == board.end();
      },
      30000))
      << game_->Log();
  bool blocks = false;
  board = ReadAt(0, 0, &blocks);
  EXPECT_TRUE(blocks) << "every canvas pixel a 2 x 2 block";

  // A pair clicked where it shows at 2x.
  int32_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
  ASSERT_TRUE(FindPair(board, c1, r1, c2, r2));
  ClickCell(c1, r1);
  ClickCell(c2, r2);
  ASSERT_TRUE(xv::WaitUntil(
      [&] {
        const Board now = ReadAt(0, 0);
        return At(now, c1, r1) == 0 && At(now, c2, r2) == 0;
      },
      10000))
      << game_->Log();

  // F11: the canvas centred on the whole screen, at 2x (the largest that fits 3840 x 2160).
  const int32_t full_x = (3840 - kCanvasW * kScale) / 2;
  const int32_t full_y = (2160 - kCanvasH * kScale) / 2;
  GameSession::Key("F11");
  ASSERT_TRUE(WaitForBoardAt(full_x, full_y, board)) << game_->Log();
  EXPECT_EQ(At(board, c1, r1), 0);
  EXPECT_NE(game_->ReadFile("settings.nfo").find("full_screen(on)"), std::string::npos);
  GameSession::Key("F11");
  ASSERT_TRUE(WaitForBoardAt(0, 0, board));
  EXPECT_NE(game_->ReadFile("settings.nfo").find("full_screen(off)"), std::string::npos);

  // P hides the board; any key brings it back.
  GameSession::Key("p");
  ASSERT_TRUE(xv::WaitUntil(
      [&] {
        const Board now = ReadAt(0, 0);
        for (int32_t cell : now) {
          if (cell != 0 && cell != kUnknown) return false;  // a tile still shows
        }
        return true;
      },
      10000));
  GameSession::Key("space");
  ASSERT_TRUE(WaitForBoardAt(0, 0, board));

  // A crafted game of two pairs, loaded with a click at 2x, won with the keyboard alone.
  Board two_pairs(84, 0);
  At(two_pairs, 1, 1) = At(two_pairs, 2, 1) = 5;
  At(two_pairs, 1, 3) = At(two_pairs, 2, 3) = 7;
  game_->WriteFile("savegame.vlm", SavedGameText(two_pairs));
  xv::Shot shot;
  xv::Shot canvas;
  ASSERT_TRUE(game_->Shot(shot));
  Canvas(shot, 0, 0, canvas);
  const std::vector<Rect> buttons = GameSession::Buttons(canvas);
  ASSERT_GE(buttons.size(), 4u);
  ClickCanvas(0, 0, buttons[3].MidX(), buttons[3].MidY());  // Load
  ASSERT_TRUE(xv::WaitUntil([&] { return ReadAt(0, 0) == two_pairs; }, 10000)) << game_->Log();
  // Tab past the row's twelve buttons (the stated eight, the three helps, Settings) onto the board,
  // then pick with Space and Enter.
  GameSession::Xdo("key --delay 150 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab");
  Wait(300);
  GameSession::Xdo("key --delay 400 space Right Return");
  ASSERT_TRUE(xv::WaitUntil([&] { return At(ReadAt(0, 0), 1, 1) == 0; }, 10000)) << game_->Log();
  GameSession::Xdo("key --delay 400 Down Down space Left space");
  ASSERT_TRUE(xv::WaitUntil([] { return GameSession::MessageBoxShown(" "); }, 10000)) << game_->Log();
  ASSERT_TRUE(GameSession::AnswerMessageBox(" ", "Return"));
  EXPECT_TRUE(GameSession::GameHasFocus()) << "the box gives the keyboard back to the game";
}

}  // namespace
}  // namespace velmora_e2e
