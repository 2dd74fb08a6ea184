// The full pictures: splash, victory, instructions, and the screen saver's logo.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gamedata/art.h"
#include "gamedata/font.h"

namespace gamedata {

namespace {

constexpr Colour kNight = Rgb(14, 20, 42), kDeep = Rgb(34, 48, 92);
constexpr Colour kGold = Rgb(222, 184, 96), kPaleGold = Rgb(250, 228, 160), kIvory = Rgb(246, 238, 218);

void RadialBackdrop(Image& image, Colour centre, Colour edge) {
  const double cx = image.width / 2.0, cy = image.height * 0.42, r = std::hypot(cx, image.height * 0.6);
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) image.At(x, y) = Mix(centre, edge, std::hypot(x - cx, y - cy) / r);
}

// The Greek key running round a rectangle: a band of hooked spirals in gold.
void MeanderBand(Image& image, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t cell, Colour ink) {
  const auto key_at = [cell](int32_t u, int32_t v) {  // u along the band, v across, both in pixels
    const int32_t step = cell / 5;
    const int32_t a = (u % cell) / step, b = v / step;  // 5 x 5 grid per unit
    static const char* const kUnit[] = {"#####", "#...#", "#.#.#", "#.###", "#...."};
    if (b < 0 || b > 4) return false;
    return kUnit[4 - b][a] == '#' || (b == 0);
  };
  for (int32_t y = y0; y <= y1; ++y)
    for (int32_t x = x0; x <= x1; ++x) {
      const bool horizontal = (y1 - y0) < (x1 - x0);
      const int32_t u = horizontal ? x - x0 : y - y0, v = horizontal ? y - y0 : x - x0;
      if (key_at(u, v)) Blend(image, x, y, ink, 1.0);
    }
}

void Frame(Image& image, Colour ink) {
  const int32_t w = image.width, h = image.height, c = 20, m = 10;
  MeanderBand(image, m, m, w - m - 1, m + c - 1, c, ink);
  MeanderBand(image, m, h - m - c, w - m - 1, h - m - 1, c, ink);
  MeanderBand(image, m, m, m + c - 1, h - m - 1, c, ink);
  MeanderBand(image, w - m - c, m, w - m - 1, h - m - 1, c, ink);
  // The corners, where the bands cross, get a square with a rosette instead.
  for (const int32_t cx : {m, w - m - c})
    for (const int32_t cy : {m, h - m - c}) {
      FillRect(image, cx, cy, cx + c - 1, cy + c - 1, ink);
      PaintShape(
          image, [&](double x, double y) { return BoxDistance(x, y, cx + 2, cy + 2, cx + c - 3, cy + c - 3, 1); },
          Shade(ink, 0.35), cx, cy, cx + c, cy + c);
      PaintShape(
          image, [&](double x, double y) { return CircleDistance(x, y, cx + c / 2.0 - 0.5, cy + c / 2.0 - 0.5, 4.5); },
          ink, cx, cy, cx + c, cy + c);
    }
  const auto edge = [&](double x, double y) {
    return std::abs(BoxDistance(x, y, m + c + 5, m + c + 5, w - m - c - 6, h - m - c - 6, 0)) - 0.7;
  };
  PaintShape(image, edge, Shade(ink, 0.85));
}

void Title(Image& image, const std::string& text, int32_t size, int32_t baseline, Colour ink) {
  const GlyphMask mask = RenderText(Typeface::kSerifBold, size, text);
  const int32_t x = (image.width - mask.advance) / 2;
  for (int32_t d = 4; d >= 1; --d) DrawMask(image, mask, x + d, baseline + d, WithAlpha(Rgb(0, 0, 0), 255));
  DrawMask(image, mask, x - 1, baseline - 1, kPaleGold);
  DrawMask(image, mask, x, baseline, ink);
}

// A tile shown smaller than on the board, as it looks in play (outer pixels cut), with a shadow.
void SmallTile(Image& image, int32_t kind, int32_t x, int32_t y, int32_t divisor) {
  const Image tile = Crop(MakeTile(kind, true), 2, 2, 72, 92);
  Image big = divisor > 1 ? ScaleDown(tile, divisor) : tile;
  PaintShape(
      image,
      [&](double px, double py) {
        return BoxDistance(px, py, x + 3, y + 4, x + big.width + 4, y + big.height + 5, 6) - 1.5;
      },
      Mix(Rgb(0, 0, 0), image.At(std::min(x, image.width - 1), std::min(y, image.height - 1)), 0.4), x, y,
      x + big.width + 8, y + big.height + 9);
  Paste(image, big, x, y);
}

}  // namespace

