// BMP files: the buffer's row order and padding, every kind of pixel the reader takes, the offset
// of the pixels, the refusals with their messages, "BMP_CORE", the store's part, and a picture
// written by ImageMagick read back pixel for pixel.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/bmp.h"
#include "picture_files.h"
#include "platform/draw.h"
#include "test_store_support.h"

namespace qim {
namespace {

using tavixunit::MakeColour;
using tavixunit::testing::MessageBoxesShown;
using testing::BmpFile;
using testing::Bytes;
using testing::Row24;
using testing::WriteWholeFile;

class BmpTest : public testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ResetBmpState();
  }
};

std::string LastMessage() {
  const auto& boxes = MessageBoxesShown();
  return boxes.empty() ? "" : boxes.back().caption + "|" + boxes.back().text;
}

const uint32_t kRed = MakeColour(255, 0, 0);
const uint32_t kGreen = MakeColour(0, 255, 0);
const uint32_t kBlue = MakeColour(0, 0, 255);
const uint32_t kGrey = MakeColour(10, 20, 30);

// The 3 x 2 picture: rows of 9 pixel bytes and 3 padding bytes, the bottom row first in the file.
TEST_F(BmpTest, ThreeByTwoHasPaddedRowsAndItsFirstFilePixelLandsInTheLastRow) {
  const std::string file =
      BmpFile{3, 2, 24, 0, 40, {}, {}, -1, {Row24({kRed, kGreen, kBlue}), Row24({kGrey, kRed, kGreen})}}.Build();
  ASSERT_EQ(file.size(), 54u + 2 * 12);
  WriteWholeFile("small.bmp", file);
  ASSERT_TRUE(LoadBmpFile("small.bmp"));
  // The file's first pixel bytes are the bottom row's first pixel.
  EXPECT_EQ(BmpBufferPixel(1, 2), kGrey);
  const std::vector<uint32_t> expected = {kRed, kGreen, kBlue, kGrey, kRed, kGreen};
  for (int32_t r = 1; r <= 2; ++r) {
    for (int32_t c = 1; c <= 3; ++c) EXPECT_EQ(BmpBufferPixel(c, r), expected[(r - 1) * 3 + c - 1]) << c << "," << r;
  }
  EXPECT_TRUE(MessageBoxesShown().empty());
  EXPECT_EQ(PictureProperty("BMP_CORE", "SIZEX"), 3);
  EXPECT_EQ(PictureProperty("bmp_core", "sizey"), 2);
}

// Rows of the pixel kinds besides 24 bits; each file holds one row (red, green, blue, a mixed grey)
// and must give exactly these colours.
struct KindCase {
  const char* what;
  BmpFile file;
  std::vector<uint32_t> colours;
};

