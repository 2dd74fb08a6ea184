// Contrast of colours, and captions kept readable on the skin's window background.
#include "gui/environment/contrast.h"

#include <algorithm>
#include <cmath>

#include "gui/environment/skin.h"
#include "platform/draw.h"

namespace tavixgui {

namespace {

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
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void KeepCommentsReadable() {
  const uint32_t background = SkinColour(kColourWindowBackground);
  if (ContrastRatio(SkinColour(kColourComments), background) >= kReadableContrast) return;
  const uint32_t skin_own = SkinFileColour(kColourComments);
  if (ContrastRatio(skin_own, background) >= kReadableContrast) {
    SetSkinColour(kColourComments, skin_own);
    return;
  }
  const uint32_t black = tavixunit::MakeColour(0, 0, 0);
  const uint32_t white = tavixunit::MakeColour(255, 255, 255);
  SetSkinColour(kColourComments, ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white);
}

}  // namespace tavixgui
