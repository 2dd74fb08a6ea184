/*
 * Does the colour arithmetic, copying, scaling and antialiased painting for the generator's
 * pictures. A shape is a function giving the signed distance of a pixel from its edge; the
 * painting functions turn that into coverage, 0.5 minus the distance, and hand it to Blend, which
 * mixes the colour into the image. Mixing and shading give opaque colours, so partial alpha comes
 * from WithAlpha. Noise stands apart and repeats the same sequence for the same starting state.
 */
#include "gamedata/image.h"

#include <algorithm>
#include <cmath>

namespace gamedata {

namespace {
int32_t Channel(double v) { return std::clamp(static_cast<int32_t>(std::lround(v)), 0, 255); }
}  // namespace

Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgb(Channel(RedOf(a) + (RedOf(b) - RedOf(a)) * t), Channel(GreenOf(a) + (GreenOf(b) - GreenOf(a)) * t),
             Channel(BlueOf(a) + (BlueOf(b) - BlueOf(a)) * t));
}

// Above 1 the excess is the share of the way to white: red 100 at factor 1.2 becomes 100 + 155 *
// 0.2 = 131, and from 2 on the result is white.
Colour Shade(Colour c, double factor) {
  if (factor <= 1.0) return Rgb(Channel(RedOf(c) * factor), Channel(GreenOf(c) * factor), Channel(BlueOf(c) * factor));
  return Mix(c, Rgb(255, 255, 255), factor - 1.0);
}

Colour WithAlpha(Colour c, int32_t alpha) {
  return (c & 0x00FFFFFFu) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}

void Blend(Image& image, int32_t x, int32_t y, Colour colour, double coverage) {
  if (!image.Inside(x, y) || coverage <= 0.0) return;
  Colour& cell = image.At(x, y);
  // The old alpha plays no part: partial coverage over a transparent pixel mixes with its hidden
  // colour and leaves it opaque.
  cell = coverage >= 1.0 ? (colour | 0xFF000000u) : Mix(cell, colour, coverage);
}

void FillRect(Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour colour) {
  for (int32_t y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y)
    for (int32_t x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) image.At(x, y) = colour;
}

// Alpha and the see-through colour are copied like any other pixel value; nothing is blended.
void Paste(Image& target, const Image& source, int32_t x, int32_t y) {
  for (int32_t j = 0; j < source.height; ++j)
    for (int32_t i = 0; i < source.width; ++i)
      if (target.Inside(x + i, y + j)) target.At(x + i, y + j) = source.At(i, j);
}

// The result is always w by h; where the area reaches past the source it stays opaque black.
Image Crop(const Image& source, int32_t x, int32_t y, int32_t w, int32_t h) {
  Image out(w, h, Rgb(0, 0, 0));
  for (int32_t j = 0; j < h; ++j)
    for (int32_t i = 0; i < w; ++i)
      if (source.Inside(x + i, y + j)) out.At(i, j) = source.At(x + i, y + j);
  return out;
}

Image ScaleNearest(const Image& source, int32_t factor) {
  Image out(source.width * factor, source.height * factor, 0);
  for (int32_t y = 0; y < out.height; ++y)
    for (int32_t x = 0; x < out.width; ++x) out.At(x, y) = source.At(x / factor, y / factor);
  return out;
}

// Averages blocks of divisor by divisor pixels. Columns and rows that do not fill a block are
// dropped, so a width of 7 halved gives 3, and alpha is not averaged: the result is opaque.
Image ScaleDown(const Image& source, int32_t divisor) {
  Image out(source.width / divisor, source.height / divisor, 0);
  const double n = static_cast<double>(divisor) * divisor;
  for (int32_t y = 0; y < out.height; ++y)
    for (int32_t x = 0; x < out.width; ++x) {
      double r = 0, g = 0, b = 0;
      for (int32_t j = 0; j < divisor; ++j)
        for (int32_t i = 0; i < divisor; ++i) {
          const Colour c = source.At(x * divisor + i, y * divisor + j);
          r += RedOf(c);
          g += GreenOf(c);
          b += BlueOf(c);
        }
      out.At(x, y) = Rgb(Channel(r / n), Channel(g / n), Channel(b / n));
    }
  return out;
}