Bytes Le16s(const std::vector<uint32_t>& values) {
  Bytes b;
  for (uint32_t v : values) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  return b;
}
Bytes Le32s(const std::vector<uint32_t>& values) {
  Bytes b;
  for (uint32_t v : values) {
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
  return b;
}

TEST_F(BmpTest, EveryPixelKindGivesItsColours) {
  // Channels narrower than 8 bits repeat their bits: a 5-bit 16 reads as 132, a 6-bit 32 as 130.
  const std::vector<uint32_t> expected = {kRed, kGreen, kBlue, MakeColour(132, 132, 132)};
  const std::vector<uint32_t> expected565 = {kRed, kGreen, kBlue, MakeColour(132, 130, 132)};
  const std::vector<uint32_t> expected32 = {kRed, kGreen, kBlue, MakeColour(16, 32, 48)};
  const std::vector<KindCase> cases = {
      {"16 bits, 5-5-5", {4, 1, 16, 0, 40, {}, {}, -1, {Le16s({0x7C00, 0x03E0, 0x001F, 0x4210})}}, expected},
      {"16 bits, 5-6-5 masks",
       {4, 1, 16, 3, 40, {0xF800, 0x07E0, 0x001F}, {}, -1, {Le16s({0xF800, 0x07E0, 0x001F, 0x8410})}},
       expected565},
      {"16 bits, 5-5-5 masks",
       {4, 1, 16, 3, 40, {0x7C00, 0x03E0, 0x001F}, {}, -1, {Le16s({0x7C00, 0x03E0, 0x001F, 0x4210})}},
       expected},
      {"32 bits, B G R X", {4, 1, 32, 0, 40, {}, {}, -1, {Le32s({0xFF0000, 0xFF00, 0xFF, 0x55102030})}}, expected32},
      {"32 bits, masks",
       {4, 1, 32, 3, 40, {0xFF0000, 0xFF00, 0xFF}, {}, -1, {Le32s({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x102030})}},
       expected32},
      {"32 bits, masks in a V5 header",
       {4, 1, 32, 3, 124, {0xFF0000, 0xFF00, 0xFF}, {}, -1, {Le32s({0xFF0000, 0xFF00, 0xFF, 0x102030})}},
       expected32},
      {"32 bits, other mask order",
       {4, 1, 32, 3, 40, {0xFF, 0xFF00, 0xFF0000}, {}, -1, {Le32s({0xFF, 0xFF00, 0xFF0000, 0x302010})}},
       expected32},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWholeFile("kind.bmp", c.file.Build());
    ASSERT_TRUE(LoadBmpFile("kind.bmp")) << LastMessage();
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(BmpBufferPixel(k + 1, 1), c.colours[k]) << "pixel " << k + 1;
  }
  EXPECT_TRUE(MessageBoxesShown().empty());
}

// Pixels are where the stored offset says when it lies inside the file; after the 54 header bytes
// otherwise. A top-down file (negative height) loads upright.
TEST_F(BmpTest, PixelsComeFromTheStoredOffsetAndTopDownFilesLoadUpright) {
  BmpFile v5{2, 2, 24, 0, 124, {}, {}, -1, {Row24({kRed, kGreen}), Row24({kBlue, kGrey})}};
  WriteWholeFile("v5.bmp", v5.Build());
  ASSERT_TRUE(LoadBmpFile("v5.bmp"));
  EXPECT_EQ(BmpBufferPixel(1, 1), kRed);
  EXPECT_EQ(BmpBufferPixel(2, 2), kGrey);

  BmpFile gap = v5;
  gap.info_size = 40;
  gap.masks = {0, 0, 0};  // 12 bytes of nothing between the header and the pixels
  gap.offset = 66;
  WriteWholeFile("gap.bmp", gap.Build());
  ASSERT_TRUE(LoadBmpFile("gap.bmp"));
  EXPECT_EQ(BmpBufferPixel(1, 1), kRed);

  BmpFile lying = v5;
  lying.info_size = 40;
  lying.offset = 1 << 20;  // outside the file: the pixels follow the header
  WriteWholeFile("lying.bmp", lying.Build());
  ASSERT_TRUE(LoadBmpFile("lying.bmp"));
  EXPECT_EQ(BmpBufferPixel(2, 1), kGreen);

  BmpFile top_down = lying;
  top_down.offset = -1;
  top_down.height = -2;
  WriteWholeFile("top_down.bmp", top_down.Build());
  ASSERT_TRUE(LoadBmpFile("top_down.bmp"));
  EXPECT_EQ(BmpBufferPixel(1, 1), kRed);
  EXPECT_EQ(BmpBufferPixel(1, 2), kBlue);
  EXPECT_EQ(LastBmpHeader().height, 2);
  EXPECT_EQ(PictureProperty("BMP_CORE", "SIZEY"), 2);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

struct RefusalCase {
  const char* what;
  std::string file;  // written as "bad.bmp"; empty: no file at all
  std::string message;
  int32_t core_width;  // "BMP_CORE" "SIZEX" afterwards
};

std::string Cut(std::string text, size_t size) {
  text.resize(size);
  return text;
}

// Every refusal: one "Bmp Files" box with its text, nothing in the store, the ok flag down.
TEST_F(BmpTest, RefusalsShowTheirMessageAndLoadNothing) {
  const BmpFile good{3, 2, 24, 0, 40, {}, {}, -1, {Row24({kRed, kRed, kRed}), Row24({kRed, kRed, kRed})}};
  BmpFile palette8 = good;
  palette8.bit_count = 8;
  palette8.palette = std::vector<uint32_t>(256, 0x123456);
  BmpFile rle8 = palette8;
  rle8.compression = 1;
  BmpFile bits1 = good, bits4 = good, bits2 = good, bits0 = good, jpeg = good, bad_masks = good, wide = good;
  bits1.bit_count = 1;
  bits4.bit_count = 4;
  bits2.bit_count = 2;
  bits0.bit_count = 0;
  jpeg.compression = 4;
  bad_masks.bit_count = 32;
  bad_masks.compression = 3;
  bad_masks.masks = {0xF0F0, 0xFF00, 0xFF};
  wide.width = 2049;
  wide.height = 10;
  BmpFile high = good, negative = good, core = good, masks24 = good;
  high.height = 770;
  negative.width = -3;
  core.info_size = 12;
  masks24.compression = 3;
  masks24.masks = {0xFF0000, 0xFF00, 0xFF};
  const std::vector<RefusalCase> cases = {
      {"no file", "", "Bmp Files|Could not open bmp file bad.bmp", 0},
      {"empty", std::string(), "Bmp Files|Not a bmp file bad.bmp", 0},
      {"junk", std::string(200, 'x'), "Bmp Files|Not a bmp file bad.bmp", 0},
      {"header cut short", Cut(good.Build(), 40), "Bmp Files|Not a bmp file bad.bmp", 0},
      {"old core header", core.Build(), "Bmp Files|Not a bmp file bad.bmp", 0},
      {"2049 x 10", wide.Build(), "Bmp Files|This BMP file is very large (2049x10)", 2049},
      {"770 rows", high.Build(), "Bmp Files|This BMP file is very large (3x770)", 3},
      {"negative width", negative.Build(), "Bmp Files|This BMP file has a wrong size (-3x2)", -3},
      {"8 bits", palette8.Build(), "Bmp Files|Cannot load 8 bit bmp files !", 3},
      {"4 bits", bits4.Build(), "Bmp Files|Cannot load 4 bit bmp files !", 3},
      {"1 bit", bits1.Build(), "Bmp Files|Cannot load 1 bit bmp files !", 3},
      {"2 bits", bits2.Build(), "Bmp Files|Cannot load 2 bit bmp files !", 3},
      {"0 bits", bits0.Build(), "Bmp Files|Cannot load 0 bit bmp files !", 3},
      {"run lengths", rle8.Build(), "Bmp Files|Cannot load compressed bmp files !", 3},
      {"embedded JPEG", jpeg.Build(), "Bmp Files|Cannot load compressed bmp files !", 3},
      {"masks on 24 bits", masks24.Build(), "Bmp Files|Cannot load compressed bmp files !", 3},
      {"mask with gaps", bad_masks.Build(), "Bmp Files|Cannot load bmp files with these colour masks !", 3},
      {"pixels cut short", Cut(good.Build(), 54 + 12 + 5),
       "Bmp Files|Could not read bmp file bad.bmp , it is cut short !", 3},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    ResetBmpState();
    SetLastBmpSize(0, 0);
    tavixunit::testing::ResetHeadless();
    std::filesystem::remove("bad.bmp");
    if (std::string(c.what) != "no file") WriteWholeFile("bad.bmp", c.file);
    SetLoadPosition(10, 10);
    LoadBmpPicture("bad");
    EXPECT_EQ(MessageBoxesShown().size(), 1u);
    EXPECT_EQ(LastMessage(), c.message);
    if (!MessageBoxesShown().empty()) {
      EXPECT_EQ(MessageBoxesShown()[0].icon, "!");
    }
    EXPECT_FALSE(BmpFileOk());
    EXPECT_EQ(PictureCount(), 0);
    EXPECT_EQ(GetStorePixel(11, 11), 0u);
    EXPECT_EQ(PictureProperty("BMP_CORE", "SIZEX"), c.core_width);
  }
}

// A refused file never leaves the previous file's pixels to be registered.
TEST_F(BmpTest, RefusedFileAfterAGoodOneRegistersNothing) {
  WriteWholeFile("pic.bmp", BmpFile{1, 1, 24, 0, 40, {}, {}, -1, {Row24({kRed})}}.Build());
  LoadBmpPicture("pic");
  ASSERT_EQ(PictureCount(), 1);
  BmpFile sixteen{1, 1, 16, 3, 40, {0x1, 0x2, 0x5}, {}, -1, {Le16s({0})}};
  WriteWholeFile("next.bmp", sixteen.Build());
  SetLoadPosition(100, 100);
  LoadBmpPicture("next");
  EXPECT_EQ(PictureCount(), 1);
  EXPECT_EQ(GetStorePixel(101, 101), 0u);
  EXPECT_EQ(LocatePicture("next"), 0);
}

// The store's part: cells (LX + c, LY + r) and the record (LX + 1, LY + 1, LX + w, LY + h); a picture
// reaching the memory's last column or row is not loaded at all.
TEST_F(BmpTest, LoadBmpPictureFillsCellsAndRegistersWithoutTheFirstRowAndColumn) {
  WriteWholeFile(
      "pic.bmp",
      BmpFile{3, 2, 24, 0, 40, {}, {}, -1, {Row24({kRed, kGreen, kBlue}), Row24({kGrey, kRed, kGreen})}}.Build());
  SetLoadPosition(100, 50);
  LoadBmpPicture("pic");
  EXPECT_EQ(GetStorePixel(101, 51), kRed);
  EXPECT_EQ(GetStorePixel(103, 51), kBlue);
  EXPECT_EQ(GetStorePixel(101, 52), kGrey);
  EXPECT_EQ(GetStorePixel(104, 51), 0u);
  EXPECT_EQ(GetStorePixel(101, 53), 0u);
  const QIM_INFO& record = PictureRecord(LocatePicture("PIC"));
  EXPECT_EQ((std::vector<int32_t>{record.x1, record.y1, record.x2, record.y2}),
            (std::vector<int32_t>{101, 51, 103, 52}));

  struct Place {
    int32_t x, y;
    bool loads;
  };
  for (const Place& p : std::vector<Place>{{2344, 0, true},
                                           {2345, 0, false},
                                           {0, 1421, true},
                                           {0, 1422, false},
                                           {-2, -1, true},
                                           {INT32_MIN, 0, true}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    ResetPictureStore();
    SetLoadPosition(p.x, p.y);
    LoadBmpPicture("pic");
    EXPECT_EQ(PictureCount(), p.loads ? 1 : 0);
  }
  // Loaded at (-2, -1): only buffer column 3 and row 2 fall inside the memory.
  ResetPictureStore();
  SetLoadPosition(-2, -1);
  LoadBmpPicture("pic");
  EXPECT_EQ(GetStorePixel(1, 1), kGreen);
  EXPECT_EQ(GetStorePixel(2, 1), 0u);
  EXPECT_TRUE(MessageBoxesShown().empty());
}

// ImageMagick's own BMP writer, in the forms it writes by default and on request, read back pixel
// for pixel: the lossless forms against the picture it was given, all of them against what
// ImageMagick itself reads from the file.
class BmpFromImageMagickTest : public BmpTest {
 protected:
  static constexpr int32_t kW = 37;  // odd, so that rows are padded
  static constexpr int32_t kH = 23;
  static uint32_t Colour(int32_t c, int32_t r) {
    return MakeColour((c * 7) & 0xFF, (r * 11) & 0xFF, (c * r * 3 + 40) & 0xFF);
  }
  void SetUp() override {
    BmpTest::SetUp();
    if (std::system("convert -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's convert is missing";
    std::string ppm = "P6\n" + std::to_string(kW) + " " + std::to_string(kH) + "\n255\n";
    for (int32_t r = 1; r <= kH; ++r) {
      for (int32_t c = 1; c <= kW; ++c) {
        ppm += static_cast<char>(tavixunit::RedOf(Colour(c, r)));
        ppm += static_cast<char>(tavixunit::GreenOf(Colour(c, r)));
        ppm += static_cast<char>(tavixunit::BlueOf(Colour(c, r)));
      }
    }
    WriteWholeFile("source.ppm", ppm);
  }

  // The colours of a binary PPM of kW x kH with 8-bit channels, top row first.
  static std::vector<uint32_t> ReadPpm(const std::string& path) {
    const std::string data = testing::ReadWholeFile(path);
    const std::string header = "P6\n" + std::to_string(kW) + " " + std::to_string(kH) + "\n255\n";
    if (data.compare(0, header.size(), header) != 0 || data.size() != header.size() + size_t{kW} * kH * 3) return {};
    std::vector<uint32_t> colours;
    for (size_t at = header.size(); at < data.size(); at += 3) {
      colours.push_back(MakeColour(static_cast<uint8_t>(data[at]), static_cast<uint8_t>(data[at + 1]),
                                   static_cast<uint8_t>(data[at + 2])));
    }
    return colours;
  }
};

TEST_F(BmpFromImageMagickTest, EveryPixelMatches) {
  struct Form {
    const char* options;
    const char* target;
    int32_t bit_count;
    bool lossless;
  };
  for (const Form& form : std::vector<Form>{{"", "plain.bmp", 24, true},
                                            {"", "BMP3:old.bmp", 24, true},
                                            {"-alpha set", "alpha.bmp", 32, true},
                                            {"-define bmp:subtype=RGB555", "five.bmp", 16, false},
                                            {"-define bmp:subtype=RGB565", "six.bmp", 16, false}}) {
    SCOPED_TRACE(form.target);
    const std::string command = std::string("convert source.ppm ") + form.options + " " + form.target;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string file = form.target;
    if (file.find(':') != std::string::npos) file = file.substr(file.find(':') + 1);
    const std::string back = "convert " + file + " -depth 8 back.ppm";
    ASSERT_EQ(std::system(back.c_str()), 0) << back;
    const std::vector<uint32_t> read_back = ReadPpm("back.ppm");
    ASSERT_EQ(read_back.size(), size_t{kW} * kH);

    ResetPictureStore();
    SetLoadPosition(200, 300);
    LoadBmpPicture(file.substr(0, file.size() - 4));
    ASSERT_TRUE(BmpFileOk()) << LastMessage();
    EXPECT_EQ(LastBmpHeader().bit_count, form.bit_count);
    int32_t unlike_source = 0;
    int32_t unlike_read_back = 0;
    for (int32_t r = 1; r <= kH; ++r) {
      for (int32_t c = 1; c <= kW; ++c) {
        const uint32_t got = GetStorePixel(200 + c, 300 + r);
        if (got != Colour(c, r)) ++unlike_source;
        if (got != read_back[static_cast<size_t>((r - 1) * kW + c - 1)]) ++unlike_read_back;
      }
    }
    if (form.lossless) {
      EXPECT_EQ(unlike_source, 0);
    }
    EXPECT_EQ(unlike_read_back, 0);
  }
}

}  // namespace
}  // namespace qim
