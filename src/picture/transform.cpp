// Transforms that change a picture's colours cell by cell: scaling, replacing, flipping, grey,
// edges and smoothing.

#include "picture/transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "picture/transform_area.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/window.h"

namespace qim {

// ============================================================================================
// The area of a picture
// ============================================================================================
bool FindPicture(const std::string& name, PictureArea& area) {
  const int32_t index = SelectPicture(name);
  if (index < 1) return false;
  const PictureSelection& s = CurrentSelection();
  area.index = index;
  area.x = int64_t{s.left} + 1;
  area.y = int64_t{s.top} + 1;
  area.width = int64_t{s.right} - s.left + 1;
  area.height = int64_t{s.bottom} - s.top + 1;
  // No picture of the store is larger than the memory; a record claiming more is left alone.
  return area.width >= 1 && area.height >= 1 && area.width <= kMemoryWidth && area.height <= kMemoryHeight;
}

void ReleaseAreaImages(const PictureArea& area) {
  QIM_INFO& record = MutablePictureRecord(area.index);
  if (record.ready.exists) ReleaseImage(record.ready);
  if (record.mask.exists) ReleaseImage(record.mask);
}

namespace {

// The same byte of two pixels: the channels sit at the same place in cells and window pixels.
int32_t ByteOf(uint32_t pixel, int shift) { return static_cast<int32_t>((pixel >> shift) & 0xFF); }

// True when a channel of the two colours differs by more than the tolerance.
bool Differs(uint32_t a, uint32_t b, int32_t tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    if (std::abs(ByteOf(a, shift) - ByteOf(b, shift)) > tolerance) return true;
  }
  return false;
}

// The smoothing rule of one pixel p with its right, lower and lower-right neighbours, per byte.
uint32_t Smoothed(uint32_t p, uint32_t right, uint32_t down, uint32_t diagonal) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int32_t c = ByteOf(p, shift);
    const int32_t mean =
        ((c + ByteOf(right, shift)) / 2 + (c + ByteOf(down, shift)) / 2 + (c + ByteOf(diagonal, shift)) / 2) / 3;
    result |= static_cast<uint32_t>(mean) << shift;
  }
  return result;
}

// Smooths a block of pixels in place (pitch in pixels). Neighbours are read up to readable_width
// columns and readable_height rows from the first pixel (at least the block itself); past that a
// pixel takes its own row or column as the neighbour.
void SmoothBlock(uint32_t* pixels, int64_t pitch, int64_t width, int64_t height, int64_t readable_width,
                 int64_t readable_height) {
  const int64_t copy_width = std::clamp(readable_width, width, width + 1);
  const int64_t copy_height = std::clamp(readable_height, height, height + 1);
  std::vector<uint32_t> copy(static_cast<size_t>(copy_width * copy_height));
  for (int64_t j = 0; j < copy_height; ++j) {
    std::copy(pixels + j * pitch, pixels + j * pitch + copy_width, copy.begin() + j * copy_width);
  }
  for (int64_t j = 0; j < height; ++j) {
    const int64_t below = std::min(j + 1, copy_height - 1);
    for (int64_t i = 0; i < width; ++i) {
      const int64_t right = std::min(i + 1, copy_width - 1);
      pixels[j * pitch + i] = Smoothed(copy[j * copy_width + i], copy[j * copy_width + right],
                                       copy[below * copy_width + i], copy[below * copy_width + right]);
    }
  }
}

// The part of the area inside the pixel memory as one block: its first cell and size.
struct MemoryBlock {
  uint32_t* first = nullptr;
  int64_t width = 0;
  int64_t height = 0;
};
MemoryBlock InsideMemory(const PictureArea& area) {
  const int64_t i_from = std::max<int64_t>(0, 1 - area.x);
  const int64_t i_to = std::min<int64_t>(area.width - 1, kMemoryWidth - area.x);
  const int64_t j_from = std::max<int64_t>(0, 1 - area.y);
  const int64_t j_to = std::min<int64_t>(area.height - 1, kMemoryHeight - area.y);
  if (i_from > i_to || j_from > j_to) return {};
  return {AreaCell(area, i_from, j_from), i_to - i_from + 1, j_to - j_from + 1};
}

}  // namespace

// ============================================================================================
// Colours
// ============================================================================================
void ScaleColours(const std::string& name, const std::string& channel, double percent) {
  PictureArea area;
  if (!FindPicture(name, area)) return;
  const std::string which = tavixunit::UpperCase(channel);
  const bool red = which == "ALL" || which == "RED";
  const bool green = which == "ALL" || which == "GREEN";
  const bool blue = which == "ALL" || which == "BLUE";
  if (red || green || blue) {
    // Every channel value maps the same way: one table per call instead of a product per cell.
    std::array<uint32_t, 256> scaled{};
    for (int32_t c = 0; c < 256; ++c) {
      const double value = c * percent / 100.0;
      scaled[c] = value >= 255.0 ? 255u : !(value > 0.0) ? 0u : static_cast<uint32_t>(std::lround(value));
    }
    ForEachCell(area, [&](uint32_t& cell) {
      const uint32_t r = red ? scaled[cell & 0xFF] : cell & 0xFF;
      const uint32_t g = green ? scaled[(cell >> 8) & 0xFF] : (cell >> 8) & 0xFF;
      const uint32_t b = blue ? scaled[(cell >> 16) & 0xFF] : (cell >> 16) & 0xFF;
      cell = r | g << 8 | b << 16;
    });
  }
  ReleaseAreaImages(area);
}

