// A picture's shape as a window region: its non-transparent pixels gathered into rectangles that
// grow right along a row and then down while the next row starts opaque.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/draw.h"
#include "picture/store.h"

namespace qim {
namespace {

// The visited map holds one flag per pixel of the picture. A picture larger than the pixel memory
// can only hold black cells beyond it, so the map (and the region) stops at the memory's size.
constexpr int64_t kMaxRegionWidth = kMemoryWidth;
constexpr int64_t kMaxRegionHeight = kMemoryHeight;

class VisitedMap {
 public:
  VisitedMap(int64_t left, int64_t top, int32_t width, int32_t height)
      : left_(left), top_(top), width_(width), flags_(static_cast<size_t>(width) * static_cast<size_t>(height), 0) {}
  bool Visited(int64_t x, int64_t y) const { return flags_[Slot(x, y)] != 0; }
  void Mark(int64_t x, int64_t y) { flags_[Slot(x, y)] = 1; }

 private:
  size_t Slot(int64_t x, int64_t y) const { return static_cast<size_t>((y - top_) * width_ + (x - left_)); }
  int64_t left_;
  int64_t top_;
  int64_t width_;
  std::vector<uint8_t> flags_;
};

uint32_t Cell(int64_t x, int64_t y) {
  if (x < 1 || x > kMemoryWidth || y < 1 || y > kMemoryHeight) return 0;
  return GetStorePixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
}

}  // namespace

tavixunit::Region PictureRegion(const std::string& name, int32_t dx, int32_t dy) {
  SelectPicture(name);
  const PictureSelection s = CurrentSelection();
  const int64_t l = int64_t{s.left} + 1;
  const int64_t t = int64_t{s.top} + 1;
  const int64_t r = std::min(int64_t{s.right} + 1, l + kMaxRegionWidth - 1);
  const int64_t b = std::min(int64_t{s.bottom} + 1, t + kMaxRegionHeight - 1);
  tavixunit::Region region;  // none until the first rectangle
  if (r < l || b < t) return region;
  // The transparent colour marks the holes whether transparency is on or off.
  const uint32_t transparent = TransparentColour();
  VisitedMap visited(l, t, static_cast<int32_t>(r - l + 1), static_cast<int32_t>(b - t + 1));
  for (int64_t y = t; y <= b; ++y) {
    for (int64_t x = l; x <= r; ++x) {
      if (Cell(x, y) == transparent || visited.Visited(x, y)) continue;
      int64_t cx = x;
      int64_t cy = y;
      while (cx <= r && cy <= b) {
        if (Cell(cx, cy) == transparent || visited.Visited(cx, cy)) break;
        visited.Mark(cx, cy);
        ++cx;
        if (cx > r) {
          // The row is opaque to the right edge: go on with the next row if it starts opaque.
          const int64_t saved = cx;
          cx = x;
          ++cy;
          if (cy > b || Cell(x, cy) == transparent || visited.Visited(x, cy)) {
            cx = saved;
            --cy;
            break;
          }
        }
      }
      // Columns x..cx-1, rows y..cy; rows above that were visited past cx stay outside, as they always have.
      tavixunit::CombineRegions(
          region, tavixunit::RectRegion(static_cast<int32_t>(x - l + dx), static_cast<int32_t>(y - t + dy),
                                        static_cast<int32_t>(cx - l + dx), static_cast<int32_t>(cy - t + dy + 1)));
      visited.Mark(x, y);
    }
  }
  return region;
}

}  // namespace qim
