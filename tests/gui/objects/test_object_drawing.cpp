// Drawing the table: dispatch by type, the first of two equal names, the clip button, the
// focus and its dotted frame, and copies of slot runs.
#include <gtest/gtest.h>

#include "gui/environment/skin.h"
#include "gui/objects/gui_state.h"
#include "objects_fixture.h"

namespace tavixgui::testing {
namespace {

using tavixunit::MakeColour;
using velmora_test::SmallSkinColour;

TEST_F(ObjectsTest, DrawsEachObjectByItsType) {
  CreateObject("c", "CHECKBOX", "3", "", "", "", 10, 10, 0, 0);
  CreateObject("q", "BUTTONQIM", "save", "", "", "", 50, 10, 0, 0);
  CreateObject("hidden", "BUTTON", "1", "", "", "", 100, 10, 0, 0);  // drawn by the GUI step only
  CreateObject("layer", "LAYER", "1", "", "", "", 150, 10, 200, 50);
  RedrawAll();
  EXPECT_EQ(Pixel(11, 11), SmallSkinColour("chks3"));
  EXPECT_EQ(Pixel(53, 13), SmallSkinColour("save0"));
  EXPECT_EQ(Pixel(105, 15), kScreen);
  EXPECT_EQ(Pixel(170, 30), kScreen);
  EXPECT_FALSE(tavixunit::NeedsRedraw());
  DrawObject(0);  // no object, nothing drawn
  DrawObject(99);
}

TEST_F(ObjectsTest, RedrawObjectDrawsTheFirstOfTwoEqualNames) {
  CreateObject("twin", "CHECKBOX", "1", "", "", "", 10, 10, 0, 0);
  CreateObject("TWIN", "CHECKBOX", "3", "", "", "", 40, 10, 0, 0);
  RedrawObject("twin");
  EXPECT_EQ(Pixel(11, 11), SmallSkinColour("chks1"));
  EXPECT_EQ(Pixel(41, 11), kScreen);
  tavixunit::SetTextCursor(5, 600);
  RedrawObject("nobody");
  EXPECT_GT(tavixunit::TextCursorY(), 600);  // "REACHES END+1 PROBLEM!!" went to the text cursor
  RedrawOwnedBy("");
  EXPECT_EQ(Pixel(41, 11), SmallSkinColour("chks3"));
}

TEST_F(ObjectsTest, ClipButtonFramesByStateAndPlacesItsPicture) {
  const struct {
    const char* state;
    uint32_t frame;
  } cases[] = {{"1", SkinColour(kColourWindowBorder)},
               {"3", SkinColour(kColourWindowBorder)},
               {"2", SkinColour(kColourFocusedRegion)},
               {"4", MakeColour(255, 0, 0)}};
  for (const auto& c : cases) {
    tavixunit::FillScreen(kScreen);
    DrawClipButton(c.state, "Go(star)", 100, 100, 300, 160);
    EXPECT_EQ(Pixel(150, 100), c.frame) << c.state;
    EXPECT_EQ(Pixel(200, 158), c.frame) << c.state;
    EXPECT_EQ(Pixel(103 + 1 + 4, 106 + 1 + 4), SmallSkinColour("star")) << c.state;
    EXPECT_EQ(Pixel(290, 150), SkinColour(kColourWindowBackground)) << c.state;
  }
  EXPECT_EQ(tavixunit::TextHeight("A"), 15);  // the caption's large font is given back
}

TEST_F(ObjectsTest, FocusSkipsWhatCannotTakeItAndNeverSpins) {
  EXPECT_EQ(FocusNext(), 0);                                              // an empty table
  CreateObject("main_window", "WINDOW", "", "", "", "", 0, 0, 999, 759);  // 1..4 with its controls
  CreateObject("caption", "LABEL", "x", "", "", "", 10, 100, 0, 0);
  CreateObject("gone", "BUTTONC", "x", "", "", "", 10, 200, 0, 0);
  CreateObject("box", "TEXTBOX", "", "", "", "", 10, 300, 200, 0);
  CreateObject("data", "data", "", "", "", "", 0, 0, 0, 0);
  CreateObject("ok", "buttonc", "OK", "", "", "", 10, 400, 0, 0);
  DeleteObject("gone", "NAME");
  EXPECT_EQ(FocusedName(), "main_window");
  RedrawAll();
  EXPECT_EQ(FocusNext(), 7);
  EXPECT_EQ(FocusedName(), "box");
  EXPECT_EQ(Pixel(11, 401), SmallSkinColour("btncleft"));  // the window was not drawn over "ok"
  EXPECT_EQ(FocusNext(), 9);
  EXPECT_EQ(FocusNext(), 7);  // round again, past the window, its layers and the drag handle
  ResetObjects(0);
  Layer("only", 1, 1, 5, 5);
  EXPECT_EQ(FocusNext(), 1);  // nothing focusable: the focus stays
  EXPECT_EQ(FocusedName(), "only");
}

TEST_F(ObjectsTest, FocusFrameDotsAlternateBetweenOppositeEdges) {
  CreateObject("b", "BUTTONC", "x", "", "", "", 100, 100, 0, 0);  // (100, 100)-(144, 123)
  DrawFocusFrame();
  const uint32_t dot = SkinColour(kColourFocusedRegion);
  const struct {
    int32_t x, y;
    bool set;
  } cases[] = {
      {101, 100, true}, {102, 100, false}, {102, 122, true}, {101, 122, false},
      {100, 101, true}, {100, 102, false}, {143, 102, true}, {143, 101, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Pixel(c.x, c.y) == dot, c.set) << c.x << "," << c.y;
  // Far off the window it costs nothing and draws nothing there.
  ResetObjects(0);
  Layer("far", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  SetObjectProperty("far", "TYPE", "BUTTONC", 0);
  DrawFocusFrame();
}

// Tab through a row of buttons on a patterned screen: every button the focus left looks as it did
// before the focus came, frame dots and corners included; only the focused one shows the frame.
TEST_F(ObjectsTest, OnlyTheFocusedControlShowsTheFocusFrame) {
  for (int32_t y = 90; y < 140; ++y) {
    for (int32_t x = 90; x < 400; ++x) tavixunit::PutPixel(x, y, MakeColour(x % 7 * 30, y % 5 * 40, 90));
  }
  CreateObject("a", "BUTTONC", "One", "", "", "", 100, 100, 0, 0);
  CreateObject("b", "BUTTONC", "Two", "", "", "", 200, 100, 0, 0);
  CreateObject("c", "TEXTBOX", "three", "", "", "", 300, 100, 390, 0);
  CurrentGuiState().focused = 0;
  RedrawAll();
  std::vector<uint32_t> before;
  for (int32_t y = 90; y < 140; ++y) {
    for (int32_t x = 90; x < 400; ++x) before.push_back(Pixel(x, y));
  }
  const uint32_t dot = SkinColour(kColourFocusedRegion);
  for (const char* focused : {"a", "b", "c", "a"}) {
    FocusNext();
    ASSERT_EQ(FocusedName(), focused);
    const int32_t x1 = GetObjectMetric(focused, "X1");
    const int32_t y1 = GetObjectMetric(focused, "Y1");
    EXPECT_EQ(Pixel(x1 + 1, y1), dot) << focused;
    size_t at = 0;
    int32_t changed = 0;
    for (int32_t y = 90; y < 140; ++y) {
      for (int32_t x = 90; x < 400; ++x, ++at) {
        const bool on_focused =
            x >= x1 && x <= GetObjectMetric(focused, "X2") && y >= y1 && y <= GetObjectMetric(focused, "Y2");
        if (!on_focused && Pixel(x, y) != before[at]) ++changed;
      }
    }
    EXPECT_EQ(changed, 0) << "pixels off the focused " << focused << " differ from the unfocused screen";
  }
}

TEST_F(ObjectsTest, CopiesRunsOfSlotsIncludingOverlaps) {
  for (int32_t i = 1; i <= 6; ++i) Layer("s" + std::to_string(i), i, i, i + 1, i + 1);
  const auto names = [] {
    std::string all;
    for (int32_t slot = 1; slot <= ObjectCount(); ++slot) all += ObjectSlot(slot).name + " ";
    return all;
  };
  copy_object_memory(1, 3, 3);  // overlapping, moving up
  EXPECT_EQ(names(), "s1 s2 s1 s2 s3 s6 ");
  copy_object_memory(3, 1, 2);  // overlapping, moving down
  EXPECT_EQ(names(), "s1 s2 s1 s2 s3 s6 ");
  copy_object_memory(5, 6, 1);
  EXPECT_EQ(names(), "s1 s2 s1 s2 s3 s3 ");
  copy_object_memory(6, 8, 1);  // past the count: the record lands, the table does not grow
  EXPECT_EQ(ObjectCount(), 6);
  EXPECT_EQ(ObjectSlot(8).name, "s3");
  EXPECT_EQ(ObjectSlot(8).type_code, kLayer);
  EXPECT_EQ(FindObject("s3"), 6);

  tavixunit::SetTextCursor(0, 500);
  const struct {
    int32_t first, destination, count;
  } refused[] = {{0, 1, 1}, {1, 0, 1}, {1, 2, -1}, {250, 1, 10}, {1, 250, 10}, {256, 1, 0}, {1, 1, INT32_MAX}};
  const std::string before = names();
  for (const auto& r : refused) {
    const int32_t y = tavixunit::TextCursorY();
    copy_object_memory(r.first, r.destination, r.count);
    EXPECT_GT(tavixunit::TextCursorY(), y) << r.first << " " << r.destination << " " << r.count;
  }
  EXPECT_EQ(names(), before);
  // 0 runs to the end of the table from the later of the two starts.
  copy_object_memory(2, 250, 0);
  EXPECT_EQ(ObjectCount(), 6);
  EXPECT_EQ(ObjectSlot(250).name, "s2");
  EXPECT_EQ(ObjectSlot(254).name, "s3");
  EXPECT_EQ(ObjectSlot(255).name, "");  // slot 7, never filled
}

// A copy to slots past the count leaves the table as it was: its count, room for new objects (which
// take the next slots and empty them first) and the names on screen.
TEST_F(ObjectsTest, CopyPastTheCountHandsOutNoSlots) {
  for (int32_t i = 1; i <= 5; ++i) Layer("s" + std::to_string(i), i, i, i + 1, i + 1);
  copy_object_memory(1, 245, 10);
  EXPECT_EQ(ObjectCount(), 5);
  EXPECT_EQ(ObjectSlot(245).name, "s1");
  EXPECT_EQ(FindObject("s1"), 1);
  EXPECT_EQ(GetObjectMetric("s2", "X1"), 2);
  Layer("new", 50, 50, 60, 60);
  EXPECT_EQ(FindObject("new"), 6);
  EXPECT_EQ(ObjectCount(), 6);
  EXPECT_EQ(ObjectSlot(6).name, "new");
  EXPECT_EQ(ObjectAt(55, 55), 6);
  // The table fills up to its last slot over the copies, which are replaced whole.
  for (int32_t i = 7; i <= kMaxObjects; ++i) Layer("f" + std::to_string(i), 0, 0, 0, 0);
  EXPECT_EQ(ObjectCount(), kMaxObjects);
  EXPECT_EQ(ObjectSlot(245).name, "f245");
  EXPECT_EQ(ObjectSlot(245).x1, 0);
  EXPECT_EQ(FindObject("s1"), 1);
}

}  // namespace
}  // namespace tavixgui::testing
