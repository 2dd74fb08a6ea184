// One loop for all pixel-by-pixel drawing. Only the visible part of the block is walked, so a
// picture placed far off the window costs nothing.

#include "picture/draw_cells.h"

#include <cstddef>

#include "picture/draw_block.h"
#include "picture/store.h"
#include "platform/draw.h"

namespace qim {

bool DrawCells(const tavixunit::Canvas& canvas, int64_t cell_x, int64_t cell_y, int64_t w, int64_t h, int64_t x,
               int64_t y, bool skip_transparent) {
  const ClippedBlock part = ClipBlock(canvas, x, y, w, h);
  if (part.Empty()) return false;
  const bool skip = skip_transparent && TransparencyOn();
  const uint32_t transparent = TransparentColour();
  const uint32_t* cells = StoreCells();
  bool written = false;
  for (int32_t row = 0; row < part.height; ++row) {
    const int64_t cy = cell_y + part.source_y + row;
    uint32_t* to = canvas.pixels + static_cast<std::ptrdiff_t>(part.dest_y + row) * canvas.pitch + part.dest_x;
    const bool row_inside = cy >= 1 && cy <= kMemoryHeight;
    const uint32_t* row_cells = row_inside ? cells + (cy - 1) * kMemoryWidth : nullptr;
    for (int32_t k = 0; k < part.width; ++k) {
      const int64_t cx = cell_x + part.source_x + k;
      const uint32_t colour = row_inside && cx >= 1 && cx <= kMemoryWidth ? row_cells[cx - 1] : 0;
      if (skip && colour == transparent) continue;
      to[k] = tavixunit::ColourToPixel(colour);
      written = true;
    }
  }
  return written;
}

}  // namespace qim
