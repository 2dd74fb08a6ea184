// The game from start to exit as a player meets it: the board after the splash, Save compared
// with the board on screen, pairs taken and refused with their sounds, Sound OFF, a loaded game
// won into the Hall of Fame with a Greek name, the list, Instructions, About, a covered window
// rebuilt, the window dragged, Exit, the close control and F12. With VELMORA_README_SHOTS naming
// a folder, the screenshots of the README are written there on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "game_session.h"
#include "gui/environment/contrast.h"
#include "platform/draw.h"
#include "support/scratch_folder.h"

namespace velmora_e2e {
namespace {

enum Button {
  kNew,
  kSound,
  kSave,
  kLoad,
  kInstructions,
  kHallOfFame,
  kAbout,
  kExit,
  kHint,
  kUndo,
  kShuffle,
  kSettings,
  kButtons
};

constexpr char kNoHighscoresCaption[] = "Quadrel";
constexpr char kKnownHighscores[] = "ann\r\nwords\r\ndata(1,old,slow,900000,0,0)\r\n";
const std::string kGreekName = "\xED\xE9\xEA\xEF\xF2";  // typed as n i k o w on the Greek keyboard

// Whether the text is made of the letters' characters in their order (some may be missing).
bool InOrder(const std::string& text, const std::string& letters) {
  size_t at = 0;
  for (char c : text) {
    at = letters.find(c, at);
    if (at == std::string::npos) return false;
    ++at;
  }
  return true;
}

void Wait(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The Settings window's places on the screen: the skin drop-down, its popup list's two lines
// (one text line each, below the drop-down) and the Ok button.
constexpr int32_t kSkinChoiceX = 500, kSkinChoiceY = 102;
constexpr int32_t kSecondSkinLineX = 445, kSecondSkinLineY = 134;
constexpr int32_t kOkX = 450, kOkY = 618;  // below the language's row, the seven switches and the tiles' rows
constexpr int32_t kWindowInsideX = 300, kWindowInsideY = 400;  // the window's own background

// The least contrast between a text pixel and the commonest colour of its row over the rectangle
// of a screenshot; 0 when it holds no text.
double LeastContrast(const xv::Shot& shot, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const auto colour = [](uint32_t p) { return tavixunit::MakeColour((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); };
  double least = 0;
  bool text = false;
  for (int32_t y = y1; y <= y2; ++y) {
    std::map<uint32_t, int32_t> counts;
    for (int32_t x = x1; x <= x2; ++x) ++counts[shot.At(x, y)];
    const uint32_t behind =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    for (const auto& [pixel, count] : counts) {
      if (pixel == behind) continue;
      const double contrast = tavixgui::ContrastRatio(colour(pixel), colour(behind));
      least = text ? std::min(least, contrast) : contrast;
      text = true;
    }
  }
  return least;
}

class Game : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo") || !xv::HaveTool("import")) {
      GTEST_SKIP() << "no Xvfb, xdotool, xwininfo or import";
    }
    game_.emplace(scratch_.path());
  }

  // Starts the game and waits for its board; a start without a Hall of Fame file (one that was
  // lost) answers the "new highscores" message first.
  void StartToBoard(bool file_lost = false) {
    ASSERT_TRUE(game_->Start());
    if (file_lost) {
      ASSERT_TRUE(GameSession::AnswerMessageBox(kNoHighscoresCaption, "Return")) << game_->Log();
    }
    ASSERT_TRUE(game_->WaitForBoard(board_)) << game_->Log();
  }
  xv::Shot Shot() {
    xv::Shot shot;
    EXPECT_TRUE(game_->Shot(shot));
    return shot;
  }
  void Press(Button button) {
    const std::vector<Rect> buttons = GameSession::Buttons(Shot());
    // The row's first eight; the game's helps follow them.
    ASSERT_GE(buttons.size(), static_cast<size_t>(kButtons));
    GameSession::ClickAt(buttons[button].MidX(), buttons[button].MidY());
  }
  // Until the screen shows this board, every tile without a mark on it.
  bool ShowsPlain(const Board& board) {
    return xv::WaitUntil(
        [&] {
          std::vector<bool> exact;
          const Board shown = game_->ReadBoard(Shot(), &exact);
          if (shown != board) return false;
          for (size_t i = 0; i < board.size(); ++i) {
            if (board[i] > 0 && !exact[i]) return false;
          }
          return true;
        },
        10000);
  }
  // Picks two cells and gives the sound time to reach the disk; the sounds heard meanwhile.
  int32_t PickTwo(int32_t c1, int32_t r1, int32_t c2, int32_t r2) {
    EXPECT_TRUE(game_->WaitForSilence()) << "an earlier sound still playing";
    const size_t from = game_->AudioBytes();
    GameSession::ClickCell(c1, r1);
    GameSession::ClickCell(c2, r2);
    Wait(1200);
    return game_->SoundsSince(from);
  }
  // The flag at the window's bottom right shows the keyboard language: red in the English one, blue
  // and white without red in the Greek one, none before the first switch. F1 switches until the
  // wanted one shows (a key or a click can go by unread while the program reads other input).
  bool SwitchKeyboard(bool greek) {
    for (int32_t attempt = 0; attempt < 8; ++attempt) {
      const xv::Shot shot = Shot();
      bool red = false;
      bool blue = false;
      for (int32_t y = 736; y < 756; ++y) {
        for (int32_t x = 950; x < 990; ++x) {
          const uint32_t p = shot.At(x, y);
          const int32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
          red = red || (r > 150 && g < 80 && b < 80);
          blue = blue || (b > 120 && r < 80);
        }
      }
      if (greek ? (blue && !red) : red) return true;
      GameSession::ClickAt(560, 475);  // the dialog's empty corner: ends a box edit still running
      GameSession::Key("F1");
      Wait(400);
    }
    return false;
  }
  void ReadmeShot(const std::string& name) {
    if (const char* folder = std::getenv("VELMORA_README_SHOTS")) game_->SavePng(std::string(folder) + "/" + name);
  }

