// Pause, full screen, the board by keyboard and quick hands, through the game's own turns.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/files/user_folder.h"
#include "game/play/actions.h"
#include "game/play/assist.h"
#include "game/play/board_keys.h"
#include "game/play/pause.h"
#include "game/play/screen_options.h"
#include "game/settings/settings.h"
#include "game_fixture.h"
#include "gui/environment/skin.h"
#include "halloffame/halloffame.h"
#include "platform/scale.h"
#include "platform/types.h"

namespace velmora::testing {
namespace {

namespace tu = tavixunit;

class ScreenKeys : public GameTest {
 protected:
  void Keys(const std::vector<int32_t>& keys) {
    for (int32_t vk : keys) Script({[vk] { ts::PushKey(vk); }});
    Turns();
  }
  static bool CursorAt(int32_t column, int32_t row) {
    // The cursor's gold frame just inside the cell's edge.
    return Pixel(CellX(column) + 1, CellY(row) + 40) == tu::MakeColour(255, 215, 0);
  }
  // Tab until the board has the focus; the number of presses it took.
  int32_t TabIntoBoard() {
    for (int32_t presses = 1; presses <= 20; ++presses) {
      Keys({tu::kVkTab});
      if (BoardFocused()) return presses;
    }
    return 0;
  }
};

TEST_F(ScreenKeys, PauseHidesTheBoardAndStopsTheClock) {
  Start();
  SetBoard({{1, 1, 5}, {2, 1, 5}});
  SetStartTime(ClockNow() - 10'000);
  // P, then a minute away, then any key.
  Script({[] { ts::PushKey('P'); },
          [this] {
            EXPECT_EQ(Pixel(CellX(1) + 37, CellY(1) + 46), tavixgui::SkinColour(1)) << "a tile shows while paused";
            ts::AdvanceTime(60'000);
            ts::PushKey('Q');
          }});
  Turns();
  EXPECT_EQ(PausedTotal(), 60'000);
  EXPECT_GE(PlayTime(), 10'000);
  EXPECT_LT(PlayTime(), 11'000);
  EXPECT_NE(Pixel(CellX(1) + 37, CellY(1) + 46), tavixgui::SkinColour(1)) << "the board is back";
  // A click resumes too, and does not pick the cell under it.
  Script({[] { ts::PushKey('P'); }});
  Script(ClickActions(CellX(1) + 30, CellY(1) + 30));
  Turns();
  EXPECT_EQ(FirstSpot().column, 0);
}

TEST_F(ScreenKeys, FocusLossPausesOnlyWithTheSetting) {
  for (const bool setting : {false, true}) {
    TearDown();
    SetUp();
    Start();
    Settings().pause_on_focus_loss = setting;
    ts::SetInputFocus(false);
    Script({[] { ts::PushExpose(); },
            [] {
              ts::AdvanceTime(30'000);
              ts::SetInputFocus(true);
              ts::PushKey('Q');
            }});
    Turns();
    EXPECT_EQ(PausedTotal() > 0, setting) << setting;
  }
}

TEST_F(ScreenKeys, F11AndTheMaximiseControlSwitchFullScreenAndRememberIt) {
  Start();
  EXPECT_FALSE(tu::FullScreen());
  Keys({tu::kVkF1 + 10});
  EXPECT_TRUE(tu::FullScreen());
  EXPECT_TRUE(ts::WindowShapeNone());
  EXPECT_TRUE(Settings().full_screen);
  ResetSettings();
  LoadSettings();
  EXPECT_TRUE(Settings().full_screen) << "kept in the settings file";
  Keys({tu::kVkF1 + 10});
  EXPECT_FALSE(tu::FullScreen());
  const std::string control = kMaximiseControl;
  ASSERT_FALSE(tavixgui::GetObjectValue(control).empty());
  ClickAt(tavixgui::GetObjectMetric(control, "X1") + 2, tavixgui::GetObjectMetric(control, "Y1") + 2);
  EXPECT_TRUE(tu::FullScreen());
  // The drag does not move a full-screen window.
  tu::MoveMainWindow(50, 50);
  EXPECT_EQ(tu::WindowX(), 0);
}

TEST_F(ScreenKeys, F11TellsWhenItsChoiceCannotBeKept) {
  Start();
  std::filesystem::create_directory(kSettingsFile);  // cannot be written over
  Keys({tu::kVkF1 + 10});
  EXPECT_TRUE(tu::FullScreen()) << "the switch holds for this game";
  const std::vector<ts::ShownMessageBox> boxes = BoxesSinceStart();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Settings..");
  EXPECT_NE(boxes[0].text.find("could not be written"), std::string::npos) << boxes[0].text;
  EXPECT_TRUE(std::filesystem::is_directory(kSettingsFile));
}

TEST_F(ScreenKeys, TheBoardIsTheTabStopAfterTheButtonsAndArrowsWrap) {
  Start();
  SetBoard({{1, 1, 5}, {2, 1, 5}});
  // The stated eight, the helps and Settings; then the board.
  const auto buttons =
      std::count_if(Actions().begin(), Actions().end(), [](const Action& action) { return action.caption != nullptr; });
  EXPECT_EQ(TabIntoBoard(), buttons + 1) << "every button first, then the board";
  EXPECT_TRUE(CursorAt(1, 1));
  Keys({tu::kVkLeft});
  EXPECT_TRUE(CursorAt(kColumns, 1));
  EXPECT_FALSE(CursorAt(1, 1));
  Keys({tu::kVkUp});
  EXPECT_TRUE(CursorAt(kColumns, kRows));
  Keys({tu::kVkRight, tu::kVkDown});
  EXPECT_TRUE(CursorAt(1, 1));
  // Tab leaves the board for the first button; the cursor goes.
  Keys({tu::kVkTab});
  EXPECT_FALSE(BoardFocused());
  EXPECT_FALSE(CursorAt(1, 1));
  EXPECT_EQ(tavixgui::FocusedName(), "new");
}

// The focus marks follow the focus: into the board the button's dotted frame goes, out of it the
// gold frame goes, and a button that rebuilt the screen keeps the focus for the next Tab.
TEST_F(ScreenKeys, FocusMarksFollowTheFocus) {
  Start();
  SetBoard({{1, 1, 5}, {2, 1, 5}});
  const std::vector<uint32_t> new_at_rest = ObjectPixels("new");
  ASSERT_GT(TabIntoBoard(), 0);
  EXPECT_TRUE(CursorAt(1, 1));
  EXPECT_TRUE(ObjectPixels("new") == new_at_rest) << "New keeps a focus frame while the board has the focus";
  Keys({tu::kVkTab});
  EXPECT_FALSE(CursorAt(1, 1)) << "the gold frame stays after Tab left the board";
  // Space on New deals anew and rebuilds the screen; the next Tab goes on from New.
  ASSERT_EQ(tavixgui::FocusedName(), "new");
  Keys({tu::kVkSpace});
  Keys({tu::kVkTab});
  EXPECT_EQ(tavixgui::FocusedName(), "sound") << "the Tab walk started over";
}

TEST_F(ScreenKeys, AWholeGameIsWonFromTheKeyboard) {
  Start();
  // A full Hall of Fame of faster times: the win asks for no name.
  for (int32_t i = 0; i < halloffame::kSlots; ++i) halloffame::InsertEntry("quick", "", 1'000 + i);
  SetBoard({{1, 1, 5}, {2, 1, 5}, {1, 3, 7}, {2, 3, 7}});
  SetStartTime(ClockNow() - 125'500);
  ASSERT_GT(TabIntoBoard(), 0);
  Keys({tu::kVkSpace});
  EXPECT_EQ(FirstSpot().column, 1);
  EXPECT_EQ(Pixel(CellX(1) + 5, CellY(1) + 40), tu::MakeColour(255, 0, 0)) << "the same mark as a click";
  Keys({tu::kVkRight, tu::kVkEnter});
  EXPECT_EQ(TilesLeft(), 2);
  EXPECT_EQ(SoundsSinceStart().size(), 1u) << "the pair's pop";
  Keys({tu::kVkDown, tu::kVkDown, tu::kVkSpace, tu::kVkLeft, tu::kVkSpace});
  EXPECT_EQ(TilesLeft(), 0);
  Keys({tu::kVkShift});  // the turn after finds the board cleared
  // The win box (answered by its button) and a new deal.
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_TRUE(BoxesSinceStart()[0].text.starts_with("You won in")) << BoxesSinceStart()[0].text;
  EXPECT_EQ(TilesLeft(), kCells);
}

TEST_F(ScreenKeys, QuickHandsKeepAClickMadeWhileThePickShows) {
  struct Case {
    bool quick;
    int32_t after_ms;  // into the first pick's wait
    int32_t x;         // where the second click lands
    int32_t y;
    int32_t tiles_left;
  };
  const int32_t pair_x = CellX(2) + 30;
  const int32_t pair_y = CellY(1) + 30;
  const std::vector<Case> cases = {
      // The second tile of the pair: the click is dropped as ever, or kept and handled after the wait.
      {false, kSpotPause, pair_x, pair_y, 4},
      {false, 60, pair_x, pair_y, 4},
      {true, kSpotPause, pair_x, pair_y, 2},
      {true, 60, pair_x, pair_y, 2},
      // Off the board: nothing to pick, the first pick stays.
      {true, 60, 10, 10, 4},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start();
    Settings().quick_hands = c.quick;
    // A second pair keeps the game from being won (the win would wait for the player's name).
    SetBoard({{1, 1, 5}, {2, 1, 5}, {1, 7, 9}, {2, 7, 9}});
    bool clicked = false;
    const uint64_t slept = ts::TotalSlept();
    ts::SetSleepHandler([&clicked, &c, slept] {
      if (clicked || ts::TotalSlept() - slept < static_cast<uint64_t>(c.after_ms)) return;
      clicked = true;
      ts::PushClick(c.x, c.y);
    });
    ClickCell(1, 1);
    ts::SetSleepHandler(nullptr);
    EXPECT_TRUE(clicked);
    EXPECT_EQ(TilesLeft(), c.tiles_left) << c.quick << " " << c.after_ms;
    if (c.tiles_left == 4) {
      EXPECT_EQ(FirstSpot().column, 1) << c.quick << " " << c.after_ms;
    }
  }
}

TEST(ScaleOption, TheCommandLineScaleIsTakenOutOrRefused) {
  struct Case {
    std::vector<std::string> arguments;
    int32_t code;
    int32_t scale;
    int left;  // arguments left, the program's name included
  };
  const std::vector<Case> cases = {
      {{"velmora"}, kRunGame, 0, 1},
      {{"velmora", "--scale", "2"}, kRunGame, 2, 1},
      {{"velmora", "--scale=3", "--help"}, kRunGame, 3, 2},
      {{"velmora", "--scale", "0"}, kRunGame, 1, 1},
      {{"velmora", "--scale", "-2"}, kRunGame, 1, 1},
      {{"velmora", "--scale", "9"}, kRunGame, 9, 1},  // the screen decides when the window opens
      {{"velmora", "--scale", "two"}, 2, 0, 0},
      {{"velmora", "--scale", "2x"}, 2, 0, 0},
      {{"velmora", "--scale"}, 2, 0, 0},
      {{"velmora", "--scale", "99999999999999999999"}, kRunGame, INT32_MAX, 1},  // the largest that fits
      {{"velmora", "--scale", "-99999999999999999999"}, kRunGame, 1, 1},
      {{"velmora", "--scale", "+"}, 2, 0, 0},
  };
  for (const Case& c : cases) {
    ResetScreenOptions();
    std::vector<std::string> texts = c.arguments;
    std::vector<char*> argv;
    for (std::string& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(c.arguments.size());
    EXPECT_EQ(TakeScaleOption(argc, argv.data()), c.code) << c.arguments.back();
    if (c.code != kRunGame) continue;
    EXPECT_EQ(CommandLineScale(), c.scale) << c.arguments.back();
    EXPECT_EQ(argc, c.left) << c.arguments.back();
  }
}

}  // namespace
}  // namespace velmora::testing
