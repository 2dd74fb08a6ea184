// Antialiased text from the fonts on the machine: fontconfig finds the file, FreeType draws it.
// The generator needs the DejaVu and Liberation families; a missing one is a clear error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/image.h"

namespace gamedata {

enum class Typeface { kSerifBold, kSans, kSansBold, kSymbols, kCount };

// A coverage mask (0..255) with the offset of its top-left cell from the pen at the baseline.
struct GlyphMask {
  int32_t width = 0;
  int32_t height = 0;
  int32_t left = 0;  // from the pen x to the first column
  int32_t top = 0;   // from the baseline up to the first row
  int32_t advance = 0;
  std::vector<uint8_t> coverage;
};

// ---- Fonts --------------------------------------------------------------------------------------
void OpenFonts();                     // finds and opens every typeface; throws std::runtime_error when one is missing
void CloseFonts();                    // releases FreeType
std::string FontFile(Typeface face);  // the file fontconfig chose

// ---- Measuring and drawing ---------------------------------------------------------------------
GlyphMask RenderText(Typeface face, int32_t pixel_size, const std::string& utf8);  // one line
int32_t TextWidth(Typeface face, int32_t pixel_size, const std::string& utf8);
// Draws the mask with its pen at (x, baseline).
void DrawMask(Image& image, const GlyphMask& mask, int32_t x, int32_t baseline, Colour colour);
void DrawText(Image& image, Typeface face, int32_t pixel_size, int32_t x, int32_t baseline, const std::string& utf8,
              Colour colour);
void DrawTextCentred(Image& image, Typeface face, int32_t pixel_size, int32_t centre_x, int32_t baseline,
                     const std::string& utf8, Colour colour);
// The words of a paragraph (split at spaces) in lines each as full as `width` allows; a word
// wider than that stands alone on its line, for the caller to find by measuring.
std::vector<std::string> WrapText(Typeface face, int32_t pixel_size, const std::string& utf8, int32_t width);
// The inked box of a mask: where its coverage is not 0, relative to the mask's own cells.
struct InkBox {
  int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;
};
InkBox Ink(const GlyphMask& mask);

}  // namespace gamedata
