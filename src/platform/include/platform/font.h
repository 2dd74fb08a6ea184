// The selected font behind the text operations: faces found through fontconfig, rendered by
// FreeType at the window system's cell heights, glyphs cached per font. Private to tavixunit.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace tavixunit::font {

// ---- Character sets -----------------------------------------------------------------------------
constexpr int32_t kAnsiCharset = 0;
constexpr int32_t kDefaultCharset = 1;
constexpr int32_t kSymbolCharset = 2;
constexpr int32_t kGreekCharset = 161;
constexpr int32_t kArabicCharset = 178;
constexpr int32_t kRussianCharset = 204;

// The Unicode character a byte stands for in the character set's code page; 0 when undefined. The
// Greek character set reads the text code page (services.h), which is 1253 unless a language
// needs 1252.
char32_t DecodeByte(int32_t charset, uint8_t byte);

// ---- The font description and the selected font --------------------------------------------------
struct Description {
  std::string face;  // up to 32 bytes
  int32_t charset = 0;
  int32_t height = 0;  // > 0 cell height, < 0 em height, 0 the mapper's choice
  int32_t weight = 0;  // 0 default, 400 normal, 700 bold
  int32_t italic = 0;
  int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  int32_t orientation = 0;
};

void Select(const Description& description);  // opens (or finds in the cache) and selects it
const Description& Selected();
bool Available();                          // false when no font could be loaded at all
int32_t CellHeight();                      // ascent + descent of the selected font; 0 without one
int32_t Advance(const std::string& text);  // the sum of the glyph advances, in pixels
// Draws the text with the top-left of its cell at (x, y); an opaque background fills the
// cell box first.
void Draw(const Canvas& canvas, int32_t x, int32_t y, const std::string& text, uint32_t text_pixel, bool opaque,
          uint32_t background_pixel);
// The family installed after `face` in alphabetical order (wrapping), "" when there is none.
std::string NextInstalledFace(const std::string& face);

// Told of every text drawn, with its cell's top-left and its width; for the headless backend's
// record of the texts on screen (testing.h). nullptr: none. Kept across Reset.
using DrawnTextObserver = void (*)(int32_t x, int32_t y, int32_t width, const std::string& text);
void ObserveDrawnText(DrawnTextObserver observer);

void Reset();         // drops the cache and the selection (fonts stay found)
void ForgetGlyphs();  // drops the cache only: the described font opens again when next used

// From the drawing state (draw.cpp): the context's own background colour, which an opaque text
// background uses, and the remembered one, with which the line editor erases.
uint32_t ContextBackground();
uint32_t RememberedBackground();

}  // namespace tavixunit::font
