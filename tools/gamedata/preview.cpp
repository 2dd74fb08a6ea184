// Review pictures: skin pieces put together by the game's own placement rules, and the contact
// sheet of everything the generator makes.
#include <algorithm>
#include <map>
#include <stdexcept>

#include "gamedata/font.h"
#include "gamedata/generate.h"
#include "gamedata/skin_theme.h"

namespace gamedata {

namespace {

using PieceMap = std::map<std::string, const Image*>;

// The map points into the given vector, so that vector must outlive it and stay unchanged. If two
// pieces share a name, the later one wins.
PieceMap ByName(const std::vector<SkinPiece>& pieces) {
  PieceMap map;
  for (const SkinPiece& p : pieces) map[p.name] = &p.image;
  return map;
}

// A missing piece throws rather than leaving a hole in the picture; main catches it, prints the
// name and returns 1.
const Image& Get(const PieceMap& map, const std::string& name) {
  const auto it = map.find(name);
  if (it == map.end()) throw std::out_of_range("no skin piece " + name);
  return *it->second;
}

// The game's sizes are one less than a picture's width and height.
int32_t W(const Image& p) { return p.width - 1; }
int32_t H(const Image& p) { return p.height - 1; }

// Pixel i, j (from 1) of a piece drawn at (a, b) lands on (a + i, b + j).
void Put(Image& canvas, const Image& piece, int32_t a, int32_t b, bool see_through) {
  for (int32_t j = 1; j <= piece.height; ++j)
    for (int32_t i = 1; i <= piece.width; ++i) {
      const Colour c = piece.At(i - 1, j - 1);
      if (see_through && c == kSeeThrough) continue;
      if (canvas.Inside(a + i, b + j)) canvas.At(a + i, b + j) = c;
    }
}

Image Checkered(const Image& piece, int32_t scale) {
  // Scaling comes first so the check's squares stay 4 pixels wide at any scale. The test below
  // needs a scaling that blends no colours, or kSeeThrough would no longer match.
  Image out = ScaleNearest(piece, scale);
  for (int32_t y = 0; y < out.height; ++y)
    for (int32_t x = 0; x < out.width; ++x)
      if (out.At(x, y) == kSeeThrough) out.At(x, y) = ((x / 4 + y / 4) % 2) ? Rgb(200, 200, 200) : Rgb(240, 240, 240);
  return out;
}

}  // namespace

Image ComposeWindowFrame(const std::vector<SkinPiece>& pieces, int32_t w, int32_t h, Colour background,
                         Colour undrawn) {
  const PieceMap map = ByName(pieces);
  const Image &ul = Get(map, "upleft"), &um = Get(map, "upmiddle"), &ut = Get(map, "uptransection"),
              &dl = Get(map, "downleft"), &ml = Get(map, "middleleft"), &ur = Get(map, "upright"),
              &mr = Get(map, "middleright"), &dr = Get(map, "downright"), &dm = Get(map, "downmiddle"),
              &um2 = Get(map, "upmiddle2"), &bmin = Get(map, "btnminimize"), &bmax = Get(map, "btnmaximize"),
              &bex = Get(map, "btnexit");
  // The right-hand pieces end at column w + 1 with their last two columns see-through, and the
  // lower ones at row h + 1, so the visible window is columns 1 to w - 1. Row 0 and column 0 stay
  // undrawn because piece pixels count from 1.
  Image c(w + 3, h + 3, undrawn);
  const int32_t x = 0, y = 0;
  FillRect(c, x + W(ml), y + H(um), x + w - W(mr) + 1, y + h - H(dm), background);
  Put(c, ul, x, y, true);
  Put(c, dl, x, y + h - H(dl), true);
  // The step is one less than the tile's height, so tiles overlap by a row and must be at least
  // two rows high for the loop to advance. The last tile may run over the top of the corner drawn
  // before it.
  for (int32_t v = y + H(ul); v < y + h - H(dl); v += H(ml)) Put(c, ml, x, v, false);
  Put(c, ur, x + w - W(ur), y, true);
  Put(c, dr, x + w - W(dr), y + h - H(dr), true);
  // The offset is W(ur), not W(mr): the edge piece is generated from the same first window column
  // as the upper right corner, and is narrower.
  for (int32_t v = y + H(ur); v < y + h - H(dr); v += H(mr)) Put(c, mr, x + w - W(ur), v, false);
  for (int32_t u = x + W(dl); u < x + w - W(dr); u += W(dm)) Put(c, dm, u, y + h - H(dm), false);
  const int32_t b = x + w - W(ur) - W(um2);
  const int32_t l = b - W(bex) - 2 - W(bmax) - 2 - W(bmin) - 2 - W(um2);
  // The transition's last column is l + 5. The button band, laid afterwards from right to left,
  // begins no further left than l + 2 and covers what overlaps.
  Put(c, ut, l - W(ut) + 4, y, true);
  for (int32_t u = b; u > l; u -= W(um2)) Put(c, um2, u, y, false);
  const int32_t t = l - W(ut) + 4;
  // The last caption tile can run up to W(um) columns into the transition. The transition's first
  // seven columns hold the same caption pixels, so an overrun that small doesn't show.
  for (int32_t u = x + W(ul); u < t; u += W(um)) Put(c, um, u, y, true);
  for (int32_t k = x + W(ml) + 2; k < x + w - W(mr) - 1; ++k) c.At(k, y + H(um) + 1) = background;
  const int32_t e = x + w - W(bex) - 2 - W(bmax) - 2 - W(bmin) - 2 - W(um2);
  // The buttons' rounded edges are blended against the title two rows down, so y + 2 has to agree
  // with WindowButton.
  Put(c, bmin, e + 2, y + 2, true);
  Put(c, bmax, e + 4 + W(bmin), y + 2, true);
  Put(c, bex, e + 6 + W(bmin) + W(bmax), y + 2, true);
  return c;
}

Image ComposeCaptionButton(const std::vector<SkinPiece>& pieces, int32_t width, bool pressed, Colour backdrop) {
  const PieceMap map = ByName(pieces);
  const std::string suffix = pressed ? "light" : "";
  const Image &l = Get(map, "btncleft" + suffix), &m = Get(map, "btncmain" + suffix),
              &r = Get(map, "btncright" + suffix);
  Image c(width + 3, 26, backdrop);
  const int32_t x1 = 0, y1 = 0, x2 = width, cap = W(l);
  // Only the first column of the middle piece is used, repeated across. With a cap of 6 and a
  // width of 60 the body fills columns 6 to 54, and the right cap starts at 55.
  for (int32_t i = 1; i <= H(m) + 1; ++i)
    for (int32_t x = x1 + cap; x < x2 - cap + 1; ++x) c.At(x, y1 + i) = m.At(0, i - 1);  // a line, end excluded
  Put(c, l, x1, y1, true);
  Put(c, r, x2 - cap, y1, true);
  return c;
}

Image MakePreview() {
  OpenFonts();
  Image sheet(1400, 2000, Rgb(52, 54, 62));
  const Colour label = Rgb(236, 230, 214);
  const auto caption = [&](int32_t x, int32_t y, const std::string& text) {
    DrawText(sheet, Typeface::kSansBold, 16, x, y, text, label);
  };
  caption(20, 30, "Tile sheet \"ancient\" (45 kinds; kinds 36, 44, 45 are never dealt)");
  Paste(sheet, MakeTileSheet(), 20, 44);
  caption(710, 30, "Splash \"velmora\" (half size)");
  Paste(sheet, ScaleDown(MakeSplash(), 2), 710, 44);
  caption(1060, 30, "Win \"velmorawin\" (half size)");
  Paste(sheet, ScaleDown(MakeWinPicture(), 2), 1060, 44);
  caption(1060, 320, "\"instructions.jpg\" (1/3)");
  Paste(sheet, ScaleDown(MakeInstructions(), 3), 1060, 334);

  int32_t top = 560;
  for (int32_t skin = 1; skin <= kSkinCount; ++skin) {
    const std::vector<SkinPiece> pieces = MakeSkinPieces(skin);
    const Colour background = skin::ThemeOf(skin).background;
    caption(20, top,
            "Skin " + std::to_string(skin) + ": a 420 x 170 window and caption buttons, assembled by the frame rules");
    // The undrawn colour is the sheet's own, so the unused margin disappears into it.
    Image window = ComposeWindowFrame(pieces, 420, 170, background, Rgb(52, 54, 62));
    DrawText(window, Typeface::kSans, 13, 21, 16, "Velmora 0.96", skin::ThemeOf(skin).slots[3]);
    Paste(sheet, window, 20, top + 12);
    int32_t bx = 460;
    for (const char* text : {"New", "Hall of Fame", "Exit"}) {
      const int32_t w = std::max(44, TextWidth(Typeface::kSans, 14, text) + 20);
      for (bool pressed : {false, true}) {
        Image button = ComposeCaptionButton(pieces, w, pressed, background);
        DrawTextCentred(button, Typeface::kSans, 14, w / 2 + (pressed ? 1 : 0), 15, text,
                        pressed ? Rgb(0, 0, 0) : skin::ThemeOf(skin).slots[15]);
        Paste(sheet, button, bx, top + 20 + (pressed ? 34 : 0));
      }
      bx += w + 12;
    }
    caption(460, top + 110, "Pieces at 3x (grey check: see-through)");
    int32_t x = 460, y = top + 124, row = 0;
    for (const SkinPiece& piece : pieces) {
      const Image big = Checkered(piece.image, 3);
      // Wraps before the right margin: at x = 1300 a 90-pixel picture would reach 1390, so it
      // starts a new line below the tallest one of this line.
      if (x + big.width > 1380) x = 460, y += row + 6, row = 0;
      Paste(sheet, big, x, y);
      x += big.width + 6;
      row = std::max(row, big.height);
    }
    top = std::max(top + 200, y + row + 30);
  }
  caption(20, top, "Part of the board as the game draws it (tiles lose their outer pixels), skin 1 and skin 2");
  for (int32_t skin = 1; skin <= kSkinCount; ++skin) {
    Image board(6 * kTileWidth + 10, 3 * kTileHeight + 10, skin::ThemeOf(skin).background);
    for (int32_t cell = 0; cell < 18; ++cell) {
      if (cell == 8 || cell == 9) continue;  // two cells already cleared
      // Gives kinds 1 to 43, so never 44 or 45; for skins 1 and 2 kind 36 would need cell 35 or
      // 22, beyond the 18 here. As 7 and 43 share no factor, no kind repeats on a board.
      const Image tile = MakeTile((cell * 7 + skin * 5) % 43 + 1, true);
      const int32_t x = 5 + (cell % 6) * kTileWidth, y = 5 + (cell / 6) * kTileHeight;
      // Skips the tile's first two rows and columns, and leaves two rows and three columns of
      // background between neighbours.
      for (int32_t b = 1; b <= kTileHeight - 2; ++b)
        for (int32_t a = 1; a <= kTileWidth - 3; ++a) board.At(x + a, y + b) = tile.At(1 + a, 1 + b);
    }
    Paste(sheet, board, 20 + (skin - 1) * (board.width + 20), top + 14);
  }
  top += 3 * kTileHeight + 50;
  caption(20, top, "Cursors (2x, hot spot in red) and the screen saver logo");
  int32_t x = 20;
  for (const CursorPicture& cursor : MakeCursors()) {
    Image big(64, 64, Rgb(120, 160, 200));
    for (int32_t py = 0; py < 64; ++py)
      for (int32_t px = 0; px < 64; ++px) {
        const Colour c = cursor.image.At(px / 2, py / 2);
        big.At(px, py) = Mix(big.At(px, py), c, AlphaOf(c) / 255.0);
      }
    // One cursor pixel is two wide here, so a hot spot at 5, 3 marks 10, 6 and 11, 6.
    Blend(big, cursor.hot_x * 2, cursor.hot_y * 2, Rgb(255, 0, 0), 1);
    Blend(big, cursor.hot_x * 2 + 1, cursor.hot_y * 2, Rgb(255, 0, 0), 1);
    Paste(sheet, big, x, top + 14);
    x += 72;
  }
  Image logo = MakeLogo();
  // The logo's edges were blended against black, so its see-through pixels go back to black before
  // pasting.
  for (Colour& c : logo.pixels)
    if (c == kSeeThrough) c = Rgb(0, 0, 0);
  Paste(sheet, logo, x + 10, top + 14);
  return Crop(sheet, 0, 0, sheet.width, top + 100);
}

}  // namespace gamedata
