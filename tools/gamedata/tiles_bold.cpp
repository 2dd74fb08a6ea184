/*
 * Draws one set of tile pictures from geometry, with no image files read. Each motif is a function
 * giving the signed distance from a point to its outline, negative inside, and a table indexed by
 * kind holds these functions beside their names. A tile is painted in layers, edge, face and then
 * motif, by handing such functions to PaintShape, and the sheet is put together from finished
 * tiles. The table is constant and nothing else is shared, so calls may come in any order.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "gamedata/art.h"

namespace gamedata {

namespace {

// The "bold" set, for players who see less well: one large, plain shape a tile, near-black on a
// white face (far above 7:1), and the shapes chosen so that every two of them cover different
// parts of the face. What a player sees from a distance is where the ink is, so the kinds differ
// in that, not in colour or in a fine detail.
constexpr double kCx = 37.0, kCy = 46.0;  // the middle of the shown face
// The ink is the motif's colour alone; the edge has its own constant, so either can change without
// the other.
constexpr Colour kInk = Rgb(16, 16, 20);
constexpr Colour kFace = Rgb(252, 252, 248);
constexpr Colour kEdge = Rgb(20, 20, 24);
// Fills a tile before anything is painted, so it stays visible outside the rounded edge; the sheet
// starts from the same colour.
constexpr Colour kGapColour = Rgb(70, 70, 76);

using Shape = double (*)(double x, double y);

// Inside is negative, so the smaller distance wins: with -2 and 5 the point lies in the first
// shape and the result is -2.
double Union(double a, double b) { return std::min(a, b); }
// Keeps what is in a and not in b, by turning b inside out. A point 3 deep in a and 1 deep in b
// gives max(-3, 1) = 1, which is outside. The order of the arguments matters, unlike in Union.
double Cut(double a, double b) { return std::max(a, -b); }
// Corners are offsets from the face's middle, with y growing downwards, so a negative y0 lies
// above it. Give the upper left corner first.
double Box(double x, double y, double x0, double y0, double x1, double y1) {
  return BoxDistance(x, y, kCx + x0, kCy + y0, kCx + x1, kCy + y1, 0.0);
}
double Disc(double x, double y, double dx, double dy, double r) { return CircleDistance(x, y, kCx + dx, kCy + dy, r); }
// Takes offsets from the middle and moves them before measuring. The points must follow the
// outline in order, since each is joined to the next. The moved list is built anew at each call,
// that is, for each point measured.
double Poly(double x, double y, std::initializer_list<Point> points) {
  std::vector<Point> moved;
  for (const Point& p : points) moved.push_back({kCx + p.x, kCy + p.y});
  return PolygonDistance(x, y, moved);
}
// A thick line between two offsets from the middle; r is half its thickness, so 6 gives a stroke
// 12 pixels wide.
double Bar(double x, double y, double ax, double ay, double bx, double by, double r) {
  return SegmentDistance(x, y, {kCx + ax, kCy + ay}, {kCx + bx, kCy + by}, r);
}

// The shape is a plain function pointer, so a lambda in the table can capture nothing; any sizes
// it needs have to be written in its body.
struct BoldMotif {
  const char* name;
  Shape shape;
};

// Every shape keeps within 23 pixels across and 29 up and down of the face's middle (46 x 58). The deal never uses
// kinds 36, 44 and 45: the hexagon and the half disc, nearest the disc and the side dots, go there.
constexpr std::array<BoldMotif, kTileKinds> kBold = {{
    {"Disc", [](double x, double y) { return Disc(x, y, 0, 0, 23); }},
    {"Block", [](double x, double y) { return Box(x, y, -22, -27, 22, 27); }},
    {"Triangle up", [](double x, double y) { return Poly(x, y, {{0, -27}, {23, 22}, {-23, 22}}); }},
    {"Triangle down", [](double x, double y) { return Poly(x, y, {{-23, -22}, {23, -22}, {0, 27}}); }},
    {"Diamond", [](double x, double y) { return Poly(x, y, {{0, -29}, {23, 0}, {0, 29}, {-23, 0}}); }},
    {"Plus", [](double x, double y) { return Union(Box(x, y, -7, -27, 7, 27), Box(x, y, -23, -7, 23, 7)); }},
    {"Cross", [](double x, double y) { return Union(Bar(x, y, -17, -22, 17, 22, 6), Bar(x, y, 17, -22, -17, 22, 6)); }},
    {"Ring", [](double x, double y) { return std::abs(Disc(x, y, 0, 0, 17)) - 5.5; }},
    {"Frame", [](double x, double y) { return Cut(Box(x, y, -21, -26, 21, 26), Box(x, y, -11, -16, 11, 16)); }},
    {"Corner low right", [](double x, double y) { return Poly(x, y, {{23, -29}, {23, 29}, {-23, 29}}); }},
    {"Corner up left", [](double x, double y) { return Poly(x, y, {{-23, -29}, {23, -29}, {-23, 29}}); }},
    {"Two discs", [](double x, double y) { return Union(Disc(x, y, 0, -15, 13), Disc(x, y, 0, 15, 13)); }},
    {"Three dots", [](double x, double y) {
       // Neighbouring centres are about 22.8 pixels apart (14 across, 18 down) and the radii add
       // up to 18, which leaves a gap of nearly 5 between the dots.
       return Union(Disc(x, y, -14, -18, 9), Union(Disc(x, y, 0, 0, 9), Disc(x, y, 14, 18, 9)));
     }},
    {"Top half", [](double x, double y) { return Box(x, y, -23, -29, 23, 0); }},
    {"Bottom half", [](double x, double y) { return Box(x, y, -23, 0, 23, 29); }},
    {"Left half", [](double x, double y) { return Box(x, y, -23, -29, 0, 29); }},
    {"Right half", [](double x, double y) { return Box(x, y, 0, -29, 23, 29); }},
    {"Corner low left", [](double x, double y) { return Poly(x, y, {{-23, -29}, {23, 29}, {-23, 29}}); }},
    {"Corner up right", [](double x, double y) { return Poly(x, y, {{-23, -29}, {23, -29}, {23, 29}}); }},
    {"Hourglass", [](double x, double y) { return Poly(x, y, {{-23, -28}, {23, -28}, {-23, 28}, {23, 28}}); }},
    {"Bow", [](double x, double y) { return Poly(x, y, {{-23, -24}, {23, 24}, {23, -24}, {-23, 24}}); }},
    {"Star", [](double x, double y) {
       // These points already include the face's middle, so they go straight to PolygonDistance;
       // Poly would add the middle a second time.
       std::vector<Point> points;
       for (int k = 0; k < 10; ++k) {
         // Ten corners 36 degrees apart, starting straight up; even ones are tips at 26, odd ones
         // notches at 11.
         const double angle = -M_PI / 2 + k * M_PI / 5, radius = k % 2 == 0 ? 26.0 : 11.0;
         // The 2 balances the star vertically: its top tip reaches 26 above its centre but the
         // lower tips only about 21 below, so the shift makes that 24 and 23 from the middle.
         points.push_back({kCx + radius * std::cos(angle), kCy + 2 + radius * std::sin(angle)});
       }
       return PolygonDistance(x, y, points);
     }},
    {"Arrow up", [](double x, double y) {
       // The shaft starts at -6, 2 pixels inside the head that ends at -4, so the two join without
       // a seam.
       return Union(Poly(x, y, {{0, -28}, {23, -4}, {-23, -4}}), Box(x, y, -8, -6, 8, 28));
     }},
    {"Arrow down", [](double x, double y) {
       return Union(Poly(x, y, {{-23, 4}, {23, 4}, {0, 28}}), Box(x, y, -8, -28, 8, 6));
     }},
    {"Crescent", [](double x, double y) { return Cut(Disc(x, y, 0, 0, 23), Disc(x, y, 10, -4, 19)); }},
    {"Square and hole", [](double x, double y) { return Cut(Box(x, y, -22, -22, 22, 22), Disc(x, y, 0, 0, 11)); }},
    {"Equals", [](double x, double y) { return Union(Box(x, y, -23, -20, 23, -7), Box(x, y, -23, 7, 23, 20)); }},
    {"Three bars", [](double x, double y) {
       // Three bars 10 pixels high with gaps of 13 between them; Union takes two shapes, so a
       // third needs a nested call.
       return Union(Box(x, y, -23, -28, 23, -18), Union(Box(x, y, -23, -5, 23, 5), Box(x, y, -23, 18, 23, 28)));
     }},
    {"Pillars", [](double x, double y) { return Union(Box(x, y, -23, -28, -9, 28), Box(x, y, 9, -28, 23, 28)); }},
    {"Tee", [](double x, double y) { return Union(Box(x, y, -23, -28, 23, -14), Box(x, y, -7, -14, 7, 28)); }},
    {"Ell", [](double x, double y) { return Union(Box(x, y, -23, -28, -9, 28), Box(x, y, -9, 14, 23, 28)); }},
    {"Checks", [](double x, double y) { return Union(Box(x, y, -23, -28, 0, 0), Box(x, y, 0, 0, 23, 28)); }},
    {"Checks turned", [](double x, double y) { return Union(Box(x, y, 0, -28, 23, 0), Box(x, y, -23, 0, 0, 28)); }},
    {"Dot in frame", [](double x, double y) {
       // Taking abs of the distance and subtracting 3.5 turns the filled box into a band 7 pixels
       // wide, centred on the box's outline. The dot is added afterwards, because abs would hollow
       // it out too.
       return Union(std::abs(Box(x, y, -19, -25, 19, 25)) - 3.5, Disc(x, y, 0, 0, 9));
     }},
    {"Triangle left", [](double x, double y) { return Poly(x, y, {{-23, 0}, {23, -28}, {23, 28}}); }},
    {"Hexagon", [](double x, double y) {
       return Poly(x, y, {{0, -28}, {23, -14}, {23, 14}, {0, 28}, {-23, 14}, {-23, -14}});
     }},
    {"Triangle right", [](double x, double y) { return Poly(x, y, {{23, 0}, {-23, -28}, {-23, 28}}); }},
    {"Top disc", [](double x, double y) { return Disc(x, y, 0, -14, 15); }},
    {"Bottom disc", [](double x, double y) { return Disc(x, y, 0, 14, 15); }},
    {"Side dots", [](double x, double y) { return Union(Disc(x, y, -12, 0, 10), Disc(x, y, 12, 0, 10)); }},
    {"Four dots", [](double x, double y) {
       // The gaps are 6 pixels across (24 between centres less two radii of 9) and 14 up and down
       // (32 less 18).
       return Union(Union(Disc(x, y, -12, -16, 9), Disc(x, y, 12, -16, 9)),
                    Union(Disc(x, y, -12, 16, 9), Disc(x, y, 12, 16, 9)));
     }},
    {"Chevron", [](double x, double y) { return Union(Bar(x, y, -19, 10, 0, -12, 6), Bar(x, y, 0, -12, 19, 10, 6)); }},
    {"Slash", [](double x, double y) { return Bar(x, y, 17, -23, -17, 23, 7); }},
    {"Half disc", [](double x, double y) { return std::max(Disc(x, y, 0, 10, 23), y - (kCy + 10)); }},
    {"Backslash", [](double x, double y) { return Bar(x, y, -17, -23, 17, 23, 7); }},
}};

}  // namespace

// Kinds count from 1 and the table from 0, so kind 1 is "Disc". The range check has to come before
// the cast: kind 0 would become -1 and then a huge index.
std::string BoldMotifName(int32_t kind) {
  if (kind < 1 || kind > kTileKinds) throw std::out_of_range("tile kind outside 1..45");
  return kBold[static_cast<size_t>(kind - 1)].name;
}

// Builds the picture from the back forwards, each layer covering the one before, so the order of
// the paint calls matters. Without the motif the result is a blank face, the same for every kind,
// yet a kind out of range still throws.
Image MakeBoldTile(int32_t kind, bool with_motif) {
  if (kind < 1 || kind > kTileKinds) throw std::out_of_range("tile kind outside 1..45");
  Image tile(kTileWidth, kTileHeight, kGapColour);
  // A white face in a thick dark edge: on the board the tiles stand apart by the edge alone.
  PaintShape(
      tile, [](double x, double y) { return BoxDistance(x, y, 2.5, 2.5, 71.5, 91.5, 5.0); }, kEdge);
  // Set in 3 pixels on each side of the shape before (5.5 against 2.5, 68.5 against 71.5), which
  // leaves an edge 3 pixels wide showing around the face.
  PaintShape(
      tile, [](double x, double y) { return BoxDistance(x, y, 5.5, 5.5, 68.5, 88.5, 3.0); }, kFace);
  if (with_motif) {
    const Shape shape = kBold[static_cast<size_t>(kind - 1)].shape;
    PaintShape(
        tile, [shape](double x, double y) { return shape(x, y); }, kInk);
  }
  return tile;
}

// Lays the kinds out row by row in ascending order. The columns times the rows must come to at
// least kTileKinds for every tile to have a place.
Image MakeBoldTileSheet() {
  Image sheet(kTileWidth * kSheetColumns, kTileHeight * kSheetRows, kGapColour);
  // Counting from zero, the remainder picks the column and the quotient the row: kind 1 lands at
  // the top left, and kind kSheetColumns + 1 begins the second row.
  for (int32_t kind = 1; kind <= kTileKinds; ++kind)
    Paste(sheet, MakeBoldTile(kind, true), ((kind - 1) % kSheetColumns) * kTileWidth,
          ((kind - 1) / kSheetColumns) * kTileHeight);
  return sheet;
}

}  // namespace gamedata
