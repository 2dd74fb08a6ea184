// Transforms over blocks of cells: block averages, shrinking, blending and comparing pictures.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "picture/transform.h"
#include "picture/transform_area.h"
#include "platform/draw.h"
#include "platform/language.h"

namespace qim {
namespace {

// Channel sums of every top-left part of a picture, so that any block's sum costs four reads
// whatever the block size. Cells outside the memory count as black.
class BlockSums {
 public:
  explicit BlockSums(const PictureArea& area)
      : width_(area.width), height_(area.height), sums_(static_cast<size_t>((width_ + 1) * (height_ + 1))) {
    for (int64_t j = 0; j < height_; ++j) {
      Sum row{};
      for (int64_t i = 0; i < width_; ++i) {
        const uint32_t c = AreaColour(area, i, j);
        row.red += c & 0xFF;
        row.green += (c >> 8) & 0xFF;
        row.blue += (c >> 16) & 0xFF;
        const Sum& above = At(i + 1, j);
        At(i + 1, j + 1) = {above.red + row.red, above.green + row.green, above.blue + row.blue};
      }
    }
  }

  // The average colour of the w x h cells from (i, j) on, cut to the picture; black when none is left.
  uint32_t Average(int64_t i, int64_t j, int64_t w, int64_t h) const {
    const int64_t i2 = std::min(i + w, width_);
    const int64_t j2 = std::min(j + h, height_);
    const int64_t count = (i2 - i) * (j2 - j);
    if (count <= 0) return 0;
    const Sum& a = At(i2, j2);
    const Sum& b = At(i, j2);
    const Sum& c = At(i2, j);
    const Sum& d = At(i, j);
    const auto mean = [count](uint64_t total) { return static_cast<int32_t>(total / static_cast<uint64_t>(count)); };
    return tavixunit::MakeColour(mean(a.red - b.red - c.red + d.red), mean(a.green - b.green - c.green + d.green),
                                 mean(a.blue - b.blue - c.blue + d.blue));
  }

 private:
  // 255 times the memory's cell count fits 32 bits.
  struct Sum {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
  };
  Sum& At(int64_t i, int64_t j) { return sums_[static_cast<size_t>(j * (width_ + 1) + i)]; }
  const Sum& At(int64_t i, int64_t j) const { return sums_[static_cast<size_t>(j * (width_ + 1) + i)]; }

  int64_t width_;
  int64_t height_;
  std::vector<Sum> sums_;
};

int32_t Mix(int32_t a, int32_t b, int32_t percent) {
  const int64_t value = (int64_t{100} - percent) * a / 100 + int64_t{percent} * b / 100;
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, 255));
}

}  // namespace

uint32_t BlockAverage(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t x_from = std::max(x1, 1);
  const int32_t x_to = std::min(x2, kMemoryWidth);
  const int32_t y_from = std::max(y1, 1);
  const int32_t y_to = std::min(y2, kMemoryHeight);
  if (x_from > x_to || y_from > y_to) return 0;
  uint64_t red = 0, green = 0, blue = 0;
  for (int32_t y = y_from; y <= y_to; ++y) {
    const uint32_t* row = StoreCells() + static_cast<size_t>(y - 1) * kMemoryWidth;
    for (int32_t x = x_from; x <= x_to; ++x) {
      red += row[x - 1] & 0xFF;
      green += (row[x - 1] >> 8) & 0xFF;
      blue += (row[x - 1] >> 16) & 0xFF;
    }
  }
  const uint64_t count = uint64_t(x_to - x_from + 1) * uint64_t(y_to - y_from + 1);
  return tavixunit::MakeColour(static_cast<int32_t>(red / count), static_cast<int32_t>(green / count),
                               static_cast<int32_t>(blue / count));
}

