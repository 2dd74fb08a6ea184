// Drawing stored pictures onto the window: pixel by pixel, through the ready image and mask, and
// filled blocks. Pixels are checked on the headless surface.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "picture/draw.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace qim {
namespace {

using tavixunit::ColourToPixel;
using tavixunit::MakeColour;
using tavixunit::testing::SurfacePixel;

constexpr uint32_t kRed = MakeColour(255, 0, 0);
constexpr uint32_t kSkin = MakeColour(123, 123, 0);  // the transparent colour the skins use
constexpr uint32_t kBackground = MakeColour(0, 0, 200);

// A cell colour that tells cells apart: red and green carry the cell's coordinates.
uint32_t CellColour(int32_t x, int32_t y) { return MakeColour(x, y, 77); }

class QimDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPicture>();
    // The store writes its logs into the current folder.
    folder_.emplace("qim-draw");
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    tavixunit::FillScreen(kBackground);
  }
  void TearDown() override { folder_.reset(); }

  // Registers (x1, y1, x2, y2) with every cell coloured by CellColour, except the given cells.
  static void Picture(const std::string& name, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    for (int32_t x = x1 + 1; x <= x2; ++x) {
      for (int32_t y = y1 + 1; y <= y2; ++y) SetStorePixel(x, y, CellColour(x, y));
    }
    RegisterPicture(name, x1, y1, x2, y2);
  }

  // Whether window pixel (x, y) shows cell (cx, cy), or is untouched background.
  static bool Shows(int32_t x, int32_t y, int32_t cx, int32_t cy) {
    return SurfacePixel(x, y) == ColourToPixel(GetStorePixel(cx, cy));
  }
  static bool Untouched(int32_t x, int32_t y) { return SurfacePixel(x, y) == ColourToPixel(kBackground); }

  std::optional<velmora_test::ScratchFolder> folder_;
};

TEST_F(QimDrawTest, DrawPictureFillsTheRectangleBesideItsPosition) {
  for (int32_t x = 11; x <= 13; ++x) {
    for (int32_t y = 21; y <= 22; ++y) SetStorePixel(x, y, kRed);
  }
  RegisterPicture("six", 10, 20, 13, 22);
  DrawPicture("six", 100, 200);
  for (int32_t x = 99; x <= 105; ++x) {
    for (int32_t y = 199; y <= 204; ++y) {
      const bool inside = x >= 101 && x <= 103 && y >= 201 && y <= 202;
      EXPECT_EQ(SurfacePixel(x, y), inside ? ColourToPixel(kRed) : ColourToPixel(kBackground)) << x << "," << y;
    }
  }
}

TEST_F(QimDrawTest, TransparentCellsAreLeftOutByNameButPaintedByIndex) {
  Picture("flag", 10, 20, 13, 22);
  SetStorePixel(12, 21, kSkin);
  SetTransparentColour(kSkin);
  DrawPicture("flag", 100, 200);
  EXPECT_TRUE(Untouched(102, 201));
  EXPECT_TRUE(Shows(101, 201, 11, 21));
  EXPECT_TRUE(Shows(103, 202, 13, 22));

  DrawPictureByIndex(LocatePicture("flag"), 300, 200);
  EXPECT_EQ(SurfacePixel(302, 201), ColourToPixel(kSkin));
  EXPECT_TRUE(Shows(301, 201, 11, 21));
}

TEST_F(QimDrawTest, UnknownNameDrawsThePictureSelectedBefore) {
  Picture("known", 10, 20, 13, 22);
  SelectPicture("known");
  DrawPicture("missing", 100, 200);
  EXPECT_TRUE(Shows(101, 201, 11, 21));
  // The fast path builds and copies nothing for a name it cannot find.
  DrawPictureFast("missing", 400, 200);
  EXPECT_TRUE(Untouched(401, 201));
}

