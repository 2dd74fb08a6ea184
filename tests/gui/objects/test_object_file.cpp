// The object data file: round trip, the empty table, field-count warning, borders, huge counts,
// files cut short, junk, and a read failure of an open file.
#include <gtest/gtest.h>

#include <filesystem>

#include "gui/objects/object_file.h"
#include "objects_fixture.h"

namespace tavixgui::testing {
namespace {

using tavixunit::testing::MessageBoxesShown;
using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

// Ends each line, the last one included, with CR LF, the line end that WriteObjectFile is expected
// to produce below.
std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One object's fourteen lines.
std::string ObjectLines(const std::string& name, const std::string& type, int32_t x1) {
  // Eight text fields come first, then six numbers, which matches the 8 and 6 in the file header.
  // With x1 = 10 and type "layer" the numbers are 10, 10, 15, 15, 0 and 2, the last being the type
  // code.
  return Lines({name, type, "1", "", "", "", "", "", std::to_string(x1), "10", std::to_string(x1 + 5), "15", "0",
                std::to_string(TypeCode(type))});
}

TEST_F(ObjectsTest, EmptyTableIsThreeLinesAndReadsBackEmpty) {
  WriteObjectFile("screen.obj");
  // The header has one line each for the object count, the text fields per object and the number
  // fields per object.
  EXPECT_EQ(ReadWholeFile("screen.obj"), "0\r\n8\r\n6\r\n");
  // An object made after the write shows that reading replaces the table: the count must drop from
  // 1 to 0.
  Layer("x", 1, 1, 2, 2);
  ReadObjectFile("screen.obj");
  EXPECT_EQ(ObjectCount(), 0);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(ObjectsTest, TableRoundTripsThroughTheFile) {
  CreateObject("main_window", "WINDOW", "Title", "", "", "", 0, 0, 999, 759);
  // The caption splits into label "Label" and extra1 "star", so both fields carry text through the
  // file.
  CreateObject("Icon", "icon", "Label(star)", "main_window", "ding.wav", "SELECT", 10, 20, 0, 0);
  CreateObject("frame", "Border", "Box", "", "", "", 300, 300, 400, 400);
  SetObjectProperty("Icon", "EXTRA2", "", -42);
  // The window takes slots 1 to 4 with its controls, the icon 5 and the border 6, so the controls
  // travel through the file too.
  const int32_t count = ObjectCount();
  std::vector<ObjectRecord> before;
  for (int32_t slot = 1; slot <= count; ++slot) before.push_back(ObjectSlot(slot));
  CreateAndWriteObjectFile("screen.obj");
  ResetObjects(0);
  ReadObjectFile("screen.obj");
  ASSERT_EQ(ObjectCount(), count);
  for (int32_t slot = 1; slot <= count; ++slot) {
    const ObjectRecord& r = ObjectSlot(slot);
    const ObjectRecord& b = before[static_cast<size_t>(slot - 1)];
    EXPECT_EQ((std::tie(r.name, r.type, r.value, r.sound, r.cursor, r.extra1, r.owner, r.label)),
              (std::tie(b.name, b.type, b.value, b.sound, b.cursor, b.extra1, b.owner, b.label)));
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((std::array{r.x1, r.y1, r.x2, r.y2, r.extra2, r.type_code}),
              (std::array{b.x1, b.y1, b.x2, b.y2, b.extra2, b.type_code}));
  }
  // Finding an object by its point works only if reading also rebuilds the hit map, not just the
  // records.
  EXPECT_EQ(ObjectAt(15, 25), FindObject("icon"));  // stamped again
  EXPECT_EQ(ObjectAt(350, 350), 1);                 // the border is not: the window below
  EXPECT_EQ(FindObject("frame"), count);
  // Writing again replaces the file whole; deleting removes it, and again is harmless.
  WriteObjectFile("screen.obj");
  // No ".new" file may stay beside the finished one.
  EXPECT_FALSE(std::filesystem::exists("screen.obj.new"));
  DeleteObjectFile("screen.obj");
  EXPECT_FALSE(std::filesystem::exists("screen.obj"));
  DeleteObjectFile("screen.obj");
}

TEST_F(ObjectsTest, OtherFieldCountsWarnAndReadAsEightAndSix) {
  // Only the header says 7; the object itself still has all fourteen lines. The read must warn
  // once and go on with the fixed layout.
  WriteWholeFile("old.obj", Lines({"1", "7", "6"}) + ObjectLines("a", "layer", 10));
  ReadObjectFile("old.obj");
  ASSERT_EQ(MessageBoxesShown().size(), 1u);
  EXPECT_EQ(MessageBoxesShown()[0].caption, "TavixGUI Error");
  EXPECT_EQ(MessageBoxesShown()[0].icon, "!");
  EXPECT_EQ(ObjectCount(), 1);
  EXPECT_EQ(ObjectSlot(1).name, "a");
}

TEST_F(ObjectsTest, CountsAndShortFilesNeverReachPastTheTable) {
  std::string many;
  // 300 whole objects are more than the 255 slots, so the first two cases have real data for every
  // slot past the end.
  for (int32_t i = 1; i <= 300; ++i) many += ObjectLines("o" + std::to_string(i), "layer", i);
  const struct {
    std::string what;
    std::string content;
    // The expected count covers complete objects only: the file cut in its third object gives 2,
    // although its header promises 5.
    int32_t count;
  } cases[] = {
      {"a count above the table", Lines({"99999999", "8", "6"}) + many, kMaxObjects},
      {"a count of 300", Lines({"300", "8", "6"}) + many, kMaxObjects},
      {"cut inside the third object",
       Lines({"5", "8", "6"}) + ObjectLines("a", "layer", 1) + ObjectLines("b", "layer", 2) + Lines({"c", "layer"}), 2},
      {"a negative count", Lines({"-4", "8", "6"}) + many, 0},
      {"junk", std::string("\x01\xff\x00garbage\n\n\r", 14), 0},
      {"nothing", "", 0},
      {"a count only", "3", 0},
      {"no line ends", "2\r8\r6\rname", 0},
  };
  // The table is not reset between cases, so each read must also clear what the one before left.
  // The negative count, for example, has to bring 2 down to 0.
  for (const auto& c : cases) {
    WriteWholeFile("in.obj", c.content);
    ReadObjectFile("in.obj");
    EXPECT_EQ(ObjectCount(), c.count) << c.what;
  }
  EXPECT_EQ(FindObject("o255"), -1);  // from the last case: an empty table
}

TEST_F(ObjectsTest, AMissingFileChangesNothing) {
  Layer("kept", 1, 1, 2, 2);
  // The missing file must be noticed before the table is cleared, or "kept" would be lost.
  ReadObjectFile("no such file.obj");
  EXPECT_EQ(FindObject("kept"), 1);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(ObjectsTest, AFileThatCannotBeWrittenGivesTheMessage) {
  // A folder that already has the target name makes the write fail.
  std::filesystem::create_directory("folder.obj");
  WriteObjectFile("folder.obj");
  ASSERT_EQ(MessageBoxesShown().size(), 1u);
  EXPECT_EQ(MessageBoxesShown()[0].text, "Error Deflashing data ");
}

// A folder opens for reading but cannot be read: the program ends with the input/output error.
TEST_F(ObjectsTest, AReadFailureEndsTheProgram) {
  std::filesystem::create_directory("folder.obj");
  ::testing::internal::CaptureStderr();
  // Under test the end of the program arrives as a ProgramExit exception, so reaching the line
  // after the read means that the error was swallowed.
  try {
    ReadObjectFile("folder.obj");
    ADD_FAILURE() << "the program went on";
  } catch (const tavixunit::testing::ProgramExit& exit) {
    EXPECT_NE(exit.code, 0);
  }
  // The error text has to name the file that failed. Fetching the captured text also ends the
  // capture begun above.
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("folder.obj"), std::string::npos);
}

}  // namespace
}  // namespace tavixgui::testing
