// Icon and cursor files: every bit depth with its palette, the size bytes, lying fields, files cut
// short, the store's part, and the writer's files read back.
#include <filesystem>
#include <string>
#include <vector>

#include "picture/icon.h"
#include "picture_files.h"
#include "platform/draw.h"
#include "test_store_support.h"

namespace qim {
namespace {

using tavixunit::MakeColour;
using tavixunit::testing::MessageBoxesShown;
using testing::Bytes;
using testing::IconFile;
using testing::WriteWholeFile;

class IconTest : public testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetIconState();
  }
};

std::string LastMessage() {
  const auto& boxes = MessageBoxesShown();
  return boxes.empty() ? "" : boxes.back().caption + "|" + boxes.back().text;
}

// Palette entries are written blue, green, red, unused: 0x00RRGGBB as a little-endian number.
constexpr uint32_t kEntryRed = 0xFF0000;
constexpr uint32_t kEntryGreen = 0x00FF00;
constexpr uint32_t kEntryBlue = 0x0000FF;
constexpr uint32_t kEntryGrey = 0x102030;
const uint32_t kRed = MakeColour(255, 0, 0);
const uint32_t kGreen = MakeColour(0, 255, 0);
const uint32_t kBlue = MakeColour(0, 0, 255);
const uint32_t kGrey = MakeColour(0x10, 0x20, 0x30);

// A 4 x 2 icon per depth; the top row is red, green, blue, grey and the bottom row the reverse
// (black and red only for 1 bit).
struct DepthCase {
  const char* what;
  IconFile file;
  std::vector<uint32_t> top;
  std::vector<uint32_t> bottom;
};

TEST_F(IconTest, EveryBitDepthGivesItsColours) {
  const std::vector<uint32_t> four = {kEntryRed, kEntryGreen, kEntryBlue, kEntryGrey};
  std::vector<uint32_t> sixteen(16, 0), full(256, 0);
  std::copy(four.begin(), four.end(), sixteen.begin() + 4);
  std::copy(four.begin(), four.end(), full.begin() + 200);
  const std::vector<DepthCase> cases = {
      {"1 bit, highest bit first",
       {4, 2, 1, 1, 0, -1, {0, kEntryRed}, {{0b1010'0000}, {0b0101'0000}}},
       {kRed, 0, kRed, 0},
       {0, kRed, 0, kRed}},
      {"4 bits, high half first",
       {4, 2, 1, 4, 0, -1, sixteen, {{0x45, 0x67}, {0x76, 0x54}}},
       {kRed, kGreen, kBlue, kGrey},
       {kGrey, kBlue, kGreen, kRed}},
      {"8 bits",
       {4, 2, 1, 8, 0, -1, full, {{200, 201, 202, 203}, {203, 202, 201, 200}}},
       {kRed, kGreen, kBlue, kGrey},
       {kGrey, kBlue, kGreen, kRed}},
      {"8 bits, 4 colours used",
       {4, 2, 2, 8, 4, -1, four, {{0, 1, 2, 3}, {3, 2, 1, 0}}},
       {kRed, kGreen, kBlue, kGrey},
       {kGrey, kBlue, kGreen, kRed}},
      {"24 bits",
       {4,
        2,
        1,
        24,
        0,
        -1,
        {},
        {{0, 0, 255, 0, 255, 0, 255, 0, 0, 0x30, 0x20, 0x10}, {0x30, 0x20, 0x10, 255, 0, 0, 0, 255, 0, 0, 0, 255}}},
       {kRed, kGreen, kBlue, kGrey},
       {kGrey, kBlue, kGreen, kRed}},
      {"32 bits, four bytes a pixel",
       {4,
        2,
        1,
        32,
        0,
        -1,
        {},
        {{0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 128, 0x30, 0x20, 0x10, 0},
         {0x30, 0x20, 0x10, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255}}},
       {kRed, kGreen, kBlue, kGrey},
       {kGrey, kBlue, kGreen, kRed}},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWholeFile("depth.ico", c.file.Build());
    ASSERT_TRUE(LoadIconFile("depth.ico")) << LastMessage();
    EXPECT_EQ(IconWidth(), 4);
    EXPECT_EQ(IconHeight(), 2);
    for (int32_t k = 0; k < 4; ++k) {
      EXPECT_EQ(IconBufferPixel(k + 1, 1), c.top[k]) << "top " << k + 1;
      EXPECT_EQ(IconBufferPixel(k + 1, 2), c.bottom[k]) << "bottom " << k + 1;
    }
  }
  EXPECT_TRUE(MessageBoxesShown().empty());
}

