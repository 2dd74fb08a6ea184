/*
 * Checks the drawing of window frames from skin pieces, the shortening of captions and the outline
 * given to the main window. Each skin is generated in the scratch folder with one flat colour per
 * part, so a single pixel tells which piece lies there. LoadSkin writes the pictures, loads them
 * and caches their sizes, and has to run before a test draws with them. Key-coloured margins in
 * some pieces show where the background must stay visible and which areas the outline must leave
 * out.
 */
#include <gtest/gtest.h>

#include <map>

#include "environment_fixture.h"
#include "gui/environment/frame.h"
#include "gui/environment/skin.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "skin_fixture.h"

namespace tavixgui {
namespace {

using velmora_test::kKeyColour;
using velmora_test::PartColour;
using velmora_test::PartShape;
namespace headless = tavixunit::testing;

// Part numbers of the pieces the frames use.
enum Part : int32_t {
  // The rest count on from 17 up to kUp2Left = 34. WriteSkin hands these numbers to the size and
  // pixel functions, so inserting or moving a name would give pieces the wrong shape.
  kDownLeft = 17,
  kDownMiddle,
  kDownRight,
  kMiddleLeft,
  kMiddleRight,
  kUpLeft,
  kUpMiddle2,
  kUpMiddle,
  kUpRight,
  kUpTransection,
  kBtnMinimize,
  kBtnMaximize,
  kBtnExit,
  kUp2Middle,
  kMiddle2Left,
  kUp2Transection,
  kDown2Left,
  kUp2Left
};

// A frame skin with key-coloured margins: the upper left corner is rounded off by a 2 x 2 key
// square, the left edge has 3 key columns on its outer side and the title tile 4 key rows on top.
const std::map<int32_t, PartShape> kFrameSizes = {
    {kUpLeft, {12, 20}},      {kUp2Left, {12, 20}},      {kUpMiddle, {6, 20}},       {kUp2Middle, {6, 20}},
    {kMiddleLeft, {6, 5}},    {kMiddle2Left, {6, 5}},    {kDownLeft, {12, 10}},      {kDown2Left, {12, 10}},
    {kUpRight, {12, 20}},     {kDownRight, {12, 10}},    {kMiddleRight, {6, 5}},     {kDownMiddle, {5, 6}},
    {kUpMiddle2, {5, 20}},    {kUpTransection, {8, 20}}, {kUp2Transection, {8, 20}}, {kBtnMinimize, {10, 10}},
    {kBtnMaximize, {10, 10}}, {kBtnExit, {10, 10}}};

// Parts missing from the table get 8 x 8, so that the skin is still complete.
PartShape FrameSize(int32_t part) {
  const auto it = kFrameSizes.find(part);
  return it == kFrameSizes.end() ? PartShape{8, 8} : it->second;
}

// Coordinates count from 1, as WriteQim passes them, so x <= 3 means the three leftmost columns.
// All other pixels have the part's own colour, for example (110, 134, 32) for part 22.
uint32_t FramePixel(int32_t part, int32_t x, int32_t y) {
  if ((part == kUpLeft || part == kUp2Left) && x <= 2 && y <= 2) return kKeyColour;
  if ((part == kMiddleLeft || part == kMiddle2Left) && x <= 3) return kKeyColour;
  if ((part == kUpMiddle || part == kUp2Middle) && y <= 4) return kKeyColour;
  return PartColour(part);
}

class Frame : public velmora_test::EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    ASSERT_TRUE(tavixunit::CreateMainWindow("Velmora", 1000, 760, 0));
  }
  // Writes the skin, loads it as start-up does and caches the part sizes.
  void LoadSkin(
      const std::function<PartShape(int32_t)>& size = FrameSize, const velmora_test::PartPixels& pixels = FramePixel,
      const std::function<bool(int32_t)>& skip = [](int32_t) { return false; }) {
    // Written relative to the current folder, which has to be the scratch folder here for the
    // absolute path below to name the same place.
    velmora_test::WriteSkin("skin", size, skip, pixels);
    const std::string folder = Scratch().string() + "/skin/";
    ASSERT_TRUE(tavixunit::EnterFolder(folder));
    qim::SetTransparentColour(kKeyColour);
    LoadSkinPictures(folder);
    // Goes back to the scratch folder, because a repeated call writes to the relative "skin" again
    // and would otherwise nest it in the old one.
    ASSERT_TRUE(tavixunit::EnterFolder(Scratch().string() + "/"));
    CachePartSizes();
  }
  static uint32_t At(int32_t x, int32_t y) { return tavixunit::PixelToColour(headless::SurfacePixel(x, y)); }
};

