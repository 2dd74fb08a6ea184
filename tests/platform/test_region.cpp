// Window regions: rectangles, unions, "no region", and setting the window's outline; sound calls.

#include <gtest/gtest.h>

#include "platform/services.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tu = tavixunit;
namespace ts = tavixunit::testing;

namespace {

class Regions : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    // The shape test below measures its rectangles against this size of 100 by 80.
    tu::CreateMainWindow("Test", 100, 80, 0);
  }
};

TEST_F(Regions, RectangleExcludesItsRightAndBottomEdges) {
  const tu::Region r = tu::RectRegion(10, 20, 30, 40);
  EXPECT_TRUE(tu::RegionContains(r, 10, 20));
  EXPECT_TRUE(tu::RegionContains(r, 29, 39));
  EXPECT_FALSE(tu::RegionContains(r, 30, 39));
  EXPECT_FALSE(tu::RegionContains(r, 29, 40));
  EXPECT_FALSE(tu::RegionContains(r, 9, 20));
  // Corners given the other way round make the same rectangle.
  EXPECT_TRUE(tu::RegionContains(tu::RectRegion(30, 40, 10, 20), 15, 25));
  // Left equals right, so no x can be at least 5 and below 5.
  EXPECT_FALSE(tu::RegionContains(tu::RectRegion(5, 5, 5, 9), 5, 6));  // empty
}

TEST_F(Regions, UnionStartsFromTheFirstPieceAndSkipsMissingOnes) {
  tu::Region shape = tu::NoRegion();
  EXPECT_FALSE(tu::RegionContains(shape, 0, 0));
  tu::CombineRegions(shape, tu::NoRegion());
  // Joining nothing to nothing keeps the "no region" mark; the first real piece clears it, and a
  // later missing piece does not bring it back.
  EXPECT_TRUE(shape.none);
  tu::CombineRegions(shape, tu::RectRegion(0, 0, 10, 10));
  tu::CombineRegions(shape, tu::NoRegion());
  tu::CombineRegions(shape, tu::RectRegion(50, 50, 60, 60));
  EXPECT_FALSE(shape.none);
  EXPECT_TRUE(tu::RegionContains(shape, 5, 5));
  EXPECT_TRUE(tu::RegionContains(shape, 55, 55));
  // The point lies inside the box around both pieces but in neither of them, so a union must keep
  // its pieces apart.
  EXPECT_FALSE(tu::RegionContains(shape, 30, 30));
}

TEST_F(Regions, SettingTheRegionShapesTheWindowAndAsksForARedraw) {
  // Together the two rectangles cover the window except for a 2 by 2 square at each corner: (0, 0)
  // is left of the first and above the second.
  tu::Region shape = tu::RectRegion(2, 0, 98, 80);
  tu::CombineRegions(shape, tu::RectRegion(0, 2, 100, 78));
  tu::CombineRegions(shape, tu::RectRegion(40, 40, 40, 50));  // empty: not handed on
  // Clears the earlier request, so that the redraw seen below can only come from SetWindowRegion.
  tu::MarkRedrawn();
  tu::SetWindowRegion(shape, true);
  EXPECT_FALSE(ts::WindowShapeNone());
  // Three pieces went in and two arrive, in the order in which they were joined.
  ASSERT_EQ(ts::WindowShape().size(), 2u);
  EXPECT_EQ(ts::WindowShape()[1].right, 100);
  EXPECT_TRUE(tu::NeedsRedraw());
  EXPECT_EQ(tu::DamagedEdge(3), 100);

  tu::MarkRedrawn();
  // "No region" takes the shape away, and false leaves the redraw request unset.
  tu::SetWindowRegion(tu::NoRegion(), false);
  EXPECT_TRUE(ts::WindowShapeNone());
  EXPECT_FALSE(tu::NeedsRedraw());
}

TEST(Sound, PlayAndStopGoToTheBackend) {
  // This test has no fixture, so it clears the backend's records itself; the exact list and count
  // below depend on that.
  ts::ResetHeadless();
  tu::PlaySoundFile("Sounds/gong.wav");
  tu::PlaySoundFile("Sounds/pop3.wav");
  tu::StopSound();
  EXPECT_EQ(ts::SoundsPlayed(), (std::vector<std::string>{"Sounds/gong.wav", "Sounds/pop3.wav"}));
  // The second sound started without a stop being counted for the first; only the explicit call
  // counts.
  EXPECT_EQ(ts::StopSoundCount(), 1);
}

}  // namespace
