/*
 * Finds each typeface through fontconfig, opens it with FreeType and turns a line of UTF-8 text
 * into a coverage mask that can be measured, blended onto an image or wrapped. Measuring, wrapping
 * and drawing all go through RenderText, so a measured width is just how far the drawn text moves
 * the pen. The library, faces and file paths sit in one shared state, filled at first use by
 * FaceOf and emptied by CloseFonts, after which the next request opens them again. Calls share
 * that state and each face's current size, so they must come from one thread at a time.
 */
#include "gamedata/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

namespace gamedata {

namespace {

struct FaceWanted {
  const char* pattern;
  const char* family;  // what fontconfig must give back, or we would draw with a stranger's font
};
// In the order of the Typeface values, which index this table and the arrays in State.
constexpr std::array<FaceWanted, static_cast<size_t>(Typeface::kCount)> kFaces = {{
    {"DejaVu Serif:bold", "DejaVu Serif"},
    {"Liberation Sans", "Liberation Sans"},
    {"Liberation Sans:bold", "Liberation Sans"},
    {"DejaVu Sans", "DejaVu Sans"},
}};

// A null library means nothing is open. The faces start as null too, so that closing can pass over
// those never opened.
struct State {
  FT_Library library = nullptr;
  std::array<FT_Face, static_cast<size_t>(Typeface::kCount)> faces{};
  std::array<std::string, static_cast<size_t>(Typeface::kCount)> files{};
  bool closes_at_exit = false;
};
State state;

std::string FindFontFile(const FaceWanted& wanted) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted.pattern));
  // Both substitutions have to run before the match, which expects a pattern already filled in.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  // Fontconfig answers with its nearest font when the wanted one is absent, so the family is
  // compared as well. Both strings belong to the match, hence the copy into file before it is
  // destroyed.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
      std::string(reinterpret_cast<const char*>(family)) == wanted.family)
    file = reinterpret_cast<const char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  if (file.empty())
    throw std::runtime_error(std::string("font not found: ") + wanted.pattern +
                             " (install fonts-dejavu-core and fonts-liberation2)");
  return file;
}

FT_Face FaceOf(Typeface face) {
  if (!state.library) OpenFonts();
  return state.faces[static_cast<size_t>(face)];
}

// Decodes one UTF-8 sequence; a broken one gives U+FFFD and moves on by one byte.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b = byte(i);
  // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. Any other
  // byte from 0x80 up cannot start a sequence and gives -1.
  int32_t extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b;
  }
  if (extra < 0 || i + extra >= s.size()) {
    ++i;
    return U'\uFFFD';
  }
  // Keeps only the lead byte's payload bits. For C3 A9 one byte follows: C3 & 1F is 3, and 3 << 6
  // | 29 is E9, the letter é.
  char32_t cp = b & (0x3F >> extra);
  for (int32_t k = 1; k <= extra; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += extra + 1;
  return cp;
}

}  // namespace

void OpenFonts() {
  if (state.library) return;
  if (FT_Init_FreeType(&state.library) != 0) throw std::runtime_error("FreeType did not start");
  // Released before the program's static state goes, so that leak checkers see a clean exit.
  if (!state.closes_at_exit) std::atexit(CloseFonts);
  state.closes_at_exit = true;
  for (size_t k = 0; k < kFaces.size(); ++k) {
    state.files[k] = FindFontFile(kFaces[k]);
    if (FT_New_Face(state.library, state.files[k].c_str(), 0, &state.faces[k]) != 0)
      throw std::runtime_error("cannot open font file " + state.files[k]);
  }
}

void CloseFonts() {
  if (!state.library) return;
  // Faces go before the library, which would otherwise free them itself and leave these handles
  // dangling.
  for (FT_Face face : state.faces)
    if (face) FT_Done_Face(face);
  FT_Done_FreeType(state.library);
  // Also clears closes_at_exit, so reopening registers CloseFonts once more; the extra call at
  // exit finds no library and returns.
  state = State{};
  FcFini();  // fontconfig's caches, so that leak checkers see a clean exit
}

std::string FontFile(Typeface face) {
  // Called only to have the fonts open, since the paths are filled in then.
  FaceOf(face);
  return state.files[static_cast<size_t>(face)];
}

