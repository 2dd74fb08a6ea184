// How well one colour reads on another: the luminance contrast ratio of two colour values (1 for
// the same colour, 21 for black on white) and the choice of a text colour that reads on a given
// background, for the controls whose text colour and background come from different skin slots.
#pragma once

#include <cstdint>

namespace tavixgui {

constexpr double kReadableContrast = 4.5;  // the least ratio at which ordinary text reads well

double ContrastRatio(uint32_t first, uint32_t second);  // 1.0 .. 21.0, either order
// `preferred` when it reads on `background`; otherwise black or white, whichever reads better.
uint32_t ReadableTextColour(uint32_t preferred, uint32_t background);

}  // namespace tavixgui
