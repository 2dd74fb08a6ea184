// Contrast of colour values by their relative luminance (sRGB components made linear first).
#include "gui/environment/contrast.h"

#include <algorithm>
#include <cmath>

#include "platform/draw.h"

namespace tavixgui {

namespace {

double Linear(int32_t component) {
  const double c = component / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(uint32_t colour) {
  return 0.2126 * Linear(tavixunit::RedOf(colour)) + 0.7152 * Linear(tavixunit::GreenOf(colour)) +
         0.0722 * Linear(tavixunit::BlueOf(colour));
}

}  // namespace

double ContrastRatio(uint32_t first, uint32_t second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

uint32_t ReadableTextColour(uint32_t preferred, uint32_t background) {
  if (ContrastRatio(preferred, background) >= kReadableContrast) return preferred;
  constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
  constexpr uint32_t kWhite = tavixunit::MakeColour(255, 255, 255);
  return ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
}

}  // namespace tavixgui
