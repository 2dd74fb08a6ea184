// The rasteriser: spans, Bresenham lines, round-ended wide lines and circles over a canvas.

#include "platform/raster.h"

#include <algorithm>
#include <cmath>

namespace tavixunit::raster {
namespace {

// Clamps a wide value into the int32 range so that callers' extreme coordinates stay harmless.
int32_t Clamp32(double v) {
  if (v < -2147483648.0) return INT32_MIN;
  if (v > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

struct Interval {
  double lo = 1.0;
  double hi = 0.0;
  bool Empty() const { return lo > hi; }
};

// Points x with a <= k * x + m <= b; k may be 0.
Interval LinearRange(double k, double m, double a, double b) {
  if (k == 0.0) {
    if (m >= a && m <= b) return {-1e300, 1e300};
    return {};
  }
  double x1 = (a - m) / k;
  double x2 = (b - m) / k;
  if (x1 > x2) std::swap(x1, x2);
  return {x1, x2};
}

Interval Intersect(Interval p, Interval q) { return {std::max(p.lo, q.lo), std::min(p.hi, q.hi)}; }

Interval Hull(Interval p, Interval q) {
  if (p.Empty()) return q;
  if (q.Empty()) return p;
  return {std::min(p.lo, q.lo), std::max(p.hi, q.hi)};
}

Interval DiscRow(double cx, double cy, double r, double y) {
  const double dy = y - cy;
  if (dy * dy >= r * r) return {};
  const double half = std::sqrt(r * r - dy * dy);
  return {cx - half, cx + half};
}

}  // namespace

void SetPixel(const Canvas& canvas, int32_t x, int32_t y, uint32_t pixel) {
  if (canvas.pixels == nullptr || !InClip(canvas, x, y)) return;
  canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch) + static_cast<size_t>(x)] = pixel;
}

void FillRect(const Canvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t pixel) {
  if (canvas.pixels == nullptr) return;
  left = std::max(left, canvas.clip.left);
  top = std::max(top, canvas.clip.top);
  right = std::min(right, canvas.clip.right);
  bottom = std::min(bottom, canvas.clip.bottom);
  if (left >= right || top >= bottom) return;
  for (int32_t y = top; y < bottom; ++y) {
    uint32_t* row = canvas.pixels + static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch);
    std::fill(row + left, row + right, pixel);
  }
}

void HorizontalSpan(const Canvas& canvas, int32_t y, int32_t x_from, int32_t x_to, uint32_t pixel) {
  if (y < canvas.clip.top || y >= canvas.clip.bottom) return;
  x_to = std::min(x_to, canvas.clip.right - 1);
  FillRect(canvas, x_from, y, x_to + 1, y + 1, pixel);
}

void ThinLine(const Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t pixel) {
  if (canvas.pixels == nullptr) return;
  // Steps are computed in closed form from the start so that only the part of the line inside
  // the clip box is walked, however far away its end points lie.
  const __int128 dx = static_cast<__int128>(x2) - x1;
  const __int128 dy = static_cast<__int128>(y2) - y1;
  const __int128 adx = dx < 0 ? -dx : dx;
  const __int128 ady = dy < 0 ? -dy : dy;
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;
  const bool x_major = adx >= ady;
  const __int128 major = x_major ? adx : ady;
  const __int128 minor = x_major ? ady : adx;
  if (major == 0) return;  // a line to its own start point sets nothing
  const int s_major = x_major ? sx : sy;
  const int64_t start_major = x_major ? x1 : y1;
  const int64_t lo_major = x_major ? canvas.clip.left : canvas.clip.top;
  const int64_t hi_major = (x_major ? canvas.clip.right : canvas.clip.bottom) - 1;
  // Steps i in [0, major) whose major coordinate start + s * i lies in [lo, hi].
  __int128 i_from = 0;
  __int128 i_to = major - 1;
  if (s_major > 0) {
    i_from = std::max<__int128>(i_from, lo_major - start_major);
    i_to = std::min<__int128>(i_to, hi_major - start_major);
  } else {
    i_from = std::max<__int128>(i_from, start_major - hi_major);
    i_to = std::min<__int128>(i_to, start_major - lo_major);
  }
  for (__int128 i = i_from; i <= i_to; ++i) {
    // Bresenham's choice: the minor offset rounded to nearest, halves rounded up.
    const __int128 offset = (2 * i * minor + major) / (2 * major);
    const __int128 a = start_major + s_major * i;
    const __int128 b = static_cast<__int128>(x_major ? y1 : x1) + (x_major ? sy : sx) * offset;
    const __int128 x = x_major ? a : b;
    const __int128 y = x_major ? b : a;
    if (y < canvas.clip.top || y >= canvas.clip.bottom || x < canvas.clip.left || x >= canvas.clip.right) continue;
    canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.pitch) + static_cast<size_t>(x)] = pixel;
  }
}