// Size bytes of 0 mean 256; a 256 x 256 icon fills the whole buffer.
TEST_F(IconTest, SizeByteZeroMeans256) {
  IconFile big{0, 0, 1, 24, 0, -1, {}, {}};
  big.rows.assign(256, Bytes(256 * 3, 0x40));
  big.rows[255].assign(256 * 3, 0x80);
  WriteWholeFile("big.ico", big.Build());
  ASSERT_TRUE(LoadIconFile("big.ico"));
  EXPECT_EQ(IconWidth(), 256);
  EXPECT_EQ(IconHeight(), 256);
  EXPECT_EQ(IconBufferPixel(256, 1), MakeColour(0x40, 0x40, 0x40));
  EXPECT_EQ(IconBufferPixel(256, 256), MakeColour(0x80, 0x80, 0x80));
  EXPECT_EQ(IconBufferPixel(257, 1), 0u);
}

// The end of the file ends the reading: what was not read is black, not the previous icon.
TEST_F(IconTest, FileCutInsideThePixelsLeavesTheRestBlack) {
  IconFile full{2, 2, 1, 24, 0, -1, {}, {{255, 255, 255, 255, 255, 255}, {255, 255, 255, 255, 255, 255}}};
  WriteWholeFile("full.ico", full.Build());
  ASSERT_TRUE(LoadIconFile("full.ico"));
  IconFile cut = full;
  cut.rows = {{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 2}};
  cut.cut_to = 62 + 8 + 2;  // the bottom row whole, the top row's first pixel short by one byte
  WriteWholeFile("cut.ico", cut.Build());
  ASSERT_TRUE(LoadIconFile("cut.ico"));
  EXPECT_EQ(IconBufferPixel(1, 2), MakeColour(2, 2, 2));
  EXPECT_EQ(IconBufferPixel(1, 1), 0u);
  EXPECT_EQ(IconBufferPixel(2, 1), 0u);
}

struct RefusalCase {
  const char* what;
  std::string file;  // written as "bad.ico" unless the case is "no file"
  std::string message;
};

std::string WithByte(std::string text, size_t at, char value) {
  text[at] = value;
  return text;
}

TEST_F(IconTest, RefusalsShowTheirMessageAndRegisterNothing) {
  const IconFile good{2, 2, 1, 24, 0, -1, {}, {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}}};
  IconFile sixteen = good, compressed = good, png = good;
  sixteen.bit_count = 16;
  std::string png_file = good.Build().substr(0, 22) + "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
  std::string compressed_file = good.Build();
  compressed_file[22 + 16] = 1;
  const std::vector<RefusalCase> cases = {
      {"no file", "", "Ico Files|Could not open ico file bad.ico"},
      {"empty", std::string(), "Ico Files|Not an ico file bad.ico"},
      {"junk", std::string(300, 'j'), "Ico Files|Not an ico file bad.ico"},
      {"directory cut short", good.Build().substr(0, 20), "Ico Files|Not an ico file bad.ico"},
      {"kind 3", WithByte(good.Build(), 2, 3), "Ico Files|Not an ico file bad.ico"},
      {"no images", WithByte(good.Build(), 4, 0), "Ico Files|Not an ico file bad.ico"},
      {"header cut short", good.Build().substr(0, 40), "Ico Files|Could not read ico file bad.ico , it is cut short !"},
      {"16 bits", sixteen.Build(), "Ico Files|Cannot load 16 bit ico files !"},
      {"compressed", compressed_file, "Ico Files|Cannot load compressed ico files !"},
      {"png image", png_file, "Ico Files|Cannot load png compressed ico files !"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    tavixunit::testing::ResetHeadless();
    std::filesystem::remove("bad.ico");
    if (std::string(c.what) != "no file") WriteWholeFile("bad.ico", c.file);
    SetLoadPosition(10, 10);
    LoadIconPicture("bad", ".ico");
    EXPECT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_FALSE(IconFileOk());
    EXPECT_EQ(PictureCount(), 0);
    EXPECT_EQ(GetStorePixel(11, 11), 0u);
  }
}

