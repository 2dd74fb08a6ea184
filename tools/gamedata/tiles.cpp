#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "gamedata/art.h"
#include "gamedata/font.h"

namespace gamedata {

namespace {

// Letters of one shape family (Alpha, Delta, Lambda; Eta, Pi; Iota, Tau; Theta, Omicron; Gamma,
// Epsilon, Rho) would be near-twins at a glance if only a crossbar told them apart, so each letter
// also takes one of three inks of clearly different lightness (the difference survives colour
// blindness and grey) and stands either on the bare face or on a sunken roundel.
enum class Plate { kBare, kRoundel };

struct Motif {
  const char* text;  // UTF-8
  const char* name;
  Typeface face;
  Colour ink;
  Plate plate = Plate::kBare;
};

constexpr Colour kEbony = Rgb(40, 30, 26);        // black-figure ink, the darkest
constexpr Colour kTerracotta = Rgb(150, 38, 26);  // the set's own red
constexpr Colour kOchre = Rgb(190, 124, 30);      // the lightest ink that still reads on the face
constexpr Colour kStarInk = Rgb(26, 60, 138);     // lapis
constexpr Colour kPlanetInk = Rgb(92, 36, 124);   // imperial purple
constexpr Plate kBare = Plate::kBare, kRoundel = Plate::kRoundel;
constexpr Typeface kSerif = Typeface::kSerifBold, kSymbols = Typeface::kSymbols;

// 24 Greek capitals, the 12 signs and 9 heavenly bodies: every dealt kind differs in shape. The
// three kinds the deal never uses (36, 44, 45) take Saturn, Earth and Uranus, so all twelve signs
// are dealt.
constexpr std::array<Motif, kTileKinds> kMotifs = {{
    {"\u0391", "Alpha", kSerif, kEbony, kBare},
    {"\u0392", "Beta", kSerif, kEbony, kRoundel},
    {"\u0393", "Gamma", kSerif, kTerracotta, kRoundel},
    {"\u0394", "Delta", kSerif, kOchre, kBare},
    {"\u0395", "Epsilon", kSerif, kEbony, kBare},
    {"\u0396", "Zeta", kSerif, kTerracotta, kBare},
    {"\u0397", "Eta", kSerif, kOchre, kRoundel},
    {"\u0398", "Theta", kSerif, kTerracotta, kRoundel},
    {"\u0399", "Iota", kSerif, kOchre, kRoundel},
    {"\u039A", "Kappa", kSerif, kOchre, kBare},
    {"\u039B", "Lambda", kSerif, kTerracotta, kRoundel},
    {"\u039C", "Mu", kSerif, kOchre, kBare},
    {"\u039D", "Nu", kSerif, kTerracotta, kRoundel},
    {"\u039E", "Xi", kSerif, kEbony, kRoundel},
    {"\u039F", "Omicron", kSerif, kEbony, kBare},
    {"\u03A0", "Pi", kSerif, kTerracotta, kBare},
    {"\u03A1", "Rho", kSerif, kOchre, kBare},
    {"\u03A3", "Sigma", kSerif, kEbony, kBare},
    {"\u03A4", "Tau", kSerif, kEbony, kBare},
    {"\u03A5", "Upsilon", kSerif, kEbony, kRoundel},
    {"\u03A6", "Phi", kSerif, kTerracotta, kBare},
    {"\u03A7", "Chi", kSerif, kTerracotta, kBare},
    {"\u03A8", "Psi", kSerif, kOchre, kBare},
    {"\u03A9", "Omega", kSerif, kOchre, kBare},
    {"\u2648", "Aries", kSymbols, kStarInk},
    {"\u2649", "Taurus", kSymbols, kStarInk},
    {"\u264A", "Gemini", kSymbols, kStarInk},
    {"\u264B", "Cancer", kSymbols, kStarInk},
    {"\u264C", "Leo", kSymbols, kStarInk},
    {"\u264D", "Virgo", kSymbols, kStarInk},
    {"\u264E", "Libra", kSymbols, kStarInk},
    {"\u264F", "Scorpio", kSymbols, kStarInk},
    {"\u2650", "Sagittarius", kSymbols, kStarInk},
    {"\u2651", "Capricorn", kSymbols, kStarInk},
    {"\u2652", "Aquarius", kSymbols, kStarInk},
    {"\u2644", "Saturn", kSymbols, kPlanetInk},
    {"\u2653", "Pisces", kSymbols, kStarInk},
    {"\u2609", "Sun", kSymbols, kPlanetInk},
    {"\u263D", "Moon", kSymbols, kPlanetInk},
    {"\u263F", "Mercury", kSymbols, kPlanetInk},
    {"\u2640", "Venus", kSymbols, kPlanetInk},
    {"\u2642", "Mars", kSymbols, kPlanetInk},
    {"\u2643", "Jupiter", kSymbols, kPlanetInk},
    {"\u2641", "Earth", kSymbols, kPlanetInk},
    {"\u2645", "Uranus", kSymbols, kPlanetInk},
}};

const Motif& MotifOf(int32_t kind) {
  if (kind < 1 || kind > kTileKinds) throw std::out_of_range("tile kind outside 1..45");
  return kMotifs[static_cast<size_t>(kind - 1)];
}

// Tile geometry in tile pixels: the face, and the body whose right and bottom sides give depth.
constexpr double kFaceX1 = 67.5, kFaceY1 = 86.5;
constexpr double kBodyX0 = 1.5, kBodyY0 = 1.5, kBodyX1 = 72.5, kBodyY1 = 92.5;
constexpr double kCorner = 6.0;
constexpr int32_t kMotifBoxWidth = 46, kMotifBoxHeight = 54;
constexpr Colour kGap = Rgb(58, 46, 36);
constexpr Colour kFaceTop = Rgb(250, 244, 226), kFaceBottom = Rgb(226, 214, 184);
constexpr Colour kSideLight = Rgb(196, 170, 122), kSideDark = Rgb(128, 100, 64);
constexpr Colour kTrim = Rgb(184, 150, 92);
constexpr int32_t kMotifX = 35, kMotifY = 44;  // the motif's ink box is centred here
constexpr double kRoundelRadius = 26.5;
constexpr Colour kRoundelTop = Rgb(230, 216, 186), kRoundelBottom = Rgb(209, 188, 147);
constexpr Colour kRoundelShadow = Rgb(170, 140, 96), kRoundelLight = Rgb(250, 246, 232);

// Picks the largest size whose ink fits the motif box.
GlyphMask FitMotif(const Motif& motif) {
  for (int32_t size = 56; size > 12; size -= 2) {
    GlyphMask mask = RenderText(motif.face, size, motif.text);
    const InkBox ink = Ink(mask);
    if (ink.x1 - ink.x0 + 1 <= kMotifBoxWidth && ink.y1 - ink.y0 + 1 <= kMotifBoxHeight) return mask;
  }
  return RenderText(motif.face, 12, motif.text);
}

}  // namespace

std::string TileMotifName(int32_t kind) { return MotifOf(kind).name; }

Image MakeTile(int32_t kind, bool with_motif) {
  const Motif& motif = MotifOf(kind);
  Image tile(kTileWidth, kTileHeight, kGap);
  // The body: its colour darkens towards the lower right, where the tile's sides show.
  const auto body = [](double x, double y) { return BoxDistance(x, y, kBodyX0, kBodyY0, kBodyX1, kBodyY1, kCorner); };
  PaintShaded(tile, body, [](int32_t x, int32_t y) {
    return Mix(kSideLight, kSideDark, std::clamp((x + y - 80.0) / 80.0, 0.0, 1.0));
  });
  const auto face = [](double x, double y) { return BoxDistance(x, y, kBodyX0, kBodyY0, kFaceX1, kFaceY1, kCorner); };
  PaintShaded(tile, face, [](int32_t, int32_t y) { return Mix(kFaceTop, kFaceBottom, (y - 2.0) / 85.0); });
  // A bright rim along the top and left of the face and a dark seam where face meets side.
  PaintShape(
      tile, [&](double x, double y) { return std::max(face(x, y), -face(x, y) - 1.2); }, Rgb(108, 84, 52));
  PaintShape(
      tile,
      [&](double x, double y) {
        return std::max(std::max(face(x, y) + 1.2, -face(x, y) - 2.2), (x - 1.5) + (y - 1.5) - 70.0);
      },
      Rgb(255, 252, 240));
  // An engraved inner frame, the mark of the set.
  PaintShape(
      tile, [](double x, double y) { return std::abs(BoxDistance(x, y, 6.5, 6.5, 63.5, 82.5, 3.5)) - 0.45; },
      WithAlpha(kTrim, 255));

  if (motif.plate == Plate::kRoundel) {
    // A roundel sunk into the face behind the motif: a darker disc in a trim ring, its upper left
    // edge in shadow and its lower right edge catching the light.
    const auto disc = [](double x, double y) { return CircleDistance(x, y, kMotifX, kMotifY, kRoundelRadius); };
    const double top = kMotifY - kRoundelRadius, depth = 2 * kRoundelRadius;
    PaintShaded(tile, disc, [=](int32_t, int32_t y) { return Mix(kRoundelTop, kRoundelBottom, (y - top) / depth); });
    const auto edge = [&](double x, double y, double side) {
      return std::max(std::abs(disc(x, y) + 1.4) - 0.6, side * ((x - kMotifX) + (y - kMotifY)));
    };
    PaintShape(
        tile, [&](double x, double y) { return edge(x, y, 1.0); }, kRoundelShadow);
    PaintShape(
        tile, [&](double x, double y) { return edge(x, y, -1.0); }, kRoundelLight);
    PaintShape(
        tile, [&](double x, double y) { return std::abs(disc(x, y)) - 0.6; }, kTrim);
  }
  if (with_motif) {
    const GlyphMask mask = FitMotif(motif);
    const InkBox ink = Ink(mask);
    const int32_t ox = kMotifX - (ink.x0 + ink.x1 + 1) / 2;  // mask cell (c, r) lands at (ox + c, oy + r)
    const int32_t oy = kMotifY - (ink.y0 + ink.y1 + 1) / 2;
    for (int32_t r = 0; r < mask.height; ++r)
      for (int32_t c = 0; c < mask.width; ++c) {
        const double cover = mask.coverage[static_cast<size_t>(r) * mask.width + c] / 255.0;
        Blend(tile, ox + c + 1, oy + r + 1, Rgb(255, 255, 250), cover * 0.9);  // cut edge catching light
      }
    for (int32_t r = 0; r < mask.height; ++r)
      for (int32_t c = 0; c < mask.width; ++c) {
        const double cover = mask.coverage[static_cast<size_t>(r) * mask.width + c] / 255.0;
        const double t = static_cast<double>(r - ink.y0) / std::max(1, ink.y1 - ink.y0);
        Blend(tile, ox + c, oy + r, Mix(Shade(motif.ink, 1.25), Shade(motif.ink, 0.8), t), cover);
      }
  }
  return tile;
}

Image MakeTileSheet() {
  Image sheet(kTileWidth * kSheetColumns, kTileHeight * kSheetRows, kGap);
  for (int32_t kind = 1; kind <= kTileKinds; ++kind)
    Paste(sheet, MakeTile(kind, true), ((kind - 1) % kSheetColumns) * kTileWidth,
          ((kind - 1) / kSheetColumns) * kTileHeight);
  return sheet;
}

}  // namespace gamedata
