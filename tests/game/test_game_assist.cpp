// The game's helps on the headless machine: the extra buttons of the row, the hint's frames and
// their time, undo by key and button, the shuffle, the box when no pair is left with both of its
// answers, an assisted win kept out of the Hall of Fame, deals by number and the solvable-deals
// setting; hints that lead to the win, the dead board's line, the search the hint leaves running,
// and the demonstration.
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "game/engine/moves.h"
#include "game/engine/solver.h"
#include "game/play/assist.h"
#include "game/play/demo.h"
#include "game/settings/settings.h"
#include "game_fixture.h"
#include "gui/environment/environment_internal.h"
#include "halloffame/halloffame.h"
#include "platform/services.h"
#include "platform/types.h"

namespace velmora::testing {
namespace {

class GameAssist : public GameTest {
 protected:
  // Whether the hint's magenta frame is drawn round a cell: its four sides, looked at midway.
  static bool HintFramed(int32_t column, int32_t row) {
    const int32_t x = CellX(column);
    const int32_t y = CellY(row);
    const int32_t edge = kHintInset + 1;
    return Pixel(x + kTileWidth / 2, y + edge) == kHintColour &&
           Pixel(x + kTileWidth / 2, y + kTileHeight - edge) == kHintColour &&
           Pixel(x + edge, y + kTileHeight / 2) == kHintColour &&
           Pixel(x + kTileWidth - edge, y + kTileHeight / 2) == kHintColour;
  }
  static int32_t FramedCells() {
    int32_t framed = 0;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) framed += HintFramed(column, row) ? 1 : 0;
    }
    return framed;
  }
  void PressKey(int32_t vk) {
    Script({[vk] { ts::PushKey(vk); }});
    Turns();
  }
  void PressControlZ() {
    // Control is held while Z goes down and up, as a player's fingers do.
    Script({[] { ts::PushKeyDown(tavixunit::kVkControl); }, [] { ts::PushKey('Z'); },
            [] { ts::PushKeyUp(tavixunit::kVkControl); }});
    Turns();
  }
  // The two cells the hint frames now; fewer or more when it frames no pair.
  static std::vector<Spot> FramedSpots() {
    std::vector<Spot> framed;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) {
        if (HintFramed(column, row)) framed.push_back({static_cast<uint8_t>(column), static_cast<uint8_t>(row)});
      }
    }
    return framed;
  }
  static bool SamePair(const std::vector<Spot>& spots, const CellPair& pair) {
    return spots.size() == 2 && spots[0].column == pair.one.column && spots[0].row == pair.one.row &&
           spots[1].column == pair.two.column && spots[1].row == pair.two.row;
  }
  // The first numbered deal whose board `wanted` accepts.
  template <typename Wanted>
  static uint32_t FirstDeal(Wanted wanted) {
    for (uint32_t number = 0;; ++number) {
      DealNumberedBoard(number);
      if (wanted(CurrentCells())) return number;
    }
  }
  static bool ClearedWithin(const BoardCells& cells, int64_t budget) {
    return SolveBoard(cells, budget).answer == SolveAnswer::kCleared;
  }
  static std::map<uint8_t, int32_t> KindCounts() {
    std::map<uint8_t, int32_t> counts;
    for (const uint8_t cell : CurrentCells()) {
      if (cell != 0) ++counts[cell];
    }
    return counts;
  }
};