  velmora_test::ScratchFolder scratch_{"velmora-e2e"};
  std::optional<GameSession> game_;
  Board board_;
};

TEST_F(Game, PairsSaveSoundOffAndExit) {
  // A new game folder holds an empty Hall of Fame: the first start shows the board, no message.
  EXPECT_EQ(game_->ReadFile("highscores.ini"), "Zorvahen\r\nUse the force..\r\n");
  StartToBoard();
  ReadmeShot("board-skin1.png");

  Press(kSave);
  ASSERT_TRUE(xv::WaitUntil([&] { return ParseSavedGame(game_->ReadFile("savegame.vlm")).size() == 84; }, 10000));
  EXPECT_EQ(ParseSavedGame(game_->ReadFile("savegame.vlm")), board_) << "the saved game is the board on screen";

  // Tiles of two kinds are refused: both stay, drawn plain, and nothing sounds.
  int32_t other = 2;
  while (board_[other - 1] == board_[0]) ++other;
  EXPECT_EQ(PickTwo(1, 1, other, 1), 0);
  EXPECT_TRUE(ShowsPlain(board_));

  int32_t c1, r1, c2, r2;
  ASSERT_TRUE(FindPair(board_, c1, r1, c2, r2));
  EXPECT_EQ(PickTwo(c1, r1, c2, r2), 1) << "one pop";
  At(board_, c1, r1) = At(board_, c2, r2) = 0;
  EXPECT_TRUE(ShowsPlain(board_)) << "the pair's cells repainted as empty";

  // Sound OFF changes the button's caption at once and silences the next pair.
  const Rect sound = GameSession::Buttons(Shot())[kSound];
  const xv::Shot before = Shot();
  Press(kSound);
  EXPECT_TRUE(xv::WaitUntil(
      [&] {
        const xv::Shot now = Shot();
        for (int32_t x = sound.x1; x <= sound.x2; ++x) {
          for (int32_t y = sound.y1; y <= sound.y2; ++y) {
            if (now.At(x, y) != before.At(x, y)) return true;
          }
        }
        return false;
      },
      5000));
  ASSERT_TRUE(FindPair(board_, c1, r1, c2, r2));
  EXPECT_EQ(PickTwo(c1, r1, c2, r2), 0) << "sound is off";
  At(board_, c1, r1) = At(board_, c2, r2) = 0;
  EXPECT_TRUE(ShowsPlain(board_));

  Press(kExit);
  int code = -1;
  ASSERT_TRUE(game_->WaitForExit(code)) << game_->Log();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(game_->ReadFile("highscores.ini"), "Zorvahen\r\nUse the force..\r\n") << "written at exit";
}

TEST_F(Game, LoadedGameWonIntoTheHallOfFame) {
  game_->WriteFile("highscores.ini", kKnownHighscores);
  Board one_pair(84, 0);
  At(one_pair, 5, 4) = At(one_pair, 6, 4) = 7;
  game_->WriteFile("savegame.vlm", SavedGameText(one_pair));
  StartToBoard();

  Press(kLoad);
  ASSERT_TRUE(ShowsPlain(one_pair));
  const xv::Shot board_shot = Shot();
  GameSession::ClickCell(5, 4);
  GameSession::ClickCell(6, 4);
  ASSERT_TRUE(xv::WaitUntil([] { return GameSession::MessageBoxShown(" "); }, 10000));
  Wait(300);
  ReadmeShot("win.png");
  ASSERT_TRUE(GameSession::AnswerMessageBox(" ", "Return"));

  // The entry dialog's frame: its title bar looks like the main window's, 300 pixels lower.
  ASSERT_TRUE(xv::WaitUntil([&] { return Shot().At(300, 310) == board_shot.At(300, 10); }, 10000));
  // Each box is left with a click on the dialog's empty corner; a click, like a key, can go by
  // unread while the program reads other input, so the steps that must happen are checked.
  ASSERT_TRUE(SwitchKeyboard(true));
  GameSession::ClickAt(330, 381);
  GameSession::Xdo("key --delay 120 BackSpace BackSpace BackSpace BackSpace BackSpace n i k o w");
  GameSession::ClickAt(560, 475);
  ASSERT_TRUE(SwitchKeyboard(false));
  GameSession::ClickAt(460, 409);
  GameSession::Xdo("key --delay 120 space f a s t");
  const auto stored = [&] { return game_->ReadFile("highscores.ini").find("data(2,") != std::string::npos; };
  for (int32_t attempt = 0; attempt < 5 && !stored(); ++attempt) {
    GameSession::ClickAt(560, 475);
    GameSession::ClickAt(272, 437);  // Ok
    xv::WaitUntil(stored, 2000);
  }
  ASSERT_TRUE(stored());
  // The editor reads one window message per poll and its Shift, Control and button reads take one
  // each too, so now and then a typed key goes by unread: what was typed must be the keys' letters
  // in their order, not necessarily all of them.
  const std::string file = game_->ReadFile("highscores.ini");
  const size_t name_end = file.find("\r\n");
  const std::string name = file.substr(0, name_end);
  const std::string motto = file.substr(name_end + 2, file.find("\r\n", name_end + 2) - name_end - 2);
  EXPECT_TRUE(!name.empty() && InOrder(name, kGreekName)) << name;
  EXPECT_TRUE(motto.rfind("words", 0) == 0 && InOrder(motto, "words fast")) << motto;
  const std::string line = "data(1," + name + "," + motto + ",";
  ASSERT_EQ(file.find(line), name_end + 2 + motto.size() + 2) << file;
  const int time = std::atoi(file.c_str() + file.find(line) + line.size());
  EXPECT_GE(time, 180000) << "a loaded game starts with three minutes on the clock";
  EXPECT_LT(time, 300000);
  EXPECT_NE(file.find("\r\ndata(2,old,slow,900000,"), std::string::npos) << file;
  ASSERT_TRUE(game_->WaitForBoard(board_)) << "a new deal";

  // The list in a window of the skin until a key is pressed: its title bar looks like the main
  // window's, 80 pixels lower.
  Press(kHallOfFame);
  ASSERT_TRUE(xv::WaitUntil([&] { return Shot().At(300, 90) == board_shot.At(300, 10); }, 10000));
  ReadmeShot("halloffame.png");
  GameSession::Key("space");
  ASSERT_TRUE(game_->WaitForBoard(board_));

  // The window's own close control ends the game as Exit does.
  GameSession::ClickAt(985, 11);
  int code = -1;
  ASSERT_TRUE(game_->WaitForExit(code)) << game_->Log();
  EXPECT_EQ(code, 0) << game_->Log();
  EXPECT_NE(game_->ReadFile("highscores.ini").find(line), std::string::npos);
}

TEST_F(Game, InterludesCoverDragAndF12) {
  game_->WriteFile("highscores.ini", kKnownHighscores);
  StartToBoard();

  Press(kInstructions);
  ASSERT_TRUE(xv::WaitUntil([&] { return game_->ReadBoard(Shot()) != board_; }, 10000)) << "the instructions";
  GameSession::Key("x");
  EXPECT_TRUE(ShowsPlain(board_)) << "any key gives the board back";

  Press(kAbout);
  ASSERT_TRUE(GameSession::AnswerMessageBox("Velmora..", "Return"));
  EXPECT_TRUE(ShowsPlain(board_));

  // A marked first pick, then another window over the board: the whole screen is rebuilt from
  // the board's data, with the selection cleared.
  GameSession::ClickCell(1, 1);
  ASSERT_FALSE(ShowsPlain(board_)) << "the red mark";
  xv::Run("{ xmessage -geometry 500x300+20+20 covering & } ; sleep 1; kill $! 2>/dev/null");
  EXPECT_TRUE(ShowsPlain(board_));

  // The title bar drags the window.
  GameSession::Xdo(
      "mousemove 300 10 sleep 0.3 mousedown 1 sleep 0.2 mousemove 340 50 sleep 0.2 mousemove 380 90 "
      "sleep 0.3 mouseup 1 sleep 0.3");
  EXPECT_TRUE(xv::WaitUntil(
      [] { return xv::Run("xwininfo -name 'Velmora 0.96'").find("Absolute upper-left X:  80") != std::string::npos; },
      5000));

  GameSession::Xdo("mousemove 500 400 sleep 0.2 key F12");
  ASSERT_TRUE(GameSession::AnswerMessageBox("Closing TavixGUI application", "Return"));
  int code = -1;
  ASSERT_TRUE(game_->WaitForExit(code)) << game_->Log();
  EXPECT_EQ(game_->ReadFile("highscores.ini"), kKnownHighscores) << "ended without saving";
}

TEST_F(Game, EnvironmentFileChoosesTheDarkSkin) {
  game_->WriteFile("highscores.ini", kKnownHighscores);
  StartToBoard();
  const uint32_t light = Shot().At(500, 740);
  Press(kExit);
  int code = -1;
  ASSERT_TRUE(game_->WaitForExit(code));

  game_->WriteFile("enviroment.nfo", "skin(skin2)\n");
  StartToBoard();
  ReadmeShot("board-skin2.png");
  EXPECT_NE(Shot().At(500, 740), light);
}

// The Settings window opened by its button, the dark skin chosen with the mouse and kept with Ok:
// the board and its tiles stay, the environment file names the skin. Then, after a new start in
// the light skin, the same by the keyboard alone. The popup list's lines read in both skins.
TEST_F(Game, SettingsWindowChoosesTheDarkSkinByMouseAndByKeyboard) {
  game_->WriteFile("highscores.ini", kKnownHighscores);
  StartToBoard();
  const uint32_t light = Shot().At(500, 740);
  const uint32_t light_board_gap = Shot().At(kWindowInsideX, kWindowInsideY);
  Press(kSettings);
  ASSERT_TRUE(xv::WaitUntil([&] { return Shot().At(kWindowInsideX, kWindowInsideY) != light_board_gap; }, 5000))
      << "no Settings window";
  Wait(300);
  ReadmeShot("settings-skin1.png");

  GameSession::ClickAt(kSkinChoiceX, kSkinChoiceY);
  Wait(500);
  EXPECT_GE(LeastContrast(Shot(), 432, kSkinChoiceY + 12, 464, kSecondSkinLineY + 6), tavixgui::kReadableContrast)
      << "skin1 list";
  GameSession::ClickAt(kSecondSkinLineX, kSecondSkinLineY);
  Wait(400);
  const auto ok = std::chrono::steady_clock::now();
  GameSession::ClickAt(kOkX, kOkY);
  Board shown;
  ASSERT_TRUE(xv::WaitUntil(
      [&] {
        const xv::Shot shot = Shot();
        if (shot.At(500, 740) == light) return false;
        shown = game_->ReadBoard(shot);
        return shown == board_;
      },
      10000))
      << "the board did not come back in the dark skin";
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - ok).count();
  std::cout << "skin change on screen: " << ms << " ms from the Ok click to the rebuilt board\n";
  RecordProperty("skin_change_ms", static_cast<int>(ms));
  EXPECT_EQ(game_->ReadFile("enviroment.nfo"), "skin(skin2)\n");

