// Pixel-level rasteriser behind the drawing operations: everything here writes surface pixels
// (0x00RRGGBB) inside a canvas's clip box and nothing else. Coordinates are window pixels.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace tavixunit::raster {

// ---- Pixels and spans ---------------------------------------------------------------------------
inline bool InClip(const Canvas& canvas, int32_t x, int32_t y) {
  return x >= canvas.clip.left && x < canvas.clip.right && y >= canvas.clip.top && y < canvas.clip.bottom;
}
void SetPixel(const Canvas& canvas, int32_t x, int32_t y, uint32_t pixel);
void FillRect(const Canvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom,
              uint32_t pixel);  // right and bottom exclusive
void HorizontalSpan(const Canvas& canvas, int32_t y, int32_t x_from, int32_t x_to, uint32_t pixel);  // inclusive

// ---- Lines and circles ---------------------------------------------------------------------------
// A 1-pixel line from (x1, y1) towards (x2, y2); the end point itself is left out.
void ThinLine(const Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel);
// A line of the given width with round ends: every pixel within width / 2 of the segment.
void WideLine(const Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, uint32_t pixel);
// The outline of a circle around (x, y) drawn with a pen of the given width.
void CircleOutline(const Canvas& canvas, int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t pixel);

}  // namespace tavixunit::raster