TEST_F(GameAssist, HintFramesOnePairForTwoSecondsAndThenTheNext) {
  Start();
  // Two pairs that only the outside joins, and tiles of their own kinds between them.
  SetBoard({{1, 1, 5}, {12, 1, 5}, {1, 7, 6}, {12, 7, 6}, {6, 4, 7}, {7, 5, 8}});
  EXPECT_FALSE(GameAssisted());
  PressKey('H');
  EXPECT_TRUE(HintFramed(1, 1));
  EXPECT_TRUE(HintFramed(12, 1));
  EXPECT_EQ(FramedCells(), 2);
  EXPECT_TRUE(GameAssisted());

  // The frames go after two seconds: the wait for input wakes for it.
  ts::AdvanceTime(kHintShowTime + 10);
  GameTurn();
  EXPECT_EQ(FramedCells(), 0);

  ClickButton("hint");
  EXPECT_TRUE(HintFramed(1, 7));
  EXPECT_TRUE(HintFramed(12, 7));
  EXPECT_EQ(FramedCells(), 2);
  PressKey('H');  // round again to the first pair, the second one's frames taken away
  EXPECT_TRUE(HintFramed(1, 1));
  EXPECT_EQ(FramedCells(), 2);
  EXPECT_EQ(Board()[0], 5) << "a hint takes nothing off the board";
}

TEST_F(GameAssist, UndoBringsTheLastPairBackAsTiles) {
  Start();
  SetBoard({{3, 3, 9}, {4, 3, 9}, {8, 6, 10}, {9, 6, 10}});
  const std::string before = Board();
  const uint32_t background = Pixel(CellX(6) + 30, CellY(2) + 30);
  const uint32_t tile = Pixel(CellX(3) + 30, CellY(3) + 30);
  ASSERT_NE(tile, background);
  ClickCell(3, 3);
  ClickCell(4, 3);
  ASSERT_EQ(TilesLeft(), 2);
  EXPECT_EQ(Pixel(CellX(3) + 30, CellY(3) + 30), background);
  EXPECT_FALSE(GameAssisted());

  PressControlZ();
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(TilesLeft(), 4);
  EXPECT_EQ(Pixel(CellX(3) + 30, CellY(3) + 30), tile);
  EXPECT_TRUE(GameAssisted());

  ClickCell(8, 6);
  ClickCell(9, 6);
  ClickButton("undo");
  EXPECT_EQ(Board(), before);
  ClickButton("undo");  // nothing left to take back
  EXPECT_EQ(Board(), before);
  PressKey('Z');  // Z alone is no undo
  EXPECT_EQ(TilesLeft(), 4);
}

TEST_F(GameAssist, ShuffleKeepsTheTilesAndTheirCells) {
  Start();
  const std::map<uint8_t, int32_t> kinds = KindCounts();
  const std::string before = Board();
  PressKey('S');
  EXPECT_EQ(KindCounts(), kinds);
  EXPECT_NE(Board(), before);
  EXPECT_EQ(TilesLeft(), kCells);
  EXPECT_TRUE(GameAssisted());
  EXPECT_FALSE(BoardStuck());
  const std::string once = Board();
  ClickButton("shuffle");
  EXPECT_NE(Board(), once);
  EXPECT_TRUE(BoxesSinceStart().empty());
}

// A free pair beside two kinds crossed in a square: taking the pair leaves no pair.
void SetStuckAfterOnePair() {
  ClearBoard();
  for (const Placed& tile :
       std::vector<Placed>{{1, 1, 20}, {2, 1, 20}, {5, 3, 21}, {6, 3, 22}, {5, 4, 22}, {6, 4, 21}}) {
    SetCell(tile.column, tile.row, tile.kind);
  }
  SetTilesLeft(6);
  BuildScreen();
}

TEST_F(GameAssist, NoPairLeftAsksAndShufflesOnYes) {
  Start();
  SetStuckAfterOnePair();
  ts::AnswerMessageBoxes({tavixunit::kAnswerYes});
  ClickCell(1, 1);
  ClickCell(2, 1);
  const auto boxes = BoxesSinceStart();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kStuckText);
  EXPECT_EQ(boxes[0].buttons, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(TilesLeft(), 4);
  EXPECT_FALSE(BoardStuck());
  EXPECT_EQ(KindCounts(), (std::map<uint8_t, int32_t>{{21, 2}, {22, 2}}));
  EXPECT_TRUE(GameAssisted());
}

