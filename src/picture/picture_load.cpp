// Capture of decoded pictures into the pixel memory, shared by the JPEG and clipboard loaders.

#include "picture/picture_load.h"

#include <algorithm>
#include <cstdint>

#include "picture/store.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/language.h"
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
  const char* pattern = tavixunit::LibraryText(
      // TRANSLATORS: QimFiles is the name of the picture library; {0} and {1} are the picture's
      // width and height in pixels.
      "A picture that is being load on QimFiles subsystem ({0},{1}) is larger than current setting for memory "
      "size .. Going for partial load..");
  tavixunit::ReportError({"qim", "QimFiles",
                          tavixunit::FillIn(pattern, {tavixunit::NumberText(width), tavixunit::NumberText(height)}),
                          "!", "APPLICATION"});
}

void CaptureBitmap(const Bitmap& bitmap, int32_t /*width*/, int32_t /*height*/) {
  int32_t w = bitmap.width;
  int32_t h = bitmap.height;
  const int32_t lx = LoadPositionX();
  const int32_t ly = LoadPositionY();
  CutToMemory(lx, ly, w, h);
  // Cell (lx + i, ly + j) takes the bitmap's pixel (i, j) for i in 1..w and j in 1..h, the bitmap
  // counted from 0: its column 0 and row 0 are never read, and column w and row h, outside it,
  // read as the invalid colour. Copied a row at a time, clipped to the memory once per row.
  const int64_t x_from = std::max<int64_t>(1, int64_t{lx} + 1);
  const int64_t x_to = std::min<int64_t>(kMemoryWidth, int64_t{lx} + w);
  if (x_from > x_to) return;
  uint32_t* const cells = StoreCells();
  for (int32_t j = 1; j <= h; ++j) {
    const int64_t y = int64_t{ly} + j;
    if (y < 1) continue;
    if (y > kMemoryHeight) break;
    uint32_t* const out = cells + (y - 1) * kMemoryWidth + (x_from - 1);
    // The cells from x_from up to inside_to have their pixel in the bitmap's row j.
    const int64_t inside_to = j < bitmap.height ? std::min<int64_t>(x_to, int64_t{lx} + bitmap.width - 1) : x_from - 1;
    const int64_t inside = std::max<int64_t>(0, inside_to - x_from + 1);
    if (inside > 0) {
      const uint32_t* const from =
          bitmap.pixels.data() + static_cast<size_t>(j) * static_cast<size_t>(bitmap.width) + (x_from - lx);
      std::transform(from, from + inside, out, tavixunit::PixelToColour);
    }
    std::fill(out + inside, out + (x_to - x_from + 1), tavixunit::kInvalidColour);
  }
}

void CaptureShownPicture(const Bitmap& bitmap, const std::string& picture_name) {
  int32_t w = bitmap.width;
  int32_t h = bitmap.height;
  // TRANSLATORS: a line on the window; {0} and {1} are a picture's width and height in pixels.
  tavixunit::WriteCentredLine(tavixunit::FillIn(tavixunit::LibraryText("Found size {0},{1}"),
                                                {tavixunit::NumberText(w), tavixunit::NumberText(h)}));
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
