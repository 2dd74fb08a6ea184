// The game's flow on the headless machine with scripted input: the screen, board clicks and their
// sounds, the sound switch, the win, Save and Load with the clock, About, the rebuild after damage
// and the two ways out.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/engine/savegame.h"
#include "game/files/identity.h"
#include "game/play/actions.h"
#include "game/play/game_sound.h"
#include "game_fixture.h"
#include "gui/environment/skin.h"
#include "halloffame/halloffame.h"
#include "picture/store.h"

namespace velmora::testing {
namespace {

// Drives the whole game by scripted clicks and key-free input, then reads back what a player would
// notice: the board, pixels, message boxes, sounds and files. A test first starts the game, then
// lays its own board or moves the start time, and only then clicks, since starting deals a fresh
// board. The sound log grows through a test, so a check on one click counts from a size noted
// beforehand. Tests whose cases must not see each other's files, clock or entries call TearDown
// and SetUp at the head of each round.
class GameFlow : public GameTest {};

// The pop is one of kPairSounds files, numbered from 1, and the tests accept any of them:
// "Sounds/pop1.wav" passes, "Sounds/pop0.wav" does not.
bool IsPairSound(const std::string& path) {
  for (int32_t k = 1; k <= kPairSounds; ++k) {
    if (path == "Sounds/pop" + std::to_string(k) + ".wav") return true;
  }
  return false;
}

TEST_F(GameFlow, StartUpPlaysTheGongAndShowsTheBoardWithTheButtonRow) {
  StartGame();
  ASSERT_FALSE(ts::SoundsPlayed().empty());
  // The full log is read here because SoundsSinceStart leaves out what start-up itself played.
  EXPECT_EQ(ts::SoundsPlayed().front(), "Sounds/gong.wav");
  EXPECT_GE(ts::TotalSlept(), static_cast<uint64_t>(kSplashPause));
  EXPECT_EQ(TilesLeft(), kCells);
  EXPECT_TRUE(tavixgui::BlockingIdle());

  // The row, made from the action table: the stated eight first, New at the board's left edge, each
  // next one 5 pixels after the previous one.
  const std::vector<std::pair<std::string, std::string>> stated = {{"new", "New"},
                                                                   {"sound", "Sound ON "},
                                                                   {"save", "Save Game"},
                                                                   {"load", "Load Game"},
                                                                   {"instructions", "Instructions"},
                                                                   {"highscores", "Hall of Fame"},
                                                                   {"about", "About"},
                                                                   {"exit", "Exit"}};
  std::vector<std::string> row;
  for (const Action& action : Actions()) {
    // Actions without a caption have no button in the row, so they take no place in the expected
    // order.
    if (action.caption != nullptr) row.emplace_back(action.name);
  }
  // The loop below runs over the actual row, so a row that is too short would leave stated names
  // unchecked without this stop.
  ASSERT_GE(row.size(), stated.size());
  int32_t x = kBoardX;
  for (size_t i = 0; i < row.size(); ++i) {
    const std::string& name = row[i];
    if (i < stated.size()) {
      EXPECT_EQ(name, stated[i].first) << "place " << i + 1;
      EXPECT_EQ(tavixgui::GetObjectProperty(name, "EXTRA1"), stated[i].second) << name;
    }
    EXPECT_EQ(tavixgui::GetObjectProperty(name, "TYPE"), "buttonc") << name;
    EXPECT_EQ(tavixgui::GetObjectMetric(name, "X1"), x) << name;
    EXPECT_EQ(tavixgui::GetObjectMetric(name, "Y1"), kButtonRowY) << name;
    EXPECT_GE(tavixgui::GetObjectMetric(name, "X"), 44) << name;
    EXPECT_EQ(tavixgui::GetObjectMetric(name, "Y"), 23) << name;
    // The next left edge is worked out from this button's real right edge, so widths may follow
    // the captions while the gap stays checked: a button ending at 100 puts the next one at 105.
    x = tavixgui::GetObjectMetric(name, "X2") + kButtonGap;
  }
  // Room is left for at least one more button of a short word.
  EXPECT_LE(x + 80, kWindowWidth) << "the row ends at " << x;
  // The window object is gone once drawn; its controls stay.
  EXPECT_EQ(tavixgui::FindObject(kMainWindow), -1);
  for (const char* control : {"wnd_exit", "movehandle", "wnd_minimize"}) {
    EXPECT_GT(tavixgui::FindObject(control), 0) << control;
  }
  // Where two cells meet, the later spot takes the click.
  EXPECT_EQ(tavixgui::ObjectSlot(tavixgui::ObjectAt(CellX(2), CellY(1) + 10)).name, "spot(2,1)");
  // The same rule downwards: the point lies on the top edge of (1,2), where (1,1) ends.
  EXPECT_EQ(tavixgui::ObjectSlot(tavixgui::ObjectAt(CellX(1) + 10, CellY(2))).name, "spot(1,2)");
  EXPECT_EQ(tavixgui::ObjectSlot(tavixgui::ObjectAt(CellX(12) + 1, CellY(7) + 1)).name, "spot(12,7)");
}

TEST_F(GameFlow, TileSheetLeavesTheLoadPositionBelowItsTiles) {
  StartGame();
  const int32_t sheet_bottom = qim::PictureProperty("tile(9,5", "Y2");
  // Left edges exactly one tile width apart mean that neighbouring tiles on the sheet touch, with
  // no gap and no overlap.
  EXPECT_EQ(qim::PictureProperty("tile(2,1", "X1") - qim::PictureProperty("tile(1,1", "X1"), kTileWidth);
  EXPECT_GT(qim::LoadPositionY(), sheet_bottom);
  EXPECT_GT(qim::LoadPositionY(), qim::PictureProperty("ancient", "Y2"));
}

TEST_F(GameFlow, PickedPairsLeaveTheBoardWithOnePopAndRefusedOnesStay) {
  struct Case {
    const char* what;
    bool sound_on;
    Placed second;  // the first pick is always kind 5 at (1, 1)
    bool removed;
  };
  // Each refused case fails for one reason only. The 6 at (2, 1) is right beside the 5, so just
  // the kinds differ; the 5 at (5, 5) matches, so just the missing line refuses it.
  const Case cases[] = {
      {"a legal pair", true, {2, 1, 5}, true},
      {"a legal pair around the outside", true, {12, 1, 5}, true},
      {"two kinds", true, {2, 1, 6}, false},
      {"a pair with no line", true, {5, 5, 5}, false},
      {"a legal pair with the sound off", false, {2, 1, 5}, true},
  };
  Start();
  for (const Case& c : cases) {
    // The game is started once for the whole table, so the switch has to be set in every round or
    // it would carry over from the case before.
    SetSoundOn(c.sound_on);
    // Four tiles that shut (5, 5) in.
    SetBoard({{1, 1, 5}, c.second, {4, 5, 9}, {6, 5, 9}, {5, 4, 8}, {5, 6, 8}});
    // Taken before the clicks, so that the part of the log after this size belongs to this case
    // alone.
    const size_t sounds = ts::SoundsPlayed().size();
    const int32_t tiles = TilesLeft();
    ClickCell(1, 1);
    EXPECT_EQ(FirstSpot().column, 1) << c.what;
    // The first pick keeps its red mark until the second is resolved.
    EXPECT_EQ(Pixel(CellX(1) + 5, CellY(1) + 40), tavixunit::MakeColour(255, 0, 0)) << c.what;
    ClickCell(c.second.column, c.second.row);

    const std::vector<std::string> played(ts::SoundsPlayed().begin() + static_cast<std::ptrdiff_t>(sounds),
                                          ts::SoundsPlayed().end());
    // The colour the board shows where no tile stands.
    const uint32_t empty = tavixgui::SkinColour(1);
    if (c.removed) {
      EXPECT_EQ(Cell(1, 1), kEmptyCell) << c.what;
      EXPECT_EQ(TilesLeft(), tiles - 2) << c.what;
      EXPECT_EQ(Pixel(CellX(1) + 37, CellY(1) + 46), empty) << c.what;
      // This is the same point of the cell where the red mark is looked for, so finding the empty
      // colour here also rules out a mark left behind.
      EXPECT_EQ(Pixel(CellX(c.second.column) + 5, CellY(c.second.row) + 40), empty) << c.what;
    } else {
      EXPECT_EQ(Cell(1, 1), 5) << c.what;
      EXPECT_EQ(TilesLeft(), tiles) << c.what;
      // Both drawn plain again: no red mark left.
      EXPECT_NE(Pixel(CellX(1) + 5, CellY(1) + 40), tavixunit::MakeColour(255, 0, 0)) << c.what;
      EXPECT_NE(Pixel(CellX(c.second.column) + 5, CellY(c.second.row) + 40), tavixunit::MakeColour(255, 0, 0))
          << c.what;
    }
    if (c.removed && c.sound_on) {
      ASSERT_EQ(played.size(), 1u) << c.what;
      EXPECT_TRUE(IsPairSound(played[0])) << c.what << ": " << played[0];
    } else {
      EXPECT_TRUE(played.empty()) << c.what;
    }
    // Cells count from 1, so column 0 means nothing is picked. A removed pair and a refused one
    // must both end the selection.
    EXPECT_EQ(FirstSpot().column, 0) << c.what;
  }
}

TEST_F(GameFlow, PickingAnEmptyCellMarksIt) {
  Start();
  // Both tiles stand in row 5, which leaves (1, 1) empty for the click.
  SetBoard({{5, 5, 3}, {6, 5, 3}});
  ClickCell(1, 1);
  EXPECT_EQ(Pixel(CellX(1) + 5, CellY(1) + 40), tavixunit::MakeColour(255, 0, 0));
  EXPECT_EQ(FirstSpot().column, 1);
}

TEST_F(GameFlow, SoundOffSilencesLaterSoundsAndRenamesTheButtonAtOnce) {
  Start();
  // The stamp changes when the screen is rebuilt, as the damage test relies on, so an equal stamp
  // after the click proves that only the button was redrawn.
  const int32_t stamp = tavixgui::StampBase();
  ClickButton("sound");
  EXPECT_FALSE(SoundOn());
  EXPECT_EQ(tavixgui::GetObjectProperty("sound", "EXTRA1"), kSoundOffCaption);
  EXPECT_EQ(tavixgui::GetObjectValue("sound"), "1");
  EXPECT_EQ(tavixgui::StampBase(), stamp) << "the screen was rebuilt";
  ClickButton("new");
  ClickButton("save");
  // New and Save each play a sound when the switch is on, so an empty list shows that both were
  // silenced, and that switching off makes no sound either.
  EXPECT_TRUE(SoundsSinceStart().empty());
  // A rebuilt screen keeps the caption; a second click turns the sound back on.
  EXPECT_EQ(tavixgui::GetObjectProperty("sound", "EXTRA1"), kSoundOffCaption);
  ClickButton("sound");
  EXPECT_EQ(tavixgui::GetObjectProperty("sound", "EXTRA1"), kSoundOnCaption);
  ClickButton("about");
  // The gong of About is the only entry: switching the sound back on plays nothing itself.
  EXPECT_EQ(SoundsSinceStart(), std::vector<std::string>{"Sounds/gong.wav"});
}

TEST_F(GameFlow, ButtonsPlayTheirSounds) {
  struct Case {
    const char* button;
    const char* sound;
  };
  // Save stands before Load so that there is a saved game to load.
  const Case cases[] = {
      {"new", "Sounds/gong.wav"},   {"save", "Sounds/multipop.wav"},       {"load", "Sounds/multipop.wav"},
      {"about", "Sounds/gong.wav"}, {"highscores", "Sounds/multipop.wav"},
  };
  Start();
  for (const Case& c : cases) {
    const size_t before = ts::SoundsPlayed().size();
    ClickButton(c.button);
    // Guards the index on the next line, which reads the first sound the click added.
    ASSERT_GT(ts::SoundsPlayed().size(), before) << c.button;
    EXPECT_EQ(ts::SoundsPlayed()[before], c.sound) << c.button;
    EXPECT_EQ(tavixgui::GetObjectValue(c.button), "1") << c.button;
  }
}

TEST_F(GameFlow, ClearingTheBoardShowsTheWinOffersTheEntryWhenItQualifiesAndDealsAgain) {
  struct Case {
    const char* what;
    int32_t faster_entries;  // entries already in the Hall of Fame, all faster than this win
    bool offered;
  };
  const Case cases[] = {
      {"an empty Hall of Fame", 0, true},
      {"a place left", halloffame::kSlots - 1, true},
      {"a full Hall of Fame of faster times", halloffame::kSlots, false},
  };
  for (const Case& c : cases) {
    // Entries and the Hall of Fame file would otherwise pass from one case to the next and change
    // who qualifies.
    TearDown();
    SetUp();
    Start();
    // The times run from one second upwards, well below the win's 125.5 seconds. With kSlots - 1
    // of them one place is still free; with kSlots the slower win finds none.
    for (int32_t i = 0; i < c.faster_entries; ++i) halloffame::InsertEntry("quick", "", 1'000 + i);
    SetBoard({{4, 4, 12}, {5, 4, 12}});
    // Moves the start back instead of waiting: 125'500 ms is 2 minutes and 5.5 seconds.
    SetStartTime(ClockNow() - 125'500);
    ClickCell(4, 4);
    // The turn after the pair finds the board cleared; the entry dialog, when it comes, is
    // answered with its Ok button.
    Script(ClickActions(CellX(5) + 10, CellY(4) + 10));
    // The button's place is looked up when the step runs, not when it is queued, because the
    // dialog is not there yet at this point.
    Script(
        {[] { ts::PushMotion(tavixgui::GetObjectMetric("ok", "X1") + 5, tavixgui::GetObjectMetric("ok", "Y1") + 5); },
         [] { ts::PushButton(1, true); }, [] { ts::PushButton(1, false); }});
    Turns();

    const auto boxes = BoxesSinceStart();
    // One box in every case: the entry dialog does not count as a message box.
    ASSERT_EQ(boxes.size(), 1u) << c.what;
    EXPECT_EQ(boxes[0].caption, " ");
    EXPECT_EQ(boxes[0].icon, "I");
    EXPECT_TRUE(boxes[0].over_window) << "centred on the game window";
    // The check stops at the full stop because the clicks add some milliseconds to the 2:05.500.
    EXPECT_TRUE(boxes[0].text.starts_with("You won in , 2:05.")) << boxes[0].text;
    EXPECT_TRUE(boxes[0].text.ends_with("  ")) << boxes[0].text;
    const auto sounds = SoundsSinceStart();
    // The pop of the pair and the win's sound are the only two, so the deal that follows a win
    // plays no gong.
    ASSERT_EQ(sounds.size(), 2u) << c.what;
    EXPECT_TRUE(IsPairSound(sounds[0])) << c.what;
    EXPECT_EQ(sounds[1], "Sounds/reville.wav") << c.what;
    // Entered at once, into the file too.
    EXPECT_EQ(halloffame::EntryCount(), c.faster_entries + (c.offered ? 1 : 0)) << c.what;
    // The full case inserts kSlots entries and still expects no file, so inserting alone writes
    // nothing; the file comes with the offered entry.
    EXPECT_EQ(fs::exists(halloffame::kHallOfFameFile), c.offered) << c.what;
    // A new deal with the clock from zero.
    EXPECT_EQ(TilesLeft(), kCells) << c.what;
    EXPECT_LT(PlayTime(), 1'000) << c.what;
  }
}

TEST_F(GameFlow, WinAndAboutTextsUseTheTimeText) {
  // 125'500 ms is 2 * 60'000 + 5'500, with the seconds padded to two digits. Below one minute, as
  // in the next line, the minutes and their colon are left out.
  EXPECT_EQ(WinText(125'500), "You won in , 2:05.500  ");
  EXPECT_EQ(WinText(10'500), "You won in , 10.500  ");
  const std::string about = AboutText(125'500);
  EXPECT_TRUE(about.starts_with("Written by ")) << about;
  EXPECT_TRUE(about.ends_with("\nEnjoy :)\nPlaying for 2:05.500")) << about;
  // Four line breaks make five lines, the play time being the last.
  EXPECT_EQ(std::count(about.begin(), about.end(), '\n'), 4);
  EXPECT_TRUE(MainWindowCaption().starts_with("Velmora 0.96 made by ")) << MainWindowCaption();
  EXPECT_TRUE(MainWindowCaption().ends_with(" ")) << MainWindowCaption();
}

TEST_F(GameFlow, AboutShowsThePlayTime) {
  Start();
  SetStartTime(ClockNow() - 125'500);
  ClickButton("about");
  const auto boxes = BoxesSinceStart();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Velmora..");
  // The click itself takes a few milliseconds of the clock.
  EXPECT_NE(boxes[0].text.find("\nPlaying for 2:05.5"), std::string::npos) << boxes[0].text;
}

TEST_F(GameFlow, LoadPutsThreeMinutesOnTheClockEvenRightAfterTheMachineStarted) {
  struct Case {
    const char* what;
    uint32_t tick;
    bool saved;
  };
  // Three minutes reach back past zero when the tick count is only 5'000, so the start time must
  // be able to go negative. The last case stands about two seconds before the 32-bit count goes
  // round to 0.
  const Case cases[] = {
      {"a saved game", kStartTick, true},
      {"five seconds after the machine started", 5'000, true},
      {"no saved game", 5'000, false},
      {"just before the tick count wraps", 0xFFFFFFFFu - 2'000, true},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // Set between SetUp and Start, so that the game already starts its clock from this tick.
    ts::SetTickCount(c.tick);
    Start();
    if (c.saved) ClickButton("save");
    // Noted before New deals another board, so that a match after Load can only come from the
    // file.
    const std::string saved = Board();
    ClickButton("new");
    ClickButton("load");
    const int64_t play_time = PlayTime();
    // The missing file is held to the same bounds: the three minutes go on the clock even when
    // nothing could be loaded.
    EXPECT_GE(play_time, kLoadPenalty) << c.what;
    EXPECT_LT(play_time, kLoadPenalty + 5'000) << c.what;
    if (c.saved) {
      EXPECT_EQ(Board(), saved) << c.what;
      EXPECT_TRUE(BoxesSinceStart().empty()) << c.what;
    } else {
      ASSERT_EQ(BoxesSinceStart().size(), 1u) << c.what;
      EXPECT_EQ(BoxesSinceStart()[0].text, "Could not open savegame.vlm") << c.what;
    }
  }
}

TEST_F(GameFlow, ASavedGameWithNoTilesKeepsTheRunningGame) {
  Start();
  const std::string running = Board();
  std::string lines;
  // One line for each cell, all empty, so the file has its full length and is refused only for
  // holding no tiles.
  for (int32_t k = 0; k < kCells; ++k) lines += "0\r\n";
  velmora_test::WriteWholeFile(kSaveGameFile, lines);
  ClickButton("load");
  EXPECT_EQ(Board(), running);
  EXPECT_EQ(TilesLeft(), kCells);
  ASSERT_EQ(BoxesSinceStart().size(), 1u) << "no win after the refused load";
  EXPECT_EQ(BoxesSinceStart()[0].text, "Could not load savegame.vlm , it holds no tiles..");
  // The button's sound comes although the load is refused, and no win sound follows it.
  EXPECT_EQ(SoundsSinceStart(), std::vector<std::string>{"Sounds/multipop.wav"});
}

TEST_F(GameFlow, DamageRebuildsTheSameBoardWithTheSelectionCleared) {
  Start();
  SetBoard({{2, 2, 7}, {9, 6, 7}, {4, 4, 1}});
  ClickCell(2, 2);
  // Without a selection at this point the later check that it was cleared would prove nothing.
  ASSERT_EQ(FirstSpot().column, 2);
  const std::string board = Board();
  const int32_t stamp = tavixgui::StampBase();
  // Every pixel is overwritten, so the colours found further down must have been drawn by the
  // rebuild.
  tavixunit::FillScreen(tavixunit::MakeColour(1, 2, 3));  // another window covered it
  ts::PushExpose();
  Turns();
  GameTurn();  // the step that took the damage report ended its turn; the next one rebuilds
  EXPECT_NE(tavixgui::StampBase(), stamp);
  EXPECT_EQ(Board(), board);
  EXPECT_EQ(FirstSpot().column, 0);
  EXPECT_NE(Pixel(CellX(2) + 5, CellY(2) + 40), tavixunit::MakeColour(255, 0, 0));
  // Cell (1, 1) holds no tile on this board, so it must come back in the empty colour.
  EXPECT_EQ(Pixel(CellX(1) + 30, CellY(1) + 30), tavixgui::SkinColour(1));
  EXPECT_NE(Pixel(500, 10), tavixunit::MakeColour(1, 2, 3));  // the frame too
}

TEST_F(GameFlow, ExitAndTheWindowsCloseBothWriteTheHallOfFameAndEndWithZero) {
  struct Case {
    const char* what;
    bool by_close;
  };
  const Case cases[] = {{"the Exit button", false}, {"the window system's close", true}};
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    Start();
    ASSERT_FALSE(fs::exists(halloffame::kHallOfFameFile)) << c.what;
    // A value other than 0, so the test fails if the game never ends.
    int32_t code = -1;
    // On the headless machine the program's end arrives as an exception thrown out of the click or
    // the turns, carrying the exit code.
    try {
      if (c.by_close) {
        ts::PushClose();
        Turns();
      } else {
        ClickButton("exit");
      }
    } catch (const ts::ProgramExit& exit) {
      code = exit.code;
    }
    EXPECT_EQ(code, 0) << c.what;
    EXPECT_TRUE(fs::exists(halloffame::kHallOfFameFile)) << c.what;
  }
}

// The libraries carry none of the game's names: the game gives them at start.
TEST_F(GameFlow, StartTellsTheLibrariesTheGamesNamesAndPlaces) {
  Start();
  EXPECT_EQ(tavixunit::CurrentProgramIdentity().clipboard_property, "VELMORA_CLIPBOARD");
  EXPECT_EQ(tavixunit::CurrentProgramIdentity().author, GameIdentity().author);
  const tavixgui::StartupPlaces& places = tavixgui::CurrentStartupPlaces();
  ASSERT_EQ(places.data_folders.size(), 3u);
  EXPECT_EQ(places.data_folders.back(), "/usr/share/velmora/");
  // The last character of the first folder: it must end in a slash, as the last folder does.
  EXPECT_EQ(places.data_folders.front().back(), '/');
  // Searching backwards from position 0 can only match at the very start, so this asks whether the
  // address begins with "http".
  EXPECT_EQ(places.download_address.rfind("http", 0), 0u);
  EXPECT_EQ(places.makers_address.rfind("http", 0), 0u);
}

}  // namespace
}  // namespace velmora::testing
