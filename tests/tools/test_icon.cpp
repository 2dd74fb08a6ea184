#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "gamedata/icon.h"

namespace gamedata {
namespace {

// The PNG read back by libpng as 8-bit RGBA, converted to the generator's 0xAARRGGBB pixels.
Image DecodePng(const Bytes& png) {
  png_image info{};
  info.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&info, png.data(), png.size()) == 0) return {};
  info.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(info));
  if (png_image_finish_read(&info, nullptr, rgba.data(), 0, nullptr) == 0) return {};
  Image image(static_cast<int32_t>(info.width), static_cast<int32_t>(info.height), 0);
  for (size_t k = 0; k < image.pixels.size(); ++k) {
    image.pixels[k] = (static_cast<uint32_t>(rgba[4 * k + 3]) << 24) | (static_cast<uint32_t>(rgba[4 * k]) << 16) |
                      (static_cast<uint32_t>(rgba[4 * k + 1]) << 8) | rgba[4 * k + 2];
  }
  return image;
}

TEST(Icon, EverySizeReadsBackAsDrawn) {
  for (int32_t size : kIconSizes) {
    const Image drawn = MakeIcon(size);
    ASSERT_EQ(drawn.width, size);
    ASSERT_EQ(drawn.height, size);
    const Image read = DecodePng(EncodePng(drawn));
    ASSERT_EQ(read.width, size);
    ASSERT_EQ(read.height, size);
    EXPECT_EQ(read.pixels, drawn.pixels) << size;
  }
}

TEST(Icon, RoundedSquareWithTwoTilesOfOneKind) {
  for (int32_t size : kIconSizes) {
    const Image icon = MakeIcon(size);
    const auto at = [&](double x, double y) {
      return icon.At(static_cast<int32_t>(x * size / 256), static_cast<int32_t>(y * size / 256));
    };
    // See-through outside the rounded corners and at the border, opaque within.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {255.0, 0.0}, {0.0, 255.0}, {255.0, 255.0}, {16.0, 16.0}, {128.0, 4.0}})
      EXPECT_EQ(AlphaOf(at(x, y)), 0) << size << " at " << x << "," << y;
    for (auto [x, y] : {std::pair{128.0, 128.0}, {40.0, 216.0}, {216.0, 40.0}})
      EXPECT_EQ(AlphaOf(at(x, y)), 255) << size << " at " << x << "," << y;
    // Both tiles show the same motif at their centres, and the line runs above them.
    const Colour sun_a = at(66, 117), sun_b = at(190, 145);  // in the red ring, above the core
    EXPECT_GT(RedOf(sun_a), 150) << size;
    EXPECT_LT(GreenOf(sun_a), 90) << size;
    EXPECT_EQ(sun_a, sun_b) << size;
    const Colour line = at(128, 48);
    EXPECT_GT(RedOf(line), 200) << size;
    EXPECT_GT(GreenOf(line), 150) << size;
    EXPECT_LT(BlueOf(line), 120) << size;
  }
}

TEST(Icon, FileNamesCarryTheSize) {
  EXPECT_EQ(IconFileName(48), "velmora-48.png");
  EXPECT_EQ(IconFileName(256), "velmora-256.png");
}

}  // namespace
}  // namespace gamedata