  // The dark window, and its list by the keyboard: no line under the pointer, Escape closes it.
  GameSession::Xdo("mousemove 500 5 sleep 0.3 key F3 sleep 1");
  ReadmeShot("settings-skin2.png");
  GameSession::Xdo("key Tab sleep 0.3 key Return sleep 0.6");
  EXPECT_GE(LeastContrast(Shot(), 432, kSkinChoiceY + 12, 464, kSecondSkinLineY + 6), tavixgui::kReadableContrast)
      << "skin2 list";
  GameSession::Xdo("key Escape sleep 0.3 key Escape sleep 0.5");
  Press(kExit);
  int code = -1;
  ASSERT_TRUE(game_->WaitForExit(code));

  // Keyboard alone, from the light skin: F3, Tab to the skin, Enter opens the list, Up takes its
  // last line (the dark skin), Enter; Tab over the scale, the language, the seven boxes and the
  // tiles list to Ok, Enter.
  game_->WriteFile("enviroment.nfo", "skin(skin1)\n");
  StartToBoard();
  EXPECT_EQ(Shot().At(500, 740), light);
  GameSession::Xdo(
      "mousemove 500 5 sleep 0.3 key F3 sleep 1 key Tab sleep 0.3 key Return sleep 0.5 key Up sleep 0.3 "
      "key Return sleep 0.5");
  for (int32_t i = 0; i < 11; ++i) GameSession::Xdo("key Tab sleep 0.3");
  GameSession::Xdo("key Return");
  ASSERT_TRUE(xv::WaitUntil([&] { return Shot().At(500, 740) != light && game_->ReadBoard(Shot()) == board_; }, 10000))
      << "the keyboard did not choose the dark skin";
  EXPECT_EQ(game_->ReadFile("enviroment.nfo"), "skin(skin2)\n");
  Press(kExit);
  ASSERT_TRUE(game_->WaitForExit(code));
}

}  // namespace
}  // namespace velmora_e2e
