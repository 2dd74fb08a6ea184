// The Statistics window in the real game: opened with T, a loaded game won, opened again with F4,
// its figures changed and the record's file holding the win; then the window with a record of
// many games in both skins (the README's pictures when VELMORA_README_SHOTS names a folder).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "game/files/record.h"
#include "game_session.h"
#include "support/scratch_folder.h"

namespace velmora_e2e {
namespace {

constexpr int32_t kLoadButton = 3;
// Inside the window, left of its figures: a tile of the board before, the window's ground after.
constexpr int32_t kInsideX = 145, kInsideY = 230;
// The figures' values.
constexpr int32_t kFiguresX1 = 320, kFiguresY1 = 168, kFiguresX2 = 840, kFiguresY2 = 280;

void Wait(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A Hall of Fame that no time reaches: a win shows its message and nothing more.
std::string FullHallOfFame() {
  std::string text = "a\r\nb\r\n";
  for (int32_t slot = 1; slot <= 31; ++slot) text += "data(" + std::to_string(slot) + ",q,w,1000,0,0)\r\n";
  return text;
}

class RecordOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo") || !xv::HaveTool("import")) {
      GTEST_SKIP() << "no Xvfb, xdotool, xwininfo or import";
    }
    game_.emplace(scratch_.path());
    game_->WriteFile("highscores.ini", FullHallOfFame());
  }
  xv::Shot Shot() {
    xv::Shot shot;
    EXPECT_TRUE(game_->Shot(shot));
    return shot;
  }
  // Opens the window with the key and waits until it shows; the pixels of its figures.
  std::vector<uint32_t> OpenWindow(const std::string& key, const xv::Shot& board) {
    GameSession::Xdo("mousemove 500 5 sleep 0.3");
    GameSession::Key(key);
    EXPECT_TRUE(xv::WaitUntil([&] { return Shot().At(kInsideX, kInsideY) != board.At(kInsideX, kInsideY); }, 10000))
        << "no Statistics window after " << key;
    Wait(500);
    const xv::Shot shot = Shot();
    std::vector<uint32_t> figures;
    for (int32_t y = kFiguresY1; y <= kFiguresY2; ++y) {
      for (int32_t x = kFiguresX1; x <= kFiguresX2; ++x) figures.push_back(shot.At(x, y));
    }
    return figures;
  }
  void Close() {
    GameSession::Key("Escape");
    Board board;
    ASSERT_TRUE(game_->WaitForBoard(board));
  }
  void ExitGame() {
    GameSession::ClickAt(985, 11);
    int code = -1;
    ASSERT_TRUE(game_->WaitForExit(code)) << game_->Log();
    EXPECT_EQ(code, 0);
  }

  velmora_test::ScratchFolder scratch_{"velmora-e2e-statistics"};
  std::optional<GameSession> game_;
};

TEST_F(RecordOnScreen, AWonGameChangesTheWindowsFigures) {
  Board one_pair(84, 0);
  At(one_pair, 5, 4) = At(one_pair, 6, 4) = 7;
  game_->WriteFile("savegame.vlm", SavedGameText(one_pair));
  Board board;
  ASSERT_TRUE(game_->Start());
  ASSERT_TRUE(game_->WaitForBoard(board)) << game_->Log();
  const std::vector<uint32_t> before = OpenWindow("t", Shot());
  Close();

  const std::vector<Rect> buttons = GameSession::Buttons(Shot());
  ASSERT_GT(buttons.size(), static_cast<size_t>(kLoadButton));
  GameSession::ClickAt(buttons[kLoadButton].MidX(), buttons[kLoadButton].MidY());
  ASSERT_TRUE(xv::WaitUntil([&] { return game_->ReadBoard(Shot()) == one_pair; }, 10000));
  GameSession::ClickCell(5, 4);
  GameSession::ClickCell(6, 4);
  ASSERT_TRUE(GameSession::AnswerMessageBox(" ", "Return")) << "no win message";
  ASSERT_TRUE(game_->WaitForBoard(board)) << "a new deal";
  const std::string file = game_->ReadFile(velmora::kRecordFile);
  EXPECT_NE(file.find("\nmode plain started 1 won 1 assisted 0 abandoned 0 "), std::string::npos) << file;

  const std::vector<uint32_t> after = OpenWindow("F4", Shot());
  EXPECT_NE(after, before) << "the figures did not change";
  Close();
  ExitGame();
}

// A record of many games in each skin: the window's pictures drawn, for the README.
TEST_F(RecordOnScreen, TheWindowInBothSkins) {
  velmora::Record record;
  for (int32_t k = 0; k < 64; ++k) {
    const velmora::GameResult result = k % 9 == 4    ? velmora::GameResult::kAbandoned
                                       : k % 11 == 7 ? velmora::GameResult::kAssisted
                                                     : velmora::GameResult::kWon;
    const int32_t time = 95'000 - k * 600 + (k * 7919) % 40'000;
    velmora::AddGame(record, velmora::GameMode::kPlain,
                     {20261101 + k % 28, static_cast<uint32_t>(1000 + k), time, result});
  }
  for (const std::string skin : {"skin1", "skin2"}) {
    game_->WriteFile("enviroment.nfo", "skin(" + skin + ")\n");
    game_->WriteFile(velmora::kRecordFile, velmora::RecordText(record));
    Board board;
    ASSERT_TRUE(game_->Start());
    ASSERT_TRUE(game_->WaitForBoard(board)) << game_->Log();
    OpenWindow("t", Shot());
    if (const char* folder = std::getenv("VELMORA_README_SHOTS")) {
      game_->SavePng(std::string(folder) + "/statistics-" + skin + ".png");
    }
    // The line and the histogram are drawn: their frames hold more than the ground's colour.
    const xv::Shot shot = Shot();
    int32_t inked = 0;
    for (int32_t x = 170; x < 830; ++x) inked += shot.At(x, 600) != shot.At(145, 600) ? 1 : 0;
    EXPECT_GT(inked, 100) << skin << ": no bars at the histogram's foot";
    Close();
    ExitGame();
  }
}

}  // namespace
}  // namespace velmora_e2e
