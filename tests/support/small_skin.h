// A small skin registered straight into the picture store for the widget tests: every part the
// controls and the object table measure or draw, each a solid block of its own colour with
// known sizes, so a test can tell from a pixel which picture was drawn and where.
#pragma once

#include <cstdint>
#include <string>

#include "picture/store.h"
#include "platform/draw.h"

namespace velmora_test {

struct SmallSkinPart {
  const char* name;
  int32_t width;  // pixels; the store's SIZEX is one less
  int32_t height;
  uint32_t colour;
};

// Colours are distinct so that pixels name their picture.
inline constexpr SmallSkinPart kSmallSkin[] = {
    {"btnexit", 17, 15, tavixunit::MakeColour(200, 10, 10)},
    {"btnminimize", 17, 15, tavixunit::MakeColour(10, 200, 10)},
    {"btnmaximize", 17, 15, tavixunit::MakeColour(10, 10, 200)},
    {"upright", 11, 30, tavixunit::MakeColour(90, 90, 90)},
    {"upmiddle2", 5, 31, tavixunit::MakeColour(80, 80, 80)},
    {"btns1", 21, 19, tavixunit::MakeColour(1, 100, 1)},
    {"btns2", 21, 19, tavixunit::MakeColour(2, 100, 2)},
    {"btns3", 21, 19, tavixunit::MakeColour(3, 100, 3)},
    {"chks1", 14, 14, tavixunit::MakeColour(1, 1, 100)},
    {"chks2", 14, 14, tavixunit::MakeColour(2, 2, 100)},
    {"chks3", 14, 14, tavixunit::MakeColour(3, 3, 100)},
    {"btncleft", 5, 24, tavixunit::MakeColour(150, 1, 1)},
    {"btncmain", 3, 24, tavixunit::MakeColour(150, 2, 2)},
    {"btncright", 5, 24, tavixunit::MakeColour(150, 3, 3)},
    {"btncleftlight", 5, 24, tavixunit::MakeColour(160, 1, 1)},
    {"btncmainlight", 3, 24, tavixunit::MakeColour(160, 2, 2)},
    {"btncrightlight", 5, 24, tavixunit::MakeColour(160, 3, 3)},
    {"save0", 11, 12, tavixunit::MakeColour(50, 60, 70)},
    {"save1", 11, 12, tavixunit::MakeColour(51, 61, 71)},
    {"star", 20, 16, tavixunit::MakeColour(222, 111, 0)},
    {"uk", 5, 5, tavixunit::MakeColour(1, 2, 3)},
    {"gr", 5, 5, tavixunit::MakeColour(3, 2, 1)},
};

// Colour of a part of the small skin (0 for a name it does not have).
inline uint32_t SmallSkinColour(const std::string& name) {
  for (const SmallSkinPart& part : kSmallSkin) {
    if (name == part.name) return part.colour;
  }
  return 0;
}

// Registers every part side by side in the first rows of the pixel memory.
inline void RegisterSmallSkin() {
  int32_t x = 1;
  for (const SmallSkinPart& part : kSmallSkin) {
    for (int32_t dx = 1; dx <= part.width; ++dx) {
      for (int32_t dy = 1; dy <= part.height; ++dy) qim::SetStorePixel(x + dx, 1 + dy, part.colour);
    }
    qim::RegisterPicture(part.name, x, 1, x + part.width, 1 + part.height);
    x += part.width + 2;
  }
}

}  // namespace velmora_test
