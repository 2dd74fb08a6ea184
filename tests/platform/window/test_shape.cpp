// A window region under Xvfb: the cut-out corners show what lies below, the rest the window.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/window.h"
#include "xvfb.h"

namespace tu = tavixunit;
namespace xv = velmora::xvfb;

namespace {

constexpr int32_t kW = 400;
constexpr int32_t kH = 300;
constexpr int32_t kCut = 20;
constexpr uint32_t kFill = 0xC81E3C;  // 0x00RRGGBB, unlike anything Xvfb draws

// Fills the whole canvas with one colour and presents it, so a screen pixel of that colour shows
// the window and any other shows what lies below. Canvas positions serve directly as screen
// positions, which relies on the window lying at the screen's top left at 1x.
class Shape : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xv::Start() || !xv::HaveTool("import")) GTEST_SKIP() << "no Xvfb/ImageMagick";
    tu::ResetPlatformState();
    tu::CreateMainWindow("Velmora shape test", kW, kH, 0);
    const tu::Canvas canvas = tu::DrawingSurface();
    for (int32_t y = 0; y < canvas.height; ++y) {
      for (int32_t x = 0; x < canvas.width; ++x) canvas.pixels[y * canvas.pitch + x] = kFill;
    }
    tu::SurfaceChanged();
    tu::Pause(20);
  }
  void TearDown() override {
    tu::backend::CloseWindow();
    tu::ResetPlatformState();
  }
};

TEST_F(Shape, RegionCutsTheCornersAndNoRegionRestoresThem) {
  // Two overlapping strips make a cross: x 20 to 380 at full height and y 20 to 280 at full width.
  // Only the four 20 x 20 corners are in neither.
  tu::Region shape = tu::RectRegion(kCut, 0, kW - kCut, kH);
  tu::CombineRegions(shape, tu::RectRegion(0, kCut, kW, kH - kCut));
  tu::SetWindowRegion(shape, true);
  tu::Pause(50);
  xv::Shot shot;
  ASSERT_TRUE(xv::Screenshot(shot));
  // The centre, then pixels on the very edge of the strips; right and bottom are exclusive, so 279
  // is the last row of the wide strip.
  const std::pair<int32_t, int32_t> inside[] = {{kW / 2, kH / 2}, {kCut, 0}, {0, kCut}, {kW - 1, kH - kCut - 1}};
  for (const auto& [x, y] : inside) EXPECT_EQ(shot.At(x, y), kFill) << x << "," << y;
  // 19,19 is the innermost pixel of the top-left cut, one step from both strips.
  const std::pair<int32_t, int32_t> outside[] = {
      {0, 0}, {kCut - 1, kCut - 1}, {kW - 1, 0}, {0, kH - 1}, {kW - 1, kH - 1}};
  for (const auto& [x, y] : outside) EXPECT_NE(shot.At(x, y), kFill) << x << "," << y;
  EXPECT_TRUE(tu::NeedsRedraw());

  tu::SetWindowRegion(tu::NoRegion(), false);
  tu::Pause(50);
  ASSERT_TRUE(xv::Screenshot(shot));
  // The uncovered corners come back with the pixels the surface still holds once they are shown.
  tu::SurfaceChanged();
  tu::Pause(50);
  // The colours are compared in this shot, taken after the surface was presented again without any
  // new drawing.
  ASSERT_TRUE(xv::Screenshot(shot));
  EXPECT_EQ(shot.At(0, 0), kFill);
  EXPECT_EQ(shot.At(kW - 1, kH - 1), kFill);
}

}  // namespace
