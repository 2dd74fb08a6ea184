// The window region of a picture's opaque pixels, as skin-shaped windows take it.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "picture/draw.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace qim {
namespace {

using tavixunit::MakeColour;
using tavixunit::Rect;

constexpr uint32_t kOpaque = MakeColour(10, 200, 30);
constexpr uint32_t kSkin = MakeColour(123, 123, 0);

// No main window is created here: the tests examine the returned region and never read surface
// pixels.
class QimRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPicture>();
    folder_.emplace("qim-region");
    // Set after ResetAll so that the reset cannot undo it; each test starts with kSkin as the
    // transparent colour.
    SetTransparentColour(kSkin);
  }
  void TearDown() override { folder_.reset(); }

  // A picture at (100, 50) drawn from rows of text: '#' opaque, '.' transparent.
  static void Picture(const std::vector<std::string>& rows) {
    // The width comes from the first row alone, so rows must not be empty and every row needs the
    // same length.
    const auto h = static_cast<int32_t>(rows.size());
    const auto w = static_cast<int32_t>(rows[0].size());
    for (int32_t j = 0; j < h; ++j) {
      for (int32_t i = 0; i < w; ++i) SetStorePixel(101 + i, 51 + j, rows[j][i] == '#' ? kOpaque : kSkin);
    }
    // The first corner lies just outside the cells: a 3 x 2 shape fills columns 101..103 and rows
    // 51..52 and is registered as (100, 50, 103, 52).
    RegisterPicture("shape", 100, 50, 100 + w, 50 + h);
  }

  std::optional<velmora_test::ScratchFolder> folder_;
};

struct RegionCase {
  const char* what;
  std::vector<std::string> rows;
  // Right and bottom are exclusive: five pixels starting at (7, 9) give {7, 9, 12, 10}. The order
  // counts too, as the test compares by index.
  std::vector<Rect> rects;  // with the first pixel at (7, 9)
};

// Adds the parameter to the shared fixture, so the plain TEST_F cases below can use Picture
// without needing one.
class QimRegionCases : public QimRegionTest, public ::testing::WithParamInterface<RegionCase> {};

TEST_P(QimRegionCases, GrowsRectanglesRowThenDown) {
  Picture(GetParam().rows);
  const tavixunit::Region region = PictureRegion("shape", 7, 9);
  ASSERT_FALSE(region.none);
  // Must stop the test on a mismatch, since the loop indexes both lists with the same k.
  ASSERT_EQ(region.rects.size(), GetParam().rects.size());
  for (size_t k = 0; k < region.rects.size(); ++k) {
    EXPECT_TRUE(region.rects[k] == GetParam().rects[k])
        << k << ": " << region.rects[k].left << "," << region.rects[k].top << " " << region.rects[k].right << ","
        << region.rects[k].bottom;
  }
}

INSTANTIATE_TEST_SUITE_P(
    QimRegionShapes, QimRegionCases,
    ::testing::Values(RegionCase{"five by one", {"#####"}, {{7, 9, 12, 10}}},
                      RegionCase{"full block", {"###", "###", "###"}, {{7, 9, 10, 12}}},
                      RegionCase{"hole in a row", {"#.#"}, {{7, 9, 8, 10}, {9, 9, 10, 10}}},
                      // The second row stops early: the rectangle ends there, and the first row's
                      // last pixel, already visited, stays outside the region.
                      RegionCase{"shorter second row", {"###", "##."}, {{7, 9, 9, 11}}},
                      RegionCase{"row starting transparent", {"###", ".##"}, {{7, 9, 10, 10}, {8, 10, 10, 11}}}),
    [](const ::testing::TestParamInfo<RegionCase>& info) {
      // Test names cannot hold spaces, so "five by one" becomes "five_by_one"; each case needs a
      // distinct text.
      std::string name = info.param.what;
      for (char& c : name) c = c == ' ' ? '_' : c;
      return name;
    });

TEST_F(QimRegionTest, AllTransparentGivesNoRegion) {
  Picture({"...", "..."});
  EXPECT_TRUE(PictureRegion("shape", 0, 0).none);
}

// SetUp's colour still cuts holes after TransparencyOff: pixel 1 of "#.#" stays outside the region
// while pixel 2 is in it.
TEST_F(QimRegionTest, TransparentColourCountsWithTransparencyOff) {
  Picture({"#.#"});
  TransparencyOff();
  const tavixunit::Region region = PictureRegion("shape", 0, 0);
  EXPECT_FALSE(tavixunit::RegionContains(region, 1, 0));
  EXPECT_TRUE(tavixunit::RegionContains(region, 2, 0));
}

TEST_F(QimRegionTest, PicturesLargerThanAScreenAreCoveredWhole) {
  for (int32_t x = 1; x <= 900; ++x) {
    for (int32_t y = 1; y <= 600; ++y) SetStorePixel(x, y, (x + y) % 97 == 0 ? kSkin : kOpaque);
  }
  RegisterPicture("big", 0, 0, 900, 600);
  const tavixunit::Region region = PictureRegion("big", 0, 0);
  // Cell (1, 1) lands on (0, 0), so this point is cell (851, 591); 1442 % 97 is 84, hence opaque.
  EXPECT_TRUE(tavixunit::RegionContains(region, 850, 590));
  EXPECT_FALSE(tavixunit::RegionContains(region, 95, 0));  // cell (96, 1) is transparent
  // A record claiming more than the memory holds is walked only as far as the memory reaches.
  RegisterPicture("claims", 0, 0, 70000, 70000);
  // The cells painted above are still in the memory, so the walk finds opaque pixels and yields a
  // region.
  EXPECT_FALSE(PictureRegion("claims", 0, 0).none);
}

}  // namespace
}  // namespace qim
