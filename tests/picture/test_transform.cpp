// Transforms of a picture's cells: the documented examples, the last column and row that must move
// too, divisions that must not happen, pictures at the memory's edge, and what each leaves alone.
#include <functional>
#include <string>
#include <vector>

#include "picture/draw.h"
#include "picture/transform.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "test_store_support.h"

namespace qim {
namespace {

using tavixunit::MakeColour;

using testing::kSentinel;
using testing::RingKept;
const uint32_t kWhite = MakeColour(255, 255, 255);

class TransformTest : public testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
  }

  // Registers a picture of w x h cells from (x + 1, y + 1), the cells given row by row (top row
  // first), framed by a ring of sentinel cells.
  static void Picture(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h,
                      const std::vector<uint32_t>& cells) {
    for (int32_t j = 0; j <= h + 1; ++j) {
      for (int32_t i = 0; i <= w + 1; ++i) {
        const bool inside = i >= 1 && i <= w && j >= 1 && j <= h;
        SetStorePixel(x + i, y + j, inside ? cells[static_cast<size_t>((j - 1) * w + i - 1)] : kSentinel);
      }
    }
    RegisterPicture(name, x, y, x + w, y + h);
  }
  // The picture's cells row by row.
  static std::vector<uint32_t> Cells(int32_t x, int32_t y, int32_t w, int32_t h) {
    std::vector<uint32_t> cells;
    for (int32_t j = 1; j <= h; ++j) {
      for (int32_t i = 1; i <= w; ++i) cells.push_back(GetStorePixel(x + i, y + j));
    }
    return cells;
  }
};

// ---- Colours -------------------------------------------------------------------------------------

TEST_F(TransformTest, ScaleColoursByChannel) {
  struct Case {
    const char* channel;
    double percent;
    uint32_t expected;
  };
  const std::vector<Case> cases = {
      {"RED", 150, MakeColour(255, 100, 50)},   {"ALL", 50, MakeColour(100, 50, 25)},
      {"green", 200, MakeColour(200, 200, 50)}, {"Blue", -10, MakeColour(200, 100, 0)},
      {"ALL", 100.4, MakeColour(201, 100, 50)}, {"ALL", 0.9, MakeColour(2, 1, 0)},
      {"PURPLE", 50, MakeColour(200, 100, 50)}, {"ALL", 1e300, MakeColour(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.channel) + " " + std::to_string(c.percent));
    ResetPictureStore();
    Picture("pic", 10, 20, 3, 2, std::vector<uint32_t>(6, MakeColour(200, 100, 50)));
    ScaleColours("pic", c.channel, c.percent);
    EXPECT_EQ(Cells(10, 20, 3, 2), std::vector<uint32_t>(6, c.expected));
    EXPECT_TRUE(RingKept(10, 20, 3, 2));
  }
}

