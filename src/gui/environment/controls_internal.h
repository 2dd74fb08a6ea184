// Ties between the controls' files: the skin colour slots they paint with and the arithmetic
// guards for rectangles that arrive unchecked from object records and files.
#pragma once

#include <cstdint>
#include <string>

#include "gui/environment/controls.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "platform/draw.h"

namespace tavixgui {

// Sets a text colour for the life of the object and puts the one it found back afterwards.
class TextColourScope {
 public:
  explicit TextColourScope(uint32_t colour) : kept_(tavixunit::TextColour()) { tavixunit::SetTextColour(colour); }
  ~TextColourScope() { tavixunit::SetTextColour(kept_); }
  TextColourScope(const TextColourScope&) = delete;
  TextColourScope& operator=(const TextColourScope&) = delete;

 private:
  uint32_t kept_;
};

// a + b held within 32 bits: coordinates far off the window stay far off instead of wrapping.
int32_t SaturatedSum(int64_t a, int64_t b);
// SIZEX or SIZEY of a picture, 0 when the store does not hold it.
int32_t PictureSizeOrZero(const std::string& picture, const char* axis);

}  // namespace tavixgui
