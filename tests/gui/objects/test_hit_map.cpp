// The hit map: stamps of overlapping objects, removal, rectangles off the map, and the moving
// stamp base with its full clear.
#include <gtest/gtest.h>

#include "objects_fixture.h"

namespace tavixgui::testing {
namespace {

TEST_F(ObjectsTest, LaterObjectsTakeTheOverlapAndEdgesAreInclusive) {
  Layer("under", 10, 10, 50, 50);
  Layer("over", 50, 30, 80, 40);
  const struct {
    int32_t x, y, slot;
  } cases[] = {
      {10, 10, 1}, {50, 50, 1}, {49, 30, 1}, {50, 30, 2}, {80, 40, 2}, {81, 40, 0}, {9, 10, 0}, {51, 51, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ObjectAt(c.x, c.y), c.slot) << c.x << "," << c.y;
}

TEST_F(ObjectsTest, DeletingTheLaterObjectLeavesItsCellsEmpty) {
  Layer("under", 10, 10, 50, 50);
  Layer("over", 40, 40, 60, 60);
  EXPECT_TRUE(DeleteObject("OVER", "name"));
  EXPECT_EQ(ObjectAt(45, 45), 0);  // not the object below
  EXPECT_EQ(ObjectAt(30, 30), 1);
  EXPECT_FALSE(DeleteObject("over", "NAME"));
  // Deleting by owning window takes the last object of the window.
  CreateObject("a", "LAYER", "1", "win", "", "", 100, 100, 110, 110);
  CreateObject("b", "LAYER", "1", "WIN", "", "", 120, 100, 130, 110);
  EXPECT_TRUE(DeleteObject("win", "OWNINGWINDOW"));
  EXPECT_EQ(FindObject("b"), -1);
  EXPECT_EQ(FindObject("a"), 3);
  EXPECT_TRUE(DeleteObject("win", "window"));
  EXPECT_EQ(FindObject("a"), -1);
  EXPECT_EQ(ObjectCount(), 4);  // slots are not given back
}

// An object moved after it was stamped and then deleted takes its old stamps with it.
TEST_F(ObjectsTest, DeletingAMovedObjectRemovesWhatItStamped) {
  Layer("moved", 10, 10, 20, 20);
  SetObjectProperty("moved", "X1", "", 300);
  SetObjectProperty("moved", "X2", "", 310);
  EXPECT_EQ(ObjectAt(15, 15), 1);  // properties do not restamp
  StampObject(1);
  EXPECT_EQ(ObjectAt(305, 15), 1);
  EXPECT_TRUE(DeleteObject("moved", "NAME"));
  EXPECT_EQ(ObjectAt(15, 15), 0);
  EXPECT_EQ(ObjectAt(305, 15), 0);
  UnstampObject(1);  // twice is harmless
  UnstampObject(0);
  UnstampObject(256);
}

TEST_F(ObjectsTest, BordersAreNotStampedSoClicksFindTheObjectBelow) {
  Layer("below", 0, 0, 100, 100);
  CreateObject("frame", "border", "Frame", "", "", "", 10, 10, 90, 90);
  EXPECT_EQ(ObjectAt(50, 50), 1);
  EXPECT_EQ(ObjectAt(10, 10), 1);
}

TEST_F(ObjectsTest, StampsStayInsideTheMap) {
  const struct {
    int32_t x1, y1, x2, y2;
    int32_t probe_x, probe_y, slot;
  } cases[] = {
      {-100, -100, 5, 5, 1, 1, 1},  // cut at the map's first cell
      {2040, 1070, 5000, 5000, kHitMapWidth, kHitMapHeight, 2},
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 1000, 500, 3},
      {600, 600, 500, 500, 550, 550, 3},                         // inverted: nothing stamped
      {3000, 3000, 4000, 4000, kHitMapWidth, kHitMapHeight, 3},  // wholly off the map
  };
  for (const auto& c : cases) {
    Layer("o", c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(ObjectAt(c.probe_x, c.probe_y), c.slot) << c.x1;
  }
  for (const auto& [x, y] : {std::pair{0, 1}, {1, 0}, {kHitMapWidth + 1, 5}, {5, kHitMapHeight + 1}, {-1, -1}}) {
    EXPECT_EQ(ObjectAt(x, y), 0);
  }
  StampObject(0);
  StampObject(kMaxObjects + 1);
  StampObject(-5);
}

TEST_F(ObjectsTest, AResetRetiresOldStampsWithoutClearingTheMap) {
  Layer("old", 10, 10, 20, 20);
  EXPECT_EQ(StampBase(), kFirstStampBase);
  ResetObjects(0);
  EXPECT_EQ(StampBase(), kFirstStampBase + kMaxObjects);
  EXPECT_EQ(ObjectAt(15, 15), 0);
  Layer("new", 100, 100, 110, 110);
  EXPECT_EQ(ObjectAt(105, 105), 1);
  EXPECT_EQ(ObjectAt(15, 15), 0);
}

// Past the limit the base starts again from 0, and the map is cleared so that no stamp of an
// old generation can come back to life.
TEST_F(ObjectsTest, TheBaseWrapsWithAFullClearAfterItsLimit) {
  Layer("ancient", 10, 10, 20, 20);   // stamp 1 + 1
  Layer("ancient2", 30, 10, 40, 20);  // stamp 1 + 2
  int32_t resets = 0;
  while (StampBase() <= kStampBaseLimit) {
    ResetObjects(0);
    ++resets;
  }
  EXPECT_EQ(resets, 197);
  EXPECT_EQ(StampBase(), 1 + 197 * kMaxObjects);
  ResetObjects(0);
  EXPECT_EQ(StampBase(), 0);
  Layer("a", 500, 500, 510, 510);
  Layer("b", 600, 500, 610, 510);
  Layer("c", 700, 500, 710, 510);
  EXPECT_EQ(ObjectAt(15, 15), 0);
  EXPECT_EQ(ObjectAt(35, 15), 0);
  EXPECT_EQ(ObjectAt(605, 505), 2);
  ResetObjects(0);
  EXPECT_EQ(StampBase(), kMaxObjects);
}

}  // namespace
}  // namespace tavixgui::testing