TEST_F(GameAssist, NoPairLeftDealsANewGameOnNo) {
  Start();
  SetStuckAfterOnePair();
  ts::AnswerMessageBoxes({tavixunit::kAnswerNo});
  ClickCell(1, 1);
  ClickCell(2, 1);
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_EQ(TilesLeft(), kCells);
  EXPECT_EQ(SoundsSinceStart().back(), "Sounds/gong.wav");
  EXPECT_FALSE(GameAssisted());
}

// Drawn in the window, the question keeps off the board but for part of one row, and Escape
// keeps the game: the tiles left are shuffled, as on Yes.
TEST_F(GameAssist, TheStuckQuestionHidesOneRowAtMostAndEscapeKeepsTheGame) {
  Start();
  SetStuckAfterOnePair();
  ts::RunMessageBoxesInWindow(true);
  const auto cell_pixels = [](int32_t column, int32_t row) {
    std::vector<uint32_t> pixels;
    for (int32_t y = CellY(row); y < CellY(row) + kTileHeight; ++y) {
      for (int32_t x = CellX(column); x < CellX(column) + kTileWidth; ++x) pixels.push_back(ts::SurfacePixel(x, y));
    }
    return pixels;
  };
  std::map<std::pair<int32_t, int32_t>, std::vector<uint32_t>> before;
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) before[{column, row}] = cell_pixels(column, row);
  }
  std::set<std::pair<int32_t, int32_t>> hidden;
  std::function<void()> look = [&] {
    if (BoxesSinceStart().empty()) {  // a wait of the game's own: the question is still to come
      script_.push_front(look);
      return;
    }
    for (const auto& [cell, pixels] : before) {
      const bool picked = cell.second == 1 && cell.first <= 2;  // marked and emptied by the pair taken
      if (!picked && cell_pixels(cell.first, cell.second) != pixels) hidden.insert(cell);
    }
    ts::PushKey(tavixunit::kVkEscape);
  };
  ClickCell(1, 1);
  Script(ClickActions(CellX(2) + kTileWidth / 2, CellY(1) + kTileHeight / 2));
  Script({look});
  Turns();
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_EQ(BoxesSinceStart()[0].text, kStuckText);
  EXPECT_FALSE(hidden.empty());  // the question was drawn on the window
  EXPECT_LE(hidden.size(), 8u);
  std::set<int32_t> rows;
  for (const auto& cell : hidden) rows.insert(cell.second);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(TilesLeft(), 4);
  EXPECT_TRUE(GameAssisted());
  EXPECT_EQ(KindCounts(), (std::map<uint8_t, int32_t>{{21, 2}, {22, 2}}));
}

TEST_F(GameAssist, AnAssistedWinIsToldAndNotOfferedTheHallOfFame) {
  Start();
  SetBoard({{4, 4, 12}, {5, 4, 12}});
  PressKey('H');
  ClickCell(4, 4);
  ClickCell(5, 4);
  Turns();
  GameTurn();
  const auto boxes = BoxesSinceStart();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with("You won in , ")) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("Assisted"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(halloffame::EntryCount(), 0);
  EXPECT_FALSE(fs::exists(halloffame::kHallOfFameFile));
  EXPECT_EQ(TilesLeft(), kCells);
  EXPECT_FALSE(GameAssisted()) << "the new deal starts unassisted";
}

TEST_F(GameAssist, DealsByNumberAndTheSolvableSetting) {
  SetFirstDeal(777);
  Start();
  EXPECT_EQ(DealNumber(), 777u);
  ClickButton("about");
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_TRUE(BoxesSinceStart()[0].text.ends_with("\nDeal 777")) << BoxesSinceStart()[0].text;

  // The next new game deals afresh, and with the setting on only a board the solver clears.
  Settings().solvable_deals = true;
  for (int32_t game = 0; game < 3; ++game) {
    ts::AdvanceTime(1234);
    ClickButton("new");
    EXPECT_NE(DealNumber(), 777u);
    EXPECT_EQ(SolveBoard(CurrentCells()).answer, SolveAnswer::kCleared) << DealNumber();
  }
}

