// The cells a transform works on: a found picture's rectangle, with checked access to the pixel
// memory. Shared by the transform and effect files; not part of the store's public interface.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "picture/store.h"

namespace qim {

// The picture's cells are (x + i, y + j) for i in 0..width-1 and j in 0..height-1.
struct PictureArea {
  int32_t index = 0;  // slot in the table
  int64_t x = 0;      // left + 1
  int64_t y = 0;      // top + 1
  int64_t width = 0;
  int64_t height = 0;
};

// Selects the picture. False for an unknown name (nothing may change then: the selection would
// name some other picture) and for a rectangle that is empty or larger than the pixel memory.
bool FindPicture(const std::string& name, PictureArea& area);

// The cell (area.x + i, area.y + j), or nullptr when it lies outside the pixel memory.
inline uint32_t* AreaCell(const PictureArea& area, int64_t i, int64_t j) {
  const int64_t x = area.x + i;
  const int64_t y = area.y + j;
  if (x < 1 || x > kMemoryWidth || y < 1 || y > kMemoryHeight) return nullptr;
  return StoreCells() + (y - 1) * kMemoryWidth + (x - 1);
}

// Reads a cell of the area; 0 outside the pixel memory.
inline uint32_t AreaColour(const PictureArea& area, int64_t i, int64_t j) {
  const uint32_t* cell = AreaCell(area, i, j);
  return cell == nullptr ? 0 : *cell;
}

// Calls visit(cell) for every cell of the area that lies inside the pixel memory, row by row.
template <typename Visit>
void ForEachCell(const PictureArea& area, Visit visit) {
  const int64_t i_from = std::max<int64_t>(0, 1 - area.x);
  const int64_t i_to = std::min<int64_t>(area.width - 1, kMemoryWidth - area.x);
  const int64_t j_from = std::max<int64_t>(0, 1 - area.y);
  const int64_t j_to = std::min<int64_t>(area.height - 1, kMemoryHeight - area.y);
  for (int64_t j = j_from; j <= j_to; ++j) {
    uint32_t* row = StoreCells() + (area.y + j - 1) * kMemoryWidth + (area.x - 1);
    for (int64_t i = i_from; i <= i_to; ++i) visit(row[i]);
  }
}

// Deletes the picture's ready image and mask, so the next fast draw shows the changed cells.
void ReleaseAreaImages(const PictureArea& area);

}  // namespace qim
