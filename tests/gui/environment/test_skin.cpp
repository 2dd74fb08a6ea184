/*
 * Tests how a skin's files become GUI state: colours.dat and metrics.dat line by line, then a set
 * of picture parts loaded into the picture store. The reading tests write a file into the current
 * folder, call ReadColours or ReadMetrics and look at the values. The loading tests generate a
 * skin with WriteSkin, enter its folder, pass the same path to LoadSkinPictures and compare the
 * store's records, cells and next load position with what the part sizes lead to. Message boxes
 * and the end of the program are caught by the headless platform instead of happening.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "environment_fixture.h"
#include "gui/environment/skin.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/folders.h"
#include "skin_fixture.h"
#include "support/caught_reports.h"

namespace tavixgui {
namespace {

using tavixunit::MakeColour;
using velmora_test::WriteWholeFile;

class Skin : public velmora_test::EnvironmentTest {};

// A slot that expect leaves out is not checked. The file is a std::string because one case
// contains a zero byte, which would end a plain C string early.
struct ColourCase {
  const char* what;
  std::string file;
  std::vector<std::pair<int32_t, uint32_t>> expect;  // slot, colour
};

TEST_F(Skin, ColourFileLines) {
  const ColourCase cases[] = {
      {"empty file: defaults", "", {{1, MakeColour(208, 219, 241)}, {16, 0}, {17, 0}, {18, 0}}},
      {"one line", "Window_Background(1,2,3)\n", {{1, MakeColour(1, 2, 3)}, {2, MakeColour(208, 219, 241)}}},
      {"later name of slot 16 wins", "Menu_Active_Text(1,1,1)\nButton_Text_Skin(9,8,7)\n", {{16, MakeColour(9, 8, 7)}}},
      {"keys ignore case",
       "focused_region(1,2,3)\nWINDOW_TITLE(4,5,6)\n",
       {{19, MakeColour(1, 2, 3)}, {4, MakeColour(4, 5, 6)}}},
      {"two components give blue 0", "Comments(10,20)\n", {{10, MakeColour(10, 20, 0)}}},
      {"not a number counts as 0", "Comments(x,20,y)\n", {{10, MakeColour(0, 20, 0)}}},
      {"components clamped", "Comments(300,-5,256)\n", {{10, MakeColour(255, 0, 255)}}},
      {"unknown keys skipped, reading goes on", "Bogus(1,1,1)\n\nComments(7,7,7)\n", {{10, MakeColour(7, 7, 7)}}},
      {"key with a blank not recognised", "Comments (7,7,7)\n", {{10, 0}}},
      {"no line end at all", "Textbox_In(3,3,3)", {{7, MakeColour(3, 3, 3)}}},
      {"CR LF line ends",
       "Textbox_In(3,3,3)\r\nTextbox_Out(4,4,4)\r\n",
       {{7, MakeColour(3, 3, 3)}, {6, MakeColour(4, 4, 4)}}},
      {"the last of repeated keys wins", "Button(1,1,1)\nButton(2,2,2)\n", {{11, MakeColour(2, 2, 2)}}},
      {"slot 17 and 18",
       "Button_Active_Text_Skin(1,2,3)\nButton_Activated_Text_Skin(4,5,6)\n",
       {{17, MakeColour(1, 2, 3)}, {18, MakeColour(4, 5, 6)}}},
      {"binary junk", std::string("\0\xff(\x01,)\n\x80\x81", 10), {{1, MakeColour(208, 219, 241)}}},
  };
  for (const auto& c : cases) {
    // Needed for slots 17 and 18 above all: a new reading does not put them back to their
    // defaults, so the values of one case would still stand in the next.
    ResetGuiEnvironmentState();
    WriteWholeFile("colours.dat", c.file);
    ReadColours();
    for (const auto& [slot, colour] : c.expect) EXPECT_EQ(SkinColour(slot), colour) << c.what << ", slot " << slot;
  }
}

TEST_F(Skin, ColourDefaultsComeBackButSlots17And18Stay) {
  WriteWholeFile("colours.dat", "Window_Background(1,2,3)\nButton_Active_Text_Skin(4,5,6)\n");
  ReadColours();
  // The file is emptied, not removed, so the second reading opens a file that names no slot.
  WriteWholeFile("colours.dat", "");
  ReadColours();
  EXPECT_EQ(SkinColour(1), MakeColour(208, 219, 241));
  EXPECT_EQ(SkinColour(17), MakeColour(4, 5, 6));
}

TEST_F(Skin, MissingOrFolderColourFileKeepsDefaults) {
  // A value other than the default goes in first, so that the check tells a restored default from
  // a slot that was left alone.
  SetSkinColour(1, 5);
  ReadColours();
  EXPECT_EQ(SkinColour(1), MakeColour(208, 219, 241));
  // Up to here there was no file at all. Now folders bear both names, and they have to read the
  // same way.
  std::filesystem::create_directory("colours.dat");
  std::filesystem::create_directory("metrics.dat");
  ReadColours();
  ReadMetrics();
  EXPECT_EQ(SkinColour(1), MakeColour(208, 219, 241));
  EXPECT_EQ(TextboxSize(), 2);
}

// A pipe or a device in place of a skin's colours or metrics reads as a missing file: the
// defaults, one line naming it through the error hook, and the start goes on.
TEST_F(Skin, SpecialColourOrMetricsFileKeepsDefaultsWithOneReport) {
  namespace fs = std::filesystem;
  // Made once, outside the loop, as the target of the symbolic link case. Removing the link later
  // leaves this pipe in place.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  const std::function<void(const char*)> places[] = {
      [](const char* file) { ASSERT_EQ(mkfifo(file, 0600), 0); },
      [](const char* file) { fs::create_symlink("pipe", file); },
      [](const char* file) { fs::create_symlink("/dev/zero", file); },
  };
  for (const auto& place : places) {
    for (const char* file : {"colours.dat", "metrics.dat"}) {
      fs::remove(file);
      place(file);
    }
    SetSkinColour(1, 5);
    // Built anew for each place, so it holds the reports of these two readings alone. Colours are
    // read before metrics, and the index k below relies on that order.
    const velmora_test::CaughtReports caught;
    ReadColours();
    ReadMetrics();
    EXPECT_EQ(SkinColour(1), MakeColour(208, 219, 241));
    EXPECT_EQ(TextboxSize(), 2);
    ASSERT_EQ(caught.reports().size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
      const tavixunit::ErrorReport& report = caught.reports()[k];
      EXPECT_EQ(report.exit_code, tavixunit::kGoesOn);
      const std::string file = k == 0 ? "colours.dat" : "metrics.dat";
      EXPECT_NE(report.text.find(tavixunit::CurrentFolder() + file), std::string::npos) << report.text;
    }
  }
}

TEST_F(Skin, MetricsFileLines) {
  const struct {
    std::string file;
    int32_t size;
  } cases[] = {{"", 2},
               {"Textbox_Size(5)\n", 5},
               {"textbox_size(1)", 1},
               {"Textbox_Size(999)\n", kMaxTextboxSize},
               {"Textbox_Size(-3)\n", kMinTextboxSize},
               {"Textbox_Size(x)\n", 0},
               {"Other(7)\nTextbox_Size(3)\nTextbox_Size(4)\n", 4},
               {"Textbox_Size (5)\n", 2}};
  // There is no reset between the cases. The last row expects 2 straight after a row that left 4,
  // so ReadMetrics has to start from the default at each reading.
  for (const auto& c : cases) {
    WriteWholeFile("metrics.dat", c.file);
    ReadMetrics();
    EXPECT_EQ(TextboxSize(), c.size) << c.file;
  }
}

// Every picture's cells lie in its record: x1 < X <= x2, y1 < Y <= y2.
struct Box {
  // The low corner is outside the picture and the high corner inside it, so the width is x2 - x1
  // with nothing added.
  int32_t x1, y1, x2, y2;
};
// Expects the name of a picture that is in the store, because the number found goes straight into
// PictureRecord.
Box BoxOf(const std::string& name) {
  const qim::QIM_INFO& r = qim::PictureRecord(qim::LocatePicture(name));
  return {r.x1, r.y1, r.x2, r.y2};
}
// The strict comparisons let boxes touch: with x from 0 to 5 and from 5 to 9, cell 5 belongs to
// the first alone, and 5 < 5 is false.
bool Overlap(const Box& a, const Box& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

// No two skin pictures share a cell, and a picture loaded at the position left after the skin
// shares none with any of them.
void ExpectPackedApart(int32_t next_width, int32_t next_height) {
  const Box next{qim::LoadPositionX(), qim::LoadPositionY(), qim::LoadPositionX() + next_width,
                 qim::LoadPositionY() + next_height};
  // Starting b at a + 1 compares each pair once and keeps a part from being compared with itself.
  for (int32_t a = 1; a <= kSkinParts; ++a) {
    const Box box = BoxOf(SkinPartName(a));
    EXPECT_FALSE(Overlap(box, next)) << SkinPartName(a) << " and the next picture";
    for (int32_t b = a + 1; b <= kSkinParts; ++b) {
      EXPECT_FALSE(Overlap(box, BoxOf(SkinPartName(b)))) << SkinPartName(a) << " and " << SkinPartName(b);
    }
  }
}

TEST_F(Skin, NarrowSkinPacksIntoOneRow) {
  // Part k is k pixels wide and 3 + k % 5 high: every part stays in the first row.
  velmora_test::WriteSkin("narrow", [](int32_t part) { return velmora_test::PartShape{part, 3 + part % 5}; });
  const std::string folder = Scratch().string() + "/narrow/";
  ASSERT_TRUE(tavixunit::EnterFolder(folder));
  LoadSkinPictures(folder);
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
  // Loading has to leave the current folder as it was, although some of the parts lie in Window/
  // below it.
  EXPECT_EQ(tavixunit::CurrentFolder(), folder);
  EXPECT_EQ(qim::PictureCount(), kSkinParts);
  // Follows the loader's position along the row. Part 1 has X 2 and SIZEX 0, so x goes from 1 to 3
  // and part 2 is expected at X 4; its SIZEX of 1 moves x to 6 and part 3 to X 7.
  int32_t x = 1;
  for (int32_t part = 1; part <= kSkinParts; ++part) {
    const std::string name = SkinPartName(part);
    EXPECT_EQ(qim::PictureProperty(name, "X"), x + 1) << name;
    EXPECT_EQ(qim::PictureProperty(name, "Y"), 2) << name;
    EXPECT_EQ(qim::PictureProperty(name, "SIZEX"), part - 1) << name;
    x += part - 1 + 2;
    // The cells hold the part's colour.
    EXPECT_EQ(qim::GetStorePixel(qim::PictureProperty(name, "X") + 1, 3), velmora_test::PartColour(part)) << name;
  }
  // The tallest part is 7 high (SIZEY 6): the next pictures start below it.
  EXPECT_EQ(qim::LoadPositionX(), 1);
  EXPECT_EQ(qim::LoadPositionY(), 6 + 3);
  ExpectPackedApart(100, 10);
}

TEST_F(Skin, WideSkinPacksIntoSeveralRows) {
  // Widths from 301 pixels up fill a row soon, and the heights differ from part to part, so a row
  // placed too high would overlap the one above it.
  velmora_test::WriteSkin("wide", [](int32_t part) { return velmora_test::PartShape{300 + part, 2 + part}; });
  const std::string folder = Scratch().string() + "/wide/";
  ASSERT_TRUE(tavixunit::EnterFolder(folder));
  LoadSkinPictures(folder);
  EXPECT_EQ(qim::PictureCount(), kSkinParts);
  // Y 2 is the first row, as in the narrow skin, so a greater Y proves that the last part went to
  // a later one.
  EXPECT_GT(qim::PictureProperty(SkinPartName(kSkinParts), "Y"), 2);
  ExpectPackedApart(2000, 10);
}

TEST_F(Skin, MissingPieceIsReportedAndLoadingGoesOn) {
  velmora_test::WriteSkin(
      "holes",
      [](int32_t) {
        return velmora_test::PartShape{5, 5};
      },
      [](int32_t part) { return part == 3 || part == 20; });
  const std::string folder = Scratch().string() + "/holes/";
  ASSERT_TRUE(tavixunit::EnterFolder(folder));
  LoadSkinPictures(folder);
  const auto& boxes = tavixunit::testing::MessageBoxesShown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].text.find("guicontrol"), std::string::npos);
  EXPECT_NE(boxes[1].text.find("middleleft"), std::string::npos);
  // A missing part still counts as a picture, so the total does not shrink by two.
  EXPECT_EQ(qim::PictureCount(), kSkinParts);
  EXPECT_NE(qim::LocatePicture("btncmainlight"), 0);
}

TEST_F(Skin, PiecesLargerThanTheMemoryStayInsideIt) {
  velmora_test::WriteSkin("huge", [](int32_t) { return velmora_test::PartShape{2, 2}; });
  // Headers claiming enormous pictures, with a few pixels far outside the memory.
  for (const char* name : {"huge/btns1.qim", "huge/Window/upleft.qim", "huge/gr.qim"}) {
    // Each claimed side fits in an int32_t, but the sum of two, 4000000000, does not. The pixel at
    // 5000,5000 lies far from the first one at 1,1.
    WriteWholeFile(name, "{*x=qim1*[BK(0,0,0)][LENGTH(2000000000)][WIDTH(2000000000)]&\nc1,2,3p1,1p5000,5000}\n");
  }
  const std::string folder = Scratch().string() + "/huge/";
  ASSERT_TRUE(tavixunit::EnterFolder(folder));
  LoadSkinPictures(folder);
  EXPECT_EQ(qim::PictureCount(), kSkinParts);
  // A position that had wrapped round to a negative number would fail here.
  EXPECT_GE(qim::LoadPositionY(), 1);
}

TEST_F(Skin, MissingWindowFolderEndsWithTheInputOutputError) {
  std::filesystem::create_directory("bare");
  const std::string folder = Scratch().string() + "/bare/";
  ASSERT_TRUE(tavixunit::EnterFolder(folder));
  testing::internal::CaptureStderr();
  // The end of the program arrives as an exception in these tests, so execution goes on after the
  // catch and the captured text can be examined.
  try {
    LoadSkinPictures(folder);
    ADD_FAILURE() << "the program did not end";
  } catch (const tavixunit::testing::ProgramExit& end) {
    EXPECT_EQ(end.code, tavixunit::kInputOutputErrorExit);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find(folder + "Window/"), std::string::npos) << said;
  // One line end means that the error was told in a single line.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

TEST_F(Skin, CachedPartSizesComeFromTheStore) {
  velmora_test::WriteSkin("sizes", [](int32_t part) { return velmora_test::PartShape{part, 50 - part}; });
  const std::string folder = Scratch().string() + "/sizes/";
  ASSERT_TRUE(tavixunit::EnterFolder(folder));
  LoadSkinPictures(folder);
  // Has to follow the loading, since the sizes are taken from the pictures in the store.
  CachePartSizes();
  const FramePartSizes& p = CachedPartSizes();
  // A cached size is one less than the pixels. Part 17 is 17 wide and 50 - 17 = 33 high, which
  // gives 16 and 32; unequal sides also show up a swap of x and y.
  EXPECT_EQ(p.downleft.x, 17 - 1);
  EXPECT_EQ(p.downleft.y, 50 - 17 - 1);
  EXPECT_EQ(p.btnexit.x, 29 - 1);
  EXPECT_EQ(p.upmiddle2_x, 23 - 1);
  EXPECT_EQ(p.middleright.y, 50 - 21 - 1);
}

}  // namespace
}  // namespace tavixgui
