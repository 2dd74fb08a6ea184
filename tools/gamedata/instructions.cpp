// The instructions picture: the rule with small diagrams, the clock, the Hall of Fame and the
// eight buttons. The game writes "(Any key to continue)" in white over the dark band at the foot.
#include <algorithm>
#include <cmath>

#include "gamedata/art.h"
#include "gamedata/font.h"

namespace gamedata {

namespace {

constexpr Colour kPaper = Rgb(238, 229, 206), kInk = Rgb(44, 36, 28), kRed = Rgb(160, 44, 28);
constexpr Colour kBlue = Rgb(34, 58, 120), kBand = Rgb(28, 26, 30), kGoldLine = Rgb(200, 160, 80);
constexpr int32_t kBandTop = 672;  // the game's line of text sits at about y 700

void Lines(Image& image, int32_t x, int32_t baseline, const std::vector<std::string>& lines, int32_t size = 17,
           Colour ink = kInk) {
  for (const std::string& line : lines) {
    DrawText(image, Typeface::kSans, size, x, baseline, line, ink);
    baseline += size + 6;
  }
}

void Heading(Image& image, int32_t x, int32_t baseline, const std::string& text) {
  DrawText(image, Typeface::kSerifBold, 22, x, baseline, text, kBlue);
  PaintShape(
      image, [&](double px, double py) { return BoxDistance(px, py, x, baseline + 6, x + 380, baseline + 7, 0); },
      kGoldLine, x - 2, baseline + 4, x + 382, baseline + 9);
}

// A small board of cols x rows cells; '#' a tile, 'A' a picked tile, '.' empty. The path runs
// through cell centres (cell units, may lie outside the board) and is drawn in red.
void Diagram(Image& image, int32_t x0, int32_t y0, const std::vector<std::string>& board,
             const std::vector<Point>& path) {
  constexpr int32_t kCell = 22, kCellH = 26;
  const auto centre = [&](Point p) { return Point{x0 + (p.x + 0.5) * kCell, y0 + (p.y + 0.5) * kCellH}; };
  for (size_t r = 0; r < board.size(); ++r)
    for (size_t c = 0; c < board[r].size(); ++c) {
      const char cell = board[r][c];
      const double x = x0 + c * kCell, y = y0 + r * kCellH;
      const int32_t bx0 = static_cast<int32_t>(x) - 1, by0 = static_cast<int32_t>(y) - 1;
      const int32_t bx1 = bx0 + kCell + 2, by1 = by0 + kCellH + 2;
      if (cell == '.') {
        PaintShape(
            image,
            [&](double px, double py) {
              return std::abs(BoxDistance(px, py, x + 1, y + 1, x + kCell - 2, y + kCellH - 2, 2)) - 0.4;
            },
            Rgb(196, 184, 156), bx0, by0, bx1, by1);
        continue;
      }
      PaintShape(
          image,
          [&](double px, double py) { return BoxDistance(px, py, x + 1, y + 1, x + kCell - 2, y + kCellH - 2, 3); },
          cell == 'A' ? Rgb(250, 236, 190) : Rgb(214, 200, 168), bx0, by0, bx1, by1);
      PaintShape(
          image,
          [&](double px, double py) {
            return std::abs(BoxDistance(px, py, x + 1, y + 1, x + kCell - 2, y + kCellH - 2, 3)) - 0.5;
          },
          Rgb(120, 96, 60), bx0, by0, bx1, by1);
      if (cell == 'A')
        DrawTextCentred(image, Typeface::kSerifBold, 15, static_cast<int32_t>(x + kCell / 2),
                        static_cast<int32_t>(y + 19), "\u0394", kRed);
    }
  for (size_t k = 1; k < path.size(); ++k) {
    const Point a = centre(path[k - 1]), b = centre(path[k]);
    PaintShape(
        image, [&](double px, double py) { return SegmentDistance(px, py, a, b, 1.6); }, kRed,
        static_cast<int32_t>(std::min(a.x, b.x)) - 3, static_cast<int32_t>(std::min(a.y, b.y)) - 3,
        static_cast<int32_t>(std::max(a.x, b.x)) + 3, static_cast<int32_t>(std::max(a.y, b.y)) + 3);
  }
}

void MiniButton(Image& image, int32_t x, int32_t y, const std::string& caption) {
  const int32_t w = std::max(44, TextWidth(Typeface::kSans, 14, caption) + 20);
  const auto body = [=](double px, double py) { return BoxDistance(px, py, x, y, x + w, y + 23, 6); };
  PaintShape(image, body, Rgb(124, 96, 56), x - 1, y - 1, x + w + 1, y + 24);
  PaintShaded(
      image, [=](double px, double py) { return BoxDistance(px, py, x + 1, y + 1, x + w - 1, y + 19, 5); },
      [&](int32_t, int32_t py) { return Mix(Rgb(250, 246, 232), Rgb(210, 196, 164), (py - y) / 19.0); }, x - 1, y - 1,
      x + w + 1, y + 24);
  DrawTextCentred(image, Typeface::kSans, 14, x + w / 2, y + 15, caption, Rgb(0, 0, 0));
}

}  // namespace

Image MakeInstructions() {
  Image image(999, 759, kPaper);
  Noise noise{0xA11CEu};
  for (Colour& c : image.pixels) c = Shade(c, 0.985 + 0.015 * noise.Unit());  // paper grain
  DrawTextCentred(image, Typeface::kSerifBold, 40, 499, 62, "How to play Velmora", kBlue);

  Heading(image, 40, 118, "Pairing tiles");
  Lines(image, 40, 150,
        {"Click two tiles that show the same sign. They leave the",
         "board when a line of at most three straight segments", "(at most two turns) joins them through empty cells.",
         "The line may run around the outside of the board.", "Neighbouring tiles of one kind always pair."});
  Diagram(image, 40, 282, {"#####", "#A..A", "#####"}, {{1, 1}, {4, 1}});
  DrawText(image, Typeface::kSans, 14, 40, 378, "Straight", kInk);
  Diagram(image, 175, 282, {"#A..#", "##.##", "##.A#"}, {{1, 0}, {2, 0}, {2, 2}, {3, 2}});
  DrawText(image, Typeface::kSans, 14, 175, 378, "Two turns", kInk);
  Diagram(image, 310, 282, {"#A#A#", "#####", "#####"}, {{1, 0}, {1, -0.85}, {3, -0.85}, {3, 0}});
  DrawText(image, Typeface::kSans, 14, 310, 378, "Around the outside", kInk);
  Lines(image, 40, 412, {"Three turns or more never pair. Clear all 84 tiles to win."});

  Heading(image, 40, 470, "The clock and the Hall of Fame");
  Lines(image, 40, 502,
        {"The clock starts with every new deal and runs until the",
         "board is clear. The 31 best times enter the Hall of Fame,",
         "with your name and a motto. A loaded game starts with", "three minutes already on the clock."});

  Heading(image, 530, 118, "The buttons");
  struct Row {
    const char* caption;
    const char* text;
  };
  const Row rows[] = {{"New", "deal a fresh board; the clock restarts"},
                      {"Sound ON ", "switch the sounds off and on"},
                      {"Save Game", "keep this game for later"},
                      {"Load Game", "go back to the kept game"},
                      {"Instructions", "show this page"},
                      {"Hall of Fame", "list the best times"},
                      {"About", "who made Velmora"},
                      {"Exit", "save the Hall of Fame and leave"}};
  int32_t y = 140;
  for (const Row& row : rows) {
    MiniButton(image, 530, y, row.caption);
    DrawText(image, Typeface::kSans, 16, 660, y + 17, row.text, kInk);
    y += 44;
  }
  Lines(image, 530, 520, {"F1 switches the keyboard between Greek and", "English while you type your name."}, 15);
  Lines(image, 530, 575, {"Tip: clear the edges early; lines around the", "outside are the easiest to find."}, 15,
        Rgb(110, 80, 40));

  Lines(image, 40, 610, {"45 signs in three families: Greek letters, the zodiac, the planets."}, 15, Rgb(110, 80, 40));
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t kinds[] = {1, 25, 38};
    Paste(image, ScaleDown(Crop(MakeTile(kinds[k], true), 0, 0, kTileWidth, 92), 2), 40 + k * 44, 620);
  }

  // The calm band at the foot, where the game writes its prompt.
  FillRect(image, 0, kBandTop, image.width - 1, image.height - 1, kBand);
  FillRect(image, 0, kBandTop, image.width - 1, kBandTop + 1, kGoldLine);
  return image;
}

}  // namespace gamedata
