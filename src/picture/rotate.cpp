// Pictures drawn turned by an angle. Every cell is carried to its turned place; where two cells in
// a column land diagonally apart the turn leaves a hole, which the quality setting fills.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "picture/effects.h"
#include "picture/store.h"
#include "picture/transform.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace qim {
namespace {

// Writes window pixels straight into the surface, inside its clip box.
struct Painter {
  tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  bool drawn = false;
  void Put(int64_t x, int64_t y, uint32_t colour) {
    if (canvas.pixels == nullptr || x < canvas.clip.left || x >= canvas.clip.right || y < canvas.clip.top ||
        y >= canvas.clip.bottom) {
      return;
    }
    canvas.pixels[y * canvas.pitch + x] = tavixunit::ColourToPixel(colour);
    drawn = true;
  }
};

// The colour that fills a hole next to cell (cx, cy) of a picture whose cells are x1..x2 x y1..y2.
uint32_t FillColour(int32_t quality, uint32_t colour, int64_t cx, int64_t cy, int64_t x1, int64_t y1, int64_t x2,
                    int64_t y2) {
  if (quality <= 1) return colour;
  const int64_t reach_back = quality >= 3 ? 1 : 0;
  const auto clamp_x = [&](int64_t v) { return static_cast<int32_t>(std::clamp(v, x1, x2)); };
  const auto clamp_y = [&](int64_t v) { return static_cast<int32_t>(std::clamp(v, y1, y2)); };
  return BlockAverage(clamp_x(cx - reach_back), clamp_y(cy - reach_back), clamp_x(cx + 1), clamp_y(cy + 1));
}

}  // namespace

void DrawRotated(const std::string& name, int32_t x, int32_t y, double angle) {
  SelectPicture(name);
  const PictureSelection s = CurrentSelection();
  const int64_t w = int64_t{s.right} - s.left + 1;
  const int64_t h = int64_t{s.bottom} - s.top + 1;
  if (w < 1 || h < 1 || w > kMemoryWidth || h > kMemoryHeight || !std::isfinite(angle)) return;

  const double radians = angle * std::numbers::pi / 180.0;
  const double cosine = std::cos(radians);
  const double sine = std::sin(radians);
  const int64_t centre_x = (w - 1) / 2;  // "SIZEX div 2" and "SIZEY div 2"
  const int64_t centre_y = (h - 1) / 2;
  const int64_t first_x = int64_t{s.left} + 1;
  const int64_t first_y = int64_t{s.top} + 1;
  const int32_t quality = RotationQuality();
  Painter painter;
  for (int64_t i = 0; i < w; ++i) {
    int64_t previous_x = 0;
    int64_t previous_y = 0;
    for (int64_t j = 0; j < h; ++j) {
      const double dx = static_cast<double>(i - centre_x);
      const double dy = static_cast<double>(j - centre_y);
      const int64_t px = std::llround(static_cast<double>(centre_x) + dx * cosine - dy * sine) + x + 1;
      const int64_t py = std::llround(static_cast<double>(centre_y) + dx * sine + dy * cosine) + y + 1;
      const uint32_t colour =
          GetStorePixel(static_cast<int32_t>(std::clamp<int64_t>(first_x + i, 0, kMemoryWidth + 1)),
                        static_cast<int32_t>(std::clamp<int64_t>(first_y + j, 0, kMemoryHeight + 1)));
      painter.Put(px, py, colour);
      // A step of more than one pixel from the cell above leaves a hole beside it.
      if (quality >= 1 && j > 0 && std::abs(px - previous_x) + std::abs(py - previous_y) > 1) {
        const uint32_t fill =
            FillColour(quality, colour, first_x + i, first_y + j, first_x, first_y, first_x + w - 1, first_y + h - 1);
        painter.Put(px + 1, py, fill);
        painter.Put(px, py + 1, fill);
        painter.Put(px + 1, py + 1, fill);
      }
      previous_x = px;
      previous_y = py;
    }
  }
  if (painter.drawn) tavixunit::SurfaceChanged();
}

}  // namespace qim
