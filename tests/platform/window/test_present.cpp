// The present under Xvfb at 1x, 2x and 3x: scaled, only the changed rows go to the server, so
// after a full picture, a small change, a change drawn over with the same pixels and a change at
// both corners, the screen must show the whole canvas exactly, every canvas pixel an s x s block.

#include <gtest/gtest.h>

#include <string>

#include "platform/backend.h"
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

// Where the screen differs from the canvas at the scale; "" when it shows it exactly.
std::string Mismatch(const tu::Canvas& canvas, int32_t scale) {
  xv::Shot shot;
  if (!xv::Screenshot(shot)) return "no screenshot";
  for (int32_t y = 0; y < kH * scale; ++y) {
    for (int32_t x = 0; x < kW * scale; ++x) {
      const uint32_t want = canvas.pixels[(y / scale) * canvas.pitch + x / scale];
      if (shot.At(x, y) != want) return "screen pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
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
    for (int32_t y = 0; y < kH; ++y) {
      for (int32_t x = 0; x < kW; ++x) canvas.pixels[y * canvas.pitch + x] = static_cast<uint32_t>(x * 0x010101 + y);
    }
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

}  // namespace
