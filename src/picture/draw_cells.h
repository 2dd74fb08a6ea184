// The pixel-by-pixel copy from the pixel memory to a canvas that every DrawPicture-style
// operation shares.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace qim {

// Copies the w x h cells from (cell_x, cell_y) on so that cell (cell_x + i, cell_y + j) lands on
// pixel (x + i, y + j) of the canvas, inside its clip box; cells outside the memory read 0. With
// skip_transparent, cells of the transparent colour are left out while transparency is on.
// Gives whether any pixel was written.
bool DrawCells(const tavixunit::Canvas& canvas, int64_t cell_x, int64_t cell_y, int64_t w, int64_t h, int64_t x,
               int64_t y, bool skip_transparent);

}  // namespace qim
