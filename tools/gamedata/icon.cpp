/*
 * Draws the icon from signed-distance shapes and packs it as a PNG, with zlib doing the
 * compression and the checksums. MakeIcon sets how many pixels one grid step takes, then paints
 * from back to front: square, line, tiles. Each shape is described in grid steps and goes through
 * Canvas::Scaled, which makes it a pixel distance for the painting tools. EncodePng turns the
 * finished pixels into filtered rows, compresses them and frames the result in chunks.
 */
#include "gamedata/icon.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace gamedata {

namespace {

// Shapes are laid out on a 256 x 256 grid and scaled to the size drawn.
constexpr double kGrid = 256.0;
constexpr double kSquare0 = 12, kSquare1 = 244, kSquareRadius = 44;
constexpr double kTileWidth = 76, kTileHeight = 96, kTileRadius = 9;
constexpr Point kTileA{28, 84};  // upper left corners
constexpr Point kTileB{152, 112};
constexpr double kLineY = 48;  // the line leaves the top of one tile and enters the top of the other

constexpr Colour kSeaTop = Rgb(44, 104, 146);
constexpr Colour kSeaBottom = Rgb(16, 40, 74);
constexpr Colour kShadow = Rgb(8, 20, 38);
constexpr Colour kTileSide = Rgb(190, 160, 108);
constexpr Colour kTileFace = Rgb(252, 247, 232);
constexpr Colour kTileEdge = Rgb(140, 116, 74);
constexpr Colour kSun = Rgb(200, 46, 44);
constexpr Colour kSunCore = Rgb(246, 196, 64);
constexpr Colour kLine = Rgb(255, 208, 72);
constexpr Colour kLineEdge = Rgb(104, 64, 8);

struct Canvas {
  Image image;
  double unit = 1;  // pixels per grid step

