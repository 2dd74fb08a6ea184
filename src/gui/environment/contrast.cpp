// Contrast of colours, and captions kept readable on the skin's window background.
#include "gui/environment/contrast.h"

#include <algorithm>
#include <cmath>

#include "gui/environment/skin.h"
#include "platform/draw.h"

namespace tavixgui {

namespace {

// Turns colours into luminances through the sRGB curve, compares them as a ratio, and swaps a text
// colour that falls below kReadableContrast. KeepCommentsReadable applies this to the skin's
// comment colour and writes the result back to its slot, so it has to run after the skin colours
// are loaded.
double Linear(int32_t component) {
  const double c = component / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(uint32_t colour) {
  return 0.2126 * Linear(tavixunit::RedOf(colour)) + 0.7152 * Linear(tavixunit::GreenOf(colour)) +
         0.0722 * Linear(tavixunit::BlueOf(colour));
}

double ContrastRatio(uint32_t a, uint32_t b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t ReadableTextColour(uint32_t preferred, uint32_t background) {
  if (ContrastRatio(preferred, background) >= kReadableContrast) return preferred;
  constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
  constexpr uint32_t kWhite = tavixunit::MakeColour(255, 255, 255);
  // The two ratios multiply to 21, so the larger is at least about 4.58 and passes the 4.5 limit.
  return ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
}

void KeepCommentsReadable() {
  const uint32_t background = SkinColour(kColourWindowBackground);
  if (ContrastRatio(SkinColour(kColourComments), background) >= kReadableContrast) return;
  const uint32_t skin_own = SkinFileColour(kColourComments);
  if (ContrastRatio(skin_own, background) >= kReadableContrast) {
    SetSkinColour(kColourComments, skin_own);
    return;
  }
  SetSkinColour(kColourComments, ReadableTextColour(skin_own, background));
}

}  // namespace tavixgui