void ReplaceColour(const std::string& name, uint32_t old_colour, uint32_t new_colour) {
  PictureArea area;
  if (!FindPicture(name, area)) return;
  bool changed = false;
  ForEachCell(area, [&](uint32_t& cell) {
    if (cell != old_colour) return;
    cell = new_colour;
    changed = true;
  });
  if (changed) ReleaseAreaImages(area);
}

void FlipPicture(const std::string& name, const std::string& mode) {
  PictureArea area;
  if (!FindPicture(name, area)) return;
  const std::string upper = tavixunit::UpperCase(mode);
  const MemoryBlock block = InsideMemory(area);
  // A picture wholly inside the memory flips row by row; one reaching past it pair by pair, each
  // pair only when both of its cells are in the memory.
  const bool whole = block.width == area.width && block.height == area.height;
  if (upper == "HORIZONTALY") {
    // Cell i and its partner width - 1 - i, so that the last column moves too.
    for (int64_t j = 0; j < area.height; ++j) {
      if (whole) {
        std::reverse(block.first + j * kMemoryWidth, block.first + j * kMemoryWidth + area.width);
        continue;
      }
      for (int64_t i = 0; i < area.width / 2; ++i) {
        uint32_t* a = AreaCell(area, i, j);
        uint32_t* b = AreaCell(area, area.width - 1 - i, j);
        if (a != nullptr && b != nullptr) std::swap(*a, *b);
      }
    }
  } else if (upper == "VERTICALY") {
    for (int64_t j = 0; j < area.height / 2; ++j) {
      if (whole) {
        uint32_t* top = block.first + j * kMemoryWidth;
        std::swap_ranges(top, top + area.width, block.first + (area.height - 1 - j) * kMemoryWidth);
        continue;
      }
      for (int64_t i = 0; i < area.width; ++i) {
        uint32_t* a = AreaCell(area, i, j);
        uint32_t* b = AreaCell(area, i, area.height - 1 - j);
        if (a != nullptr && b != nullptr) std::swap(*a, *b);
      }
    }
  } else if (upper == "COLOR") {
    ForEachCell(area, [](uint32_t& cell) { cell = ~cell & 0x00FFFFFFu; });
  }
  ReleaseAreaImages(area);
}

void GreyFromChannel(const std::string& name, int32_t channel) {
  PictureArea area;
  if (!FindPicture(name, area)) return;
  if (channel >= 1 && channel <= 3) {
    const int shift = (channel - 1) * 8;
    ForEachCell(area, [shift](uint32_t& cell) {
      const uint32_t c = (cell >> shift) & 0xFF;
      cell = c | c << 8 | c << 16;
    });
  }
  ReleaseAreaImages(area);
}

void EdgePicture(const std::string& name, int32_t tolerance) {
  PictureArea area;
  if (!FindPicture(name, area)) return;
  const MemoryBlock block = InsideMemory(area);
  if (block.first == nullptr) return;
  std::vector<uint32_t> copy(static_cast<size_t>(block.width * block.height));
  for (int64_t j = 0; j < block.height; ++j) {
    std::copy(block.first + j * kMemoryWidth, block.first + j * kMemoryWidth + block.width,
              copy.begin() + j * block.width);
  }
  constexpr uint32_t kWhite = 0x00FFFFFF;
  for (int64_t j = 0; j < block.height; ++j) {
    const int64_t below = std::min(j + 1, block.height - 1);
    for (int64_t i = 0; i < block.width; ++i) {
      const uint32_t p = copy[j * block.width + i];
      const int64_t right = std::min(i + 1, block.width - 1);
      const bool edge =
          Differs(p, copy[j * block.width + right], tolerance) || Differs(p, copy[below * block.width + i], tolerance);
      block.first[j * kMemoryWidth + i] = edge ? 0u : kWhite;
    }
  }
  ReleaseAreaImages(area);
}

void SmoothPicture(const std::string& name) {
  if (tavixunit::EqualsIgnoreCase(name, "SCREEN")) {
    const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
    if (canvas.pixels == nullptr) return;
    const int64_t left = std::max<int64_t>(1, canvas.clip.left);
    const int64_t top = std::max<int64_t>(1, canvas.clip.top);
    const int64_t right = std::min<int64_t>(int64_t{tavixunit::WindowWidth()} - 2, canvas.clip.right - 1);
    const int64_t bottom = std::min<int64_t>(int64_t{tavixunit::WindowHeight()} - 2, canvas.clip.bottom - 1);
    if (left > right || top > bottom) return;
    // The window's last column and row are not smoothed but are still the neighbours of the ones
    // before them.
    const int64_t last_x = std::min<int64_t>(int64_t{tavixunit::WindowWidth()}, canvas.width) - 1;
    const int64_t last_y = std::min<int64_t>(int64_t{tavixunit::WindowHeight()}, canvas.height) - 1;
    SmoothBlock(canvas.pixels + top * canvas.pitch + left, canvas.pitch, right - left + 1, bottom - top + 1,
                last_x - left + 1, last_y - top + 1);
    tavixunit::SurfaceChanged();
    return;
  }
  PictureArea area;
  if (!FindPicture(name, area)) return;
  const MemoryBlock block = InsideMemory(area);
  if (block.first != nullptr) {
    SmoothBlock(block.first, kMemoryWidth, block.width, block.height, block.width, block.height);
  }
  ReleaseAreaImages(area);
}

}  // namespace qim