  // A grid shape as a pixel distance, sampled at pixel centres.
  Distance Scaled(const std::function<double(double, double)>& shape) const {
    const double u = unit;
    // The pixel is taken to the grid for the shape, and the answer is multiplied back into pixels,
    // so the soft edge stays one pixel wide at any size. At size 48 the unit is 0.1875: pixel 10
    // samples grid position 56, and a distance of 8 steps becomes 1.5 pixels. The lambda holds a
    // copy of the unit, not a reference to the canvas.
    return [shape, u](double x, double y) { return shape((x + 0.5) / u, (y + 0.5) / u) * u; };
  }
};

Distance Box(const Canvas& c, double x0, double y0, double x1, double y1, double radius) {
  return c.Scaled([=](double x, double y) { return BoxDistance(x, y, x0, y0, x1, y1, radius); });
}

// The rounded square keeps a soft edge in its alpha, so the icon sits cleanly on any menu colour.
void PaintSquare(Canvas& c) {
  const Distance square = Box(c, kSquare0, kSquare0, kSquare1, kSquare1, kSquareRadius);
  for (int32_t y = 0; y < c.image.height; ++y) {
    const Colour sea = Mix(kSeaTop, kSeaBottom, static_cast<double>(y) / c.image.height);
    for (int32_t x = 0; x < c.image.width; ++x) {
      // Coverage becomes alpha here: a pixel exactly on the edge gets 0.5, stored as 128. The
      // pixel is set directly because Blend gives opaque results; for the same reason shapes
      // painted later must stay clear of this soft edge.
      const double cover = std::clamp(0.5 - square(x, y), 0.0, 1.0);
      if (cover > 0) c.image.At(x, y) = WithAlpha(sea, static_cast<int32_t>(cover * 255 + 0.5));
    }
  }
}

// Three boxes of one size are stacked from back to front, shadow, side and face, the lower ones
// shifted right and down so that they show past the face.
void PaintTile(Canvas& c, Point at) {
  const double x1 = at.x + kTileWidth, y1 = at.y + kTileHeight;
  PaintShape(c.image, Box(c, at.x + 6, at.y + 8, x1 + 6, y1 + 8, kTileRadius), Mix(kSeaBottom, kShadow, 0.7));
  PaintShape(c.image, Box(c, at.x + 4, at.y + 4, x1 + 4, y1 + 4, kTileRadius), kTileSide);
  const Distance face = Box(c, at.x, at.y, x1, y1, kTileRadius);
  PaintShaded(c.image, face, [&](int32_t, int32_t y) {
    // y is a pixel row while at.y is in grid steps, so the row is divided by the unit before the
    // two are compared.
    return Mix(kTileFace, Shade(kTileFace, 0.9), (y / c.unit - at.y) / kTileHeight);
  });
  // Two grid steps, but at least one pixel: at size 48 they would come to 0.375 pixels and the
  // outline would fade.
  PaintOutline(c.image, face, std::max(1.0, 2 * c.unit), kTileEdge);
  // The same motif on both: a pair of one kind.
  const Point centre{at.x + kTileWidth / 2, at.y + kTileHeight / 2};
  PaintShape(c.image, c.Scaled([=](double x, double y) { return CircleDistance(x, y, centre.x, centre.y, 22); }), kSun);
  PaintShape(c.image, c.Scaled([=](double x, double y) { return CircleDistance(x, y, centre.x, centre.y, 9); }),
             kSunCore);
}

void PaintLine(Canvas& c) {
  // The ends stop 4 steps above the tiles, but the rounded caps reach 5.5 and 9 steps further, so
  // both passes run in under the tiles, which are painted later, and no gap shows.
  const Point a{kTileA.x + kTileWidth / 2, kTileA.y - 4};
  const Point b{kTileB.x + kTileWidth / 2, kTileB.y - 4};
  const std::vector<Point> corners = {a, {a.x, kLineY}, {b.x, kLineY}, b};
  // The whole path is painted in the wide dark colour before the narrow bright one; done segment
  // by segment, the dark edge of one would cut across the bright end of the one before. The rim
  // left showing is 3.5 steps wide.
  for (const auto& [line_radius, colour] : {std::pair{9.0, kLineEdge}, std::pair{5.5, kLine}}) {
    // A plain copy, since lambdas before C++20 cannot capture a structured binding.
    const double radius = line_radius;
    for (size_t k = 0; k + 1 < corners.size(); ++k) {
      const Point p = corners[k], q = corners[k + 1];
      PaintShape(c.image, c.Scaled([=](double x, double y) { return SegmentDistance(x, y, p, q, radius); }), colour);
    }
  }
}

// Highest byte first, as PNG stores its numbers: 256 becomes 00 00 01 00.
void Put32(Bytes& out, uint32_t value) {
  for (int32_t shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so its start is noted after the
  // length is written.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

// The canvas starts fully transparent. The line must come before the tiles, which cover its ends.
Image MakeIcon(int32_t size) {
  Canvas c{Image(size, size, 0x00000000u), size / kGrid};
  PaintSquare(c);
  PaintLine(c);
  PaintTile(c, kTileA);
  PaintTile(c, kTileB);
  return c.image;
}

std::string IconFileName(int32_t size) { return "velmora-" + std::to_string(size) + ".png"; }

Bytes EncodePng(const Image& image) {
  // Each row: filter type 0 (none), then R, G, B, A.
  Bytes raw;
  raw.reserve(static_cast<size_t>(image.height) * (1 + 4 * static_cast<size_t>(image.width)));
  for (int32_t y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int32_t x = 0; x < image.width; ++x) {
      const Colour p = image.At(x, y);
      // The colour is stored as it is, not multiplied by alpha, which is what PNG expects.
      for (int32_t channel : {RedOf(p), GreenOf(p), BlueOf(p), AlphaOf(p)})
        raw.push_back(static_cast<uint8_t>(channel));
    }
  }
  // compressBound gives the worst case, so the buffer is large enough; compress2 then replaces
  // packed_size with the real length, and the resize below drops the unused tail.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("PNG: compression failed");
  packed.resize(packed_size);

  Bytes header;
  Put32(header, static_cast<uint32_t>(image.width));
  Put32(header, static_cast<uint32_t>(image.height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

void WriteIcons(const std::string& folder) {
  for (int32_t size : kIconSizes) WriteFile(folder + "/" + IconFileName(size), EncodePng(MakeIcon(size)));
}

}  // namespace gamedata