TEST_F(QimDrawTest, FastDrawWithoutTransparencyCopiesTheWholeReadyImage) {
  Picture("tile", 10, 20, 14, 24);
  DrawPictureFast("tile", 100, 200);
  for (int32_t x = 100; x <= 105; ++x) {
    for (int32_t y = 200; y <= 205; ++y) {
      if (x >= 101 && x <= 104 && y >= 201 && y <= 204) {
        EXPECT_TRUE(Shows(x, y, x - 90, y - 180)) << x << "," << y;
      } else {
        EXPECT_TRUE(Untouched(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_FALSE(PictureRecord(LocatePicture("tile")).mask.exists);
}

TEST_F(QimDrawTest, MaskedFastDrawIsShiftedAndCropped) {
  Picture("tile", 10, 20, 14, 24);
  SetStorePixel(13, 22, kSkin);
  SetTransparentColour(kSkin);
  DrawPictureFast("tile", 100, 200);
  // Only (101..102, 201..202) change, showing cells (12..13, 22..23); the transparent one shows through.
  for (int32_t x = 99; x <= 106; ++x) {
    for (int32_t y = 199; y <= 206; ++y) {
      const bool inside = x >= 101 && x <= 102 && y >= 201 && y <= 202;
      if (inside && !(x == 102 && y == 201)) {
        EXPECT_TRUE(Shows(x, y, x - 89, y - 179)) << x << "," << y;
      } else {
        EXPECT_TRUE(Untouched(x, y)) << x << "," << y;
      }
    }
  }
  const QIM_INFO& record = PictureRecord(LocatePicture("tile"));
  ASSERT_TRUE(record.mask.exists);
  EXPECT_EQ(record.ready.pixels[1 * 4 + 2], 0u) << "the ready image is black under the mask";
}

TEST_F(QimDrawTest, FastDrawKeepsTheImageOfItsFirstPreparation) {
  Picture("tile", 10, 20, 14, 24);
  DrawPictureFast("tile", 100, 200);
  const uint32_t first = SurfacePixel(101, 201);
  SetStorePixel(11, 21, kRed);
  DrawPictureFast("tile", 100, 200);
  EXPECT_EQ(SurfacePixel(101, 201), first);
  ReleasePictureImages("tile");
  EXPECT_FALSE(PictureRecord(LocatePicture("tile")).ready.exists);
  DrawPictureFast("tile", 100, 200);
  EXPECT_EQ(SurfacePixel(101, 201), ColourToPixel(kRed));
}

TEST_F(QimDrawTest, FastDrawingDisabledDrawsPixelByPixel) {
  Picture("tile", 10, 20, 14, 24);
  SetStorePixel(11, 21, kSkin);
  SetTransparentColour(kSkin);
  SetFastDrawingDisabled(true);
  EXPECT_FALSE(PreparePictureImages("tile"));
  DrawPictureFast("tile", 100, 200);
  EXPECT_TRUE(Untouched(101, 201));
  EXPECT_TRUE(Shows(104, 204, 14, 24));
  EXPECT_FALSE(PictureRecord(LocatePicture("tile")).ready.exists);
}

TEST_F(QimDrawTest, PrepareOnRegistrationBuildsTheImagesAtOnce) {
  SetPrepareOnRegistration(true);
  Picture("tile", 10, 20, 14, 24);
  EXPECT_TRUE(PictureRecord(LocatePicture("tile")).ready.exists);
}

// The switch is the drawing module's builder installed in the store: off again after it is
// switched off and after a library reset, so no test or program start inherits it.
TEST_F(QimDrawTest, PrepareOnRegistrationEndsWithSwitchOffAndReset) {
  for (const bool by_reset : {false, true}) {
    SCOPED_TRACE(by_reset ? "reset" : "switched off");
    SetPrepareOnRegistration(true);
    EXPECT_TRUE(PrepareOnRegistration());
    if (by_reset) {
      ResetPictureState();
    } else {
      SetPrepareOnRegistration(false);
    }
    EXPECT_FALSE(PrepareOnRegistration());
    Picture("late", 10, 20, 14, 24);
    EXPECT_FALSE(PictureRecord(LocatePicture("late")).ready.exists);
  }
}

TEST_F(QimDrawTest, PicturesReachingPastTheWindowAreClipped) {
  Picture("tile", 10, 20, 14, 24);
  SetTransparentColour(kSkin);
  for (const auto& [x, y] : {std::pair{-3, -3}, {997, 757}, {-100000, 5}, {2147483000, 2147483000}}) {
    DrawPicture("tile", x, y);
    DrawPictureFast("tile", x, y);
  }
  EXPECT_TRUE(Shows(0, 0, 13, 23));      // DrawPicture at (-3, -3); the masked copy stops short of it
  EXPECT_TRUE(Shows(999, 759, 13, 23));  // the masked copy at (997, 757), one pixel up and left
}

TEST_F(QimDrawTest, ClipBoxLimitsEveryPath) {
  Picture("tile", 10, 20, 14, 24);
  tavixunit::SetClipRect(0, 0, 102, 1000);
  DrawPicture("tile", 100, 200);
  DrawPictureFast("tile", 100, 300);
  EXPECT_TRUE(Shows(101, 201, 11, 21));
  EXPECT_TRUE(Untouched(102, 201));
  EXPECT_TRUE(Shows(101, 301, 11, 21));
  EXPECT_TRUE(Untouched(102, 301));
}

// The window system makes a bitmap of an empty rectangle (which then draws nothing), but none of a
// negative size: only that one is an error.
TEST_F(QimDrawTest, EmptyRectanglesDrawNothingWithoutAMessage) {
  const struct {
    const char* name;
    int32_t x2;
    int32_t y2;
  } cases[] = {{"none", 10, 20}, {"no width", 10, 25}, {"no height", 15, 20}};
  for (const auto& c : cases) {
    RegisterPicture(c.name, 10, 20, c.x2, c.y2);
    for (const bool transparency : {false, true}) {
      if (transparency) {
        SetTransparentColour(kSkin);
      } else {
        TransparencyOff();
      }
      ReleasePictureImages(c.name);
      DrawPictureFast(c.name, 100, 100);
      EXPECT_TRUE(PictureRecord(LocatePicture(c.name)).ready.exists) << c.name;
    }
  }
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
  for (int32_t x = 98; x <= 108; ++x) {
    for (int32_t y = 98; y <= 108; ++y) EXPECT_TRUE(Untouched(x, y)) << x << "," << y;
  }
}

TEST_F(QimDrawTest, EmptyOrHugeRecordsDrawNothingAndNeverCrash) {
  tavixunit::testing::AnswerMessageBoxes({1, 1});
  RegisterPicture("empty", 11, 6, 10, 5);  // what a JPEG without a frame marker registers
  RegisterPicture("huge", 0, 0, 70000, 70000);
  DrawPictureFast("empty", 100, 100);
  DrawPictureFast("huge", 100, 100);
  ASSERT_EQ(tavixunit::testing::MessageBoxesShown().size(), 2u);
  EXPECT_EQ(tavixunit::testing::MessageBoxesShown()[0].text, "Error Creating Bitmapempty");
  EXPECT_EQ(tavixunit::testing::MessageBoxesShown()[0].caption, " ");
  EXPECT_TRUE(Untouched(101, 101));
  DrawPictureFast("empty", 100, 100);  // prepared once: no second message
  EXPECT_EQ(tavixunit::testing::MessageBoxesShown().size(), 2u);
}

TEST_F(QimDrawTest, FillPictureAreaStartsOneRowHigherAndEndsBeforeTheLastRow) {
  RegisterPicture("button", 10, 20, 14, 24);  // 4 x 4
  FillPictureArea("button", 100, 200, kRed);
  for (int32_t x = 100; x <= 105; ++x) {
    for (int32_t y = 199; y <= 205; ++y) {
      const bool inside = x >= 101 && x <= 104 && y >= 200 && y <= 202;
      EXPECT_EQ(SurfacePixel(x, y), inside ? ColourToPixel(kRed) : ColourToPixel(kBackground)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace qim
