// The 13 pointer shapes: white shapes with a black outline (the Windows look players know),
// antialiased through the alpha channel.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "gamedata/art.h"

namespace gamedata {

namespace {

constexpr Colour kFill = Rgb(255, 255, 255), kEdge = Rgb(0, 0, 0);
// How far, in pixels, the black outline reaches beyond the shape itself.
constexpr double kEdgeWidth = 1.2;

// Coverage of a shape with its outline, as alpha over a clear 32 x 32 picture.
Image Pointer(const Distance& shape, Colour fill = kFill) {
  Image image(32, 32, 0);
  for (int32_t y = 0; y < 32; ++y)
    for (int32_t x = 0; x < 32; ++x) {
      // The distance is negative inside the shape and positive outside. At d = 0.7 outer is 1 and
      // inner 0, a solid black pixel; at d = 0 both colours mix half and half; at d = 1.2 outer is
      // 0.5, black with alpha 128.
      const double d = shape(x, y);
      const double outer = std::clamp(0.5 - (d - kEdgeWidth), 0.0, 1.0);  // shape grown by the edge
      const double inner = std::clamp(0.5 - d, 0.0, 1.0);
      // Has to come before the division by outer below. Pixels skipped here, from d = 1.7
      // outwards, keep alpha 0.
      if (outer <= 0) continue;
      const int32_t alpha = static_cast<int32_t>(std::lround(outer * 255));
      image.At(x, y) = WithAlpha(Mix(kEdge, fill, inner / outer), alpha);
    }
  return image;
}

// The smallest distance belongs to the nearest part, so the outline runs around the joined shape
// and not around each part.
double Union(std::initializer_list<double> distances) { return std::min(distances); }

// An arrow pointing right with its tip at (tip_x, y), rotated for the other directions.
Distance DirectionArrow(int32_t quarter_turns) {
  return [quarter_turns](double x, double y) {
    // 15.5 is the middle of pixels 0 to 31, so a turned arrow stays centred.
    double u = x - 15.5, v = y - 15.5;
    // Turns the sampled point, not the arrow. With one turn the pixel position (15.5, 29) gives
    // (0, 13.5), then (13.5, 0), which is the tip: the arrow points down. The pair holds copies,
    // so u is not overwritten before v is worked out from it.
    for (int32_t k = 0; k < quarter_turns; ++k) std::tie(u, v) = std::make_pair(v, -u);
    const std::vector<Point> head = {{13.5, 0}, {2, -10}, {2, -4}, {-12, -4}, {-12, 4}, {2, 4}, {2, 10}};
    return PolygonDistance(u, v, head);
  };
}

Distance Hand(bool pointing) {
  return [pointing](double x, double y) {
    const double palm = BoxDistance(x, y, 9, 15, 24, 28, 4);
    if (pointing) {
      // The first segment is the raised finger; Select.cur's hot spot (11, 1) sits at its upper
      // end.
      return Union({palm, SegmentDistance(x, y, {11.5, 3}, {11.5, 16}, 2.4),
                    SegmentDistance(x, y, {16, 12}, {16, 17}, 2.3), SegmentDistance(x, y, {20.2, 13}, {20.2, 18}, 2.2),
                    SegmentDistance(x, y, {24, 15}, {24, 20}, 2.0), SegmentDistance(x, y, {5, 17}, {9.5, 22}, 2.2)});
    }
    // A closed hand: the knuckles in a row over the palm, the thumb folded in.
    return Union({BoxDistance(x, y, 8, 13, 25, 26, 5), SegmentDistance(x, y, {10.5, 12}, {10.5, 15}, 2.4),
                  SegmentDistance(x, y, {15, 10.5}, {15, 14}, 2.4),
                  SegmentDistance(x, y, {19.5, 10.5}, {19.5, 14}, 2.4),
                  SegmentDistance(x, y, {23.5, 12}, {23.5, 15}, 2.2), SegmentDistance(x, y, {6, 18}, {9, 20}, 2.2)});
  };
}

Distance ArrowPointer() {
  const std::vector<Point> arrow = {{1, 1}, {1, 22}, {6, 17.5}, {10, 26}, {13.5, 24.5}, {9.6, 16.4}, {16, 16.4}};
  // The points are captured by value because the returned function outlives this call.
  return [arrow](double x, double y) { return PolygonDistance(x, y, arrow); };
}

}  // namespace

std::vector<CursorPicture> MakeCursors() {
  std::vector<CursorPicture> cursors;
  // The hot spot is in pixels of the 32 x 32 picture and should lie on the part of the shape that
  // points.
  const auto add = [&](const char* file, const Distance& shape, int32_t hx, int32_t hy, Colour fill = kFill) {
    cursors.push_back({file, Pointer(shape, fill), hx, hy});
  };
  add("Arrow.cur", ArrowPointer(), 1, 1);
  add(
      "Wait.cur",
      [](double x, double y) {
        const std::vector<Point> glass = {{8, 3},   {24, 3}, {24, 6}, {17.5, 15.5}, {24, 25},
                                          {24, 28}, {8, 28}, {8, 25}, {14.5, 15.5}, {8, 6}};
        return PolygonDistance(x, y, glass);
      },
      16, 16, Rgb(250, 226, 150));
  add(
      "Forward.cur",
      [](double x, double y) {
        const std::vector<Point> chevron1 = {{4, 4}, {11, 4}, {22, 16}, {11, 28}, {4, 28}, {15, 16}};
        // The second chevron's tip (27, 16) is the hot spot.
        const std::vector<Point> chevron2 = {{14, 8}, {19, 8}, {27, 16}, {19, 24}, {14, 24}, {22, 16}};
        return Union({PolygonDistance(x, y, chevron1), PolygonDistance(x, y, chevron2)});
      },
      27, 16);
  add("Right.cur", DirectionArrow(0), 29, 16);
  add("Left.cur", DirectionArrow(2), 2, 15);
  add("Down.cur", DirectionArrow(1), 15, 29);
  add("Up.cur", DirectionArrow(3), 16, 2);
  add("Select.cur", Hand(true), 11, 1);
  add(
      "Type.cur",
      [](double x, double y) {
        return Union({BoxDistance(x, y, 14.6, 5, 16.4, 27, 0), BoxDistance(x, y, 10.5, 4, 20.5, 5.6, 0.6),
                      BoxDistance(x, y, 10.5, 26.4, 20.5, 28, 0.6)});
      },
      15, 16);
  add(
      "Magnifier.cur",
      [](double x, double y) {
        // The absolute value turns the disc into a band 1.8 to each side of radius 8, so the glass
        // stays clear around the hot spot at its centre.
        const double lens = std::abs(CircleDistance(x, y, 12, 12, 8)) - 1.8;
        return Union({lens, SegmentDistance(x, y, {18, 18}, {27, 27}, 2.6)});
      },
      12, 12, Rgb(200, 226, 255));
  add(
      "Use.cur",
      [](double x, double y) {
        // A cog: a disc with eight teeth and a hole.
        const double a = std::atan2(y - 16, x - 16);
        // The cosine peaks eight times in a full turn. At angle 0 it is 1 and the radius 11.5, a
        // tooth; at 22.5 degrees it is -1 and the radius 9, a gap.
        const double teeth = std::cos(a * 8) > 0.3 ? 11.5 : 9.0;
        // Taking the larger of the disc and the negated hole cuts the hole out: at the centre the
        // result is 3.5, well outside the shape.
        return std::max(CircleDistance(x, y, 16, 16, teeth), -CircleDistance(x, y, 16, 16, 3.5));
      },
      16, 16, Rgb(214, 214, 222));
  add("Pick.cur", Hand(false), 16, 16);
  add(
      "Ring.cur", [](double x, double y) { return std::abs(CircleDistance(x, y, 15.5, 15.5, 10)) - 2.2; }, 15, 15,
      Rgb(250, 214, 110));
  return cursors;
}

}  // namespace gamedata
