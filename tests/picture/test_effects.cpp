// Effects, turned drawing and animations: the rotation quality messages, turns that land where they
// should, effects that always end and never reach past the picture or the window.
#include <limits>
#include <string>
#include <vector>

#include "picture/draw.h"
#include "picture/effects.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "test_store_support.h"

namespace qim {
namespace {

using tavixunit::MakeColour;
using tavixunit::testing::MessageBoxesShown;
using tavixunit::testing::SurfacePixel;

// The cells made by Picture have a third colour part of 1 and this has 200, so none of them can be
// mistaken for background when pixels are counted.
constexpr uint32_t kBackground = MakeColour(0, 0, 200);
using testing::kSentinel;
using testing::RingKept;

// Each test starts with a 1000 x 760 window that holds only kBackground. A background count of
// 1000 * 760 therefore means nothing was painted.
class EffectsTest : public testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    tavixunit::CreateMainWindow("t", 1000, 760, 0);
    tavixunit::FillScreen(kBackground);
  }

  // A w x h picture at (x, y) whose cells tell themselves apart, framed by sentinel cells.
  static void Picture(const std::string& name, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The loops run one cell past the picture on every side. A 3 x 3 picture at (10, 20) gets
    // cells 11..13 by 21..23, with sentinels in columns 10 and 14 and rows 20 and 24.
    for (int32_t j = 0; j <= h + 1; ++j) {
      for (int32_t i = 0; i <= w + 1; ++i) {
        const bool inside = i >= 1 && i <= w && j >= 1 && j <= h;
        // Column and row each have their own colour part, so a cell that lands in the wrong place
        // shows. No cell is 0, which lets the tests count 0 as blackened by an effect.
        SetStorePixel(x + i, y + j, inside ? MakeColour(i * 10, j * 10, 1) : kSentinel);
      }
    }
    // The record's first corner lies one cell before the picture and its second corner is the last
    // cell, so the first cell is (x + 1, y + 1). CountCells uses the same corner.
    RegisterPicture(name, x, y, x + w, y + h);
  }
  static int32_t CountCells(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    int32_t n = 0;
    for (int32_t j = 1; j <= h; ++j) {
      for (int32_t i = 1; i <= w; ++i) n += GetStorePixel(x + i, y + j) == colour;
    }
    return n;
  }
  // The bounds repeat the window size given in SetUp and must change together with it.
  static int32_t CountWindow(uint32_t colour) {
    int32_t n = 0;
    for (int32_t y = 0; y < 760; ++y) {
      for (int32_t x = 0; x < 1000; ++x) n += SurfacePixel(x, y) == tavixunit::ColourToPixel(colour);
    }
    return n;
  }
};

// ---- Rotation --------------------------------------------------------------------------------------

TEST_F(EffectsTest, RotationQualityMessages) {
  struct Case {
    int32_t asked;
    int32_t stored;
    const char* message;  // "" for none
  };
  // 3 is the highest quality kept as asked and 4 the first to be lowered. -1 is stored as it is,
  // although it brings up a message.
  const std::vector<Case> cases = {
      {7, 3,
       "A so high Rotation Quality is not supported by this version of QIMFiles , Rotation Quality set to maximum "
       "possible!"},
      {4, 3,
       "A so high Rotation Quality is not supported by this version of QIMFiles , Rotation Quality set to maximum "
       "possible!"},
      {-1, -1, "Wrong Argument For Rotation Quality , Rotation Quality off!"},
      {0, 0, ""},
      {3, 3, ""},
  };
  // This must come before the loop, which overwrites the starting value.
  EXPECT_EQ(RotationQuality(), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // Clears the boxes of the case before, so that the count of one below belongs to this case
    // alone.
    tavixunit::testing::ResetHeadless();
    SetRotationQuality(c.asked);
    EXPECT_EQ(RotationQuality(), c.stored);
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(MessageBoxesShown().empty());
    } else {
      ASSERT_EQ(MessageBoxesShown().size(), 1u);
      EXPECT_EQ(MessageBoxesShown()[0].caption, "QimFiles");
      EXPECT_EQ(MessageBoxesShown()[0].text, c.message);
      EXPECT_EQ(MessageBoxesShown()[0].icon, "I");
    }
  }
}

