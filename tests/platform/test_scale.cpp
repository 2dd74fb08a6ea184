// Whole-number scaling: the choice of scale from the screen and the desktop's hints, the pointer
// read back to canvas pixels at the block edges, and the window's shape, cursor and full screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace tu = tavixunit;
namespace ts = tavixunit::testing;

namespace {

constexpr int32_t kW = 1000;
constexpr int32_t kH = 760;

TEST(ScaleChoice, AutomaticFromScreenAndHints) {
  struct Case {
    int32_t screen_w, screen_h, xft_dpi, gdk_scale, scale;
  };
  const std::vector<Case> cases = {
      {1280, 1024, 0, 0, 1},                             // today's desktops
      {1920, 1080, 0, 0, 1},                             // 1520 rows at 2x would not fit
      {2560, 1440, 0, 0, 1},                             // 90 % of 1440 is 1296 < 1520
      {2560, 1700, 0, 0, 2},                             // 1530 >= 1520 and 2304 >= 2000
      {3840, 2160, 0, 0, 2},                             // 4K: height limits to 2
      {5120, 2880, 0, 0, 3},                             // 5K: 3000 x 2280 fits in 4608 x 2592
      {7680, 4320, 0, 0, 3},                             // no larger than 3
      {800, 600, 0, 0, 1},                               // smaller than the canvas: 1x as always
      {0, 0, 0, 0, 1},                                   // no screen known
      {3840, 2160, 96, 0, 1},                            // the desktop says 1x
      {3840, 2160, 144, 0, 1},                           // 1.5 is no whole step
      {3840, 2160, 192, 0, 2}, {5120, 2880, 192, 0, 2},  // the hint limits a scale that would fit
      {3840, 2160, 96, 2, 2},                            // GDK_SCALE goes before Xft.dpi
      {1920, 1080, 192, 2, 1},                           // a hint never makes the window larger than the screen allows
  };
  for (const Case& c : cases) {
    const tu::ScaleHints hints{c.xft_dpi, c.gdk_scale};
    EXPECT_EQ(tu::AutomaticScale(c.screen_w, c.screen_h, kW, kH, hints), c.scale)
        << c.screen_w << "x" << c.screen_h << " dpi " << c.xft_dpi << " gdk " << c.gdk_scale;
  }
}

TEST(ScaleChoice, RequestsGiveWayToTheScreenWithANote) {
  struct Case {
    int32_t requested, screen_w, screen_h, scale;
    bool noted;
  };
  const std::vector<Case> cases = {
      {0, 3840, 2160, 2, false}, {1, 3840, 2160, 1, false}, {2, 3840, 2160, 2, false},
      {3, 3840, 2160, 2, true},   // 2280 rows do not fit in 2160
      {3, 3000, 2280, 3, false},  // the whole screen counts for a scale asked for
      {2, 1280, 1024, 1, true},  {7, 7680, 4320, 3, true},  {-4, 3840, 2160, 1, true},
  };
  for (const Case& c : cases) {
    const tu::ScaleChoice choice = tu::ChooseScale(c.requested, c.screen_w, c.screen_h, kW, kH, {});
    EXPECT_EQ(choice.scale, c.scale) << c.requested << " on " << c.screen_w << "x" << c.screen_h;
    EXPECT_EQ(!choice.note.empty(), c.noted) << choice.note;
  }
  EXPECT_EQ(tu::ChooseScale(3, 3840, 2160, kW, kH, {}).note, "scale 3 does not fit a 3840x2160 screen; scale 2 used");
}

TEST(ScaleChoice, PointerDivisionAtTheBlockEdges) {
  struct Case {
    int32_t physical, origin, scale, canvas;
  };
  const std::vector<Case> cases = {
      {0, 0, 2, 0},       {1, 0, 2, 0},
      {2, 0, 2, 1},       {1999, 0, 2, 999},
      {2000, 0, 2, 1000}, {-1, 0, 2, -1},
      {-2, 0, 2, -1},     {-3, 0, 2, -2},
      {299, 300, 3, -1},  {300, 300, 3, 0},
      {302, 300, 3, 0},   {303, 300, 3, 1},
      {5, 7, 1, -2},      {INT32_MIN, 0, 3, INT32_MIN / 3 - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tu::CanvasCoordinate(c.physical, c.origin, c.scale), c.canvas)
        << c.physical << " from " << c.origin << " at " << c.scale;
  }
}

TEST(ScaleChoice, XftDpiFromTheResourceText) {
  EXPECT_EQ(tu::XftDpiFromResources("Xft.dpi:\t192\n"), 192);
  EXPECT_EQ(tu::XftDpiFromResources("Xcursor.size:\t48\nXft.dpi:\t144.4\nXft.hinting:\t1\n"), 144);
  EXPECT_EQ(tu::XftDpiFromResources("myXft.dpi:\t192\n"), 0);
  EXPECT_EQ(tu::XftDpiFromResources("Xft.dpi:\tbig\n"), 0);
  EXPECT_EQ(tu::XftDpiFromResources("Xft.dpi:\t-96\n"), 0);
  EXPECT_EQ(tu::XftDpiFromResources(""), 0);
}

TEST(ScaleChoice, FullScreenPlacementIsCentred) {
  const tu::FullScreenPlacement at_4k = tu::PlaceOnScreen(3840, 2160, kW, kH);
  EXPECT_EQ(at_4k.scale, 2);
  EXPECT_EQ(at_4k.x, 920);
  EXPECT_EQ(at_4k.y, 320);
  const tu::FullScreenPlacement small = tu::PlaceOnScreen(800, 600, kW, kH);
  EXPECT_EQ(small.scale, 1);
  EXPECT_EQ(small.x, -100);
}

// The present sends only the changed rows: each case changes some pixels of a 40 x 12 canvas
// (kept with a wider pitch, as a window's may be; wider than the 16-pixel steps the edges are
// looked for in) and expects these bands, and the copy of the last present brought up to date.
TEST(ChangedBands, FindsTheChangedRowsAndColumns) {
  constexpr int32_t w = 40;
  constexpr int32_t h = 12;
  constexpr int32_t pitch = 43;
  struct Pixel {
    int32_t x, y;
  };
  struct Case {
    const char* what;
    std::vector<Pixel> changed;
    std::vector<tu::Rect> bands;
  };
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"one pixel", {{3, 4}}, {{3, 4, 4, 5}}},
      {"the corners", {{0, 0}, {w - 1, h - 1}}, {{0, 0, 1, 1}, {w - 1, h - 1, w, h}}},
      {"past the first steps", {{33, 5}, {16, 6}, {15, 7}}, {{15, 5, 34, 8}}},
      {"two in a row span it", {{1, 2}, {6, 2}}, {{1, 2, 7, 3}}},
      {"a band takes the widest row", {{2, 1}, {5, 2}, {4, 3}}, {{2, 1, 6, 4}}},
      {"a gap of kBandGap rows joins", {{0, 0}, {0, 1 + tu::kBandGap}}, {{0, 0, 1, 2 + tu::kBandGap}}},
      {"one more row parts",
       {{0, 0}, {0, 2 + tu::kBandGap}},
       {{0, 0, 1, 1}, {0, 2 + tu::kBandGap, 1, 3 + tu::kBandGap}}},
      {"everything", {}, {{0, 0, w, h}}},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> now(static_cast<size_t>(pitch) * h, 0x123456);
    std::vector<uint32_t> before(static_cast<size_t>(w) * h, 0x123456);
    if (std::string(c.what) == "everything") {
      for (uint32_t& p : now) p = 0xABCDEF;
    }
    for (const Pixel& p : c.changed) now[static_cast<size_t>(p.y) * pitch + p.x] = 0x654321;
    EXPECT_EQ(tu::ChangedBands(now.data(), pitch, before.data(), w, w, h), c.bands) << c.what;
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        ASSERT_EQ(before[static_cast<size_t>(y) * w + x], now[static_cast<size_t>(y) * pitch + x]) << c.what;
      }
    }
    EXPECT_TRUE(tu::ChangedBands(now.data(), pitch, before.data(), w, w, h).empty()) << c.what << ", again";
  }
}

class ScaledWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ts::ResetHeadless();
    tu::ResetPlatformState();
    ts::SetScreenSize(3840, 2160);
  }
};

TEST_F(ScaledWindow, OpensAtTwiceTheSizeAndReadsThePointerBack) {
  tu::RequestWindowScale(0);
  tu::CreateMainWindow("t", kW, kH, 0);
  EXPECT_EQ(tu::WindowScale(), 2);
  int32_t w = 0;
  int32_t h = 0;
  ts::WindowPixelSize(w, h);
  EXPECT_EQ(w, 2000);
  EXPECT_EQ(h, 1520);
  tu::MoveMainWindow(100, 50);  // canvas pixels: 200, 100 on the screen
  ts::PushScreenClick(200 + 2 * 321 + 1, 100 + 2 * 654);
  tu::PumpMessages(3);
  EXPECT_EQ(tu::MouseX(), 321);
  EXPECT_EQ(tu::MouseY(), 654);
  EXPECT_NE(tu::ReadButtonEvent(1), 0);  // the click reached the window
  // Warping lands inside the canvas pixel's block and reads back as the same pixel.
  tu::SetMousePosition(7, 9);
  EXPECT_EQ(tu::MouseX(), 7);
  EXPECT_EQ(tu::MouseY(), 9);
}