// A player who presses H before every pair and takes the pair it frames clears a deal that can be
// cleared, each hint a legal pair of the way the solver found.
TEST_F(GameAssist, FollowingEveryHintClearsTheDeal) {
  SetFirstDeal(FirstDeal([](const BoardCells& cells) { return ClearedWithin(cells, kHintSolverBudget); }));
  Start();
  for (int32_t pair = 0; pair < kCells / 2; ++pair) {
    PressKey('H');
    const std::vector<Spot> framed = FramedSpots();
    ASSERT_EQ(framed.size(), 2u) << "pair " << pair;
    ASSERT_TRUE(PairLegalOn(CurrentCells(), framed[0], framed[1])) << "pair " << pair;
    ClickCell(framed[0].column, framed[0].row);
    ClickCell(framed[1].column, framed[1].row);
    if (pair + 1 < kCells / 2) ASSERT_EQ(TilesLeft(), kCells - 2 * (pair + 1));
  }
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_TRUE(BoxesSinceStart()[0].text.starts_with("You won")) << BoxesSinceStart()[0].text;
}

// A board that cannot be cleared any more, though a pair is still legal: the hint frames that pair
// and writes the line that says so above the board's left end; the line goes with the frames.
TEST_F(GameAssist, AHintOnADeadBoardSaysSoAndStillFramesALegalPair) {
  Start();
  // Two kinds crossed in a square can never leave; the pair at the top can.
  SetBoard({{1, 1, 3}, {2, 1, 3}, {5, 4, 8}, {6, 4, 9}, {5, 5, 9}, {6, 5, 8}});
  const auto line_pixels = [] {
    std::vector<uint32_t> pixels;
    for (int32_t y = kBoardY - 16; y < kBoardY; ++y) {
      for (int32_t x = kBoardX; x < kBoardX + 200; ++x) pixels.push_back(Pixel(x, y));
    }
    return pixels;
  };
  const std::vector<uint32_t> before = line_pixels();
  PressKey('H');
  const std::vector<Spot> framed = FramedSpots();
  EXPECT_TRUE(SamePair(framed, CellPair{{1, 1}, {2, 1}}));
  EXPECT_NE(line_pixels(), before) << "the line above the board is written";
  ts::AdvanceTime(kHintShowTime + 10);
  GameTurn();
  EXPECT_EQ(FramedCells(), 0);
  EXPECT_EQ(line_pixels(), before) << "the line goes with the frames";
}

// A board the hint cannot wait for: a legal pair is framed at once while the search goes on aside,
// and the first pair of the way it finds once the game loop picks its answer up.
TEST_F(GameAssist, AHintFramesALegalPairAtOnceAndTheWinningPairOnceFound) {
  SetFirstDeal(FirstDeal([](const BoardCells& cells) {
    return !ClearedWithin(cells, kHintSolverBudget) && ClearedWithin(cells, 8 * kHintSolverBudget);
  }));
  Start();
  const BoardCells cells = CurrentCells();
  PressKey('H');
  const std::vector<Spot> at_once = FramedSpots();
  ASSERT_EQ(at_once.size(), 2u);
  EXPECT_TRUE(PairLegalOn(cells, at_once[0], at_once[1]));
  ASSERT_TRUE(WaySearchRunning());
  // The search runs on its own thread; the clock of the game stands still meanwhile, so the hint
  // is still up when the answer comes (a generous wait only guards against a search that hangs).
  for (int32_t look = 0; look < 60000 && WaySearchRunning(); ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ExpireHint();
  }
  ASSERT_FALSE(WaySearchRunning());
  const std::optional<CellPair> winning = WinningPair();
  ASSERT_TRUE(winning.has_value());
  EXPECT_TRUE(SamePair({winning->one, winning->two}, SolveBoard(cells).pairs.front()));
  EXPECT_TRUE(SamePair(FramedSpots(), *winning));
  EXPECT_EQ(CurrentCells(), cells) << "a hint takes nothing off the board";
}