Image MakeSplash() {
  Image image(667, 658, 0);
  RadialBackdrop(image, kDeep, kNight);
  Noise noise{0xC0FFEEu};
  for (int32_t k = 0; k < 160; ++k) {  // a sky of faint stars
    const int32_t x = 40 + static_cast<int32_t>(noise.Unit() * 587), y = 40 + static_cast<int32_t>(noise.Unit() * 260);
    Blend(image, x, y, kPaleGold, 0.25 + 0.6 * noise.Unit());
  }
  Frame(image, kGold);
  Title(image, "Velmora", 112, 200, kGold);
  DrawTextCentred(image, Typeface::kSans, 22, 333, 246, "a game of ancient pairs", kIvory);
  // A fan of tiles: one of each group, gently overlapping.
  const int32_t kinds[] = {1, 25, 38, 24, 29, 41, 4};
  for (int32_t k = 0; k < 7; ++k) {
    const int32_t x = 88 + k * 72, y = 330 + std::abs(k - 3) * 14;
    SmallTile(image, kinds[k], x, y, 1);
  }
  DrawTextCentred(image, Typeface::kSans, 20, 333, 540, "Pair the tiles. Beat the clock.", kPaleGold);
  DrawTextCentred(image, Typeface::kSans, 14, 333, 575, "Velmora 0.96", Shade(kIvory, 0.75));
  return image;
}

Image MakeWinPicture() {
  Image image(600, 480, 0);
  RadialBackdrop(image, Rgb(120, 84, 30), Rgb(30, 18, 10));
  // Rays of light from behind the title.
  for (int32_t y = 0; y < image.height; ++y)
    for (int32_t x = 0; x < image.width; ++x) {
      const double a = std::atan2(y - 170.0, x - 300.0);
      const double ray = std::pow(std::max(0.0, std::cos(a * 12)), 6);
      Blend(image, x, y, kPaleGold, 0.12 * ray);
    }
  Frame(image, kGold);
  // A laurel wreath: two branches of leaves rising from below the title, open at the top.
  for (int32_t side : {-1, 1})
    for (int32_t k = 0; k < 13; ++k) {
      const double a = std::numbers::pi * (0.56 + 0.055 * k);
      const Point c{300 - side * 205 * std::cos(a), 178 + 128 * std::sin(a)};
      const double tx = side * 205 * std::sin(a), ty = -128 * std::cos(a), tl = std::hypot(tx, ty);
      const double turn = (k % 2 ? 0.5 : -0.5) * side, ux0 = tx / tl, uy0 = ty / tl;
      const double ux = ux0 * std::cos(turn) - uy0 * std::sin(turn), uy = ux0 * std::sin(turn) + uy0 * std::cos(turn);
      // A leaf is a lens: the overlap of two circles either side of its axis.
      const double half = 10, width = 3.8, r = (half * half + width * width) / (2 * width);
      const Point mid{c.x + ux * half, c.y + uy * half};
      const Point c1{mid.x - uy * (r - width), mid.y + ux * (r - width)},
          c2{mid.x + uy * (r - width), mid.y - ux * (r - width)};
      PaintShape(
          image,
          [&](double x, double y) {
            return std::max(CircleDistance(x, y, c1.x, c1.y, r), CircleDistance(x, y, c2.x, c2.y, r));
          },
          k % 3 == 0 ? Rgb(150, 170, 70) : Rgb(176, 190, 92), static_cast<int32_t>(mid.x) - 14,
          static_cast<int32_t>(mid.y) - 14, static_cast<int32_t>(mid.x) + 14, static_cast<int32_t>(mid.y) + 14);
    }
  // The win message box stands over the picture's upper and middle rows (a third of the way down
  // the game window, or in its middle): the picture's words stand below them, its tiles above.
  Title(image, "Victory!", 78, kWinWordsTop + 85, kGold);
  DrawTextCentred(image, Typeface::kSans, 22, 300, kWinWordsTop + 125, "The board is clear.", kIvory);
  const int32_t kinds[] = {8, 8, 30, 30, 40, 40};
  for (int32_t k = 0; k < 6; ++k) SmallTile(image, kinds[k], 78 + k * 72 + (k / 2) * 8, 38, 1);
  return image;
}

Image MakeLogo() {
  // Shown over black by the screen saver; the edges are blended against black for that.
  Image image(180, 64, Rgb(0, 0, 0));
  PaintShape(
      image, [](double x, double y) { return std::abs(CircleDistance(x, y, 31, 31, 26)) - 2.5; }, kGold);
  PaintShape(
      image, [](double x, double y) { return CircleDistance(x, y, 31, 31, 21); }, kDeep);
  DrawTextCentred(image, Typeface::kSerifBold, 30, 31, 42, "Q", kPaleGold);
  DrawText(image, Typeface::kSerifBold, 26, 64, 36, "MELL", kGold);
  DrawText(image, Typeface::kSans, 12, 66, 53, "makers of Velmora", kIvory);
  for (Colour& c : image.pixels)
    if (c == Rgb(0, 0, 0)) c = kSeeThrough;
  return image;
}

}  // namespace gamedata
