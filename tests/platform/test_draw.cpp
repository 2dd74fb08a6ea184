/*
 * Checks the drawing calls by painting into a headless 1000 x 760 window and reading the pixels
 * back. The fixture gives each Draw test a fresh black window, and the drawing calls then share
 * its state: line width, colours, clip, text cursor and saved screen copy. Small shapes are
 * compared as text pictures from Block, and whole-window effects by counting pixels of one colour
 * with CountPixels. State set early in a test stays in force for later calls, so the order of the
 * calls matters, and several tests blank the screen or remove the clip between steps.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"

namespace tu = tavixunit;

namespace {

// Red sits in the lowest byte and blue in the third, so kRed is 255 and kBlue is 0xFF0000.
constexpr uint32_t kRed = tu::MakeColour(255, 0, 0);
constexpr uint32_t kGreen = tu::MakeColour(0, 255, 0);
constexpr uint32_t kBlue = tu::MakeColour(0, 0, 255);

class Draw : public ::testing::Test {
 protected:
  // The reset comes first so that line width, clip or colours set by one test do not reach the
  // next. CountPixels has this window size written into its loops, so the two must change
  // together.
  void SetUp() override {
    tu::testing::ResetHeadless();
    tu::CreateMainWindow("t", 1000, 760, 0);
  }
};

// The w x h block at (x, y): '.' black, 'R' red, 'G' green, 'B' blue, '?' anything else.
std::vector<std::string> Block(int32_t x, int32_t y, int32_t w, int32_t h) {
  std::vector<std::string> rows;
  for (int32_t j = 0; j < h; ++j) {
    std::string row;
    for (int32_t i = 0; i < w; ++i) {
      const uint32_t c = tu::PixelAt(x + i, y + j);
      row += c == 0 ? '.' : c == kRed ? 'R' : c == kGreen ? 'G' : c == kBlue ? 'B' : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// Visits all 760,000 pixels, so a stray pixel far from the shape under test changes the count as
// well.
int32_t CountPixels(uint32_t colour) {
  int32_t n = 0;
  for (int32_t y = 0; y < 760; ++y) {
    for (int32_t x = 0; x < 1000; ++x) n += tu::PixelAt(x, y) == colour;
  }
  return n;
}

}  // namespace

// Runs without the fixture and therefore resets and opens the window itself. The surface keeps red
// in the high byte, so kRed, 255 to callers, is stored as 0xFF0000, and PixelAt turns it back.
TEST(Colours, ConvertAtTheSurfaceBoundary) {
  EXPECT_EQ(tu::MakeColour(255, 0, 0), 255u);
  EXPECT_EQ(tu::MakeColour(0, 0, 255), 0xFF0000u);
  EXPECT_EQ(tu::ColourText(255, 10, 0), "#FF0A00");
  tu::testing::ResetHeadless();
  tu::CreateMainWindow("t", 1000, 760, 0);
  tu::PutPixel(3, 4, kRed);
  EXPECT_EQ(tu::testing::SurfacePixel(3, 4), 0xFF0000u);
  EXPECT_EQ(tu::PixelAt(3, 4), kRed);
}

TEST_F(Draw, StateAfterCreation) {
  EXPECT_EQ(tu::LineWidth(), 1);
  EXPECT_EQ(tu::DrawColour(), 0u);
  EXPECT_EQ(tu::TextColour(), tu::MakeColour(255, 255, 255));
  EXPECT_EQ(tu::BackgroundColour(), 0u);
  EXPECT_EQ(tu::BackgroundMode(), 1);
  tu::SetBackgroundMode("opaque");
  EXPECT_EQ(tu::BackgroundMode(), 2);
  tu::SetBackgroundMode("sideways");  // not a mode: the mode stays
  EXPECT_EQ(tu::BackgroundMode(), 2);
  // Mode names are matched without regard to case; 1 is transparent and 2 is opaque.
  tu::SetBackgroundMode("Transparent");
  EXPECT_EQ(tu::BackgroundMode(), 1);
}

TEST_F(Draw, PixelsOutsideTheWindowAreIgnoredAndReadInvalid) {
  tu::PutPixel(-1, 0, kRed);
  tu::PutPixel(1000, 759, kRed);
  tu::PutPixel(INT32_MAX, INT32_MIN, kRed);
  EXPECT_EQ(CountPixels(kRed), 0);
  EXPECT_EQ(tu::PixelAt(-1, 0), tu::kInvalidColour);
  EXPECT_EQ(tu::PixelAt(1000, 0), tu::kInvalidColour);
  EXPECT_EQ(tu::PixelAt(0, 760), tu::kInvalidColour);
  // The last pixel inside is (999, 759), one less than the window size on each axis, and it still
  // reads black after the writes outside.
  EXPECT_EQ(tu::PixelAt(999, 759), 0u);
}

struct LineCase {
  int32_t x1, y1, x2, y2;
  std::vector<std::string> picture;  // the 7 x 4 block at the origin
};

// The start is painted and the end is not, so direction matters: 1 to 5 paints columns 1 to 4,
// while 5 to 1 paints 5 down to 2. A line whose ends coincide paints nothing. Slanted lines round
// to the nearest pixel: from (0,0) to (5,2), column 2 is at height 0.8 and lands in row 1.
TEST_F(Draw, ThinLinesLeaveOutTheirEndPoint) {
  const LineCase cases[] = {
      {1, 1, 5, 1, {".......", ".RRRR..", ".......", "......."}},
      {5, 1, 1, 1, {".......", "..RRRR.", ".......", "......."}},
      {0, 0, 3, 3, {"R......", ".R.....", "..R....", "......."}},
      {2, 3, 2, 0, {".......", "..R....", "..R....", "..R...."}},
      {0, 0, 5, 2, {"RR.....", "..RR...", "....R..", "......."}},
      {6, 0, 5, 3, {"......R", "......R", ".....R.", "......."}},
      {3, 2, 3, 2, {".......", ".......", ".......", "......."}},
  };
  for (const LineCase& c : cases) {
    tu::FillScreen(0);
    tu::DrawLine(c.x1, c.y1, c.x2, c.y2, kRed);
    EXPECT_EQ(Block(0, 0, 7, 4), c.picture) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
  }
}

TEST_F(Draw, LineWithoutColourUsesTheDrawingColour) {
  tu::SetDrawColour(kBlue);
  tu::DrawLine(0, 0, 3, 0);
  tu::DrawCircle(50, 50, 5);
  EXPECT_EQ(Block(0, 0, 4, 1), std::vector<std::string>{"BBB."});
  EXPECT_EQ(tu::PixelAt(55, 50), kBlue);
}

// Unlike a thin line, a frame includes both corners: 1,1 to 5,4 is five columns by four rows. In
// the boxes the first colour is the frame and the second the fill.
TEST_F(Draw, FramesAndBoxesAreExact) {
  tu::DrawFrame(1, 1, 5, 4, kRed);
  EXPECT_EQ(Block(0, 0, 7, 6), (std::vector<std::string>{
                                   ".......",
                                   ".RRRRR.",
                                   ".R...R.",
                                   ".R...R.",
                                   ".RRRRR.",
                                   ".......",
                               }));
  tu::FillBox(11, 1, 15, 4, kRed, kGreen);
  EXPECT_EQ(Block(10, 0, 7, 6), (std::vector<std::string>{
                                    ".......",
                                    ".RRRRR.",
                                    ".RGGGR.",
                                    ".RGGGR.",
                                    ".RRRRR.",
                                    ".......",
                                }));
  tu::FillBoxByLines(21, 1, 25, 4, kRed, kGreen);
  EXPECT_EQ(Block(20, 0, 7, 6), Block(10, 0, 7, 6));
}

TEST_F(Draw, FillLeavesOutTheRightColumnAndBottomRow) {
  // With a frame wider than the box the fill shows alone on the far side of a clip.
  tu::SetClipRect(100, 100, 104, 104);
  tu::FillBox(100, 100, 110, 110, kRed, kGreen);
  tu::SetClipRect(0, 0, 0, 0);
  EXPECT_EQ(tu::PixelAt(101, 101), kGreen);
  tu::FillScreen(0);
  // The right and bottom of a clip are left out, so this one admits columns and rows 105 to 110
  // and the frame's last column is just inside.
  tu::SetClipRect(105, 105, 111, 111);
  tu::SetLineWidth(1);
  tu::FillBox(100, 100, 110, 110, kGreen, kGreen);
  tu::SetClipRect(0, 0, 0, 0);
  // Column 110 and row 110 belong to the frame only; 111 is beyond both.
  EXPECT_EQ(tu::PixelAt(109, 109), kGreen);
  EXPECT_EQ(tu::PixelAt(110, 106), kGreen);
  EXPECT_EQ(tu::PixelAt(111, 106), 0u);
  EXPECT_EQ(tu::PixelAt(106, 111), 0u);
}

TEST_F(Draw, WideLinesHaveRoundEnds) {
  tu::SetLineWidth(5);
  tu::DrawLine(10, 10, 20, 10, kRed);
  // Width 5 reaches two pixels to each side of the line, rows 8 to 12, and the round caps extend
  // it from column 8 to column 22. The end point is covered here, unlike with thin lines.
  EXPECT_EQ(Block(6, 7, 18, 7), (std::vector<std::string>{
                                    "..................",
                                    "...RRRRRRRRRRRRR..",
                                    "..RRRRRRRRRRRRRRR.",
                                    "..RRRRRRRRRRRRRRR.",
                                    "..RRRRRRRRRRRRRRR.",
                                    "...RRRRRRRRRRRRR..",
                                    "..................",
                                }));
  tu::FillScreen(0);
  tu::SetLineWidth(2);
  tu::DrawLine(1, 2, 5, 2, kRed);  // an even width covers exactly that many rows
  // With an even width the extra row lies above: a line at y 2 covers rows 1 and 2.
  EXPECT_EQ(Block(0, 0, 7, 4), (std::vector<std::string>{".......", "RRRRRR.", "RRRRRR.", "......."}));
}

// All four sides must lie strictly outside; a left of 0 or a right of 1000 is not past the edge. A
// shape that passes this test is not drawn at all, even a filled box that would cover the window,
// so the window stays black. The box from -5 crosses only the left edge and is drawn.
TEST_F(Draw, EdgeTestSkipsShapesThatReachPastAllEdges) {
  EXPECT_TRUE(tu::ReachesPastAllEdges(-1, -1, 1001, 761));
  EXPECT_FALSE(tu::ReachesPastAllEdges(0, -1, 1001, 761));
  EXPECT_FALSE(tu::ReachesPastAllEdges(-1, -1, 1000, 761));
  EXPECT_FALSE(tu::ReachesPastAllEdges(5, 5, 5, 5));
  tu::FillBox(-1, -1, 1001, 761, kRed, kGreen);
  tu::DrawLine(-1, -1, 1001, 761, kRed);
  tu::DrawFrame(-1, -1, 1001, 761, kRed);
  tu::FillBoxByLines(-1, -1, 1001, 761, kRed, kGreen);
  EXPECT_EQ(CountPixels(0), 1000 * 760);
  tu::FillBox(-5, 10, 50, 60, kRed, kGreen);
  EXPECT_EQ(tu::PixelAt(0, 10), kRed);
  EXPECT_EQ(tu::PixelAt(0, 30), kGreen);
  EXPECT_EQ(tu::PixelAt(50, 30), kRed);
}

TEST_F(Draw, ExtremeCoordinatesAreClippedNotWalked) {
  tu::DrawLine(INT32_MIN, 5, INT32_MAX, 5, kRed);
  EXPECT_EQ(CountPixels(kRed), 1000);
  // The end at y 700 stays above the bottom edge, so the edge test does not skip this line and the
  // clipping has to cope with it. The span from INT32_MIN to INT32_MAX does not fit in an int32_t.
  tu::DrawLine(INT32_MIN, INT32_MIN, INT32_MAX, 700, kGreen);
  tu::FillBoxByLines(INT32_MIN, 0, INT32_MAX, 10, kBlue, kBlue);
  tu::SetLineWidth(INT32_MAX);
  tu::DrawLine(0, 0, 1, 1, kBlue);
  tu::DrawCircle(500, 300, INT32_MAX, kRed);
  tu::SetLineWidth(7);
  tu::DrawCircle(INT32_MIN, INT32_MAX, INT32_MAX, kRed);
  tu::RestoreScreenPart(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  // Past the first count no pixels are compared; the calls only have to return.
  SUCCEED();
}

TEST_F(Draw, CircleIsSymmetricAroundItsCentre) {
  tu::DrawCircle(10, 10, 3, kRed);
  EXPECT_EQ(Block(6, 6, 9, 9), (std::vector<std::string>{
                                   ".........",
                                   "...RRR...",
                                   "..R...R..",
                                   ".R.....R.",
                                   ".R.....R.",
                                   ".R.....R.",
                                   "..R...R..",
                                   "...RRR...",
                                   ".........",
                               }));
  tu::SetLineWidth(3);
  // Width 3 at radius 10 paints distances 9 to 11 from the centre, so columns 89 and 111 are green
  // while 88 and 92 stay black.
  tu::DrawCircle(100, 100, 10, kGreen);
  EXPECT_EQ(tu::PixelAt(100, 100), 0u);
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{{89, 100}, {111, 100}, {100, 91}, {100, 109}}) {
    EXPECT_EQ(tu::PixelAt(x, y), kGreen) << x << "," << y;
  }
  EXPECT_EQ(tu::PixelAt(88, 100), 0u);
  EXPECT_EQ(tu::PixelAt(92, 100), 0u);
}

TEST_F(Draw, ClearScreenCoversTheWindowAndKeepsTheLineWidth) {
  tu::SetLineWidth(3);
  tu::SetTextCursor(40, 50);
  tu::DrawLine(0, 0, 999, 759, kRed);
  tu::SetBackgroundColour(kBlue);
  tu::ClearScreen();
  EXPECT_EQ(CountPixels(kBlue), 1000 * 760);
  EXPECT_EQ(tu::TextCursorX(), 0);
  EXPECT_EQ(tu::TextCursorY(), 0);
  EXPECT_EQ(tu::LineWidth(), 3);
}

TEST_F(Draw, FillScreenSetsTheRememberedBackgroundOnly) {
  tu::SetBackgroundColour(kBlue);
  tu::SetTextCursor(7, 8);
  tu::FillScreen(kGreen);
  EXPECT_EQ(CountPixels(kGreen), 1000 * 760);
  EXPECT_EQ(tu::DrawColour(), kGreen);
  EXPECT_EQ(tu::TextCursorX(), 7);
  tu::ClearScreen();  // paints with the remembered colour, which FillScreen set
  EXPECT_EQ(CountPixels(kGreen), 1000 * 760);
  // Two background colours exist: the remembered one that ClearScreen paints with, and the
  // context's, which FillScreen leaves alone. This read also makes the context's blue the
  // remembered colour again, which is why the next clear paints blue and not green.
  EXPECT_EQ(tu::BackgroundColour(), kBlue);  // read back from the context
  tu::ClearScreen();
  EXPECT_EQ(CountPixels(kBlue), 1000 * 760);
}

TEST_F(Draw, ClipRectLimitsAllDrawingUntilRemoved) {
  tu::SetClipRect(0, 0, 10, 10);
  tu::FillBox(0, 0, 1000, 760, kRed, kRed);
  tu::DrawLine(0, 500, 900, 500, kRed);
  tu::PutPixel(20, 20, kRed);
  EXPECT_EQ(CountPixels(kRed), 100);
  EXPECT_EQ(tu::PixelAt(9, 9), kRed);
  // The clip is still set here, so it limits drawing but not reading.
  EXPECT_EQ(tu::PixelAt(10, 9), 0u);
  // Four zeros remove the clip, as the full-window fill that follows shows.
  tu::SetClipRect(0, 0, 0, 0);
  tu::FillScreen(kGreen);
  EXPECT_EQ(CountPixels(kGreen), 1000 * 760);
  tu::SetClipRect(20, 20, 10, 10);  // corners in either order
  tu::FillScreen(kBlue);
  EXPECT_EQ(CountPixels(kBlue), 100);
  EXPECT_EQ(tu::PixelAt(10, 10), kBlue);
}

TEST_F(Draw, OffScreenCopyPastesBackParts) {
  tu::FillScreen(kRed);
  tu::RestoreScreen();  // no copy yet: nothing happens
  EXPECT_EQ(CountPixels(kRed), 1000 * 760);
  tu::SaveScreen();
  tu::FillScreen(kBlue);
  tu::RestoreScreenPart(10, 20, 30, 25);
  // The screen was all blue, so each red pixel came from the copy. Right and bottom are left out:
  // columns 10 to 29 and rows 20 to 24.
  EXPECT_EQ(CountPixels(kRed), 20 * 5);
  EXPECT_EQ(tu::PixelAt(10, 20), kRed);
  EXPECT_EQ(tu::PixelAt(29, 24), kRed);
  EXPECT_EQ(tu::PixelAt(30, 24), kBlue);
  tu::RestoreScreenPart(30, 30, 20, 20);  // negative size: nothing
  EXPECT_EQ(CountPixels(kRed), 20 * 5);
  tu::RestoreScreen();
  EXPECT_EQ(CountPixels(kRed), 1000 * 760);
  tu::FillScreen(kBlue);
  tu::FreeScreenCopy();
  // Once the copy is freed, restoring does nothing, just as before the first save.
  tu::RestoreScreen();
  EXPECT_EQ(CountPixels(kBlue), 1000 * 760);
}

TEST_F(Draw, PaintDesktopBackgroundCoversTheWindow) {
  tu::PaintDesktopBackground();
  // A new window is black, so no black left means that every pixel was painted; which colours were
  // used is not checked.
  EXPECT_EQ(CountPixels(0), 0);
}
