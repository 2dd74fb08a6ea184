// Clipping and copying of pixel blocks, shared by the fast picture drawing and the JPEG drawing.

#include "picture/draw_block.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace qim {

// Cuts a placed block down to what the canvas can show, then copies or fills just that part row by
// row. ClipBlock settles the geometry once, and the two writers take their offsets and sizes from
// its result, so bounds are checked there and not per pixel. Both return false when nothing shows.
ClippedBlock ClipBlock(const tavixunit::Canvas& canvas, int64_t x, int64_t y, int64_t w, int64_t h) {
  ClippedBlock out;
  if (canvas.pixels == nullptr || w <= 0 || h <= 0) return out;
  // The clip box is already narrowed to the window, but a stale one must never lead outside it.
  const int64_t left = std::max<int64_t>({x, canvas.clip.left, 0});
  const int64_t top = std::max<int64_t>({y, canvas.clip.top, 0});
  // Right and bottom are exclusive. With x = -3, w = 10 and a clip box from 0 to 800, left is 0
  // and right is 7, giving source_x 3, dest_x 0 and width 7.
  const int64_t right = std::min<int64_t>({x + w, canvas.clip.right, canvas.width});
  const int64_t bottom = std::min<int64_t>({y + h, canvas.clip.bottom, canvas.height});
  if (left >= right || top >= bottom) return out;
  out.source_x = static_cast<int32_t>(left - x);
  out.source_y = static_cast<int32_t>(top - y);
  out.dest_x = static_cast<int32_t>(left);
  out.dest_y = static_cast<int32_t>(top);
  out.width = static_cast<int32_t>(right - left);
  out.height = static_cast<int32_t>(bottom - top);
  return out;
}

bool CopyBlockToSurface(const tavixunit::Canvas& canvas, const uint32_t* block, int32_t pitch, int32_t w, int32_t h,
                        int64_t x, int64_t y) {
  const ClippedBlock part = ClipBlock(canvas, x, y, w, h);
  if (part.Empty() || block == nullptr) return false;
  for (int32_t row = 0; row < part.height; ++row) {
    // Rows step by pitch, not w, so the block may be a rectangle inside a wider image, as
    // EndBufferedDrawing passes it.
    const uint32_t* from = block + static_cast<std::ptrdiff_t>(part.source_y + row) * pitch + part.source_x;
    uint32_t* to = canvas.pixels + static_cast<std::ptrdiff_t>(part.dest_y + row) * canvas.pitch + part.dest_x;
    std::memcpy(to, from, static_cast<size_t>(part.width) * sizeof(uint32_t));
  }
  return true;
}

bool FillSurfaceRect(const tavixunit::Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom,
                     uint32_t pixel) {
  // MovePicture counts on this: moving left, its left strip has right below left and must paint
  // nothing.
  if (right <= left || bottom <= top) return false;
  const ClippedBlock part = ClipBlock(canvas, left, top, right - left, bottom - top);
  if (part.Empty()) return false;
  for (int32_t row = 0; row < part.height; ++row) {
    uint32_t* to = canvas.pixels + static_cast<std::ptrdiff_t>(part.dest_y + row) * canvas.pitch + part.dest_x;
    std::fill(to, to + part.width, pixel);
  }
  return true;
}

}  // namespace qim
