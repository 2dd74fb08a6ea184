// Pictures in memory while the generator draws them, and the shape and blending tools they are
// drawn with. Pixels are 0xAARRGGBB, row by row from the top; x and y count from 0 here because
// these are plain file pixels (the 1-based numbering lives in the file formats that need it).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace gamedata {

using Colour = uint32_t;

// ---- Colours -----------------------------------------------------------------------------------
constexpr Colour Rgb(int32_t r, int32_t g, int32_t b) {
  return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
constexpr int32_t RedOf(Colour c) { return static_cast<int32_t>((c >> 16) & 0xFF); }
constexpr int32_t GreenOf(Colour c) { return static_cast<int32_t>((c >> 8) & 0xFF); }
constexpr int32_t BlueOf(Colour c) { return static_cast<int32_t>(c & 0xFF); }
constexpr int32_t AlphaOf(Colour c) { return static_cast<int32_t>(c >> 24); }

// The see-through colour of skin pictures: pixels of exactly this colour are not drawn.
inline constexpr Colour kSeeThrough = Rgb(123, 123, 0);

Colour Mix(Colour a, Colour b, double t);  // t = 0 gives a, 1 gives b (opaque result)
Colour Shade(Colour c, double factor);     // factor < 1 darker, > 1 lighter (towards white)
Colour WithAlpha(Colour c, int32_t alpha);

// ---- Image -------------------------------------------------------------------------------------
struct Image {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Colour> pixels;

  Image() = default;
  Image(int32_t w, int32_t h, Colour fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  Colour& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
  Colour At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

void Blend(Image& image, int32_t x, int32_t y, Colour colour, double coverage);              // clipped, opaque result
void FillRect(Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, Colour colour);  // inclusive
void Paste(Image& target, const Image& source, int32_t x, int32_t y);                        // opaque copy, clipped
Image Crop(const Image& source, int32_t x, int32_t y, int32_t w, int32_t h);
Image ScaleNearest(const Image& source, int32_t factor);
Image ScaleDown(const Image& source, int32_t divisor);  // box filter

// ---- Shapes as signed distances (negative inside, in pixels) -----------------------------------
struct Point {
  double x = 0;
  double y = 0;
};
using Distance = std::function<double(double x, double y)>;

double BoxDistance(double x, double y, double x0, double y0, double x1, double y1, double radius);
double CircleDistance(double x, double y, double cx, double cy, double radius);
double SegmentDistance(double x, double y, Point a, Point b, double radius);  // a capsule
double PolygonDistance(double x, double y, const std::vector<Point>& points);

// Paints the inside of a shape with edge antialiasing, over the pixel box x0..x1, y0..y1.
void PaintShape(Image& image, const Distance& shape, Colour colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
void PaintShape(Image& image, const Distance& shape, Colour colour);  // the whole image
// Paints a ring of the given width just outside the shape's edge (an outline).
void PaintOutline(Image& image, const Distance& shape, double width, Colour colour);
// Paints with a colour that depends on the pixel (gradients), antialiased at the edge.
void PaintShaded(Image& image, const Distance& shape, const std::function<Colour(int32_t x, int32_t y)>& colour);
void PaintShaded(Image& image, const Distance& shape, const std::function<Colour(int32_t x, int32_t y)>& colour,
                 int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// ---- Deterministic noise -----------------------------------------------------------------------
struct Noise {
  uint32_t state = 0x9E3779B9u;
  uint32_t Next();
  double Unit();    // 0 .. 1
  double Signed();  // -1 .. 1
};

}  // namespace gamedata