// Measures to a box shrunk by the radius, then subtracts the radius, which rounds the corners. For
// a box from 0 to 10 both ways with radius 2, the point (13, 5) has qx = 5 and qy = -3, giving 5 -
// 2 = 3; the centre gives -3 - 2 = -5.
double BoxDistance(double x, double y, double x0, double y0, double x1, double y1, double radius) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  const double hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
  const double qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
  const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
  return outside + std::min(std::max(qx, qy), 0.0) - radius;
}

double CircleDistance(double x, double y, double cx, double cy, double radius) {
  return std::hypot(x - cx, y - cy) - radius;
}

double SegmentDistance(double x, double y, Point a, Point b, double radius) {
  const double px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
  const double len = bx * bx + by * by;
  // len is the squared length, so t is the position along the segment from 0 to 1. Clamping it
  // gives the round ends, and a segment of no length becomes a circle.
  const double t = len > 0 ? std::clamp((px * bx + py * by) / len, 0.0, 1.0) : 0.0;
  return std::hypot(px - bx * t, py - by * t) - radius;
}

// Takes the distance to the nearest edge and makes it negative when a ray from the point crosses
// the outline an odd number of times. j starts at the last point, which closes the outline; with
// no points the loop does not run and everything counts as far outside.
double PolygonDistance(double x, double y, const std::vector<Point>& points) {
  double best = 1e9;
  bool inside = false;
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point a = points[j], b = points[i];
    best = std::min(best, SegmentDistance(x, y, a, b, 0.0));
    // The first test passes only when the ends lie on different sides of y, so the division never
    // meets a horizontal edge.
    if (((b.y > y) != (a.y > y)) && (x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x)) inside = !inside;
  }
  return inside ? -best : best;
}

// A pixel on the edge is half covered, one half a pixel or more inside fully, one as far outside
// not at all. The box only limits the work, so it must also hold the soft edge or the shape is cut
// off.
void PaintShape(Image& image, const Distance& shape, Colour colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  for (int32_t y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y)
    for (int32_t x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x)
      Blend(image, x, y, colour, 0.5 - shape(x, y));
}

void PaintShape(Image& image, const Distance& shape, Colour colour) {
  PaintShape(image, shape, colour, 0, 0, image.width - 1, image.height - 1);
}

void PaintOutline(Image& image, const Distance& shape, double width, Colour colour) {
  // Folds the distance around the middle of the ring: with width 2, distances 0 and 2 become its
  // edges and 1 its centre.
  PaintShape(
      image, [&](double x, double y) { return std::abs(shape(x, y) - width / 2) - width / 2; }, colour);
}

void PaintShaded(Image& image, const Distance& shape, const std::function<Colour(int32_t x, int32_t y)>& colour,
                 int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  for (int32_t y = std::max(0, y0); y <= std::min(image.height - 1, y1); ++y)
    for (int32_t x = std::max(0, x0); x <= std::min(image.width - 1, x1); ++x) {
      const double cover = 0.5 - shape(x, y);
      // The colour function is called only for pixels the shape touches.
      if (cover > 0) Blend(image, x, y, colour(x, y), cover);
    }
}

void PaintShaded(Image& image, const Distance& shape, const std::function<Colour(int32_t x, int32_t y)>& colour) {
  PaintShaded(image, shape, colour, 0, 0, image.width - 1, image.height - 1);
}

// An xorshift step: a state of 0 would stay 0 for ever, so a seed must not be zero.
uint32_t Noise::Next() {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// The upper 24 bits divided by 2 to the power 24: 0 can occur, 1 cannot.
double Noise::Unit() { return (Next() >> 8) / 16777216.0; }
double Noise::Signed() { return Unit() * 2.0 - 1.0; }

}  // namespace gamedata
