// The game's screen with the line of a pair, gravity, redo, restart and undo across a shuffle on
// the headless machine: the pixels of the line during the pick's pause and after it, the keys, the
// restart's question and clock, and the Hall of Fame and saved game of a gravity game.
#include <string>
#include <tuple>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/savegame.h"
#include "game/play/actions.h"
#include "game/play/assist.h"
#include "game/play/path.h"
#include "game/settings/settings.h"
#include "game_fixture.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "halloffame/halloffame.h"
#include "platform/types.h"

namespace velmora::testing {
namespace {

constexpr int32_t kYes = 6;  // the window system's answers
constexpr int32_t kNo = 7;

class GameReplay : public GameTest {
 protected:
  void TearDown() override {
    ts::SetSleepHandler(nullptr);
    GameTest::TearDown();
  }
  void PressKey(int32_t vk) {
    Script({[vk] { ts::PushKey(vk); }});
    Turns();
  }
  // Control (and Shift) held while the key goes down and up, as a player's fingers do.
  void PressControl(int32_t vk, bool shift = false) {
    Script({[shift] {
              ts::PushKeyDown(tavixunit::kVkControl);
              if (shift) ts::PushKeyDown(tavixunit::kVkShift);
            },
            [vk] { ts::PushKey(vk); },
            [shift] {
              if (shift) ts::PushKeyUp(tavixunit::kVkShift);
              ts::PushKeyUp(tavixunit::kVkControl);
            }});
    Turns();
  }
  // The pixels at `points`, read at the end of the first pause of a pick's length.
  void WatchPickPause(const std::vector<std::pair<int32_t, int32_t>>& points) {
    seen_.clear();
    ts::SetSleepHandler([this, points] {
      if (!seen_.empty() || !PairPathShown()) return;
      for (const auto& [x, y] : points) seen_.push_back(Pixel(x, y));
    });
  }
  std::vector<uint32_t> seen_;
};

TEST_F(GameReplay, TheLineOfAPairShowsDuringThePauseAndLeavesNothingBehind) {
  struct Case {
    const char* what;
    std::vector<Placed> tiles;
    Spot one, two;
    std::vector<std::pair<int32_t, int32_t>> on_line;  // window points the line must cover
  };
  const std::vector<Case> cases = {
      {"along a row",
       {{2, 2, 9}, {6, 2, 9}, {4, 5, 11}, {11, 7, 20}, {12, 7, 20}},
       {2, 2},
       {6, 2},
       {{PathX(4), PathY(2)}, {PathX(5), PathY(2)}}},
      {"around the top",
       {{2, 1, 9}, {3, 1, 11}, {4, 1, 9}, {3, 2, 12}, {11, 7, 20}, {12, 7, 20}},
       {2, 1},
       {4, 1},
       {{PathX(3), PathY(0)}, {PathX(2), kBoardY - 2}}},
      {"with a turn", {{2, 3, 9}, {7, 6, 9}, {11, 7, 20}, {12, 7, 20}}, {2, 3}, {7, 6}, {}},
  };
  Start();
  for (const bool show : {true, false}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (show ? "" : " (show_path off)");
      Settings().show_path = show;
      SetBoard(c.tiles);
      std::vector<std::pair<int32_t, int32_t>> points = c.on_line;
      const std::vector<PathPoint> corners = FindPairPath(CurrentCells(), c.one, c.two);
      ASSERT_FALSE(corners.empty()) << what;
      // Midway along each run of the line.
      for (size_t k = 1; k < corners.size(); ++k) {
        points.push_back({(PathX(corners[k - 1].column) + PathX(corners[k].column)) / 2,
                          (PathY(corners[k - 1].row) + PathY(corners[k].row)) / 2});
      }
      // Every pixel around the line, the pair's own cells aside, as it was before.
      const auto on_pair = [&c](int32_t x, int32_t y) {
        return (x >= CellX(c.one.column) && x < CellX(c.one.column) + kTileWidth && y >= CellY(c.one.row) &&
                y < CellY(c.one.row) + kTileHeight) ||
               (x >= CellX(c.two.column) && x < CellX(c.two.column) + kTileWidth && y >= CellY(c.two.row) &&
                y < CellY(c.two.row) + kTileHeight);
      };
      std::vector<std::tuple<int32_t, int32_t, uint32_t>> around;
      for (size_t k = 1; k < corners.size(); ++k) {
        const int32_t x1 = std::min(PathX(corners[k - 1].column), PathX(corners[k].column)) - 6;
        const int32_t x2 = std::max(PathX(corners[k - 1].column), PathX(corners[k].column)) + 6;
        const int32_t y1 = std::min(PathY(corners[k - 1].row), PathY(corners[k].row)) - 6;
        const int32_t y2 = std::max(PathY(corners[k - 1].row), PathY(corners[k].row)) + 6;
        for (int32_t y = y1; y <= y2; ++y) {
          for (int32_t x = x1; x <= x2; ++x) {
            if (!on_pair(x, y)) around.emplace_back(x, y, Pixel(x, y));
          }
        }
      }
      std::vector<uint32_t> before;
      for (const auto& [x, y] : points) before.push_back(Pixel(x, y));
      WatchPickPause(points);
      ClickCell(c.one.column, c.one.row);
      ClickCell(c.two.column, c.two.row);
      ASSERT_EQ(Cell(c.one.column, c.one.row), kEmptyCell) << what;
      if (show) {
        ASSERT_EQ(seen_.size(), points.size()) << what << ": the line must be up during the pause";
        for (size_t k = 0; k < points.size(); ++k) {
          const auto [x, y] = points[k];
          const bool on_one = x >= CellX(c.one.column) && x < CellX(c.one.column) + kTileWidth &&
                              y >= CellY(c.one.row) && y < CellY(c.one.row) + kTileHeight;
          const bool on_two = x >= CellX(c.two.column) && x < CellX(c.two.column) + kTileWidth &&
                              y >= CellY(c.two.row) && y < CellY(c.two.row) + kTileHeight;
          const uint32_t colour = on_one ? PairPathEndColour(0) : on_two ? PairPathEndColour(1) : PairPathColour();
          EXPECT_EQ(seen_[k], colour) << what << " point " << k;
        }
        const uint32_t colour = PairPathColour();
        EXPECT_GE(tavixgui::ContrastRatio(colour, tavixgui::SkinColour(tavixgui::kColourWindowBackground)),
                  kPathLeastContrast)
            << what;
      } else {
        EXPECT_TRUE(seen_.empty()) << what << ": no line without show_path";
      }
      // After the pause: the cells are empty and the screen is as it was, the pair's own cells aside.
      EXPECT_FALSE(PairPathShown()) << what;
      int32_t left_behind = 0;
      for (const auto& [x, y, colour] : around) left_behind += Pixel(x, y) != colour ? 1 : 0;
      EXPECT_EQ(left_behind, 0) << what << ": pixels around the line changed after the pause";
      for (size_t k = 0; k < points.size(); ++k) {
        const auto [x, y] = points[k];
        const bool on_pair = (x >= CellX(c.one.column) && x < CellX(c.one.column) + kTileWidth &&
                              y >= CellY(c.one.row) && y < CellY(c.one.row) + kTileHeight) ||
                             (x >= CellX(c.two.column) && x < CellX(c.two.column) + kTileWidth &&
                              y >= CellY(c.two.row) && y < CellY(c.two.row) + kTileHeight);
        if (!on_pair) EXPECT_EQ(Pixel(x, y), before[k]) << what << " point " << k << " after the pause";
      }
    }
  }
}

// A hint's line kept over a screen that was then drawn anew (a repaint, a restart) must not come
// back when the next line is put away: the screen shows the board as it is.
TEST_F(GameReplay, ALineOfAScreenDrawnAnewLeavesNothingOnTheNext) {
  Start();
  SetBoard({{1, 2, 9}, {12, 2, 9}, {1, 6, 10}, {2, 6, 10}});
  PressKey('H');
  ASSERT_TRUE(PairPathShown()) << "the hint's line along row 2";
  SetBoard({{4, 2, 11}, {1, 6, 10}, {2, 6, 10}, {8, 2, 12}, {9, 2, 12}});  // drawn anew under the hint
  const uint32_t tile = Pixel(CellX(4) + 37, CellY(2) + 46);
  ClickCell(1, 6);
  ClickCell(2, 6);
  EXPECT_EQ(Pixel(CellX(4) + 37, CellY(2) + 46), tile) << "the tile the old line crossed stays drawn";
  EXPECT_FALSE(PairPathShown());
}

// In both skins, against the mean colour of every kind's tile and against the background.
TEST_F(GameReplay, TheLineReadsAgainstTheTilesOfEveryKind) {
  for (const char* skin : {"skin1", "skin2"}) {
    velmora_test::WriteWholeFile("enviroment.nfo", std::string("skin(") + skin + ")\n");
    if (std::string(skin) == "skin2") {
      velmora_test::ResetAll<velmora_test::Layer::kGame>();
      ts::SetTickCount(kStartTick);
    }
    Start();
    ASSERT_EQ(tavixgui::EnvironmentSkin(), skin);
    for (uint8_t kind = 1; kind <= 43; ++kind) {
      if (kind == 36) continue;
      SetBoard({{3, 3, kind}, {8, 3, kind}});
      DrawPairPath(FindPairPath(CurrentCells(), {3, 3}, {8, 3}));
      // The tile's own mean colour, as the line meets it.
      int64_t red = 0, green = 0, blue = 0, count = 0;
      for (int32_t y = CellY(3); y < CellY(3) + kTileHeight; ++y) {
        for (int32_t x = CellX(3); x < CellX(3) + kTileWidth; ++x) {
          if (Pixel(x, y) == PairPathEndColour(0)) continue;
          red += tavixunit::RedOf(Pixel(x, y));
          green += tavixunit::GreenOf(Pixel(x, y));
          blue += tavixunit::BlueOf(Pixel(x, y));
          ++count;
        }
      }
      const uint32_t mean = tavixunit::MakeColour(
          static_cast<int32_t>(red / count), static_cast<int32_t>(green / count), static_cast<int32_t>(blue / count));
      EXPECT_GE(tavixgui::ContrastRatio(PairPathEndColour(0), mean), kPathLeastContrast)
          << skin << " kind " << int{kind};
      EXPECT_GE(tavixgui::ContrastRatio(PairPathColour(), tavixgui::SkinColour(tavixgui::kColourWindowBackground)),
                kPathLeastContrast)
          << skin;
      ErasePairPath();
    }
  }
}

TEST_F(GameReplay, RedoPutsBackWhatUndoTookNewestFirstAndCountsAsHelp) {
  Start();
  SetBoard({{3, 3, 9}, {4, 3, 9}, {8, 6, 10}, {9, 6, 10}, {1, 1, 12}, {12, 7, 12}});
  const std::string start = Board();
  ClickCell(3, 3);
  ClickCell(4, 3);
  const std::string one_gone = Board();
  ClickCell(8, 6);
  ClickCell(9, 6);
  const std::string two_gone = Board();
  PressControl('Z');
  PressControl('Z');
  EXPECT_EQ(Board(), start);
  PressControl('Y');
  EXPECT_EQ(Board(), one_gone) << "the newest undo comes back first";
  EXPECT_EQ(Pixel(CellX(3) + 30, CellY(3) + 30), Pixel(CellX(6) + 30, CellY(2) + 30)) << "drawn empty again";
  PressControl('Z', true);
  EXPECT_EQ(Board(), two_gone) << "Control-Shift-Z redoes, it does not undo";
  PressControl('Y');
  EXPECT_EQ(Board(), two_gone) << "nothing left to redo";
  EXPECT_TRUE(GameAssisted());

  // A new pair forgets what could be redone.
  PressControl('Z');
  ClickCell(1, 1);
  ClickCell(12, 7);
  const std::string played = Board();
  PressControl('Y');
  EXPECT_EQ(Board(), played);
}

TEST_F(GameReplay, RestartAsksOncePairsWerePlayedAndStartsTheClockAgain) {
  Start();
  const std::string first = Board();
  ASSERT_NE(FindAction("restart"), nullptr);
  // Nothing played yet: no question.
  PressKey('R');
  EXPECT_TRUE(BoxesSinceStart().empty());
  EXPECT_EQ(Board(), first);

  const std::vector<CellPair> pairs = LegalPairs();
  ASSERT_FALSE(pairs.empty());
  ClickCell(pairs[0].one.column, pairs[0].one.row);
  ClickCell(pairs[0].two.column, pairs[0].two.row);
  ASSERT_NE(Board(), first);
  PressKey('H');
  ASSERT_TRUE(GameAssisted());
  ts::AdvanceTime(90'000);

  ts::AnswerMessageBoxes({kNo});
  PressKey('R');
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_EQ(BoxesSinceStart().back().text, kRestartText);
  EXPECT_NE(Board(), first) << "No keeps the game";
  EXPECT_GE(PlayTime(), 90'000);

  ts::AnswerMessageBoxes({kYes});
  PressKey('R');
  EXPECT_EQ(BoxesSinceStart().size(), 2u);
  EXPECT_EQ(Board(), first);
  EXPECT_EQ(TilesLeft(), kCells);
  EXPECT_LT(PlayTime(), 1'000) << "the clock starts again";
  EXPECT_FALSE(GameAssisted()) << "the Hall of Fame is open to a restarted deal";
  EXPECT_EQ(UndoSteps(), 0);
}

TEST_F(GameReplay, UndoAfterAShuffleGivesTheBoardBackAsItWas) {
  Start();
  SetBoard({{1, 1, 9}, {2, 1, 9}, {5, 4, 10}, {7, 6, 11}, {9, 2, 10}, {11, 5, 11}, {3, 7, 12}, {12, 7, 12}});
  ClickCell(1, 1);
  ClickCell(2, 1);
  const std::string before = Board();
  std::vector<uint32_t> drawn;
  for (int32_t column = 1; column <= kColumns; ++column) drawn.push_back(Pixel(CellX(column) + 30, CellY(4) + 30));
  PressKey('S');
  ASSERT_NE(Board(), before) << "this shuffle must move something";
  PressControl('Z');
  EXPECT_EQ(Board(), before);
  for (int32_t column = 1; column <= kColumns; ++column) {
    EXPECT_EQ(Pixel(CellX(column) + 30, CellY(4) + 30), drawn[column - 1]) << "drawn as before, column " << column;
  }
  PressControl('Z');
  EXPECT_EQ(Cell(1, 1), 9) << "and the pair before the shuffle";
}

TEST_F(GameReplay, AGravityGameFallsKeepsItsModeInTheSaveAndHasItsOwnHallOfFame) {
  Start();
  Settings().gravity = true;
  EXPECT_EQ(GameSettle(), Settle::kStay) << "the setting waits for the next new game";
  ClickButton("new");
  EXPECT_EQ(GameSettle(), Settle::kFall);
  EXPECT_EQ(halloffame::HallOfFameFile(), halloffame::kGravityHallOfFameFile);
  EXPECT_TRUE(fs::exists(halloffame::kGravityHallOfFameFile));
  EXPECT_NE(DealText().find("gravity"), std::string::npos);
  EXPECT_TRUE(BoxesSinceStart().empty()) << "a first gravity game starts its table quietly";

  // A pair leaves: the tiles above fall, and the screen shows them where they fell.
  SetBoard({{2, 6, 9}, {2, 7, 10}, {3, 7, 10}, {2, 5, 12}, {2, 4, 13}, {11, 7, 20}, {12, 7, 20}});
  ClickCell(2, 7);
  ClickCell(3, 7);
  EXPECT_EQ(Cell(2, 7), 9);
  EXPECT_EQ(Cell(2, 6), 12);
  EXPECT_EQ(Cell(2, 5), 13);
  EXPECT_EQ(Cell(2, 4), 0);
  EXPECT_EQ(Pixel(CellX(2) + 30, CellY(4) + 30), tavixgui::SkinColour(tavixgui::kColourWindowBackground));
  PressControl('Z');
  EXPECT_EQ(Cell(2, 4), 13) << "undo puts the tiles back where they stood";

  // Saved and loaded in a plain game, it comes back as a gravity game.
  ClickButton("save");
  Settings().gravity = false;
  ClickButton("new");
  EXPECT_EQ(halloffame::HallOfFameFile(), halloffame::kHallOfFameFile);
  ClickButton("load");
  EXPECT_EQ(GameSettle(), Settle::kFall);
  EXPECT_EQ(Cell(2, 4), 13);
  EXPECT_EQ(halloffame::HallOfFameFile(), halloffame::kGravityHallOfFameFile);
  // A restart of the loaded game goes back to the loaded board, keeping the load's minutes.
  ClickCell(2, 7);
  ClickCell(3, 7);
  ts::AnswerMessageBoxes({kYes});
  PressKey('R');
  EXPECT_EQ(Cell(2, 4), 13);
  EXPECT_GE(PlayTime(), kLoadPenalty);
}

}  // namespace
}  // namespace velmora::testing