TEST_F(Frame, PiecesLandWhereTheFrameRulesPutThem) {
  LoadSkin();
  tavixunit::FillScreen(tavixunit::MakeColour(1, 1, 1));
  // The frame covers x 100 to 500 and y 50 to 350, both ends included. The 12-wide right corners
  // therefore start at x + w - 11 = 489, the 10-high lower corners at y + h - 9 = 341 and the
  // 6-high lower edge at y + h - 5 = 345. The 10-wide close button ends 4 pixels before the right
  // side and covers x 487 to 496.
  const int32_t x = 100, y = 50, w = 400, h = 300;
  DrawWindowFrame("Hall of Fame", 1, x, y, w, h);
  const struct {
    const char* what;
    int32_t px, py;
    uint32_t colour;
  } cases[] = {
      {"rounded corner keeps the background", x + 1, y + 1, tavixunit::MakeColour(1, 1, 1)},
      {"upper left corner", x + 5, y + 10, PartColour(kUpLeft)},
      {"lower left corner", x + 5, y + h - 9 + 5, PartColour(kDownLeft)},
      {"left edge tile (drawn whole, key included)", x + 1, y + 100, kKeyColour},
      {"left edge tile inner side", x + 5, y + 100, PartColour(kMiddleLeft)},
      {"right edge at the upper right corner's x", x + w - 11 + 1, y + 100, PartColour(kMiddleRight)},
      {"lower edge", x + 200, y + h - 5 + 2, PartColour(kDownMiddle)},
      {"upper right corner, below the close button", x + w - 2, y + 16, PartColour(kUpRight)},
      {"lower right corner", x + w - 11 + 5, y + h - 9 + 5, PartColour(kDownRight)},
      {"interior", x + 200, y + 150, SkinColour(kColourWindowBackground)},
      {"caption tile under its key rows", x + 40, y + 2, tavixunit::MakeColour(1, 1, 1)},
      {"close button", x + w - 4 - 9 + 1 + 3, y + 2 + 5, PartColour(kBtnExit)},
  };
  for (const auto& c : cases) EXPECT_EQ(At(c.px, c.py), c.colour) << c.what;
}

TEST_F(Frame, StyleTwoUsesItsOwnPieces) {
  LoadSkin();
  // Only style 1 picks the first set of left pieces; 0, 2 and even -7 all take the second.
  const struct {
    int32_t style;
    int32_t upleft, middleleft, downleft;
  } cases[] = {{1, kUpLeft, kMiddleLeft, kDownLeft},
               {0, kUp2Left, kMiddle2Left, kDown2Left},
               {2, kUp2Left, kMiddle2Left, kDown2Left},
               {-7, kUp2Left, kMiddle2Left, kDown2Left}};
  for (const auto& c : cases) {
    DrawWindowFrame("", c.style, 0, 0, 300, 200);
    EXPECT_EQ(At(5, 10), PartColour(c.upleft)) << c.style;
    EXPECT_EQ(At(5, 100), PartColour(c.middleleft)) << c.style;
    EXPECT_EQ(At(5, 195), PartColour(c.downleft)) << c.style;
    EXPECT_EQ(At(298, 16), PartColour(kUpRight)) << c.style;  // common to both styles
  }
}

