// .qim files of the three versions and QIMRAW lists: what lands in the pixel memory, what is
// registered, the messages, and hostile files that must stay inside the memory.
#include <filesystem>

#include "picture/state.h"
#include "platform/draw.h"
#include "test_store_support.h"

namespace qim {
namespace {

using testing::ReadWholeFile;
using testing::WriteWholeFile;
using QimFileTest = testing::StoreTest;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;  // red in the low byte
constexpr uint32_t kBlue = 0xFF0000;

void CopyFixture(const std::string& fixture, const std::string& name) {
  std::filesystem::copy_file(std::string(VELMORA_TEST_DATA) + "/" + fixture, name + ".qim");
}

std::vector<std::string> MessageTexts() {
  std::vector<std::string> texts;
  for (const auto& box : tavixunit::testing::MessageBoxesShown()) texts.push_back(box.caption + "|" + box.text);
  return texts;
}

// The same 3 x 2 picture in each version, loaded at (100, 50): white cells (101..103, 51..52),
// cell (101, 51) red, registered as (100, 50, 103, 52).
TEST_F(QimFileTest, ExampleFilesOfEveryVersion) {
  for (const char* fixture : {"example_qim.qim", "example_qim1.qim", "example_qim2.qim"}) {
    SCOPED_TRACE(fixture);
    ResetPictureStore();
    std::filesystem::remove("x.qim");
    CopyFixture(fixture, "x");
    SetLoadPosition(100, 50);
    LoadQimPicture("x");
    for (int32_t x = 100; x <= 104; ++x) {
      for (int32_t y = 50; y <= 53; ++y) {
        const bool inside = x >= 101 && x <= 103 && y >= 51 && y <= 52;
        const uint32_t expected = x == 101 && y == 51 ? kRed : inside ? kWhite : 0u;
        EXPECT_EQ(GetStorePixel(x, y), expected) << x << "," << y;
      }
    }
    const QIM_INFO& record = PictureRecord(LocatePicture("X"));
    EXPECT_EQ((std::vector<int32_t>{record.x1, record.y1, record.x2, record.y2}),
              (std::vector<int32_t>{100, 50, 103, 52}));
    EXPECT_EQ(PictureProperty("x", "SIZEX"), 2);
    EXPECT_EQ(StoreSetting(3), static_cast<int32_t>(kWhite));
  }
  // The "qim2" file ends with 'i', bytes 200 and 100, ',', byte 7: cell (100 + 300, 50 + 7) in blue.
  EXPECT_EQ(GetStorePixel(400, 57), kBlue);
  EXPECT_EQ(QimCurrentColour(), kBlue);
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
}

struct BodyCase {
  const char* label;
  std::string file;
  std::vector<std::pair<int32_t, int32_t>> set;    // cells that get the colour (9, 9, 9)
  std::vector<std::pair<int32_t, int32_t>> unset;  // cells that must stay 0
};

// Each file draws in colour (9, 9, 9) at load position (10, 10) on an otherwise black memory;
// the cells of the table are relative to the load position.
TEST_F(QimFileTest, ReadingRulesOfTheBodies) {
  const std::vector<BodyCase> cases = {
      {"lower-case command names", "*=qim*[c(9,9,9)][p(4,4)]", {{4, 4}}, {}},
      {"fields cut at the full stop", "*=qim*[C(9,9,9)][P(2.5)]", {{2, 5}}, {{2, 0}}},
      {"hex and binary numbers", "*=qim*[C($9,%1001,9)][P($A,%11)]", {{10, 3}}, {}},
      {"text between commands dropped", "*=qim*[C(9,9,9)] junk [P(1,1)]\r\n[P(2,2)]", {{1, 1}, {2, 2}}, {}},
      {"'[' restarts a command", "*=qim*[C(9,9,9)][P(7,7[P(3,3)]", {{3, 3}}, {{7, 7}}},
      {"'}' inside a command ends the body", "*=qim*[C(9,9,9)][P(1,1)}[P(2,2)]", {}, {{1, 1}, {2, 2}}},
      {"'}' between commands ends the body", "*=qim*[C(9,9,9)][P(1,1)]}[P(2,2)]", {{1, 1}}, {{2, 2}}},
      {"file end inside a command still draws", "*=qim*[C(9,9,9)][P(6,6", {{6, 6}}, {}},
      {"preamble and id field", "{ any } text", {}, {}},
      {"preamble skips to '*'", "{abc*junk=qim*[C(9,9,9)][P(1,2)]", {{1, 2}}, {}},
      {"no closing '*'", "*=qim[C(9,9,9)][P(1,2)]", {}, {{1, 2}}},
      {"header acts only on BK LENGTH WIDTH",
       "*=qim1*[C(1,1,1)][P(5,5)]}[BK(9,9,9)][LENGTH(2)][WIDTH(1)]&",
       {{1, 1}, {2, 1}},
       {{5, 5}, {3, 1}}},
      {"compact body skips blanks inside numbers", "*=qim1*&c9, 9,\r\n9 p1 2,3 3p4,4", {{12, 33}, {4, 4}}, {}},
      {"missing numbers are 0", "*=qim1*&c9,9,9p,5p7}", {{0, 5}, {7, 0}}, {}},
      {"'i' is no command in qim1", "*=qim1*&c9,9,9p1,1i2,2}", {{1, 12}}, {{2, 2}}},
      {"'i' ends a pixel in qim2", "*=qim2*&c9,9,9p1,1i\x02,\x03p4,4}", {{1, 1}, {2, 3}, {4, 4}}, {}},
      {"'}' ends the compact body", "*=qim1*&c9,9,9p1,1}p2,2", {{1, 1}}, {{2, 2}}},
      {"file end ends the compact body", "*=qim1*&c9,9,9p3,1", {{3, 1}}, {}},
  };
  for (const BodyCase& c : cases) {
    SCOPED_TRACE(c.label);
    ResetPictureState();
    WriteWholeFile("body.qim", c.file);
    SetLoadPosition(10, 10);
    ReadQimFile("body");
    for (const auto& [x, y] : c.set) EXPECT_EQ(GetStorePixel(10 + x, 10 + y), 0x090909u) << x << "," << y;
    for (const auto& [x, y] : c.unset) EXPECT_EQ(GetStorePixel(10 + x, 10 + y), 0u) << x << "," << y;
  }
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
}

TEST_F(QimFileTest, TheCurrentColourAndTheSizeCarryOverToTheNextFile) {
  WriteWholeFile("first.qim", "*=qim*[BK(1,2,3)][LENGTH(3)][WIDTH(1)][C(9,9,9)]");
  WriteWholeFile("second.qim", "*=qim*[WIDTH(2)][LENGTH(1)][P(1,2)]");
  SetLoadPosition(10, 10);
  LoadQimPicture("first");
  LoadQimPicture("second");
  // WIDTH came first: it filled as many columns as the first file's LENGTH.
  EXPECT_EQ(GetStorePixel(13, 12), tavixunit::MakeColour(1, 2, 3));
  EXPECT_EQ(GetStorePixel(11, 12), 0x090909u);
  EXPECT_EQ(PictureRecord(LocatePicture("SECOND")).x2, 11);

  // After a reset the same file fills nothing.
  ResetPictureStore();
  ReadQimFile("second");
  EXPECT_EQ(GetStorePixel(1, 1), 0u);
  EXPECT_EQ(GetStorePixel(1, 2), 0x090909u);
}

TEST_F(QimFileTest, MissingFileAndInvalidIdsShowOneMessageAndStillRegister) {
  WriteWholeFile("sized.qim", "*=qim*[LENGTH(4)][WIDTH(3)]");
  WriteWholeFile("upper.qim", "*x=QIM1*&c9,9,9p1,1}");
  WriteWholeFile("long.qim", "*=" + std::string(41, 'q') + "*[C(9,9,9)][P(1,1)]");
  WriteWholeFile("forty.qim", "*=" + std::string(40, 'q') + "*[C(9,9,9)][P(1,1)]");
  LoadQimPicture("sized");
  SetLoadPosition(20, 30);
  LoadQimPicture("nothere");
  LoadQimPicture("upper");
  ReadQimFile("long");
  ReadQimFile("forty");
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{
                                "QIMFiles Error|Could not open file nothere.qim",
                                "QIMFiles Error|Could not open file upper.qim,it contains an invalid id",
                                "QIMFiles Error|Could not open file long.qim,it contains an invalid id",
                                "QIMFiles Error|Could not open file forty.qim,it contains an invalid id",
                            }));
  const auto& box = tavixunit::testing::MessageBoxesShown().front();
  EXPECT_EQ(box.buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(box.icon, "");
  const QIM_INFO& missing = PictureRecord(LocatePicture("NOTHERE"));
  EXPECT_EQ((std::vector<int32_t>{missing.x1, missing.y1, missing.x2, missing.y2}),
            (std::vector<int32_t>{20, 30, 24, 33}));
  EXPECT_EQ(LocatePicture("upper"), 3);
  EXPECT_EQ(GetStorePixel(21, 31), 0u);
  EXPECT_EQ(QimCurrentColour(), 0u);

  // A file far larger than any picture (sparse here) is refused like a missing one, unread.
  WriteWholeFile("huge.qim", "*=qim1*&c9,9,9p1,1}");
  std::filesystem::resize_file("huge.qim", std::uintmax_t{1} << 30);
  ReadQimFile("huge");
  EXPECT_EQ(MessageTexts().back(), "QIMFiles Error|Could not open file huge.qim");

  // So is one that opens but cannot be read.
  std::filesystem::create_directory("folder.qim");
  velmora_test::MakeFailingFile("failing.qim");
  for (const std::string name : {"folder", "failing"}) {
    ReadQimFile(name);
    EXPECT_EQ(MessageTexts().back(), "QIMFiles Error|Could not open file " + name + ".qim");
  }
}

TEST_F(QimFileTest, CommandsAreCutIntoFieldsAndNumbers) {
  const struct {
    std::string text;
    std::string name;
    int32_t fields;
    std::vector<int32_t> numbers;  // fields 2, 3, 4, ...
  } cases[] = {
      {"BK(0,0,128)", "BK", 5, {0, 0, 128, 0}},
      {"p(2.5)", "P", 4, {2, 5, 0}},
      {"C( 7,\t-8,+9)]", "C", 5, {7, -8, 9, 0}},
      {"X($ff,$FFFFFFFF,%101,-$10)", "X", 6, {255, -1, 5, -16, 0}},
      {"X(2147483647,-2147483648,2147483648,$100000000)", "X", 6, {INT32_MAX, INT32_MIN, 0, 0, 0}},
      {"X(12x,x12,,-,$,%2,1 )", "X", 9, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"N(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16)", "N", 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"", "", 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const QimCommand command = ParseQimCommand(c.text);
    EXPECT_EQ(command.name, c.name);
    EXPECT_EQ(command.field_count, c.fields);
    for (size_t i = 0; i < c.numbers.size(); ++i) EXPECT_EQ(command.number[i + 2], c.numbers[i]) << i + 2;
  }
  // Only the first 100 characters of a command text count.
  const QimCommand cut = ParseQimCommand("P(" + std::string(96, '0') + "12345)");
  EXPECT_EQ(cut.number[2], 12);
}

// Files that try to reach outside the memory: huge sizes, far pixels, long texts, many numbers,
// loaded at the memory's far corner. Only cells inside may change.
TEST_F(QimFileTest, HostileFilesStayInsideTheMemory) {
  const struct {
    std::string file;
    bool draws_last_pixel;  // ends with a pixel (9, 5) in (9, 9, 9)
  } hostile[] = {
      {"*=qim*[BK(1,1,1)][LENGTH(2147483647)][WIDTH(2147483647)][C(9,9,9)][P(2147483647,-2147483648)][P(9,5)]", true},
      {"*=qim*[C(9,9,9)][P(9,5," + std::string(200, '7') + ")]", true},
      {"*=qim1*[LENGTH(-5)][WIDTH(-2147483648)]&c9,9,9p99999999999,1p9,5,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}",
       true},
      {"*=qim2*&c9,9,9i" + std::string(5000, '\xff') + "," + std::string(5000, '\xff') + "p9,5}", true},
      {"*=qim*[BK(1,1,1)][LENGTH(-5)][WIDTH(2)][C(9,9,9)][P(9,5)]", true},
      {"*=" + std::string(100000, 'q'), false},
  };
  for (const auto& c : hostile) {
    SCOPED_TRACE(c.file.substr(0, 40));
    ResetPictureStore();
    SetLoadPosition(kMemoryWidth - 10, kMemoryHeight - 6);
    WriteWholeFile("hostile.qim", c.file);
    LoadQimPicture("hostile");
    EXPECT_EQ(GetStorePixel(kMemoryWidth - 1, kMemoryHeight - 1), c.draws_last_pixel ? 0x090909u : 0u);
  }
  // The first file filled up to the memory's corner and no further.
  ResetPictureStore();
  SetLoadPosition(kMemoryWidth - 10, kMemoryHeight - 6);
  WriteWholeFile("hostile.qim", hostile[0].file);
  ReadQimFile("hostile");
  EXPECT_EQ(GetStorePixel(kMemoryWidth, kMemoryHeight), tavixunit::MakeColour(1, 1, 1));
  EXPECT_EQ(GetStorePixel(kMemoryWidth - 10, kMemoryHeight), 0u);
  EXPECT_EQ(GetStorePixel(kMemoryWidth - 1, kMemoryHeight - 1), 0x090909u);

  // A load position beyond the memory's right edge fills nothing.
  SetLoadPosition(kMemoryWidth + 5, 1);
  ReadQimFile("hostile");
  EXPECT_EQ(GetStorePixel(kMemoryWidth, 2), 0u);
}

TEST_F(QimFileTest, RawPicturesRoundTripWithTheirExtraRowAndColumn) {
  // W' = 1, H' = 1: four triplets from the load position itself on.
  WriteWholeFile("in.raw", "1 trailing words\r\n1\r\n3\r\n1 2 3 4 5 6\n7 8 9\n10 11 12");
  SetLoadPosition(5, 6);
  ASSERT_TRUE(LoadQimRaw("raw", "in.raw"));
  EXPECT_EQ(GetStorePixel(5, 6), tavixunit::MakeColour(1, 2, 3));
  EXPECT_EQ(GetStorePixel(6, 6), tavixunit::MakeColour(4, 5, 6));
  EXPECT_EQ(GetStorePixel(5, 7), tavixunit::MakeColour(7, 8, 9));
  EXPECT_EQ(GetStorePixel(6, 7), tavixunit::MakeColour(10, 11, 12));
  const QIM_INFO& record = PictureRecord(LocatePicture("RAW"));
  EXPECT_EQ((std::vector<int32_t>{record.x1, record.y1, record.x2, record.y2}), (std::vector<int32_t>{5, 6, 6, 7}));

  // The writer reads X1..X2 = 5..5 and Y1..Y2 = 6..6: one cell, header 0, 0, 3.
  ASSERT_TRUE(SaveQimRaw("raw", "out.raw"));
  EXPECT_EQ(ReadWholeFile("out.raw"), "0\r\n0\r\n3\r\n1 2 3 ");

  // A short file stops early and keeps the cells it does not reach; a missing one changes nothing.
  WriteWholeFile("short.raw", "2\n2\n3\n9 9 9");
  SetLoadPosition(5, 6);
  ASSERT_TRUE(LoadQimRaw("short", "short.raw"));
  EXPECT_EQ(GetStorePixel(5, 6), 0x090909u);
  EXPECT_EQ(GetStorePixel(6, 6), tavixunit::MakeColour(4, 5, 6));
  const int32_t count = PictureCount();
  EXPECT_FALSE(LoadQimRaw("gone", "gone.raw"));
  std::filesystem::create_directory("folder.raw");
  EXPECT_FALSE(LoadQimRaw("folder", "folder.raw"));
  velmora_test::MakeFailingFile("failing.raw");
  EXPECT_FALSE(LoadQimRaw("failing", "failing.raw"));
  EXPECT_EQ(PictureCount(), count);
  EXPECT_FALSE(SaveQimRaw("raw", "no/such/folder/out.raw"));
}

}  // namespace
}  // namespace qim