void WideLine(const Canvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, uint32_t pixel) {
  if (canvas.pixels == nullptr || width <= 0) return;
  const double r = width / 2.0;
  // Even widths have no middle pixel: the pen is centred on the pixel corner so that a width of
  // w covers exactly w rows (or columns), the extra one falling on the upper-left side.
  const double shift = (width % 2 == 0) ? 0.5 : 0.0;
  const double ax = x1;
  const double ay = y1;
  const double bx = x2;
  const double by = y2;
  const double dx = bx - ax;
  const double dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  const double len = std::sqrt(len2);
  const double top = std::max<double>(canvas.clip.top, std::floor(std::min(ay, by) - r - 1));
  const double bottom = std::min<double>(canvas.clip.bottom - 1, std::ceil(std::max(ay, by) + r + 1));
  for (int32_t y = Clamp32(top); y <= Clamp32(bottom); ++y) {
    const double py = y + shift;
    Interval row = Hull(DiscRow(ax, ay, r, py), DiscRow(bx, by, r, py));
    if (len2 > 0.0) {
      // The band between the end points: 0 <= projection <= len2 and |cross| < r * len.
      const Interval along = LinearRange(dx, (py - ay) * dy - ax * dx, 0.0, len2);
      Interval across = LinearRange(dy, -(py - ay) * dx - ax * dy, -r * len, r * len);
      across.lo = std::nextafter(across.lo, 1e300);
      across.hi = std::nextafter(across.hi, -1e300);
      row = Hull(row, Intersect(along, across));
    }
    if (row.Empty()) continue;
    // Pixel x is covered when its sample point x + shift lies strictly inside.
    const double from = std::floor(row.lo - shift) + 1.0;
    const double to = std::ceil(row.hi - shift) - 1.0;
    if (from > to) continue;
    const int32_t left = Clamp32(std::max<double>(from, canvas.clip.left));
    const int32_t right = Clamp32(std::min<double>(to, canvas.clip.right - 1));
    if (left <= right) HorizontalSpan(canvas, y, left, right, pixel);
  }
}

void CircleOutline(const Canvas& canvas, int32_t x, int32_t y, int32_t radius, int32_t width, uint32_t pixel) {
  if (canvas.pixels == nullptr || radius < 0) return;
  if (width <= 1) {
    // Midpoint circle: the eight symmetric points of each step.
    int64_t px = radius;
    int64_t py = 0;
    int64_t err = 1 - px;
    while (px >= py) {
      const int64_t pts[8][2] = {{px, py},   {py, px},   {-py, px}, {-px, py},
                                 {-px, -py}, {-py, -px}, {py, -px}, {px, -py}};
      for (const auto& p : pts) {
        const int64_t qx = x + p[0];
        const int64_t qy = y + p[1];
        if (qx >= canvas.clip.left && qx < canvas.clip.right && qy >= canvas.clip.top && qy < canvas.clip.bottom) {
          SetPixel(canvas, static_cast<int32_t>(qx), static_cast<int32_t>(qy), pixel);
        }
      }
      ++py;
      if (err < 0) {
        err += 2 * py + 1;
      } else {
        --px;
        err += 2 * (py - px) + 1;
      }
    }
    return;
  }
  const double half = width / 2.0;
  const double outer = radius + half;
  const double inner = std::max(0.0, radius - half);
  const int32_t top = Clamp32(std::max<double>(canvas.clip.top, std::floor(y - outer)));
  const int32_t bottom = Clamp32(std::min<double>(canvas.clip.bottom - 1, std::ceil(y + outer)));
  for (int32_t row = top; row <= bottom; ++row) {
    const double dy = row - static_cast<double>(y);
    const double o2 = outer * outer - dy * dy;
    if (o2 <= 0.0) continue;
    const double o = std::sqrt(o2);
    const double i2 = inner * inner - dy * dy;
    const double i = i2 > 0.0 ? std::sqrt(i2) : -1.0;
    const int32_t left_from = Clamp32(std::floor(x - o) + 1.0);
    const int32_t right_to = Clamp32(std::ceil(x + o) - 1.0);
    if (i < 0.0) {
      HorizontalSpan(canvas, row, left_from, right_to, pixel);
    } else {
      HorizontalSpan(canvas, row, left_from, Clamp32(std::ceil(x - i) - 1.0), pixel);
      HorizontalSpan(canvas, row, Clamp32(std::floor(x + i) + 1.0), right_to, pixel);
    }
  }
}

}  // namespace tavixunit::raster