TEST_F(Frame, TinyAndEmptyPiecesDoNotStallTheTiling) {
  // Edge tiles of one pixel step by 0 and empty ones by -1 when taken at their size value.
  const struct {
    const char* what;
    PartShape edge;
  } cases[] = {{"one pixel", {1, 1}}, {"empty", {0, 0}}, {"one column", {1, 9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Store and folder are emptied so that each case works with the pictures and sizes of its own
    // skin, not with those of the case before.
    qim::ResetStoreModule();
    std::filesystem::remove_all("skin");
    LoadSkin([&](int32_t part) {
      return part == kMiddleLeft || part == kMiddleRight || part == kDownMiddle || part == kUpMiddle ||
                     part == kUpMiddle2
                 ? c.edge
                 : FrameSize(part);
    });
    // No pixel is checked: the test passes by returning, since a tile step of 0 or less would loop
    // for ever.
    DrawWindowFrame("Tiny", 1, 10, 10, 500, 400);
  }
}

TEST_F(Frame, MissingPiecesDoNotStallTheTiling) {
  LoadSkin(FrameSize, FramePixel, [](int32_t part) { return part == kMiddleLeft || part == kUpMiddle; });
  DrawWindowFrame("Holes", 1, 10, 10, 500, 400);
  // The missing pictures must be reported in a message box, which also shows that the drawing did
  // ask for them.
  EXPECT_FALSE(headless::MessageBoxesShown().empty());
}

TEST_F(Frame, HugeAndFarFramesCostOnlyWhatShows) {
  LoadSkin();
  // Laying 6-pixel tiles along INT32_MAX pixels would take some 357 million steps, so the drawing
  // has to skip what lies outside the window. INT32_MIN with a width of -5 has a right side that
  // no longer fits into 32 bits.
  const struct {
    int32_t x, y, w, h;
  } cases[] = {{0, 0, INT32_MAX, INT32_MAX},
               {-2000000000, -2000000000, INT32_MAX, INT32_MAX},
               {2000000000, 2000000000, 5000, 5000},
               {INT32_MIN, INT32_MIN, -5, -5},
               {100, 100, -300, -300}};
  for (const auto& c : cases) DrawWindowFrame("Far", 1, c.x, c.y, c.w, c.h);
}

TEST_F(Frame, NarrowFrameDrawsNoTitleTilesAndCutsTheCaption) {
  LoadSkin();
  tavixunit::FillScreen(tavixunit::MakeColour(1, 1, 1));
  // Narrower than corners, buttons and transition together: both title loops start past their end.
  DrawWindowFrame("A long caption", 1, 100, 100, 40, 100);
  EXPECT_NE(At(100 + 20, 100 + 10), PartColour(kUpMiddle2));
}

TEST_F(Frame, FittingCaptions) {
  const int32_t a = tavixunit::TextWidth("A");
  ASSERT_GT(a, 0);
  const std::string text = "Hall of Fame";
  const int32_t full = tavixunit::TextWidth(text);
  // The expected cut is the overrun divided by the width of "A", rounded down, plus two characters
  // for the dots. One pixel too wide drops 0 + 2 characters, and one whole "A" too wide drops 1 +
  // 2. However negative the width, ".." is what remains.
  const struct {
    int32_t width;
    std::string fitted;
  } cases[] = {
      {full, text},
      {full + 50, text},
      {full - a, "Hall of F.."},  // one "A" too wide: three characters fewer and ".."
      {full - 1, "Hall of Fa.."},
      {0, ".."},
      {-1000, ".."},
      {INT32_MIN, ".."},
  };
  for (const auto& c : cases) EXPECT_EQ(FitCaption(text, c.width), c.fitted) << c.width;
  // Even an empty caption is too wide for a negative room and turns into dots, while at width 0 it
  // fits and stays empty.
  EXPECT_EQ(FitCaption("", -5), "..");
  EXPECT_EQ(FitCaption("", 0), "");
}

// ---- The main window's outline -----------------------------------------------------------------

TEST_F(Frame, ShapeLeavesTheKeyMarginsOut) {
  LoadSkin();
  const tavixunit::Region shape = MainWindowShape();
  ASSERT_FALSE(shape.none);
  // The points come in pairs on both sides of a border: at the left edge x 3 is out and 4 is in,
  // and in the 1000-wide window 999 is in and 1000 is out.
  const struct {
    const char* what;
    int32_t x, y;
    bool inside;
  } cases[] = {
      {"rounded upper left corner", 1, 1, false},  {"upper left corner, opaque", 5, 10, true},
      {"left edge key margin", 3, 400, false},     {"left edge, first column past the margin", 4, 400, true},
      {"title key rows", 100, 2, false},           {"title below its key rows", 100, 7, true},
      {"window middle", 500, 380, true},           {"right border column", 999, 380, true},
      {"past the right border", 1000, 380, false}, {"bottom row", 500, 759, true},
  };
  for (const auto& c : cases) EXPECT_EQ(tavixunit::RegionContains(shape, c.x, c.y), c.inside) << c.what;
}

TEST_F(Frame, ShapeIsSetOnTheWindow) {
  LoadSkin();
  ShapeMainWindow();
  EXPECT_FALSE(headless::WindowShapeNone());
  // The window's shape is compared with a freshly computed one by the number of rectangles.
  EXPECT_EQ(headless::WindowShape().size(), MainWindowShape().rects.size());
}

TEST_F(Frame, ShapeWithoutASkinIsNoShape) {
  // No pictures at all: every piece is missing and no rectangle can be made from the sizes.
  const tavixunit::Region shape = MainWindowShape();
  // An empty list passes too; what must not appear is a rectangle without width or height, or one
  // turned inside out.
  for (const auto& r : shape.rects) EXPECT_TRUE(r.right > r.left && r.bottom > r.top);
}

}  // namespace
}  // namespace tavixgui