// Works in two passes: the first places each glyph along the pen and keeps its bitmap, the second
// finds the box around them all and merges them into one mask.
GlyphMask RenderText(Typeface typeface, int32_t pixel_size, const std::string& utf8) {
  FT_Face face = FaceOf(typeface);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size));
  struct Placed {
    int32_t x, top, w, h, pitch;
    std::vector<uint8_t> bits;
  };
  std::vector<Placed> glyphs;
  int32_t pen = 0;
  FT_UInt previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    // Kerning needs two real glyphs; index 0 means the face lacks the character. The shift is in
    // 64ths of a pixel.
    if (previous && index && FT_HAS_KERNING(face)) {
      FT_Vector kern{};
      FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern);
      pen += static_cast<int32_t>(kern.x >> 6);
    }
    previous = index;
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    // Symbols are drawn for thin text; tiles and titles want them as heavy as the letters.
    const FT_Pos strength = typeface == Typeface::kSymbols ? pixel_size * 64 / 18 : 0;
    if (strength > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline_Embolden(&slot->outline, strength);
      slot->advance.x += strength;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
    Placed p{pen + slot->bitmap_left,
             slot->bitmap_top,
             static_cast<int32_t>(slot->bitmap.width),
             static_cast<int32_t>(slot->bitmap.rows),
             slot->bitmap.pitch,
             {}};
    // The slot is reused by the next glyph, so the bitmap is copied now, row by row, because its
    // rows may be padded beyond the width.
    for (int32_t r = 0; r < p.h; ++r)
      p.bits.insert(p.bits.end(), slot->bitmap.buffer + r * p.pitch, slot->bitmap.buffer + r * p.pitch + p.w);
    glyphs.push_back(std::move(p));
    // Rounds to the nearest whole pixel: 616 / 64 is 9.625 and moves the pen by 10.
    pen += static_cast<int32_t>((slot->advance.x + 32) >> 6);
  }
  GlyphMask mask;
  mask.advance = pen;
  if (glyphs.empty()) return mask;
  int32_t x0 = 1 << 20, x1 = -(1 << 20), top = -(1 << 20), bottom = 1 << 20;
  for (const Placed& p : glyphs) {
    if (p.w == 0 || p.h == 0) continue;
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x + p.w);
    top = std::max(top, p.top);
    // Heights count upwards from the baseline, so a glyph with top 12 and 15 rows ends at -3,
    // three rows below it.
    bottom = std::min(bottom, p.top - p.h);
  }
  // Text of spaces alone has an advance but no cells.
  if (x1 <= x0) return mask;
  mask.width = x1 - x0;
  mask.height = top - bottom;
  mask.left = x0;
  mask.top = top;
  mask.coverage.assign(static_cast<size_t>(mask.width) * mask.height, 0);
  for (const Placed& p : glyphs)
    for (int32_t r = 0; r < p.h; ++r)
      for (int32_t c = 0; c < p.w; ++c) {
        uint8_t& cell = mask.coverage[static_cast<size_t>(top - p.top + r) * mask.width + (p.x - x0 + c)];
        // Where neighbouring glyphs overlap the stronger coverage wins, so neither erases the
        // other.
        cell = std::max(cell, p.bits[static_cast<size_t>(r) * p.w + c]);
      }
  return mask;
}

int32_t TextWidth(Typeface face, int32_t pixel_size, const std::string& utf8) {
  return RenderText(face, pixel_size, utf8).advance;
}

void DrawMask(Image& image, const GlyphMask& mask, int32_t x, int32_t baseline, Colour colour) {
  for (int32_t r = 0; r < mask.height; ++r)
    for (int32_t c = 0; c < mask.width; ++c) {
      const uint8_t cover = mask.coverage[static_cast<size_t>(r) * mask.width + c];
      // Image rows run downwards: with the baseline at 100 and top 12, the first row lands on 88.
      if (cover) Blend(image, x + mask.left + c, baseline - mask.top + r, colour, cover / 255.0);
    }
}

void DrawText(Image& image, Typeface face, int32_t pixel_size, int32_t x, int32_t baseline, const std::string& utf8,
              Colour colour) {
  DrawMask(image, RenderText(face, pixel_size, utf8), x, baseline, colour);
}

void DrawTextCentred(Image& image, Typeface face, int32_t pixel_size, int32_t centre_x, int32_t baseline,
                     const std::string& utf8, Colour colour) {
  const GlyphMask mask = RenderText(face, pixel_size, utf8);
  // Centres the pen's advance, not the ink.
  DrawMask(image, mask, centre_x - mask.advance / 2, baseline, colour);
}

std::vector<std::string> WrapText(Typeface face, int32_t pixel_size, const std::string& utf8, int32_t width) {
  std::vector<std::string> lines;
  std::string line;
  size_t start = 0;
  while (start < utf8.size()) {
    size_t end = utf8.find(' ', start);
    if (end == std::string::npos) end = utf8.size();
    const std::string word = utf8.substr(start, end - start);
    start = end + 1;
    // Several spaces in a row count as one.
    if (word.empty()) continue;
    const std::string longer = line.empty() ? word : line + " " + word;
    // The whole candidate line is measured, so spaces and kerning count. An empty line takes its
    // word whatever the width, which is why an overlong word still gets placed.
    if (line.empty() || TextWidth(face, pixel_size, longer) <= width) {
      line = longer;
      continue;
    }
    lines.push_back(line);
    line = word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

InkBox Ink(const GlyphMask& mask) {
  // Starts inside out, so a mask without ink comes back with x1 below x0. Otherwise both corners
  // are inclusive.
  InkBox box{mask.width, mask.height, -1, -1};
  for (int32_t r = 0; r < mask.height; ++r)
    for (int32_t c = 0; c < mask.width; ++c)
      if (mask.coverage[static_cast<size_t>(r) * mask.width + c]) {
        box.x0 = std::min(box.x0, c);
        box.y0 = std::min(box.y0, r);
        box.x1 = std::max(box.x1, c);
        box.y1 = std::max(box.y1, r);
      }
  return box;
}

}  // namespace gamedata