// Fields that lie about the palette or the image's place only change colours, never the reach.
TEST_F(IconTest, LyingPaletteAndOffsetStayInsideTheFile) {
  IconFile few{2, 1, 1, 8, 2, -1, {kEntryRed, kEntryGreen}, {{1, 250}}};  // index 250 is not in the palette
  WriteWholeFile("few.ico", few.Build());
  ASSERT_TRUE(LoadIconFile("few.ico"));
  EXPECT_EQ(IconBufferPixel(1, 1), kGreen);
  EXPECT_EQ(IconBufferPixel(2, 1), 0u);

  IconFile far = few;
  far.colours_used = 0;
  far.palette.assign(256, kEntryBlue);
  far.offset = 1 << 30;  // outside the file: the image is read from right after the entry
  WriteWholeFile("far.ico", far.Build());
  ASSERT_TRUE(LoadIconFile("far.ico"));
  EXPECT_EQ(IconBufferPixel(2, 1), kBlue);

  IconFile short_palette = far;
  short_palette.offset = -1;
  short_palette.cut_to = 62 + 4 * 10;  // ten palette entries, no pixels
  WriteWholeFile("short.ico", short_palette.Build());
  ASSERT_TRUE(LoadIconFile("short.ico"));
  EXPECT_EQ(IconBufferPixel(1, 1), 0u);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

// The store's part, for .ico and .cur alike: cells at the load position, the record without the first
// row and column.
TEST_F(IconTest, LoadIconPictureFillsCellsAndRegisters) {
  const IconFile icon{3, 2, 1, 24, 0, -1, {}, {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {1, 1, 1, 2, 2, 2, 3, 3, 3}}};
  IconFile cursor = icon;
  cursor.kind = 2;
  WriteWholeFile("pic.ico", icon.Build());
  WriteWholeFile("arrow.cur", cursor.Build());
  SetLoadPosition(100, 50);
  LoadIconPicture("pic", ".ico");
  EXPECT_EQ(GetStorePixel(101, 51), kRed);
  EXPECT_EQ(GetStorePixel(103, 51), kBlue);
  EXPECT_EQ(GetStorePixel(103, 52), MakeColour(3, 3, 3));
  const QIM_INFO& record = PictureRecord(LocatePicture("PIC"));
  EXPECT_EQ((std::vector<int32_t>{record.x1, record.y1, record.x2, record.y2}),
            (std::vector<int32_t>{101, 51, 103, 52}));
  SetLoadPosition(2346, 1423);  // mostly outside the memory: only what fits is written
  LoadIconPicture("arrow", ".cur");
  EXPECT_EQ(GetStorePixel(2347, 1424), kRed);
  EXPECT_EQ(GetStorePixel(2348, 1424), kGreen);
  EXPECT_NE(LocatePicture("ARROW"), 0);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

// A picture saved by the writer reads back the same, at every size the format allows.
TEST_F(IconTest, SavedIconsReadBack) {
  for (const int32_t size : {1, 3, 32, 33, 256}) {
    SCOPED_TRACE(size);
    ResetPictureStore();
    for (int32_t y = 1; y <= size; ++y) {
      for (int32_t x = 1; x <= size + 1; ++x) SetStorePixel(10 + x, 20 + y, MakeColour(x, y, (x * y) & 0xFF));
    }
    RegisterPicture("pic", 10, 20, 10 + size, 20 + size);
    ASSERT_TRUE(SaveIconPicture("pic", "saved.ico"));
    ASSERT_TRUE(LoadIconFile("saved.ico"));
    EXPECT_EQ(IconBitCount(), 32);
    EXPECT_EQ(IconWidth(), size);
    EXPECT_EQ(IconHeight(), size);
    int32_t wrong = 0;
    for (int32_t y = 1; y <= size; ++y) {
      for (int32_t x = 1; x <= size; ++x) wrong += IconBufferPixel(x, y) != GetStorePixel(10 + x, 20 + y);
    }
    EXPECT_EQ(wrong, 0);
  }
  // While transparency is on, cells of the transparent colour are see-through in the file.
  ResetPictureStore();
  SetStorePixel(11, 21, 0x007B7B);
  SetStorePixel(12, 21, kRed);
  RegisterPicture("two", 10, 20, 12, 21);
  SetTransparentColour(0x007B7B);
  ASSERT_TRUE(SaveIconPicture("two", "two.ico"));
  const std::string file = testing::ReadWholeFile("two.ico");
  ASSERT_EQ(file.size(), 22u + 40 + 8 + 4);
  EXPECT_EQ(static_cast<uint8_t>(file[62 + 3]), 0);    // alpha of the transparent pixel
  EXPECT_EQ(static_cast<uint8_t>(file[62 + 7]), 255);  // alpha of the red one
  EXPECT_EQ(static_cast<uint8_t>(file[70]), 0x80);     // its mask bit
  EXPECT_TRUE(MessageBoxesShown().empty());
}

TEST_F(IconTest, WriterFailuresSayWhichFile) {
  RegisterPicture("wide", 0, 0, 257, 10);
  RegisterPicture("empty", 5, 5, 5, 5);
  RegisterPicture("fine", 0, 0, 4, 4);
  struct Case {
    const char* picture;
    const char* file;
  };
  for (const Case& c : std::vector<Case>{
           {"wide", "w.ico"}, {"empty", "e.ico"}, {"unknown", "u.ico"}, {"fine", "no/such/folder/f.ico"}}) {
    SCOPED_TRACE(c.picture);
    tavixunit::testing::ResetHeadless();
    EXPECT_FALSE(SaveIconPicture(c.picture, c.file));
    EXPECT_EQ(LastMessage(), std::string("Ico Files|Could not save ico file ") + c.file);
    EXPECT_FALSE(std::filesystem::exists(c.file));
  }
}

}  // namespace
}  // namespace qim