// D plays the board through to the win, a pair each time its time came; on the next deal a key
// stops it, is spent on that, and the board keeps what was played. Both games are assisted.
TEST_F(GameAssist, TheDemonstrationClearsABoardAndAKeyStopsIt) {
  SetFirstDeal(FirstDeal([](const BoardCells& cells) { return ClearedWithin(cells, kHintSolverBudget); }));
  Start();
  PressKey('D');
  EXPECT_TRUE(DemoRunning());
  EXPECT_TRUE(GameAssisted());
  for (int32_t turn = 0; turn < 2000 && BoxesSinceStart().empty(); ++turn) GameTurn();
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_TRUE(BoxesSinceStart()[0].text.starts_with("You won")) << BoxesSinceStart()[0].text;
  EXPECT_NE(BoxesSinceStart()[0].text.find("Assisted"), std::string::npos) << BoxesSinceStart()[0].text;
  EXPECT_FALSE(DemoRunning());

  ASSERT_EQ(TilesLeft(), kCells);
  PressKey('D');
  for (int32_t turn = 0; turn < 200 && TilesLeft() > kCells - 4; ++turn) GameTurn();
  ASSERT_EQ(TilesLeft(), kCells - 4);
  const std::string board = Board();
  PressKey('X');
  EXPECT_FALSE(DemoRunning());
  // Time passes with the pointer moving now and then: no pair leaves any more.
  for (int32_t wait = 0; wait < 5; ++wait) {
    Script({[wait] {
      ts::AdvanceTime(2 * kDemoPairTime);
      ts::PushMotion(10 + wait, 10);
    }});
    Turns();
  }
  EXPECT_EQ(Board(), board);
  EXPECT_TRUE(GameAssisted());
}

// The demonstration's pairs count as activity: a demonstration that lasts longer than the screen
// saver's delay, with the pointer still throughout, plays to the win without the saver; after it
// the saver comes when its delay has run out.
TEST_F(GameAssist, TheScreenSaverWaitsWhileTheDemonstrationPlays) {
  constexpr uint32_t kSaverDelay = 10 * kDemoPairTime;
  SetFirstDeal(FirstDeal([](const BoardCells& cells) { return ClearedWithin(cells, kHintSolverBudget); }));
  Start();
  tavixgui::internal::SetScreensaverTime(kSaverDelay);
  PressKey('D');
  ASSERT_TRUE(DemoRunning());
  const uint32_t demo_start = tavixunit::TickCount();
  // The saver parks the pointer in the window's corner while it runs: each run is counted and a
  // move of the pointer ends it.
  int32_t saver_runs = 0;
  ts::SetIdleHandler([&saver_runs] {
    if (tavixunit::MouseX() == tavixunit::WindowWidth() && tavixunit::MouseY() == tavixunit::WindowHeight()) {
      ++saver_runs;
      ts::PushMotion(tavixunit::MouseX() - 1, tavixunit::MouseY());
    }
  });
  for (int32_t turn = 0; turn < 2000 && BoxesSinceStart().empty(); ++turn) GameTurn();
  ASSERT_EQ(BoxesSinceStart().size(), 1u);
  EXPECT_TRUE(BoxesSinceStart()[0].text.starts_with("You won")) << BoxesSinceStart()[0].text;
  const uint32_t demo_end = tavixunit::TickCount();
  EXPECT_GT(demo_end - demo_start, 2 * kSaverDelay) << "the demonstration outlasts the delay";
  EXPECT_EQ(saver_runs, 0);
  for (int32_t turn = 0; turn < 2000 && saver_runs == 0; ++turn) GameTurn();
  EXPECT_EQ(saver_runs, 1);
  EXPECT_GE(tavixunit::TickCount() - demo_end, kSaverDelay);
}

}  // namespace
}  // namespace velmora::testing
