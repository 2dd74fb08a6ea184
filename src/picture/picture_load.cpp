// Capture of decoded pictures into the pixel memory, shared by the JPEG and clipboard loaders.

#include "picture/picture_load.h"

#include <algorithm>
#include <cstdint>

#include "picture/store.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/services.h"
#include "platform/text.h"

namespace qim {
namespace {

// The part of a w x h picture at the load position that fits in the memory: the caller is warned
// when it is cut. Only the far edges cut; cells before (1, 1) are simply never written.
bool CutToMemory(int32_t lx, int32_t ly, int32_t& w, int32_t& h) {
  const bool too_wide = int64_t{lx} + w > kMemoryWidth;
  const bool too_high = int64_t{ly} + h > kMemoryHeight;
  if (!too_wide && !too_high) return false;
  ShowPartialLoadWarning(w, h);
  if (too_wide) w = static_cast<int32_t>(std::max<int64_t>(0, int64_t{kMemoryWidth} - lx));
  if (too_high) h = static_cast<int32_t>(std::max<int64_t>(0, int64_t{kMemoryHeight} - ly));
  return true;
}

void SetCellIfInside(int64_t x, int64_t y, uint32_t colour) {
  if (x < 1 || x > kMemoryWidth || y < 1 || y > kMemoryHeight) return;
  StoreCells()[(y - 1) * kMemoryWidth + (x - 1)] = colour;
}

}  // namespace

void ShowPartialLoadWarning(int32_t width, int32_t height) {
  tavixunit::ReportError({"qim", "QimFiles",
                          "A picture that is being load on QimFiles subsystem (" + tavixunit::NumberText(width) + "," +
                              tavixunit::NumberText(height) +
                              ") is larger than current setting for memory size .. Going for partial load..",
                          "!", "APPLICATION"});
}

void CaptureBitmap(const Bitmap& bitmap, int32_t /*width*/, int32_t /*height*/) {
  int32_t w = bitmap.width;
  int32_t h = bitmap.height;
  const int32_t lx = LoadPositionX();
  const int32_t ly = LoadPositionY();
  CutToMemory(lx, ly, w, h);
  // Row by row, the order the memory is laid out in; every cell is written once either way.
  for (int32_t j = 1; j <= h; ++j) {
    for (int32_t i = 1; i <= w; ++i) SetCellIfInside(int64_t{lx} + i, int64_t{ly} + j, BitmapPixel(bitmap, i, j));
  }
}

void CaptureShownPicture(const Bitmap& bitmap, const std::string& picture_name) {
  int32_t w = bitmap.width;
  int32_t h = bitmap.height;
  tavixunit::WriteCentredLine("Found size " + tavixunit::NumberText(w) + "," + tavixunit::NumberText(h));
  const int32_t lx = LoadPositionX();
  const int32_t ly = LoadPositionY();
  CutToMemory(lx, ly, w, h);
  for (int32_t j = 1; j <= h; ++j) {
    for (int32_t i = 1; i <= w; ++i) {
      const uint32_t colour = BitmapPixel(bitmap, i, j);
      SetCellIfInside(int64_t{lx} + i, int64_t{ly} + j, colour);
      tavixunit::PutPixel(i, j, colour);
    }
  }
  const int64_t x2 = int64_t{lx} + w;
  const int64_t y2 = int64_t{ly} + h;
  if (x2 > INT32_MAX || y2 > INT32_MAX || int64_t{lx} + 1 > INT32_MAX || int64_t{ly} + 1 > INT32_MAX) return;
  RegisterPicture(picture_name, lx + 1, ly + 1, static_cast<int32_t>(x2), static_cast<int32_t>(y2));
}

void CaptureClipboardPicture(const std::string& picture_name) {
  Bitmap bitmap;
  if (!tavixunit::ClipboardPicture(bitmap.width, bitmap.height, bitmap.pixels) || BitmapIsEmpty(bitmap)) return;
  CaptureShownPicture(bitmap, picture_name);
}

}  // namespace qim