TEST_F(ScaledWindow, ShapeAndCursorAreDrawnAtTheScale) {
  tu::RequestWindowScale(2);
  tu::CreateMainWindow("t", kW, kH, 0);
  tu::Region region = tu::RectRegion(3, 0, 997, 760);
  tu::CombineRegions(region, tu::RectRegion(0, 3, 1000, 757));
  tu::SetWindowRegion(region, false);
  const std::vector<tu::Rect> expected = {{6, 0, 1994, 1520}, {0, 6, 2000, 1514}};
  ASSERT_EQ(ts::WindowShape().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(ts::WindowShape()[i].left, expected[i].left);
    EXPECT_EQ(ts::WindowShape()[i].top, expected[i].top);
    EXPECT_EQ(ts::WindowShape()[i].right, expected[i].right);
    EXPECT_EQ(ts::WindowShape()[i].bottom, expected[i].bottom);
  }
  tu::backend::CursorImage image;
  image.width = 2;
  image.height = 1;
  image.hot_x = 1;
  image.argb = {0xFF000001u, 0xFF000002u};
  tu::backend::SetImageCursor(image);
  EXPECT_EQ(ts::CursorShown(), "IMAGE 4x2 @2,0");
  const std::vector<uint32_t> blocks = {0xFF000001u, 0xFF000001u, 0xFF000002u, 0xFF000002u,
                                        0xFF000001u, 0xFF000001u, 0xFF000002u, 0xFF000002u};
  EXPECT_EQ(ts::LastCursorImage().argb, blocks);
}

TEST_F(ScaledWindow, FullScreenCentresOnTheBackgroundWithoutShape) {
  ts::SetScreenSize(2560, 1440);  // windowed 1x, full screen 1x with a border
  tu::RequestWindowScale(0);
  tu::CreateMainWindow("t", kW, kH, 0);
  tu::SetWindowRegion(tu::RectRegion(3, 0, 997, 760), false);
  tu::MoveMainWindow(40, 30);
  tu::FillBox(0, 0, 1000, 760, tu::MakeColour(1, 2, 3), tu::MakeColour(1, 2, 3));
  tu::SetFullScreen(true, tu::MakeColour(9, 8, 7));
  EXPECT_TRUE(tu::FullScreen());
  EXPECT_TRUE(ts::WindowShapeNone());
  EXPECT_EQ(tu::WindowScale(), 1);
  EXPECT_EQ(ts::ScreenPixel(779, 339), 0x090807u);  // left of the centred canvas
  EXPECT_EQ(ts::ScreenPixel(780, 340), 0x010203u);
  ts::PushScreenClick(780 + 5, 340 + 6);
  tu::PumpMessages(3);
  EXPECT_EQ(tu::MouseX(), 5);
  EXPECT_EQ(tu::MouseY(), 6);
  tu::SetFullScreen(false, 0);
  EXPECT_FALSE(ts::WindowShapeNone());
  EXPECT_EQ(ts::WindowShape().size(), 1u);
}

TEST_F(ScaledWindow, OneTimesIsTheWindowAsBefore) {
  ts::SetScreenSize(1920, 1080);
  tu::RequestWindowScale(0);
  tu::CreateMainWindow("t", kW, kH, 0);
  EXPECT_EQ(tu::WindowScale(), 1);
  int32_t w = 0;
  int32_t h = 0;
  tu::backend::ScreenSize(w, h);
  EXPECT_EQ(w, 1920);
  ts::PushClick(10, 11);
  tu::PumpMessages(3);
  EXPECT_EQ(tu::MouseX(), 10);
  EXPECT_EQ(ts::ScaleNote(), "");
}

TEST_F(ScaledWindow, OnlyAProgramThatAsksForItIsScaled) {
  tu::CreateMainWindow("t", 300, 200, 0);  // would fit 3x; a tool's window stays as it always was
  EXPECT_EQ(tu::WindowScale(), 1);
}

TEST_F(ScaledWindow, ARequestTooLargeForTheScreenIsNoted) {
  ts::SetScreenSize(1920, 1080);
  tu::RequestWindowScale(2);
  tu::CreateMainWindow("t", kW, kH, 0);
  EXPECT_EQ(tu::WindowScale(), 1);
  EXPECT_EQ(ts::ScaleNote(), "scale 2 does not fit a 1920x1080 screen; scale 1 used");
}

}  // namespace