// Unturned, the picture lands where DrawPicture puts it; quarter and half turns move every cell to
// its turned place about the picture's middle cell, clockwise on the window.
TEST_F(EffectsTest, DrawRotatedPlacesEveryCell) {
  Picture("pic", 10, 20, 3, 3);
  struct Case {
    double angle;
    int32_t (*to_x)(int32_t i, int32_t j);  // window offset from (x + 1, y + 1) of cell (i, j), from 0
    int32_t (*to_y)(int32_t i, int32_t j);
  };
  // At 90 degrees cell (0, 0) goes to offset (2 - 0, 0) = (2, 0), so the top left corner becomes
  // the top right one. 450 is a full turn plus 90 and must give the same places.
  const std::vector<Case> cases = {
      {0, [](int32_t i, int32_t) { return i; }, [](int32_t, int32_t j) { return j; }},
      {90, [](int32_t, int32_t j) { return 2 - j; }, [](int32_t i, int32_t) { return i; }},
      {180, [](int32_t i, int32_t) { return 2 - i; }, [](int32_t, int32_t j) { return 2 - j; }},
      {-90, [](int32_t, int32_t j) { return j; }, [](int32_t i, int32_t) { return 2 - i; }},
      {450, [](int32_t, int32_t j) { return 2 - j; }, [](int32_t i, int32_t) { return i; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    tavixunit::FillScreen(kBackground);
    DrawRotated("pic", 100, 200, c.angle);
    for (int32_t i = 0; i < 3; ++i) {
      for (int32_t j = 0; j < 3; ++j) {
        EXPECT_EQ(SurfacePixel(101 + c.to_x(i, j), 201 + c.to_y(i, j)),
                  tavixunit::ColourToPixel(GetStorePixel(11 + i, 21 + j)))
            << i << "," << j;
      }
    }
    // Nine cells were placed, so a sentinel or a stray pixel painted elsewhere would lower this
    // count.
    EXPECT_EQ(CountWindow(kBackground), 1000 * 760 - 9);
  }
}

// Turned by 45 degrees a solid picture shows holes; each quality from 1 fills more of them, with the
// picture's own colour.
TEST_F(EffectsTest, RotationQualityFillsHoles) {
  const uint32_t solid = MakeColour(200, 100, 0);
  for (int32_t i = 1; i <= 30; ++i) {
    for (int32_t j = 1; j <= 30; ++j) SetStorePixel(10 + i, 20 + j, solid);
  }
  RegisterPicture("solid", 10, 20, 40, 50);
  // Holds one count for each quality in loop order: index 0 is quality -1, index 1 is quality 0
  // and index 4 is quality 3.
  std::vector<int32_t> painted;
  for (const int32_t quality : {-1, 0, 1, 2, 3}) {
    SetRotationQuality(quality);
    tavixunit::FillScreen(kBackground);
    DrawRotated("solid", 300, 300, 45);
    painted.push_back(CountWindow(solid));
    // The two counts fill the window only if the hole filling brings in no third colour.
    EXPECT_EQ(CountWindow(solid) + CountWindow(kBackground), 1000 * 760) << quality;
  }
  EXPECT_EQ(painted[0], painted[1]);  // off and 0 fill nothing
  EXPECT_GT(painted[2], painted[1]);
  // For a picture of one colour, qualities 2 and 3 are expected to paint just as many pixels as
  // quality 1.
  EXPECT_EQ(painted[3], painted[2]);
  EXPECT_EQ(painted[4], painted[2]);
}

// INT32_MAX leaves no room to add a cell offset in 32 bits, while (1000, 760) is the first
// position past the bottom right corner.
TEST_F(EffectsTest, DrawRotatedFarOutsideTheWindowDrawsNothing) {
  Picture("pic", 10, 20, 3, 3);
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {INT32_MAX, 0}, {INT32_MIN, 0}, {0, INT32_MAX}, {-100, -100}, {1000, 760}}) {
    DrawRotated("pic", x, y, 30);
  }
  // The position is inside the window here, so only the angle, which is not a number, can keep the
  // picture from being drawn.
  DrawRotated("pic", 0, 0, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(CountWindow(kBackground), 1000 * 760);
}

// ---- Effects -----------------------------------------------------------------------------------------

// Every column moves at least one row a pass: slow melts end too, and leave their columns black.
TEST_F(EffectsTest, MeltEffectAlwaysEnds) {
  Picture("pic", 10, 20, 5, 4);
  for (const int32_t speed : {-3, 0, 1, 2, 40}) {
    SCOPED_TRACE(speed);
    tavixunit::FillScreen(kBackground);
    MeltEffect("pic", 500, 700, speed);
    // The picture is only four rows high, but its columns must be black all the way down to the
    // last window row, 759.
    for (int32_t y = 701; y < 760; ++y) {
      for (int32_t x = 501; x <= 505; ++x) ASSERT_EQ(SurfacePixel(x, y), 0u) << x << "," << y;
    }
    EXPECT_EQ(SurfacePixel(500, 740), tavixunit::ColourToPixel(kBackground));
    EXPECT_EQ(SurfacePixel(506, 740), tavixunit::ColourToPixel(kBackground));
    EXPECT_EQ(SurfacePixel(503, 700), tavixunit::ColourToPixel(kBackground));
    EXPECT_EQ(tavixunit::BackgroundMode(), 1);  // transparent again
  }
  // At the window's edges only what shows is melted.
  MeltEffect("pic", 997, -2, 3);
  // Here the picture covers columns -2..2 and rows 759..762, so only three of its pixels lie
  // inside the window. The call before it reaches columns 998 and 999.
  MeltEffect("pic", -3, 758, 3);
  EXPECT_EQ(SurfacePixel(998, 759), 0u);
  EXPECT_EQ(SurfacePixel(996, 759), tavixunit::ColourToPixel(kBackground));
}

TEST_F(EffectsTest, BlindsEffectSteps) {
  // A step of 0 or less must change neither a stored picture nor the window.
  for (const int32_t step : {0, -2}) {
    Picture("pic", 10, 20, 4, 5);
    BlindsEffect("pic", step);
    BlindsEffect("SCREEN", step);
    EXPECT_EQ(CountCells(10, 20, 4, 5, 0), 0) << step;
    EXPECT_EQ(CountWindow(kBackground), 1000 * 760) << step;
  }
  for (const int32_t step : {1, 2, 3, 7}) {
    SCOPED_TRACE(step);
    ResetPictureStore();
    Picture("pic", 10, 20, 4, 5);
    // Set to something other than 1 beforehand, so that the check below shows the effect itself
    // puts the width back to 1.
    tavixunit::SetLineWidth(5);
    BlindsEffect("pic", step);
    // All 4 * 5 cells turn black whatever the step, even with 7, which is larger than both sides.
    EXPECT_EQ(CountCells(10, 20, 4, 5, 0), 20);
    EXPECT_TRUE(RingKept(10, 20, 4, 5));
    EXPECT_EQ(tavixunit::LineWidth(), 1);
  }
  // The window's name is taken in small letters as well as in capitals.
  BlindsEffect("screen", 4);
  EXPECT_EQ(CountWindow(0), 1000 * 760);
}

TEST_F(EffectsTest, DissolveEffectByPercent) {
  struct Case {
    int32_t percent;
    int32_t least_black;
    int32_t most_black;
  };
  // Percentages below 0 act as 0 and those above 100 as 100. For 50 the test only asks that some,
  // but not all, of the 400 cells turn black.
  for (const Case& c : std::vector<Case>{{0, 0, 0}, {-50, 0, 0}, {100, 400, 400}, {250, 400, 400}, {50, 1, 399}}) {
    SCOPED_TRACE(c.percent);
    // The case before may have left black cells, which would be counted again without a fresh
    // picture.
    ResetPictureStore();
    Picture("pic", 10, 20, 20, 20);
    DissolveEffect("pic", c.percent);
    EXPECT_GE(CountCells(10, 20, 20, 20, 0), c.least_black);
    EXPECT_LE(CountCells(10, 20, 20, 20, 0), c.most_black);
    EXPECT_TRUE(RingKept(10, 20, 20, 20));
  }
  DissolveEffect("SCREEN", 100);
  EXPECT_EQ(CountWindow(0), 1000 * 760);
}

TEST_F(EffectsTest, UnknownPicturesAreLeftAlone) {
  Picture("pic", 10, 20, 4, 4);
  // With a picture already selected, an effect that fell back on the selection for an unknown name
  // would show up in the counts below.
  SelectPicture("pic");
  DissolveEffect("nothing", 100);
  BlindsEffect("nothing", 2);
  MeltEffect("nothing", 10, 10, 3);
  EXPECT_EQ(CountCells(10, 20, 4, 4, 0), 0);
  EXPECT_EQ(CountWindow(kBackground), 1000 * 760);
}

// ---- Animations ----------------------------------------------------------------------------------

class AnimationTest : public EffectsTest {
 protected:
  void SetUp() override {
    EffectsTest::SetUp();
    // Frames walk_1 (red) and walk_2 (green), 2 x 2 each.
    for (int32_t i = 1; i <= 2; ++i) {
      for (int32_t j = 1; j <= 2; ++j) {
        SetStorePixel(10 + i, 10 + j, kRed);
        SetStorePixel(20 + i, 10 + j, kGreen);
      }
    }
    // The animation is played as "walk", and its frames are found under that name with an
    // underscore and the frame number added.
    RegisterPicture("walk_1", 10, 10, 12, 12);
    RegisterPicture("walk_2", 20, 10, 22, 12);
  }
  static constexpr uint32_t kRed = MakeColour(255, 0, 0);
  static constexpr uint32_t kGreen = MakeColour(0, 255, 0);
  // A frame drawn at (100, 100) has its first cell at (101, 101), and since each frame has one
  // colour, that pixel tells which one was drawn last.
  static uint32_t Shown() { return tavixunit::PixelAt(101, 101); }
};

// Frames 1, 2, 1, ... until a key: two events before the key give three frames, the last frame 1.
TEST_F(AnimationTest, PlayAnimationCyclesUntilAKey) {
  tavixunit::testing::PushMotion(5, 5);
  tavixunit::testing::PushMotion(6, 6);
  tavixunit::testing::PushKey('A');
  // The slept total keeps growing, so the test compares the difference.
  const uint64_t slept = tavixunit::testing::TotalSlept();
  PlayAnimation("walk", 100, 100, 40, 2);
  EXPECT_EQ(tavixunit::testing::TotalSlept() - slept, 3u * 40);
  EXPECT_EQ(Shown(), kRed);

  // The key's release is still queued; it is no key press.
  tavixunit::testing::PushMotion(5, 5);
  // The queue now holds the old release, a motion and the new press, which makes three frames
  // again: red, green, red.
  tavixunit::testing::PushKey('A');
  PlayAnimation("walk", 100, 100, 0, 2);
  EXPECT_EQ(Shown(), kRed);
  while (tavixunit::testing::QueuedEvents() > 0) tavixunit::ReadKey();
  tavixunit::testing::PushKey('A');
  PlayAnimation("walk", 100, 100, 0, 2);
  EXPECT_EQ(Shown(), kRed);  // at least one frame
  while (tavixunit::testing::QueuedEvents() > 0) tavixunit::ReadKey();
  // One event before the press gives two frames, so the animation stops on the second one.
  tavixunit::testing::PushMotion(5, 5);
  tavixunit::testing::PushKey('A');
  PlayAnimation("walk", 100, 100, 0, 2);
  EXPECT_EQ(Shown(), kGreen);
}

TEST_F(AnimationTest, AnimationStepCyclesBelowCount) {
  struct Case {
    int32_t frame, count, next;
    uint32_t shown;
  };
  // The next frame is frame + 1 while that is below count, otherwise 1. With count 3, frame 1
  // gives 2 and frame 2 gives 1; with count 2, frame 1 gives 1 again. INT32_MAX must also give 1,
  // though adding 1 to it does not fit in 32 bits.
  for (const Case& c : std::vector<Case>{
           {1, 3, 2, kRed}, {2, 3, 1, kGreen}, {1, 2, 1, kRed}, {2, 1, 1, kGreen}, {INT32_MAX, 3, 1, kGreen}}) {
    SCOPED_TRACE(std::to_string(c.frame) + " of " + std::to_string(c.count));
    tavixunit::FillScreen(kBackground);
    const uint64_t slept = tavixunit::testing::TotalSlept();
    EXPECT_EQ(AnimationStep("walk", 100, 100, 25, c.frame, c.count), c.next);
    // The wait is the same even when the frame number has no picture.
    EXPECT_EQ(tavixunit::testing::TotalSlept() - slept, 25u);
    // Only frames 1 and 2 are registered, so the colour says nothing for the INT32_MAX case.
    if (c.frame <= 2) {
      EXPECT_EQ(Shown(), c.shown);
    }
  }
}

}  // namespace
}  // namespace qim
