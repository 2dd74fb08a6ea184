// Block copies onto the window's drawing surface: what the window system's bit-block transfer
// is to the picture drawing, clipped to the surface's effective clip box.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qim {

// The part of a w x h block placed with its top-left pixel at (x, y) that the clip box lets
// through, as an offset into the block and a size; empty when nothing shows.
struct ClippedBlock {
  int32_t source_x = 0;  // first block column that shows
  int32_t source_y = 0;  // first block row that shows
  int32_t dest_x = 0;
  int32_t dest_y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};
// Wide integers, so that no position a caller gives can overflow on the way.
ClippedBlock ClipBlock(const tavixunit::Canvas& canvas, int64_t x, int64_t y, int64_t w, int64_t h);

// Copies a block of surface pixels (0x00RRGGBB, pitch in pixels) with its top-left pixel at
// window (x, y); gives whether anything was written (the caller then calls SurfaceChanged).
bool CopyBlockToSurface(const tavixunit::Canvas& canvas, const uint32_t* block, int32_t pitch, int32_t w, int32_t h,
                        int64_t x, int64_t y);

// Paints the rectangle left..right-1 x top..bottom-1 of the window in one surface pixel, clipped;
// gives whether anything was written.
bool FillSurfaceRect(const tavixunit::Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom,
                     uint32_t pixel);

}  // namespace qim
