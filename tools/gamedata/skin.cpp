#include <algorithm>
#include <cmath>
#include <functional>

#include "gamedata/art.h"
#include "gamedata/font.h"
#include "gamedata/formats.h"
#include "gamedata/skin_theme.h"

namespace gamedata {

using namespace skin;

namespace {

// A window large enough that every piece maps onto a plain stretch of it.
constexpr int32_t kVirtualWidth = 400, kVirtualHeight = 300;
constexpr int32_t kMidX = kVirtualWidth / 2, kMidY = kVirtualHeight / 2;

using PixelAt = std::function<Colour(int32_t i, int32_t j)>;  // 1-based piece pixel

Image Piece(int32_t w, int32_t h, const PixelAt& pixel) {
  Image image(w, h, kSeeThrough);
  for (int32_t j = 1; j <= h; ++j)
    for (int32_t i = 1; i <= w; ++i) image.At(i - 1, j - 1) = pixel(i, j);
  return image;
}

// Pieces are placed so that, with the window's visible columns 1..n and rows 1..m, the upper left
// corner starts at column 1, the right-hand pieces end at column n (their last two columns reach
// past the window and stay see-through), and the lower pieces end at row m with two rows more
// past the window's edge, which repeat the outline so that smaller windows get a solid edge.
Colour At(const Theme& t, int32_t style, int32_t area, int32_t x, int32_t y) {
  return FramePixel(t, style, area, x, std::min(y, kVirtualHeight), kVirtualWidth, kVirtualHeight);
}

// The transition between the caption band and the button band: a slanted gold seam.
Colour TransitionPixel(const Theme& t, int32_t style, int32_t i, int32_t j) {
  if (j < 2 || j >= kTitleBandRows) return At(t, style, 0, kMidX, j);
  const double seam = 8.0 + (kTitleBandRows - 1 - j) * 0.5;
  if (i < seam) return At(t, style, 0, kMidX, j);
  if (i > seam + 1.5) return At(t, style, 1, kMidX, j);
  return j == 2 ? t.highlight : t.gold;
}

std::vector<SkinPiece> FramePieces(const Theme& t) {
  const int32_t m = kVirtualHeight;
  const int32_t right0 = kVirtualWidth - (kUpRightWidth - 2);  // first window column of the right-hand pieces, less one
  const auto up_left = [&](int32_t style) {
    return Piece(kUpLeftWidth, kTitleRows, [&, style](int32_t i, int32_t j) { return At(t, style, 0, i, j); });
  };
  const auto up_middle = [&](int32_t style) {
    return Piece(kUpMiddleWidth, kTitleRows, [&, style](int32_t, int32_t j) { return At(t, style, 0, kMidX, j); });
  };
  const auto transition = [&](int32_t style) {
    return Piece(kTransitionWidth, kTitleRows,
                 [&, style](int32_t i, int32_t j) { return TransitionPixel(t, style, i, j); });
  };
  const auto middle_left = [&](int32_t style) {
    return Piece(kBorder, kEdgeTileRows, [&, style](int32_t i, int32_t) { return At(t, style, 0, i, kMidY); });
  };
  const auto down_left = [&](int32_t style) {
    return Piece(kUpLeftWidth, kDownLeftRows,
                 [&, style](int32_t i, int32_t j) { return At(t, style, 0, i, m - (kDownLeftRows - 2) + j); });
  };
  const auto right_piece = [&](int32_t w, int32_t h, int32_t area, const std::function<int32_t(int32_t)>& row) {
    return Piece(w, h, [&, area, row](int32_t i, int32_t j) {
      return i > kUpRightWidth - 2 ? kSeeThrough : At(t, 1, area, right0 + i, row(j));
    });
  };
  std::vector<SkinPiece> pieces;
  const auto add = [&](const char* name, Image image) { pieces.push_back({name, true, std::move(image)}); };
  add("downleft", down_left(1));
  add("downmiddle", Piece(kDownMiddleWidth, kBottomRows,
                          [&](int32_t, int32_t j) { return At(t, 1, 0, kMidX, m - (kBottomRows - 2) + j); }));
  add("downright", right_piece(kDownRightWidth, kBottomRows, 0, [&](int32_t j) { return m - (kBottomRows - 2) + j; }));
  add("middleleft", middle_left(1));
  // The right edge is drawn without transparency, so it is only as wide as the visible border.
  add("middleright", Piece(kBorder, kEdgeTileRows, [&](int32_t i, int32_t) { return At(t, 1, 0, right0 + i, kMidY); }));
  add("upleft", up_left(1));
  add("upmiddle2", Piece(kUpMiddle2Width, kTitleRows, [&](int32_t, int32_t j) { return At(t, 1, 1, kMidX, j); }));
  add("upmiddle", up_middle(1));
  add("upright", right_piece(kUpRightWidth, kTitleRows, 1, [](int32_t j) { return j; }));
  add("uptransection", transition(1));
  pieces.push_back({"btnminimize", true, {}});
  pieces.push_back({"btnmaximize", true, {}});
  pieces.push_back({"btnexit", true, {}});
  add("up2middle", up_middle(2));
  add("middle2left", middle_left(2));
  add("up2transection", transition(2));
  add("down2left", down_left(2));
  add("up2left", up_left(2));
  return pieces;
}

// ---- Window buttons ------------------------------------------------------------------------------
enum class Mark { kMinimise, kMaximise, kClose };

Image WindowButton(const Theme& t, Mark mark) {
  const int32_t s = kWindowButton;
  // Drawn at the title's y + 2, so button row j lies on title row j + 2: blend against that.
  Image image = Piece(s, s, [&](int32_t, int32_t j) { return At(t, 1, 1, kMidX, j + 2); });
  Image coverage(s, s, Rgb(0, 0, 0));
  const auto box = [s](double x, double y) { return BoxDistance(x, y, -0.5, -0.5, s - 0.5, s - 0.5, 4.5); };
  PaintShape(coverage, box, Rgb(255, 255, 255));
  const bool close = mark == Mark::kClose;
  const Colour top = close ? t.close_top : Shade(t.buttons_top, 1.2),
               bottom = close ? t.close_bottom : t.buttons_bottom;
  PaintShaded(image, box, [&](int32_t, int32_t y) { return Mix(top, bottom, y / (s - 1.0)); });
  PaintShape(
      image, [&](double x, double y) { return std::abs(box(x, y) + 0.5) - 0.5; }, t.outline);
  PaintShape(
      image, [&](double x, double y) { return std::max(std::abs(box(x, y) + 1.5) - 0.5, y - 8.0); }, Shade(top, 1.35));
  const Colour g = t.window_glyph;
  switch (mark) {
    case Mark::kMinimise:
      PaintShape(
          image, [](double x, double y) { return BoxDistance(x, y, 5, 12, 13, 14, 0.8); }, g);
      break;
    case Mark::kMaximise:
      PaintShape(
          image, [](double x, double y) { return std::abs(BoxDistance(x, y, 5, 5, 13, 13, 0.8)) - 0.8; }, g);
      PaintShape(
          image, [](double x, double y) { return BoxDistance(x, y, 5, 5, 13, 7, 0.5); }, g);
      break;
    case Mark::kClose:
      PaintShape(
          image,
          [](double x, double y) {
            return std::min(SegmentDistance(x, y, {5.5, 5.5}, {12.5, 12.5}, 1.3),
                            SegmentDistance(x, y, {12.5, 5.5}, {5.5, 12.5}, 1.3));
          },
          g);
      break;
  }
  // Pixels wholly outside the rounded button let the title show through.
  for (size_t k = 0; k < image.pixels.size(); ++k)
    if (RedOf(coverage.pixels[k]) == 0) image.pixels[k] = kSeeThrough;
  return image;
}

}  // namespace

// Defined in skin_controls.cpp.
std::vector<SkinPiece> ControlPieces(const Theme& theme);

std::string SkinFolderName(int32_t skin) { return "skin" + std::to_string(skin); }

std::vector<SkinPiece> MakeSkinPieces(int32_t skin) {
  const Theme& theme = ThemeOf(skin);
  std::vector<SkinPiece> controls = ControlPieces(theme);
  std::vector<SkinPiece> frame = FramePieces(theme);
  for (SkinPiece& piece : frame) {
    if (piece.name == "btnminimize") piece.image = WindowButton(theme, Mark::kMinimise);
    if (piece.name == "btnmaximize") piece.image = WindowButton(theme, Mark::kMaximise);
    if (piece.name == "btnexit") piece.image = WindowButton(theme, Mark::kClose);
  }
  // Loading order: parts 1-16 (skin folder), 17-34 (Window folder), 35-42 (skin folder).
  std::vector<SkinPiece> all(controls.begin(), controls.begin() + 16);
  all.insert(all.end(), frame.begin(), frame.end());
  all.insert(all.end(), controls.begin() + 16, controls.end());
  return all;
}

std::string MakeColoursFile(int32_t skin) {
  const Theme& theme = ThemeOf(skin);
  std::string text;
  // Every key of the widget library's list, the second name of slot 16 too.
  for (const tavixgui::SkinColourKey& entry : tavixgui::kSkinColourKeys) {
    const Colour c = theme.slots[static_cast<size_t>(entry.slot - 1)];
    text.append(entry.key).append("(").append(NumberList({RedOf(c), GreenOf(c), BlueOf(c)})).append(")\n");
  }
  return text;
}

std::string MakeMetricsFile(int32_t) { return "Textbox_Size(2)\n"; }

}  // namespace gamedata
