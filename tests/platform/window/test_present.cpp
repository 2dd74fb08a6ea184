// The present under Xvfb at 1x, 2x and 3x: scaled, only the changed rows go to the server, so
// after a full picture, a small change, a change drawn over with the same pixels and a change at
// both corners, the screen must show the whole canvas exactly, every canvas pixel an s x s block.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/window.h"
#include "xvfb.h"

namespace tu = tavixunit;
namespace xv = velmora::xvfb;

namespace {

constexpr int32_t kW = 200;
constexpr int32_t kH = 150;

void Fill(const tu::Canvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) {
  for (int32_t y = top; y < bottom; ++y) {
    for (int32_t x = left; x < right; ++x) canvas.pixels[y * canvas.pitch + x] = colour;
  }
}

// Where the screen differs from the canvas at the scale with its top-left corner at (x0, y0);
// "" when it shows it exactly. With a `border` colour the whole screen is checked, the rest
// of it in that colour.
std::string Mismatch(const tu::Canvas& canvas, int32_t scale, int32_t x0 = 0, int32_t y0 = 0,
                     std::optional<uint32_t> border = std::nullopt) {
  xv::Shot shot;
  if (!xv::Screenshot(shot)) return "no screenshot";
  const int32_t width = border ? shot.width : x0 + kW * scale;
  const int32_t height = border ? shot.height : y0 + kH * scale;
  for (int32_t y = border ? 0 : y0; y < height; ++y) {
    for (int32_t x = border ? 0 : x0; x < width; ++x) {
      const bool inside = x >= x0 && y >= y0 && x < x0 + kW * scale && y < y0 + kH * scale;
      const uint32_t want = inside ? canvas.pixels[((y - y0) / scale) * canvas.pitch + (x - x0) / scale] : *border;
      if (shot.At(x, y) != want) return "screen pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

// A first picture: every pixel its own colour, more or less.
void Picture(const tu::Canvas& canvas) {
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) canvas.pixels[y * canvas.pitch + x] = static_cast<uint32_t>(x * 0x010101 + y);
  }
}

TEST(Present, OnlyTheChangesAreSentAndTheScreenShowsTheWholeCanvas) {
  if (!xv::Start() || !xv::HaveTool("import")) GTEST_SKIP() << "no Xvfb/ImageMagick";
  for (int32_t scale = 1; scale <= 3; ++scale) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    tu::ResetPlatformState();
    tu::RequestWindowScale(scale);
    tu::CreateMainWindow("Velmora present test", kW, kH, 0);
    ASSERT_EQ(tu::WindowScale(), scale);
    const tu::Canvas canvas = tu::DrawingSurface();
    Picture(canvas);
    tu::SurfaceChanged();
    tu::Pause(30);
    EXPECT_EQ(Mismatch(canvas, scale), "") << "the first picture";

    Fill(canvas, 37, 20, 111, 113, 0x2040C0);  // a tile
    tu::SurfaceChanged();
    tu::Pause(30);
    EXPECT_EQ(Mismatch(canvas, scale), "") << "a tile drawn";

    Fill(canvas, 37, 20, 111, 113, 0x2040C0);  // the same again: nothing to send
    Fill(canvas, 0, 0, 1, 1, 0xFFFFFF);
    Fill(canvas, kW - 1, kH - 1, kW, kH, 0x00FF00);
    tu::SurfaceChanged();
    tu::Pause(30);
    EXPECT_EQ(Mismatch(canvas, scale), "") << "the corners";

    tu::backend::CloseWindow();
  }
  tu::ResetPlatformState();
}

// A window that changes its scale while open shows what it showed, at the new scale: from 1x (drawn
// straight on the window) to 3x and back to 2x, then a change drawn at the new scale.
TEST(Present, AnOpenWindowTakesANewScale) {
  if (!xv::Start() || !xv::HaveTool("import")) GTEST_SKIP() << "no Xvfb/ImageMagick";
  tu::ResetPlatformState();
  tu::RequestWindowScale(1);
  tu::CreateMainWindow("Velmora present test", kW, kH, 0);
  Picture(tu::DrawingSurface());
  tu::SurfaceChanged();
  for (const int32_t scale : {3, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    tu::SetWindowScale(scale);
    ASSERT_EQ(tu::WindowScale(), scale);
    tu::Pause(60);
    EXPECT_EQ(Mismatch(tu::DrawingSurface(), scale), "") << "the picture at the new scale";
  }
  const tu::Canvas canvas = tu::DrawingSurface();
  Fill(canvas, 37, 20, 111, 113, 0x2040C0);
  tu::SurfaceChanged();
  tu::Pause(30);
  EXPECT_EQ(Mismatch(canvas, 2), "") << "a tile drawn after the change";
  tu::backend::CloseWindow();
  tu::ResetPlatformState();
}

// Full screen on the test's 1280 x 1024 screen: the canvas at 6x, centred on the background,
// and a tile drawn there reaches the screen like any other change.
TEST(Present, FullScreenShowsTheChangesAtItsScaleOnTheBackground) {
  if (!xv::Start() || !xv::HaveTool("import")) GTEST_SKIP() << "no Xvfb/ImageMagick";
  constexpr uint32_t kBackground = 0x336699;
  tu::ResetPlatformState();
  tu::CreateMainWindow("Velmora present test", kW, kH, 0);
  tu::SetFullScreen(true, tu::MakeColour(0x33, 0x66, 0x99));
  ASSERT_EQ(tu::WindowScale(), 6);
  const tu::Canvas canvas = tu::DrawingSurface();
  Picture(canvas);
  tu::SurfaceChanged();
  tu::Pause(50);
  EXPECT_EQ(Mismatch(canvas, 6, 40, 62, kBackground), "") << "the first picture";
  Fill(canvas, 150, 100, 200, 150, 0xC81E3C);  // a tile in the bottom right-hand corner
  tu::SurfaceChanged();
  tu::Pause(30);
  EXPECT_EQ(Mismatch(canvas, 6, 40, 62, kBackground), "") << "a tile drawn";
  tu::SetFullScreen(false, 0);
  tu::backend::CloseWindow();
  tu::ResetPlatformState();
}

// A canvas larger than the 1280 x 1024 screen, full screen: centred at 1x, its edges off the
// screen, and nothing written outside the screen's pixels.
TEST(Present, FullScreenOfACanvasLargerThanTheScreenShowsItsMiddle) {
  if (!xv::Start() || !xv::HaveTool("import")) GTEST_SKIP() << "no Xvfb/ImageMagick";
  constexpr int32_t kBigW = 1400;
  constexpr int32_t kBigH = 1100;
  tu::ResetPlatformState();
  tu::CreateMainWindow("Velmora present test", kBigW, kBigH, 0);
  tu::SetFullScreen(true, 0);
  const tu::Canvas canvas = tu::DrawingSurface();
  for (int32_t y = 0; y < kBigH; ++y) {
    for (int32_t x = 0; x < kBigW; ++x) canvas.pixels[y * canvas.pitch + x] = static_cast<uint32_t>(x * 0x0101 + y);
  }
  tu::SurfaceChanged();
  tu::Pause(50);
  Fill(canvas, 50, 30, 70, 50, 0xC81E3C);  // a change across the top-left edge of the screen
  tu::SurfaceChanged();
  tu::Pause(30);
  xv::Shot shot;
  ASSERT_TRUE(xv::Screenshot(shot));
  ASSERT_EQ(shot.width, 1280);
  std::string mismatch;
  for (int32_t y = 0; y < shot.height && mismatch.empty(); ++y) {
    for (int32_t x = 0; x < shot.width && mismatch.empty(); ++x) {
      if (shot.At(x, y) != canvas.pixels[(y + 38) * canvas.pitch + x + 60])
        mismatch = std::to_string(x) + "," + std::to_string(y);
    }
  }
  EXPECT_EQ(mismatch, "");
  tu::SetFullScreen(false, 0);
  tu::backend::CloseWindow();
  tu::ResetPlatformState();
}

}  // namespace
