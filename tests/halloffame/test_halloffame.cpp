/*
 * Exercises the score table directly, with no dialog or window: ranking and inserting, the text
 * form of times, saving and loading the file, and the check values. The table and the last name
 * and motto are state shared by the whole program, so the fixture resets them and gives each test
 * an empty folder. Where a test saves and then loads, it resets the table in between, so that what
 * it finds afterwards can have come from nowhere but the file. Problems are reported through
 * message boxes, which the tests read from the platform's record of boxes shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "gui/text/gui_text.h"
#include "gui/text/splitters.h"
#include "halloffame/halloffame.h"
#include "halloffame/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace halloffame {
namespace {

namespace fs = std::filesystem;

// Each test runs in a fresh folder of its own, since "highscores.ini" lives in the current folder.
class HallOfFame : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tests here count message boxes from zero and expect an empty table, so nothing may carry
    // over from the test before.
    velmora_test::ResetAll<velmora_test::Layer::kHallOfFame>();
    folder_.emplace("velmora-fame");
  }
  void TearDown() override { folder_.reset(); }

  static std::string ReadFile() { return velmora_test::ReadWholeFile(kHallOfFameFile); }
  static void WriteFile(const std::string& content) { velmora_test::WriteWholeFile(kHallOfFameFile, content); }
  // Fills the table with times 1000, 2000, ... as entries "p1", "p2", ...
  static void Fill(int32_t entries) {
    // The times rise with i, so each entry ranks behind those before it and "p5" ends in slot 5
    // with 5000. This holds up to the table's 31 slots.
    for (int32_t i = 1; i <= entries; ++i) InsertEntry("p" + std::to_string(i), "m", i * 1000);
  }

  // Optional so that the folder comes into being after the reset in SetUp and is gone by the end
  // of TearDown.
  std::optional<velmora_test::ScratchFolder> folder_;
};

// The parts are not padded alike. Seconds get two digits once minutes stand before them, but
// milliseconds are a plain number: 65003 is 1 min 5 s 3 ms and gives "1:05.3", which means 3 ms
// and not 300. A whole minute has no millisecond part ("1:00"), while other whole seconds end in
// ".0".
TEST(TimeText, WritesMinutesSecondsAndMilliseconds) {
  const std::pair<int32_t, const char*> cases[] = {
      {125500, "2:05.500"},   {65003, "1:05.3"}, {61000, "1:01.0"}, {60000, "1:00"}, {5000, "5.0"},
      {999, "999"},           {0, "0"},          {1000, "1.0"},     {10005, "10.5"}, {600000, "10:00"},
      {3599999, "59:59.999"}, {-1500, "-1.500"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(TimeText(ms), text) << ms;
}

TEST_F(HallOfFame, RanksFasterFirstAndTiesAfter) {
  EXPECT_EQ(QualifyingRank(50000), 1);  // an empty table
  Fill(10);
  EXPECT_EQ(QualifyingRank(500), 1);
  // The rank is the first slot with a slower time or none. Slot 5 holds exactly 5000, which does
  // not give way, so the answer is slot 6 with its 6000.
  EXPECT_EQ(QualifyingRank(5000), 6);  // equal to rank 5
  EXPECT_EQ(QualifyingRank(5001), 6);
  EXPECT_EQ(QualifyingRank(99000), 11);
  // The tie goes in behind p5, and p6 to p10 each move down one slot.
  InsertEntry("tie", "m", 5000);
  EXPECT_EQ(SlotEntry(5).name, "p5");
  EXPECT_EQ(SlotEntry(6).name, "tie");
  EXPECT_EQ(SlotEntry(7).name, "p6");
  EXPECT_EQ(EntryCount(), 11);
}

TEST_F(HallOfFame, FullTableDropsTheSlowestForAFasterTime) {
  Fill(31);
  // Rank 0 means the time gets no place. 31000 equals the last entry, and since ties go after, its
  // place would be slot 32.
  EXPECT_EQ(QualifyingRank(31000), 0);
  EXPECT_EQ(QualifyingRank(40000), 0);
  // InsertEntry checks the rank itself: a time that does not qualify leaves the table as it was.
  InsertEntry("late", "m", 40000);
  EXPECT_EQ(SlotEntry(31).name, "p31");
  EXPECT_EQ(QualifyingRank(30500), 31);
  // The new entry takes slot 1 and all others move down one, so p31 falls off the end and p30
  // becomes the last. The count stays at 31.
  InsertEntry("fast", "m", 1);
  EXPECT_EQ(SlotEntry(1).name, "fast");
  EXPECT_EQ(SlotEntry(1).check, CheckValue("fast", "m", 1));
  EXPECT_EQ(SlotEntry(31).name, "p30");
  EXPECT_EQ(EntryCount(), 31);
  // Slot numbers off the table read as empty slots, never as memory beside it.
  for (int32_t slot : {0, 32, -1}) {
    EXPECT_TRUE(SlotEntry(slot).name.empty()) << slot;
    EXPECT_EQ(SlotEntry(slot).time, 0) << slot;
  }
}

TEST_F(HallOfFame, NoFileGivesTheDefaultsAndSaysSo) {
  // A name other than the default, so that the check below proves the load replaced it.
  SetLastName("someone");
  LoadHallOfFame();
  const auto& shown = tavixunit::testing::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Quadrel");
  EXPECT_EQ(shown[0].text, "Generating new highscores data ..");
  EXPECT_EQ(shown[0].icon, "!");
  EXPECT_EQ(LastName(), "Zorvahen");
  EXPECT_EQ(LastMotto(), "Use the force..");
  EXPECT_EQ(EntryCount(), 0);
}

// The file a new game folder or player's folder starts with: an empty table and the defaults,
// quietly, and saved again just as it was.
TEST_F(HallOfFame, EmptyFileLoadsQuietlyAndSavesAsItWas) {
  // In contrast to a missing file, an empty table on disk brings up no message box.
  velmora_test::WriteWholeFile(kHallOfFameFile, EmptyHallOfFameFile());
  SetLastName("someone");
  LoadHallOfFame();
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
  EXPECT_EQ(LastName(), kDefaultLastName);
  EXPECT_EQ(LastMotto(), kDefaultLastMotto);
  EXPECT_EQ(EntryCount(), 0);
  SaveHallOfFame();
  EXPECT_EQ(velmora_test::ReadWholeFile(kHallOfFameFile), EmptyHallOfFameFile());
}

// A file that is there but cannot be read whole loads like no file, and is never replaced by the
// table that lacks its entries: the next save says so and leaves it as it is.
TEST_F(HallOfFame, FileThatCannotBeReadGivesTheDefaultsAndIsNeverReplaced) {
  // `make` puts something unreadable at the file's path, and `kept` is the type that must still be
  // there after the save.
  const struct {
    const char* what;
    void (*make)();
    fs::file_type kept;
  } cases[] = {
      {"a folder of that name", [] { fs::create_directory(kHallOfFameFile); }, fs::file_type::directory},
      {"a read that fails", [] { velmora_test::MakeFailingFile(kHallOfFameFile); }, fs::file_type::symlink},
  };
  for (const auto& c : cases) {
    // Clears the record of message boxes as well, since the counts below start from zero for each
    // case.
    tavixunit::testing::ResetHeadless();
    ResetHallOfFame();
    fs::remove(kHallOfFameFile);
    c.make();
    LoadHallOfFame();
    // A reference to the live record, so the box from the save further down appears in it as the
    // second one.
    const auto& shown = tavixunit::testing::MessageBoxesShown();
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].text, "Generating new highscores data ..") << c.what;
    EXPECT_EQ(LastName(), "Zorvahen") << c.what;
    EXPECT_EQ(LastMotto(), "Use the force..") << c.what;
    EXPECT_EQ(EntryCount(), 0) << c.what;

    // Gives the save something to write, so that leaving the file alone is a real refusal and
    // costs the table nothing.
    InsertEntry("new", "m", 100);
    SaveHallOfFame();
    ASSERT_EQ(shown.size(), 2u) << c.what;
    EXPECT_EQ(shown[1].text, "Could not open highscores.ini , no highscore data will be saved..") << c.what;
    // symlink_status does not follow links, so the second case sees the link itself and not what
    // it points to.
    EXPECT_EQ(fs::symlink_status(kHallOfFameFile).type(), c.kept) << c.what;
    EXPECT_FALSE(fs::exists(std::string(kHallOfFameFile) + ".new")) << c.what;
    EXPECT_EQ(SlotEntry(1).name, "new") << c.what;
  }
  // Only a file that is not there at all is written afresh.
  fs::remove(kHallOfFameFile);
  ResetHallOfFame();
  LoadHallOfFame();
  InsertEntry("first", "m", 100);
  SaveHallOfFame();
  EXPECT_NE(ReadFile().find("data(1,first,m,100,"), std::string::npos);
}

TEST_F(HallOfFame, SavedTableLoadsBackWithEveryCharacter) {
  SetLastName("Ann (the 2nd), 50%");
  SetLastMotto("a,b\r\nc");
  InsertEntry("Bob", "Hello there", 61000);
  InsertEntry("Ann (the 2nd), 50%", "Greek \xC1\xE2\xE3 (ok)", 5000);
  // The percent sign has to be escaped too, or this name would read back as "( stays".
  InsertEntry("%28 stays", "x", 70000);
  SaveHallOfFame();
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
  EXPECT_FALSE(fs::exists(std::string(kHallOfFameFile) + ".new"));

  // getline splits at the line feed alone, so each line still ends in its carriage return.
  std::istringstream file(ReadFile());
  std::string line;
  std::getline(file, line);
  EXPECT_EQ(line, "Ann %28the 2nd%29%2C 50%25\r");
  std::getline(file, line);
  EXPECT_EQ(line, "a%2Cb%0D%0Ac\r");
  std::getline(file, line);
  // Ann was inserted after Bob but is faster, so she is in slot 1. rfind with position 0 tests for
  // a prefix, which leaves out the last field, as that depends on a random number. Bytes above 127
  // are written unescaped.
  EXPECT_EQ(line.rfind("data(1,Ann %28the 2nd%29%2C 50%25,Greek \xC1\xE2\xE3 %28ok%29,5000,", 0), 0u) << line;
  std::getline(file, line);
  EXPECT_EQ(
      line.rfind("data(2,Bob,Hello there,61000," + std::to_string(CheckValue("Bob", "Hello there", 61000)) + ",", 0),
      0u)
      << line;

  ResetHallOfFame();
  LoadHallOfFame();
  EXPECT_EQ(LastName(), "Ann (the 2nd), 50%");
  EXPECT_EQ(LastMotto(), "a,b\r\nc");
  EXPECT_EQ(EntryCount(), 3);
  EXPECT_EQ(SlotEntry(1).name, "Ann (the 2nd), 50%");
  EXPECT_EQ(SlotEntry(1).motto, "Greek \xC1\xE2\xE3 (ok)");
  EXPECT_EQ(SlotEntry(2).time, 61000);
  EXPECT_EQ(SlotEntry(3).name, "%28 stays");
}

TEST_F(HallOfFame, OverlongNamesAreShortenedSoThatTheTimeSurvives) {
  const std::string name(600, ',');  // three bytes each once escaped
  const std::string motto = "m" + std::string(2000, 'w');
  SetLastName(std::string(2000, '('));
  InsertEntry(name, motto, 4321);
  InsertEntry("short", motto, 5000);
  SaveHallOfFame();
  ResetHallOfFame();
  LoadHallOfFame();
  // An escaped bracket takes three bytes: 341 of them make 1023 and fit in 1024, a 342nd would
  // not. Shortening therefore cuts between whole characters and never inside an escape.
  EXPECT_EQ(LastName(), std::string(1024 / 3, '('));
  for (int32_t slot = 1; slot <= 2; ++slot) {
    const Entry& entry = SlotEntry(slot);
    EXPECT_EQ(entry.time, slot == 1 ? 4321 : 5000);
    if (slot == 1) {
      // The motto is too long as well, but it must not crowd the name out.
      EXPECT_GT(entry.name.size(), 100u);
    }
    EXPECT_EQ(entry.name, (slot == 1 ? name : std::string("short")).substr(0, entry.name.size()));
    EXPECT_EQ(entry.motto, motto.substr(0, entry.motto.size()));
    // The check value was made from the full texts at insertion and is stored as it is, so it does
    // not follow from the shortened texts read back.
    EXPECT_EQ(entry.check, CheckValue(slot == 1 ? name : "short", motto, entry.time));
  }
  EXPECT_EQ(SlotEntry(2).name, "short");
}

TEST_F(HallOfFame, EmptyNamesAreNotWrittenAndSlotsKeepTheirNumbers) {
  InsertEntry("first", "m", 1000);
  // An empty name still takes slot 2 in memory, which pushes the next entry to slot 3. The save
  // skips it, and slot 3 keeps its number.
  InsertEntry("", "nameless", 2000);
  InsertEntry("third", "m", 3000);
  SaveHallOfFame();
  ResetHallOfFame();
  LoadHallOfFame();
  EXPECT_EQ(EntryCount(), 2);
  EXPECT_EQ(SlotEntry(1).name, "first");
  EXPECT_EQ(SlotEntry(2).name, "");
  EXPECT_EQ(SlotEntry(3).name, "third");
  EXPECT_EQ(QualifyingRank(2500), 2);  // the empty slot is taken by the next time
}

TEST_F(HallOfFame, GapsInTheFileStayGaps) {
  WriteFile("Me\r\nMotto\r\ndata(1,a,m,1000,0,0)\r\ndata(2,b,m,2000,0,0)\r\ndata(5,e,m,5000,0,0)\r\n");
  LoadHallOfFame();
  EXPECT_EQ(EntryCount(), 3);
  EXPECT_EQ(SlotEntry(3).name, "");
  EXPECT_EQ(SlotEntry(4).name, "");
  EXPECT_EQ(SlotEntry(5).name, "e");
  EXPECT_EQ(QualifyingRank(2500), 3);
  // The search ends at the first empty slot, so even a time slower than the entry in slot 5 ranks
  // 3.
  EXPECT_EQ(QualifyingRank(99999), 3);
}

TEST_F(HallOfFame, JunkFilesLoadWhatIsValid) {
  struct Case {
    const char* what;
    std::string content;
    int32_t count;
    // 0 where the file gives no entry to look at.
    int32_t slot;  // a slot that must hold "ok" with time 42
  };
  const std::string good = "data(7,ok,m,42,1,2)\r\n";
  // The count of 2 for the long lines includes the entry with the overlong name. The binary case
  // passes its length, 19, because the text holds zero bytes, and its last line shows that
  // capitals, absent check fields and a bare line feed are accepted. In "no line ends" the data
  // text is part of the first line, which is the last name, so it makes no entry.
  const Case cases[] = {
      {"long lines", "n\r\nm\r\n" + std::string(100000, 'z') + "\r\ndata(1," + std::string(5000, 'q') + ")\r\n" + good,
       2, 7},
      {"many fields", "n\r\nm\r\ndata(3,ok,m,42" + std::string(60, ',') + ")\r\n", 1, 3},
      {"slots out of range",
       "n\r\nm\r\ndata(0,x,m,1,0,0)\r\ndata(32,x,m,1,0,0)\r\ndata(-1,x,m,1,0,0)\r\n"
       "data(99999999999,x,m,1,0,0)\r\n" +
           good,
       1, 7},
      {"binary junk", std::string("\0\xff\r\n\x01(,)\r\n\0data(\0\r\n", 19) + "DATA(7,ok,m,42)\n", 1, 7},
      {"no line ends", "name only" + good, 0, 0},
      {"empty file", "", 0, 0},
      {"not data lines", "n\r\nm\r\nscore(1,x,m,1,0,0)\r\n\r\n(\r\n" + good, 1, 7},
  };
  for (const auto& c : cases) {
    ResetHallOfFame();
    WriteFile(c.content);
    LoadHallOfFame();
    EXPECT_EQ(EntryCount(), c.count) << c.what;
    if (c.slot != 0) {
      EXPECT_EQ(SlotEntry(c.slot).name, "ok") << c.what;
      EXPECT_EQ(SlotEntry(c.slot).time, 42) << c.what;
    }
    EXPECT_LE(LastName().size(), tavixgui::kCallTextLength) << c.what;
  }
  // The record is not cleared between the cases, so this covers every file above, the empty one
  // included.
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
}

TEST_F(HallOfFame, TimesOutOfRangeReadAsZero) {
  // 4294967296 is 2 to the power 32 and does not fit the time, and "x" is no number. Both read as
  // 0 without losing the entry, while -5 is in range and is kept.
  WriteFile("n\r\nm\r\ndata(1,a,m,4294967296,x,0)\r\ndata(2,b,m,-5,7,0)\r\n");
  LoadHallOfFame();
  EXPECT_EQ(SlotEntry(1).time, 0);
  EXPECT_EQ(SlotEntry(1).check, 0);
  EXPECT_EQ(SlotEntry(2).time, -5);
  EXPECT_EQ(SlotEntry(2).check, 7);
}

TEST_F(HallOfFame, SaveThatCannotBeWrittenKeepsTheOldFileAndTheTable) {
  WriteFile("old\r\nfile\r\n");
  // A save writes to the ".new" name first, so a folder of that name makes it fail before the old
  // file is touched.
  fs::create_directory(std::string(kHallOfFameFile) + ".new");
  InsertEntry("kept", "m", 100);
  SaveHallOfFame();
  const auto& shown = tavixunit::testing::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Quadrel");
  EXPECT_EQ(shown[0].text, "Could not open highscores.ini , no highscore data will be saved..");
  EXPECT_EQ(shown[0].icon, "!");
  EXPECT_EQ(ReadFile(), "old\r\nfile\r\n");
  EXPECT_EQ(SlotEntry(1).name, "kept");
}

TEST_F(HallOfFame, CheckValueDependsOnEveryPartAndTheDecoyOnTheRandomNumber) {
  const int32_t base = CheckValue("Bob", "motto", 61000);
  EXPECT_EQ(CheckValue("Bob", "motto", 61000), base);
  EXPECT_NE(CheckValue("Bib", "motto", 61000), base);
  EXPECT_NE(CheckValue("Bob", "mottos", 61000), base);
  EXPECT_NE(CheckValue("Bob", "motto", 62000), base);
  EXPECT_NE(DecoyValue(base, 1), DecoyValue(base, 2));
  // Extremes stay within 32 bits (the sanitizer build traps an overflow).
  const std::string huge(100000, '\xff');
  // The results do not matter here, just that the calls get through the extreme values.
  CheckValue(huge, huge, INT32_MIN);
  CheckValue(huge, huge, INT32_MAX);
  DecoyValue(INT32_MIN, INT32_MIN);
  DecoyValue(INT32_MAX, INT32_MAX);
}

}  // namespace
}  // namespace halloffame
