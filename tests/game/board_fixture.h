// Boards drawn as seven rows of twelve characters: '.' an empty cell, 'A' and 'B' the kinds under
// test (1 and 3), '#' a filler tile of kind 2 that never takes part.
#pragma once

#include <array>
#include <string>

#include "game/engine/rules.h"

namespace velmora::testing {

using Picture = std::array<std::string, kRows>;

inline uint8_t KindOf(char c) {
  switch (c) {
    case '.': return 0;
    case 'A': return 1;
    case 'B': return 3;
    default: return 2;
  }
}

inline void SetBoard(const Picture& picture) {
  for (int32_t row = 1; row <= kRows; ++row) {
    for (int32_t column = 1; column <= kColumns; ++column) {
      SetCell(column, row, KindOf(picture[row - 1].at(column - 1)));
    }
  }
}

}  // namespace velmora::testing