void ShrinkPicture(const std::string& name, int32_t new_width, int32_t new_height) {
  if (new_width == 0 && new_height == 0) {
    tavixunit::WriteCentredLine(tavixunit::LibraryText("Resize to 0 ?"));
    return;
  }
  PictureArea area;
  if (!FindPicture(name, area)) return;
  // "SIZEX" and "SIZEY": one less than the width and height. A 1-pixel side has no proportion.
  const int64_t size_x = area.width - 1;
  const int64_t size_y = area.height - 1;
  int64_t w = new_width;
  int64_t h = new_height;
  if (w == 0) {
    if (size_y == 0) return;
    w = std::llround(static_cast<double>(h) * static_cast<double>(size_x) / static_cast<double>(size_y));
  } else if (h == 0) {
    if (size_x == 0) return;
    h = std::llround(static_cast<double>(w) * static_cast<double>(size_y) / static_cast<double>(size_x));
  }
  if (w < 1 || h < 1 || w > size_x || h > size_y) return;

  // New cell (i, j) stands for the old cells from (i * width / w, j * height / h) up to the next one's.
  const BlockSums sums(area);
  for (int64_t j = 0; j < area.height; ++j) {
    for (int64_t i = 0; i < area.width; ++i) {
      uint32_t* cell = AreaCell(area, i, j);
      if (cell == nullptr) continue;
      if (i >= w || j >= h) {
        *cell = 0;
        continue;
      }
      // A block is never smaller than one cell: w and h are below the old width and height.
      const int64_t i1 = i * area.width / w;
      const int64_t j1 = j * area.height / h;
      *cell = sums.Average(i1, j1, (i + 1) * area.width / w - i1, (j + 1) * area.height / h - j1);
    }
  }
  QIM_INFO& record = MutablePictureRecord(area.index);
  record.x2 = static_cast<int32_t>(record.x1 + w);
  record.y2 = static_cast<int32_t>(record.y1 + h);
  ReleaseAreaImages(area);
}

void BlendPictures(const std::string& picture_a, const std::string& picture_b, const std::string& target,
                   int32_t percent, int32_t block) {
  if (block < 1) return;
  PictureArea a, b, t;
  if (!FindPicture(picture_a, a) || !FindPicture(picture_b, b) || !FindPicture(target, t)) return;
  const int64_t w = std::min({a.width, b.width, t.width});
  const int64_t h = std::min({a.height, b.height, t.height});
  // Both sums are taken before the target changes: it may be one of the two pictures.
  const BlockSums sums_a(a);
  const BlockSums sums_b(b);
  for (int64_t j = 0; j < h; ++j) {
    for (int64_t i = 0; i < w; ++i) {
      uint32_t* cell = AreaCell(t, i, j);
      if (cell == nullptr) continue;
      const uint32_t ca = sums_a.Average(i, j, block, block);
      const uint32_t cb = sums_b.Average(i, j, block, block);
      *cell = tavixunit::MakeColour(Mix(tavixunit::RedOf(ca), tavixunit::RedOf(cb), percent),
                                    Mix(tavixunit::GreenOf(ca), tavixunit::GreenOf(cb), percent),
                                    Mix(tavixunit::BlueOf(ca), tavixunit::BlueOf(cb), percent));
    }
  }
  ReleaseAreaImages(t);
}

int32_t ComparePictures(const std::string& picture_a, const std::string& picture_b, int32_t tolerance) {
  PictureArea a, b;
  if (!FindPicture(picture_a, a) || !FindPicture(picture_b, b)) return 0;
  const int64_t w = std::min(a.width, b.width);
  const int64_t h = std::min(a.height, b.height);
  int64_t differing = 0;
  for (int64_t j = 0; j < h; ++j) {
    for (int64_t i = 0; i < w; ++i) {
      const uint32_t ca = AreaColour(a, i, j);
      const uint32_t cb = AreaColour(b, i, j);
      for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t diff =
            std::abs(static_cast<int32_t>((ca >> shift) & 0xFF) - static_cast<int32_t>((cb >> shift) & 0xFF));
        if (diff > tolerance) ++differing;
      }
    }
  }
  // Three channels per cell: all of them differing gives 255.
  return static_cast<int32_t>(differing * 255 / (3 * w * h));
}

}  // namespace qim
