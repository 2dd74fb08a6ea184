// Window regions: unions of rectangles that give the main window the outline of its skin.
// The window system keeps the region once it is set; ours are plain values.

#include <algorithm>

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/services.h"
#include "platform/types.h"

namespace tavixunit {

Region NoRegion() { return Region{}; }

Region RectRegion(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // A rectangle given corner first or corner last is the same rectangle.
  Region region;
  region.none = false;
  region.rects.push_back({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  return region;
}

void CombineRegions(Region& into, const Region& other) {
  // A piece that could not be made is left out of the union; the first real piece starts it.
  if (other.none) return;
  if (into.none) {
    into = other;
    return;
  }
  into.rects.insert(into.rects.end(), other.rects.begin(), other.rects.end());
}

bool RegionContains(const Region& region, int32_t x, int32_t y) {
  // "No region" holds no point of its own: it is not a shape at all.
  if (region.none) return false;
  return std::any_of(region.rects.begin(), region.rects.end(),
                     [x, y](const Rect& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

void SetWindowRegion(const Region& region, bool redraw) {
  std::vector<Rect> rects;
  rects.reserve(region.rects.size());
  for (const Rect& r : region.rects) {
    if (r.right > r.left && r.bottom > r.top) rects.push_back(r);
  }
  backend::SetWindowShape(rects, region.none);
  if (redraw) {
    // The window system repaints a window whose outline changed: a paint notification for all of it.
    const backend::Pixels pixels = backend::Surface();
    internal::RecordDamage(0, 0, pixels.width, pixels.height);
  }
}

}  // namespace tavixunit
