/*
 * Exercises saving and loading a game through a file in a scratch folder, checking the board, the
 * count of tiles left and the message boxes shown. A test typically sets up a running game, writes
 * the file with SaveGame or by hand, calls LoadGame and compares the outcome with a Board()
 * snapshot. The board, the count and the recorded boxes are global state, so the fixture resets
 * them before a test, and loops that check boxes also reset the headless platform per case. A file
 * that is present but unusable must leave the running game alone, whereas a missing one empties
 * the board.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/engine/rules.h"
#include "game/engine/savegame.h"
#include "game/files/saved_game.h"
#include "game/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

// Each test runs in a fresh folder of its own, since the saved game lives in the current folder.
class SavedGame : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGame>();
    folder_.emplace("velmora-save");
  }
  void TearDown() override { folder_.reset(); }

  // One byte per cell, row by row from the top, which is also the order of the file's lines:
  // column c of row r sits at index (r - 1) * 12 + (c - 1). Cell values run from 0 to 255, so the
  // cast to char keeps different values different.
  static std::string Board() {
    std::string cells;
    for (int32_t row = 1; row <= kRows; ++row) {
      for (int32_t column = 1; column <= kColumns; ++column) cells.push_back(static_cast<char>(Cell(column, row)));
    }
    return cells;
  }
  static std::string Lines(int32_t count, const std::string& line) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) text += line + "\r\n";
    return text;
  }
  // Gives an empty text when no box was shown, so a comparison with an expected message fails in
  // the normal way instead of calling back() on an empty list.
  static std::string LastMessage() {
    const auto& shown = tavixunit::testing::MessageBoxesShown();
    return shown.empty() ? std::string() : shown.back().text;
  }

  // Optional so that SetUp can make the folder after the reset and TearDown can end it before the
  // fixture object itself goes.
  std::optional<velmora_test::ScratchFolder> folder_;
};

// The second deal and the false count of 7 come between saving and loading, so the 84 has to come
// from the load. The file has no line for the count; it is found from the cells that are not 0.
TEST_F(SavedGame, FreshDealRoundTrips) {
  tavixunit::testing::SetTickCount(4242);
  DealBoard();
  const std::string dealt = Board();
  SaveGame(kSaveGameFile);
  DealBoard();
  SetTilesLeft(7);
  LoadGame(kSaveGameFile);
  EXPECT_EQ(Board(), dealt);
  EXPECT_EQ(TilesLeft(), 84);
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
  EXPECT_FALSE(fs::exists(std::string(kSaveGameFile) + ".new"));
}

TEST_F(SavedGame, FileHoldsRowsTopToBottomInCrLfLines) {
  ClearBoard();
  SetCell(1, 2, 17);
  SetCell(12, 7, 200);  // values above 45 are kept as they are
  SetCell(2, 1, 5);
  SaveGame(kSaveGameFile);
  const std::string text = ReadWholeFile(kSaveGameFile);
  EXPECT_EQ(text, "0\r\n5\r\n" + Lines(10, "0") + "17\r\n" + Lines(70, "0") + "200\r\n");
  ClearBoard();
  LoadGame(kSaveGameFile);
  EXPECT_EQ(Cell(1, 2), 17);
  EXPECT_EQ(Cell(12, 7), 200);
  EXPECT_EQ(TilesLeft(), 3);
}

TEST_F(SavedGame, GameInProgressLoadsWithItsTilesLeftAndCanBeWon) {
  ClearBoard();
  SetCell(3, 3, 9);
  SetCell(4, 3, 9);
  SaveGame(kSaveGameFile);
  DealBoard();
  LoadGame(kSaveGameFile);
  EXPECT_EQ(TilesLeft(), 2);
  ClearSelection();
  SelectSpot(3, 3);
  SelectSpot(4, 3);
  EXPECT_TRUE(ResolveSelection().pair_left);
  EXPECT_EQ(TilesLeft(), 0);
}

// A count of 60 is neither the 84 of a deal nor the 0 of an emptied board, so finding it again
// shows that this path does not touch the count.
TEST_F(SavedGame, MissingFileEmptiesTheBoardAndKeepsTilesLeft) {
  DealBoard();
  SetTilesLeft(60);
  LoadGame(kSaveGameFile);
  ASSERT_EQ(tavixunit::testing::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(tavixunit::testing::MessageBoxesShown()[0].caption, " ");
  EXPECT_EQ(LastMessage(), "Could not open savegame.vlm");
  EXPECT_EQ(Board(), std::string(kCells, '\0'));
  EXPECT_EQ(TilesLeft(), 60);
}

TEST_F(SavedGame, BadFileIsReportedAndKeepsTheRunningGame) {
  struct Case {
    const char* what;
    std::string content;
    const char* message;
  };
  // Cases with one bad line among good ones are padded to at least 84 lines, so the file's length
  // cannot be what is reported. Narrowed to a cell's byte, 300 would become 44 and 256 would
  // become 0, so the range has to be checked before the cast. The overlong line has 1 + 1024 =
  // 1025 characters, one past the limit. The binary junk needs its explicit length because a plain
  // literal would end at the leading NUL.
  const Case cases[] = {
      {"empty file", "", "Could not load savegame.vlm , it ends after line 0 of 84.."},
      {"too few lines", Lines(83, "4"), "Could not load savegame.vlm , it ends after line 83 of 84.."},
      {"a word", Lines(4, "4") + "four\r\n" + Lines(79, "4"),
       "Could not load savegame.vlm , line 5 holds no tile number.."},
      {"an empty line", Lines(12, "4") + "\r\n" + Lines(71, "4"),
       "Could not load savegame.vlm , line 13 holds no tile number.."},
      {"a sign alone", Lines(2, "4") + "-\r\n" + Lines(81, "4"),
       "Could not load savegame.vlm , line 3 holds no tile number.."},
      {"binary junk", std::string("\0\xff\x01\n", 4) + Lines(90, "4"),
       "Could not load savegame.vlm , line 1 holds no tile number.."},
      // Numbers that are no cell value are named as they stand.
      {"a negative value", Lines(84, "-1"),
       "Could not load savegame.vlm , line 1 holds -1, not a tile number from 0 to 255.."},
      {"a value beyond a cell", Lines(83, "4") + "256\r\n",
       "Could not load savegame.vlm , line 84 holds 256, not a tile number from 0 to 255.."},
      {"a value far beyond a cell", Lines(9, "4") + "300\r\n" + Lines(74, "4"),
       "Could not load savegame.vlm , line 10 holds 300, not a tile number from 0 to 255.."},
      {"leading zeros before a large value", Lines(83, "4") + "0001000\r\n",
       "Could not load savegame.vlm , line 84 holds 1000, not a tile number from 0 to 255.."},
      {"a number of many digits", "-" + std::string(40, '9') + "\r\n" + Lines(83, "4"),
       "Could not load savegame.vlm , line 1 holds -999999999999.., not a tile number from 0 to 255.."},
      // Lines are read whole up to 1024 characters; a longer one is a bad line.
      {"a line over 1024 characters", Lines(6, "4") + "7" + std::string(1024, ' ') + "\r\n" + Lines(77, "4"),
       "Could not load savegame.vlm , line 7 is longer than 1024 characters.."},
      // A board without tiles would be won at once.
      {"no tiles", Lines(84, "0"), "Could not load savegame.vlm , it holds no tiles.."},
      {"a number running past 1024 characters", std::string(1100, '0') + "5\r\n" + Lines(83, "4"),
       "Could not load savegame.vlm , line 1 is longer than 1024 characters.."},
  };
  // The count is set to 50 on a full board, so a load that recounted the tiles or applied part of
  // a bad file would show. Without ResetHeadless, LastMessage could return the text of the case
  // before.
  for (const auto& c : cases) {
    tavixunit::testing::ResetHeadless();
    tavixunit::testing::SetTickCount(99);
    DealBoard();
    SetTilesLeft(50);
    const std::string running = Board();
    WriteWholeFile(kSaveGameFile, c.content);
    LoadGame(kSaveGameFile);
    EXPECT_EQ(LastMessage(), c.message) << c.what;
    EXPECT_EQ(Board(), running) << c.what;
    EXPECT_EQ(TilesLeft(), 50) << c.what;
  }
}

// The game loads any cell value as it stands; the solver refuses a kind no deal gives, by its
// line, and takes a board without tiles as cleared.
TEST_F(SavedGame, SolverReadingRefusesUndealtKindsAndTakesAnEmptyBoard) {
  struct Case {
    const char* what;
    std::string content;
    bool game_reads;
    const char* solver_message;  // "" when the solver reads it too
  };
  // The two checks differ in both directions: 84 zeros are refused for the game and taken for the
  // solver, while 36, 46 and 255 are within the game's range and fail only for the solver.
  const Case cases[] = {
      {"dealt kinds", Lines(42, "1") + Lines(42, "43"), true, ""},
      {"no tiles", Lines(84, "0"), false, ""},
      {"kind 36", Lines(12, "1") + "36\r\n" + Lines(71, "1"), true,
       "Could not load savegame.vlm , line 13 holds 36, a kind no deal gives (1 to 43 without 36).."},
      {"kind 46", Lines(83, "2") + "46\r\n", true,
       "Could not load savegame.vlm , line 84 holds 46, a kind no deal gives (1 to 43 without 36).."},
      {"kind 255", "255\r\n" + Lines(83, "0"), true,
       "Could not load savegame.vlm , line 1 holds 255, a kind no deal gives (1 to 43 without 36).."},
  };
  for (const Case& c : cases) {
    WriteWholeFile(kSaveGameFile, c.content);
    EXPECT_EQ(ReadSavedBoard(kSaveGameFile).status == SavedBoardStatus::kRead, c.game_reads) << c.what;
    const SavedBoard solver = ReadSavedBoard(kSaveGameFile, SavedBoardCheck::kSolver);
    // An empty solver_message stands for two expectations: the status is kRead, and the returned
    // message is empty as well.
    EXPECT_EQ(solver.status == SavedBoardStatus::kRead, std::string(c.solver_message).empty()) << c.what;
    EXPECT_EQ(solver.message, c.solver_message) << c.what;
  }
}

TEST_F(SavedGame, LinesAreReadLeniently) {
  // LF-only line ends, blanks before a number, anything after it up to the line limit, and lines
  // past the 84th (of any length).
  WriteWholeFile(kSaveGameFile, " 7 tiles\n" + std::string(1023, 'x').insert(0, "8") + "\r\n" + Lines(82, "0") +
                                    std::string(5000, 'j') + "\r\n");
  LoadGame(kSaveGameFile);
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
  EXPECT_EQ(Cell(1, 1), 7);
  EXPECT_EQ(Cell(2, 1), 8);
  EXPECT_EQ(TilesLeft(), 2);
}

TEST_F(SavedGame, EveryWayOfWritingAValueLoadsAsThatValue) {
  const std::pair<std::string, uint8_t> cases[] = {
      {std::string(70, '0') + "5", 5},  // the whole line counts, not only its start
      {std::string(1023, '0') + "9", 9},
      {"-0", 0},
      {"-000", 0},
      {"+0", 0},
      {"+12", 12},
      {"\t 045", 45},
      {"255", 255},
      {"0255", 255},
      {"46 and more", 46},
  };
  // The tested line fills cell (1, 1) and the other 83 are tiles, so a value of 0 leaves 83 and
  // the others give 84. A minus sign is no reason to refuse by itself: -0 is 0 and in range.
  for (const auto& [line, value] : cases) {
    tavixunit::testing::ResetHeadless();
    WriteWholeFile(kSaveGameFile, line + "\r\n" + Lines(83, "1"));
    LoadGame(kSaveGameFile);
    EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty()) << line.substr(0, 20) << ": " << LastMessage();
    EXPECT_EQ(Cell(1, 1), value) << line.substr(0, 20);
    EXPECT_EQ(TilesLeft(), value == 0 ? 83 : 84) << line.substr(0, 20);
  }
}

TEST_F(SavedGame, FileThatOpensButCannotBeReadIsReportedAndKeepsTheRunningGame) {
  const struct {
    const char* what;
    void (*make)();
  } cases[] = {
      {"a folder of that name", [] { fs::create_directory(kSaveGameFile); }},
      {"a read that fails", [] { velmora_test::MakeFailingFile(kSaveGameFile); }},
  };
  for (const auto& c : cases) {
    tavixunit::testing::ResetHeadless();
    // The entry made by the case before has to go first; fs::remove also deletes an empty folder,
    // and returns false without throwing when nothing is there.
    fs::remove(kSaveGameFile);
    c.make();
    DealBoard();
    SetTilesLeft(50);
    const std::string running = Board();
    LoadGame(kSaveGameFile);
    EXPECT_EQ(LastMessage(), "Could not load savegame.vlm , it could not be read..") << c.what;
    EXPECT_EQ(tavixunit::testing::MessageBoxesShown().size(), 1u) << c.what;
    EXPECT_EQ(Board(), running) << c.what;
    EXPECT_EQ(TilesLeft(), 50) << c.what;
  }
}

// SaveGame writes to the name with ".new" added and then puts that file in the old one's place, so
// a failure in the first step leaves the old text whole.
TEST_F(SavedGame, SaveThatCannotBeWrittenKeepsTheOldFile) {
  WriteWholeFile(kSaveGameFile, "old");
  fs::create_directory(std::string(kSaveGameFile) + ".new");  // the new file cannot be created
  DealBoard();
  SaveGame(kSaveGameFile);
  EXPECT_EQ(LastMessage(), "Could not save savegame.vlm , the game was not saved..");
  EXPECT_EQ(ReadWholeFile(kSaveGameFile), "old");
  EXPECT_EQ(TilesLeft(), 84);

  // A saved game that cannot be replaced (a folder in its place) is reported the same way.
  fs::remove(std::string(kSaveGameFile) + ".new");
  fs::remove(kSaveGameFile);
  fs::create_directory(kSaveGameFile);
  SaveGame(kSaveGameFile);
  // The box from the first half is still recorded, hence two. This time the ".new" file could be
  // created and only the replacing failed, so SaveGame has to remove it again.
  EXPECT_EQ(tavixunit::testing::MessageBoxesShown().size(), 2u);
  EXPECT_FALSE(fs::exists(std::string(kSaveGameFile) + ".new"));
}

}  // namespace
}  // namespace velmora