// Every mode over the whole picture: the last column and the last row move as well.
TEST_F(TransformTest, FlipPictureModes) {
  // 4 x 3 and 3 x 2 pictures of distinct cells.
  struct Case {
    const char* mode;
    int32_t w, h;
    std::vector<uint32_t> before, after;
  };
  const std::vector<Case> cases = {
      {"HORIZONTALY", 4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {4, 3, 2, 1, 8, 7, 6, 5, 12, 11, 10, 9}},
      {"horizontaly", 3, 2, {1, 2, 3, 4, 5, 6}, {3, 2, 1, 6, 5, 4}},
      {"VERTICALY", 4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {9, 10, 11, 12, 5, 6, 7, 8, 1, 2, 3, 4}},
      {"Verticaly", 3, 2, {1, 2, 3, 4, 5, 6}, {4, 5, 6, 1, 2, 3}},
      {"COLOR",
       3,
       2,
       {0, kWhite, MakeColour(1, 2, 3), 0, 0, 0},
       {kWhite, 0, MakeColour(254, 253, 252), kWhite, kWhite, kWhite}},
      {"HORIZONTALLY", 3, 2, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
      {"", 3, 2, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ResetPictureStore();
    Picture("pic", 10, 20, c.w, c.h, c.before);
    FlipPicture("pic", c.mode);
    EXPECT_EQ(Cells(10, 20, c.w, c.h), c.after);
    EXPECT_TRUE(RingKept(10, 20, c.w, c.h));
  }
}

// A picture reaching past the memory's last column flips only pairs whose cells both exist.
TEST_F(TransformTest, FlipPictureAtTheMemoryEdge) {
  const int32_t x = kMemoryWidth - 3;  // cells x + 1 .. x + 5: the last two lie outside
  for (int32_t i = 1; i <= 3; ++i) {
    SetStorePixel(x + i, 11, static_cast<uint32_t>(i));
    SetStorePixel(x + i, 12, static_cast<uint32_t>(10 + i));
  }
  RegisterPicture("edge", x, 10, x + 5, 12);
  FlipPicture("edge", "HORIZONTALY");  // partners 1-5 and 2-4: none complete; 3 stays
  EXPECT_EQ(Cells(x, 10, 3, 2), (std::vector<uint32_t>{1, 2, 3, 11, 12, 13}));
  FlipPicture("edge", "VERTICALY");
  EXPECT_EQ(Cells(x, 10, 3, 2), (std::vector<uint32_t>{11, 12, 13, 1, 2, 3}));
}

TEST_F(TransformTest, GreyFromChannelCoversTheWholePicture) {
  const uint32_t cell = MakeColour(10, 20, 30);
  for (const auto& [channel, grey] : std::vector<std::pair<int32_t, uint32_t>>{{1, MakeColour(10, 10, 10)},
                                                                               {2, MakeColour(20, 20, 20)},
                                                                               {3, MakeColour(30, 30, 30)},
                                                                               {0, cell},
                                                                               {4, cell}}) {
    SCOPED_TRACE(channel);
    ResetPictureStore();
    Picture("pic", 10, 20, 3, 3, std::vector<uint32_t>(9, cell));
    GreyFromChannel("pic", channel);
    EXPECT_EQ(Cells(10, 20, 3, 3), std::vector<uint32_t>(9, grey));
    EXPECT_TRUE(RingKept(10, 20, 3, 3));
  }
}

// Only a change releases the ready image; an unknown name changes nothing at all.
TEST_F(TransformTest, ReplaceColourReleasesImagesOnlyWhenACellChanged) {
  Picture("pic", 10, 20, 2, 1, {5, 6});
  ASSERT_TRUE(PreparePictureImages("pic"));
  ReplaceColour("pic", 7, 8);
  EXPECT_TRUE(PictureRecord(LocatePicture("pic")).ready.exists);
  ReplaceColour("pic", 6, 8);
  EXPECT_EQ(Cells(10, 20, 2, 1), (std::vector<uint32_t>{5, 8}));
  EXPECT_FALSE(PictureRecord(LocatePicture("pic")).ready.exists);
  SelectPicture("pic");
  ReplaceColour("unknown", 5, 9);
  EXPECT_EQ(Cells(10, 20, 2, 1), (std::vector<uint32_t>{5, 8}));
}

// Every operation that changes cells drops the ready image, so the next fast draw shows the change.
TEST_F(TransformTest, ChangingOperationsReleaseTheImages) {
  const std::vector<std::pair<const char*, std::function<void()>>> operations = {
      {"ScaleColours", [] { ScaleColours("pic", "ALL", 50); }},
      {"FlipPicture", [] { FlipPicture("pic", "COLOR"); }},
      {"FlipPicture, unknown mode", [] { FlipPicture("pic", "SIDEWAYS"); }},
      {"GreyFromChannel", [] { GreyFromChannel("pic", 2); }},
      {"EdgePicture", [] { EdgePicture("pic", 3); }},
      {"SmoothPicture", [] { SmoothPicture("pic"); }},
      {"ShrinkPicture", [] { ShrinkPicture("pic", 2, 2); }},
      {"BlendPictures", [] { BlendPictures("other", "other", "pic", 50, 1); }},
  };
  for (const auto& [what, operation] : operations) {
    SCOPED_TRACE(what);
    ResetPictureStore();
    Picture("pic", 10, 20, 4, 4, std::vector<uint32_t>(16, 77));
    Picture("other", 30, 20, 4, 4, std::vector<uint32_t>(16, 99));
    ASSERT_TRUE(PreparePictureImages("pic"));
    operation();
    EXPECT_FALSE(PictureRecord(LocatePicture("pic")).ready.exists);
  }
}

TEST_F(TransformTest, EdgePictureMarksChannelSteps) {
  const uint32_t dark = MakeColour(10, 10, 10);
  const uint32_t light = MakeColour(10, 30, 10);
  // Row 1: dark dark light; row 2: dark dark dark. Tolerance 15: only steps of 20 count.
  Picture("pic", 10, 20, 3, 2, {dark, dark, light, dark, dark, dark});
  EdgePicture("pic", 15);
  EXPECT_EQ(Cells(10, 20, 3, 2), (std::vector<uint32_t>{kWhite, 0, 0, kWhite, kWhite, kWhite}));
  EXPECT_TRUE(RingKept(10, 20, 3, 2));
}

// The last column and row have no neighbours beyond them: they take themselves, even at the very
// end of the pixel memory.
TEST_F(TransformTest, SmoothPictureStaysInsideThePicture) {
  const int32_t x = kMemoryWidth - 2;
  const int32_t y = kMemoryHeight - 2;
  for (int32_t i = 1; i <= 2; ++i) {
    for (int32_t j = 1; j <= 2; ++j) SetStorePixel(x + i, y + j, MakeColour((i - 1) * 30 + (j - 1) * 60, 0, 0));
  }
  RegisterPicture("corner", x, y, x + 2, y + 2);
  SmoothPicture("corner");
  EXPECT_EQ(GetStorePixel(x + 1, y + 1), MakeColour(30, 0, 0));
  EXPECT_EQ(GetStorePixel(x + 2, y + 1), MakeColour(50, 0, 0));
  EXPECT_EQ(GetStorePixel(x + 1, y + 2), MakeColour(70, 0, 0));
  EXPECT_EQ(GetStorePixel(x + 2, y + 2), MakeColour(90, 0, 0));
}

TEST_F(TransformTest, SmoothScreenKeepsTheWindowBorder) {
  tavixunit::FillScreen(MakeColour(0, 0, 0));
  tavixunit::PutPixel(0, 0, kWhite);
  tavixunit::PutPixel(500, 500, MakeColour(90, 0, 0));
  SmoothPicture("screen");
  EXPECT_EQ(tavixunit::testing::SurfacePixel(0, 0), 0xFFFFFFu);
  EXPECT_EQ(tavixunit::PixelAt(500, 500), MakeColour(45, 0, 0));  // (45 + 45 + 45) / 3
  EXPECT_EQ(tavixunit::PixelAt(499, 499), MakeColour(15, 0, 0));
}

// The window's last column and row are left as they are but are the neighbours of the column and
// row before them: a ramp of red 40 per column smooths column 4 with column 5.
TEST_F(TransformTest, SmoothScreenReadsTheLastColumnAndRow) {
  tavixunit::testing::ResetHeadless();
  tavixunit::ResetPlatformState();
  ASSERT_TRUE(tavixunit::CreateMainWindow("t", 6, 5, 0));
  for (int32_t y = 0; y < 5; ++y) {
    for (int32_t x = 0; x < 6; ++x) tavixunit::PutPixel(x, y, MakeColour(40 * x, 10 * y, 0));
  }
  SmoothPicture("SCREEN");
  std::vector<int32_t> reds;
  for (int32_t x = 0; x < 6; ++x) reds.push_back(static_cast<int32_t>(tavixunit::PixelAt(x, 2) & 0xFF));
  EXPECT_EQ(reds, (std::vector<int32_t>{0, 53, 93, 133, 173, 200}));
  // Row 3 takes row 4 as its lower neighbour: green (30 + 35 + 35) / 3 = 33.
  EXPECT_EQ(tavixunit::PixelAt(2, 3) >> 8 & 0xFF, 33u);
  EXPECT_EQ(tavixunit::PixelAt(2, 4) >> 8 & 0xFF, 40u);
}

// ---- Blocks --------------------------------------------------------------------------------------

TEST_F(TransformTest, BlockAverageOfCellsInsideTheMemory) {
  SetStorePixel(1, 1, MakeColour(10, 20, 30));
  SetStorePixel(2, 1, MakeColour(20, 40, 61));
  struct Case {
    int32_t x1, y1, x2, y2;
    uint32_t expected;
  };
  for (const Case& c : std::vector<Case>{{1, 1, 2, 1, MakeColour(15, 30, 45)},
                                         {1, 1, 1, 1, MakeColour(10, 20, 30)},
                                         {-5, -5, 2, 1, MakeColour(15, 30, 45)},
                                         {2, 1, 1, 1, 0},
                                         {3000, 1, 4000, 2, 0},
                                         {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, 0}}) {
    EXPECT_EQ(BlockAverage(c.x1, c.y1, c.x2, c.y2), c.expected) << c.x1 << "," << c.y1 << "," << c.x2 << "," << c.y2;
  }
}

TEST_F(TransformTest, ShrinkPictureAveragesFromItsFirstCell) {
  // 4 x 4 of four 2 x 2 blocks.
  Picture("pic", 10, 20, 4, 4, {0, 2, 40, 40, 4, 6, 40, 40, 80, 80, 100, 100, 80, 80, 100, 100});
  ShrinkPicture("pic", 2, 2);
  EXPECT_EQ(Cells(10, 20, 4, 4), (std::vector<uint32_t>{3, 40, 0, 0, 80, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(RingKept(10, 20, 4, 4));
  const QIM_INFO& record = PictureRecord(LocatePicture("pic"));
  EXPECT_EQ((std::vector<int32_t>{record.x1, record.y1, record.x2, record.y2}), (std::vector<int32_t>{10, 20, 12, 22}));
}

TEST_F(TransformTest, ShrinkPictureSizes) {
  struct Case {
    const char* what;
    int32_t w, h;          // the picture
    int32_t new_w, new_h;  // asked for
    int32_t got_w, got_h;  // the record's size afterwards
  };
  const std::vector<Case> cases = {
      {"height from the proportions", 5, 3, 2, 0, 2, 1},
      {"width from the proportions", 5, 3, 0, 1, 2, 1},
      {"as wide as SIZEX", 5, 3, 4, 2, 4, 2},
      {"wider than SIZEX", 5, 3, 5, 2, 5, 3},
      {"higher than SIZEY", 5, 3, 2, 3, 5, 3},
      {"negative", 5, 3, -1, 2, 5, 3},
      {"one row: no proportion", 5, 1, 0, 1, 5, 1},
      {"one column: no proportion", 1, 5, 1, 0, 1, 5},
      {"rounds to 0", 9, 2, 2, 0, 9, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetPictureStore();
    Picture("pic", 10, 20, c.w, c.h, std::vector<uint32_t>(static_cast<size_t>(c.w * c.h), 50));
    ShrinkPicture("pic", c.new_w, c.new_h);
    const QIM_INFO& record = PictureRecord(LocatePicture("pic"));
    EXPECT_EQ(record.x2 - record.x1, c.got_w);
    EXPECT_EQ(record.y2 - record.y1, c.got_h);
    EXPECT_TRUE(RingKept(10, 20, c.w, c.h));
  }
}

TEST_F(TransformTest, ShrinkToNothingAsks) {
  Picture("pic", 10, 20, 3, 3, std::vector<uint32_t>(9, 50));
  tavixunit::SetTextCursor(0, 100);
  ShrinkPicture("pic", 0, 0);
  EXPECT_GT(tavixunit::TextCursorY(), 100);  // one centred line was written
  EXPECT_EQ(Cells(10, 20, 3, 3), std::vector<uint32_t>(9, 50));
}

// Over the smallest of the three pictures; blocks stay inside their own picture.
TEST_F(TransformTest, BlendPicturesMixesBlockAverages) {
  const uint32_t red = MakeColour(200, 0, 0);
  const uint32_t blue = MakeColour(0, 0, 200);
  Picture("a", 10, 10, 2, 2, {red, red, red, MakeColour(100, 0, 0)});
  Picture("b", 20, 10, 3, 3, std::vector<uint32_t>(9, blue));
  Picture("t", 30, 10, 4, 4, std::vector<uint32_t>(16, 7));
  BlendPictures("a", "b", "t", 25, 2);
  // Red: 75 % of a's block average, blue: 25 % of b's 200.
  const uint32_t mixed = MakeColour(175 * 75 / 100, 0, 50);   // a's whole 2 x 2 block: 175
  const uint32_t edge = MakeColour(150 * 75 / 100, 0, 50);    // cut to two cells of 200 and 100
  const uint32_t corner = MakeColour(100 * 75 / 100, 0, 50);  // a's last cell alone
  EXPECT_EQ(Cells(30, 10, 4, 4),
            (std::vector<uint32_t>{mixed, edge, 7, 7, edge, corner, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}));
  EXPECT_TRUE(RingKept(30, 10, 4, 4));

  for (const int32_t block : {0, -4}) {
    BlendPictures("b", "b", "t", 50, block);
    EXPECT_EQ(GetStorePixel(33, 13), 7u) << block;
  }
  // A target that is one of its sources is read before it is written.
  BlendPictures("b", "a", "b", 100, 1);
  EXPECT_EQ(Cells(20, 10, 3, 3),
            (std::vector<uint32_t>{red, red, blue, red, MakeColour(100, 0, 0), blue, blue, blue, blue}));
}

TEST_F(TransformTest, ComparePicturesGivesZeroTo255) {
  Picture("a", 10, 10, 2, 1, {MakeColour(0, 0, 0), MakeColour(0, 0, 0)});
  Picture("b", 20, 10, 3, 2, {MakeColour(255, 255, 255), MakeColour(5, 0, 200), 1, 1, 1, 1});
  EXPECT_EQ(ComparePictures("a", "a", 0), 0);
  // Over 2 x 1: all three channels of the first cell differ, then red 5 and blue 200 of the second.
  EXPECT_EQ(ComparePictures("a", "b", 4), (5 * 255) / 6);
  EXPECT_EQ(ComparePictures("a", "b", 5), (4 * 255) / 6);
  EXPECT_EQ(ComparePictures("b", "a", 5), (4 * 255) / 6);
  EXPECT_EQ(ComparePictures("a", "unknown", 0), 0);
  // Pictures as large as the memory allows: every channel differs, and the count does not overflow.
  ResetPictureStore();
  const int32_t w = 1170, h = 1400;
  for (int32_t y = 1; y <= h; ++y) {
    for (int32_t x = 1; x <= w; ++x) SetStorePixel(w + x, y, kWhite);
  }
  RegisterPicture("left", 0, 0, w, h);
  RegisterPicture("right", w, 0, 2 * w, h);
  EXPECT_EQ(ComparePictures("left", "right", 0), 255);
}

}  // namespace
}  // namespace qim
