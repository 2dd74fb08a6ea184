// The instructions picture: the rule with small diagrams, the clock, the Hall of Fame and the
// eight buttons. The game writes "(Any key to continue)" in white over the dark band at the foot.
// Its words are drawn in the current language (translation.h), each block of text in a place of
// its own: a translation that needs more room than the English first gets the column's whole
// width, then smaller type, so that no text runs past its place or is cut; one that fits at no
// legible size stops the generator with the text named, for the translator to shorten.
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "gamedata/art.h"
#include "gamedata/font.h"
#include "gamedata/translation.h"

namespace gamedata {

namespace {

constexpr Colour kPaper = Rgb(238, 229, 206), kInk = Rgb(44, 36, 28), kRed = Rgb(160, 44, 28);
constexpr Colour kBlue = Rgb(34, 58, 120), kBand = Rgb(28, 26, 30), kGoldLine = Rgb(200, 160, 80);
constexpr Colour kBrown = Rgb(110, 80, 40);
constexpr int32_t kBandTop = 672;                    // the game's line of text sits at about y 700
constexpr int32_t kLeftX = 40, kLeftWidth = 470;     // the left column ends at x 510
constexpr int32_t kRightX = 530, kRightWidth = 429;  // the right column ends at x 959
constexpr int32_t kSmallestSize = 9;                 // smaller type no longer reads in the game's window

// Where a block of text goes. The English lines were set by hand; `measure` is the width that
// breaks them there, which the block keeps while its text fits. `column` is as wide as it may grow.
struct Place {
  int32_t x = 0;  // the pen of each line; the centre of a centred one
  int32_t baseline = 0;
  int32_t last_baseline = 0;  // the lowest a line may stand; `baseline` for a block of one line
  int32_t measure = 0;
  int32_t column = 0;
  int32_t size = 17;
  int32_t leading = 6;  // from one baseline to the next: size + leading
  Typeface face = Typeface::kSans;
  bool centred = false;
};

// A paragraph starts on a line of its own, `space_above` pixels lower than the next line would.
struct Paragraph {
  const char* text = "";  // already translated
  Colour ink = kInk;
  int32_t space_above = 0;
};

struct SetLine {
  std::string text;
  int32_t baseline = 0;
  Colour ink = kInk;
};
struct SetBlock {
  int32_t size = 0;
  std::vector<SetLine> lines;
};

// The paragraphs set in type of `size` to `width`, or nothing when a line is wider or lower than
// the place allows.
std::optional<SetBlock> TrySet(const Place& place, const std::vector<Paragraph>& paragraphs, int32_t size,
                               int32_t width) {
  SetBlock block{size, {}};
  int32_t baseline = place.baseline;
  for (const Paragraph& paragraph : paragraphs) {
    if (!block.lines.empty()) baseline += paragraph.space_above;
    for (std::string& line : WrapText(place.face, size, paragraph.text, width)) {
      if (baseline > place.last_baseline || TextWidth(place.face, size, line) > width) return std::nullopt;
      block.lines.push_back({std::move(line), baseline, paragraph.ink});
      baseline += size + place.leading;
    }
  }
  return block;
}

SetBlock Fit(const Place& place, const std::vector<Paragraph>& paragraphs) {
  if (std::optional<SetBlock> block = TrySet(place, paragraphs, place.size, place.measure)) return *block;
  for (int32_t size = place.size; size >= kSmallestSize; --size)
    if (std::optional<SetBlock> block = TrySet(place, paragraphs, size, place.column)) return *block;
  std::string texts;
  for (const Paragraph& paragraph : paragraphs) texts += std::string(texts.empty() ? "" : " ") + paragraph.text;
  throw std::runtime_error("the instructions picture has no room for \"" + texts + "\" in the language \"" +
                           CurrentLanguage() + "\"");
}

SetBlock Draw(Image& image, const Place& place, const std::vector<Paragraph>& paragraphs) {
  const SetBlock block = Fit(place, paragraphs);
  for (const SetLine& line : block.lines) {
    if (place.centred)
      DrawTextCentred(image, place.face, block.size, place.x, line.baseline, line.text, line.ink);
    else
      DrawText(image, place.face, block.size, place.x, line.baseline, line.text, line.ink);
  }
  return block;
}

// One line of text in type of `size` or smaller, as wide as `width` at most.
void DrawLine(Image& image, int32_t x, int32_t baseline, int32_t width, int32_t size, const char* text,
              Colour ink = kInk) {
  Draw(image, {x, baseline, baseline, width, width, size, 0}, {{text, ink}});
}

// A heading over a gold rule, which runs on under a heading longer than it; a heading may pass
// its end by as much as the English "The clock and the Hall of Fame" does.
void Heading(Image& image, int32_t x, int32_t baseline, int32_t width, const char* text) {
  constexpr int32_t kRule = 380, kOverhang = 4;
  const SetBlock block =
      Draw(image, {x, baseline, baseline, width, width, 22, 0, Typeface::kSerifBold}, {{text, kBlue}});
  const int32_t rule = std::max(kRule, TextWidth(Typeface::kSerifBold, block.size, text) - kOverhang);
  PaintShape(
      image, [&](double px, double py) { return BoxDistance(px, py, x, baseline + 6, x + rule, baseline + 7, 0); },
      kGoldLine, x - 2, baseline + 4, x + rule + 2, baseline + 9);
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

constexpr int32_t kCaptionSize = 14, kCaptionWidth = 150;  // a wider caption is drawn smaller

int32_t CaptionSize(const char* caption) {
  const SetBlock block = Fit({0, 0, 0, kCaptionWidth, kCaptionWidth, kCaptionSize, 0}, {{caption}});
  return block.size;
}

int32_t MiniButtonWidth(const char* caption) {
  return std::max(44, TextWidth(Typeface::kSans, CaptionSize(caption), caption) + 20);
}

void MiniButton(Image& image, int32_t x, int32_t y, const char* caption) {
  const int32_t w = MiniButtonWidth(caption);
  const auto body = [=](double px, double py) { return BoxDistance(px, py, x, y, x + w, y + 23, 6); };
  PaintShape(image, body, Rgb(124, 96, 56), x - 1, y - 1, x + w + 1, y + 24);
  PaintShaded(
      image, [=](double px, double py) { return BoxDistance(px, py, x + 1, y + 1, x + w - 1, y + 19, 5); },
      [&](int32_t, int32_t py) { return Mix(Rgb(250, 246, 232), Rgb(210, 196, 164), (py - y) / 19.0); }, x - 1, y - 1,
      x + w + 1, y + 24);
  DrawTextCentred(image, Typeface::kSans, CaptionSize(caption), x + w / 2, y + 15, caption, Rgb(0, 0, 0));
}

// The left column: how tiles pair, with three diagrams, then the clock.
void DrawRules(Image& image) {
  constexpr int32_t kRulesMeasure = 416, kClockMeasure = 440;
  // TRANSLATORS: the instructions picture's words are wrapped to their column and drawn smaller
  // when they need more room than they have; texts about as long as the English read best.
  Heading(image, kLeftX, 118, kLeftWidth, Tr("Pairing tiles"));
  Draw(image, {kLeftX, 150, 262, kRulesMeasure, kLeftWidth},
       {{Tr("Click two tiles that show the same sign. They leave the board when a line of at most three straight "
            "segments (at most two turns) joins them through empty cells.")},
        {Tr("The line may run around the outside of the board.")},
        {Tr("Neighbouring tiles of one kind always pair.")}});
  Diagram(image, 40, 282, {"#####", "#A..A", "#####"}, {{1, 1}, {4, 1}});
  // TRANSLATORS: the captions of three small diagrams of a line joining two tiles.
  DrawLine(image, 40, 378, 125, 14, Tr("Straight"));
  Diagram(image, 175, 282, {"#A..#", "##.##", "##.A#"}, {{1, 0}, {2, 0}, {2, 2}, {3, 2}});
  DrawLine(image, 175, 378, 125, 14, Tr("Two turns"));
  Diagram(image, 310, 282, {"#A#A#", "#####", "#####"}, {{1, 0}, {1, -0.85}, {3, -0.85}, {3, 0}});
  DrawLine(image, 310, 378, 205, 14, Tr("Around the outside"));
  Draw(image, {kLeftX, 412, 440, kRulesMeasure, kLeftWidth},
       {{Tr("Three turns or more never pair. Clear all 84 tiles to win.")}});

  Heading(image, kLeftX, 470, kLeftWidth, Tr("The clock and the Hall of Fame"));
  Draw(image, {kLeftX, 502, 588, kClockMeasure, kLeftWidth},
       {{Tr("The clock starts with every new deal and runs until the board is clear. The 31 best times enter the "
            "Hall of Fame, with your name and a motto. A loaded game starts with three minutes already on the "
            "clock.")}});
}

// The right column: the eight buttons as the game shows them, each with what it does, and two notes.
void DrawButtons(Image& image) {
  Heading(image, kRightX, 118, kRightWidth, Tr("The buttons"));
  struct Row {
    const char* caption;
    const char* text;
  };
  static constexpr Row kRows[] = {
      // TRANSLATORS: the captions of the game's buttons, as its button row shows them, each with
      // what the button does.
      {TextNoop("New"), TextNoop("deal a fresh board; the clock restarts")},
      {TextNoop("Sound ON "), TextNoop("switch the sounds off and on")},
      {TextNoop("Save Game"), TextNoop("keep this game for later")},
      {TextNoop("Load Game"), TextNoop("go back to the kept game")},
      {TextNoop("Instructions"), TextNoop("show this page")},
      {TextNoop("Hall of Fame"), TextNoop("list the best times")},
      {TextNoop("About"), TextNoop("who made Velmora")},
      {TextNoop("Exit"), TextNoop("save the Hall of Fame and leave")}};
  // The descriptions stand in one column, right of the widest button.
  int32_t widest = 0;
  for (const Row& row : kRows) widest = std::max(widest, MiniButtonWidth(Tr(row.caption)));
  const int32_t text_x = std::max(660, kRightX + widest + 12);
  const int32_t text_width = kRightX + kRightWidth - text_x;
  int32_t y = 140;
  for (const Row& row : kRows) {
    MiniButton(image, kRightX, y, Tr(row.caption));
    Draw(image, {text_x, y + 17, y + 35, text_width, text_width, 16, 2}, {{Tr(row.text)}});
    y += 44;
  }
  Draw(image, {kRightX, 520, 660, 320, kRightWidth, 15},
       {{Tr("F1 switches the keyboard between Greek and English while you type your name.")},
        {Tr("Tip: clear the edges early; lines around the outside are the easiest to find."), kBrown, 13}});
}

}  // namespace

Image MakeInstructions() {
  Image image(999, 759, kPaper);
  Noise noise{0xA11CEu};
  for (Colour& c : image.pixels) c = Shade(c, 0.985 + 0.015 * noise.Unit());  // paper grain
  Draw(image, {499, 62, 62, 919, 919, 40, 0, Typeface::kSerifBold, true}, {{Tr("How to play Velmora"), kBlue}});
  DrawRules(image);
  DrawButtons(image);

  DrawLine(image, kLeftX, 610, kLeftWidth, 15,
           Tr("45 signs in three families: Greek letters, the zodiac, the planets."), kBrown);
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
