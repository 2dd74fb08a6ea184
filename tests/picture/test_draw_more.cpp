// The further ways to draw a stored picture: at its own place, centred, moved, tiled, buffered,
// and copied within the pixel memory.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "picture/draw.h"
#include "picture/draw_buffered.h"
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

constexpr uint32_t kBackground = MakeColour(0, 0, 200);

class QimDrawMoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPicture>();
    folder_.emplace("qim-draw-more");
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    tavixunit::FillScreen(kBackground);
    // Every cell of the memory's corner tells its coordinates; "tile" is (10, 20, 14, 24), 4 x 4.
    for (int32_t x = 1; x <= 40; ++x) {
      for (int32_t y = 1; y <= 40; ++y) SetStorePixel(x, y, MakeColour(x, y, 77));
    }
    RegisterPicture("tile", 10, 20, 14, 24);
  }
  void TearDown() override { folder_.reset(); }
  static bool Shows(int32_t x, int32_t y, int32_t cx, int32_t cy) {
    return SurfacePixel(x, y) == ColourToPixel(MakeColour(cx, cy, 77));
  }
  static uint32_t Background() { return ColourToPixel(kBackground); }

  std::optional<velmora_test::ScratchFolder> folder_;
};

TEST_F(QimDrawMoreTest, OwnPlaceDrawsFromTheOuterCornerToTheLastButOne) {
  DrawPictureAtOwnPlace("tile");
  EXPECT_TRUE(Shows(10, 20, 10, 20));
  EXPECT_TRUE(Shows(13, 23, 13, 23));
  EXPECT_EQ(SurfacePixel(14, 24), Background());
  EXPECT_EQ(SurfacePixel(9, 19), Background());
}

TEST_F(QimDrawMoreTest, CentredSlowAndFastAgree) {
  // x0 = 500 - 3 div 2 - 10 = 489, so cell 11 lands on column 500; rows likewise 380.
  DrawPictureCentred("tile");
  EXPECT_TRUE(Shows(500, 380, 11, 21));
  EXPECT_TRUE(Shows(503, 383, 14, 24));
  tavixunit::FillScreen(kBackground);
  DrawPictureCentredFast("tile");
  EXPECT_TRUE(Shows(500, 380, 11, 21));
  EXPECT_TRUE(Shows(503, 383, 14, 24));
}

TEST_F(QimDrawMoreTest, MoveBlackensOnlyWhatThePictureUncovers) {
  struct Move {
    int32_t to_x, to_y;
  };
  for (const Move& m : {Move{102, 200}, Move{98, 201}, Move{100, 300}}) {
    tavixunit::FillScreen(kBackground);
    DrawPictureFast("tile", 100, 200);
    MovePicture("tile", 100, 200, m.to_x, m.to_y);
    for (int32_t x = 101; x <= 104; ++x) {
      for (int32_t y = 201; y <= 204; ++y) {
        const bool covered = x > m.to_x && x <= m.to_x + 4 && y > m.to_y && y <= m.to_y + 4;
        if (covered) {
          EXPECT_TRUE(Shows(x, y, 10 + x - m.to_x, 20 + y - m.to_y)) << x << "," << y;
        } else {
          EXPECT_EQ(SurfacePixel(x, y), 0u) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(SurfacePixel(100, 200), Background());
  }
}

TEST_F(QimDrawMoreTest, TileOverlapsCopiesByOnePixelAndCoversTheWindow) {
  TilePicture("tile");
  EXPECT_TRUE(Shows(2, 2, 11, 21));
  EXPECT_TRUE(Shows(5, 5, 11, 21));  // the next copy starts on the last pixel of the one before
  EXPECT_TRUE(Shows(4, 2, 13, 21));
  EXPECT_NE(SurfacePixel(999, 759), Background());
  EXPECT_EQ(SurfacePixel(0, 0), Background());
}

TEST_F(QimDrawMoreTest, BufferedDrawingCopiesBackOnlyTheChangedRectangle) {
  BeginBufferedDrawing();
  DrawPictureBuffered("tile", 100, 200);
  DrawPictureBuffered("tile", 110, 210);
  EXPECT_EQ(SurfacePixel(101, 201), Background());
  tavixunit::PutPixel(500, 500, MakeColour(255, 0, 0));  // outside the changed rectangle
  tavixunit::PutPixel(105, 205, MakeColour(255, 0, 0));  // inside it: the copy wins
  EndBufferedDrawing();
  EXPECT_TRUE(Shows(101, 201, 11, 21));
  EXPECT_TRUE(Shows(114, 214, 14, 24));
  EXPECT_EQ(SurfacePixel(105, 205), Background());
  EXPECT_EQ(SurfacePixel(500, 500), ColourToPixel(MakeColour(255, 0, 0)));
  // With no copy under way a buffered draw goes straight to the window.
  DrawPictureBuffered("tile", 300, 300);
  EXPECT_TRUE(Shows(301, 301, 11, 21));
}

TEST_F(QimDrawMoreTest, CopyRegistersTheCellsUnderANewName) {
  CopyPicture("tile", "copy", 200, 300);
  ASSERT_GT(LocatePicture("copy"), 0);
  EXPECT_EQ(PictureProperty("copy", "X"), 200);
  EXPECT_EQ(PictureProperty("copy", "Y2"), 303);
  EXPECT_EQ(GetStorePixel(201, 301), MakeColour(11, 21, 77));
  EXPECT_EQ(GetStorePixel(204, 304), MakeColour(14, 24, 77));
  // Overlapping its original, the copy still reads the original cells.
  CopyPicture("tile", "shifted", 11, 21);
  EXPECT_EQ(GetStorePixel(15, 25), MakeColour(14, 24, 77));
  CopyPicture("missing", "nothing", 300, 300);
  EXPECT_EQ(LocatePicture("nothing"), 0);
}

}  // namespace
}  // namespace qim
