// How well one colour reads on another: the contrast of their relative luminances, from 1 (the
// same) to 21 (black on white); the choice of a text colour that reads on a given background; and
// the step a program takes so that its captions stay readable in every skin whatever colour it
// asked for.
#pragma once

#include <cstdint>

namespace tavixgui {

constexpr double kReadableContrast = 4.5;  // the least contrast at which body text reads well

double RelativeLuminance(uint32_t colour);     // 0 for black .. 1 for white, from the sRGB components
double ContrastRatio(uint32_t a, uint32_t b);  // (lighter + 0.05) / (darker + 0.05), in either order
// `preferred` when it reads on `background`; otherwise black or white, whichever reads better.
uint32_t ReadableTextColour(uint32_t preferred, uint32_t background);
// A caption colour set at run time that does not read on the skin's window background gives way to
// the comment colour of the skin's own file, or to black or white should even that not read; a
// colour that reads is kept as it is.
void KeepCommentsReadable();

}  // namespace tavixgui
