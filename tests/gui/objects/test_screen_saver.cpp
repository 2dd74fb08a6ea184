// The screen saver started by a still pointer, and what it gives back; the still step's wait,
// paced or blocking until something is due.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "gui/environment/environment_internal.h"
#include "platform/text.h"
#include "step_fixture.h"

namespace tavixgui::testing {
namespace {

constexpr uint32_t kLogoColour = tavixunit::MakeColour(200, 100, 50);
constexpr uint32_t kDelay = 60000;  // ms of stillness before the saver

class SaverTest : public StepTest {
 protected:
  void SetUp() override {
    StepTest::SetUp();
    std::filesystem::create_directory("Resources");
    internal::SetResourcesPath("Resources/");
    internal::SetScreensaverTime(kDelay);
    // Something of the program's own in the pixel memory below the skin, with the load
    // position left at its corner, as the game leaves it after its tile sheet.
    for (int32_t x = 1; x <= 400; ++x) {
      for (int32_t y = 101; y <= 400; ++y) qim::SetStorePixel(x, y, kSheet);
    }
    qim::RegisterPicture("sheet", 0, 100, 400, 400);
    qim::SetLoadPosition(0, 100);
    for (int32_t y = 0; y < 760; y += 40) tavixunit::FillBox(0, y, 1000, y + 20, kStripe, kStripe);
    CreateObject("ok", "BUTTONC", "OK", "", "", "", 100, 100, 0, 0);
  }

  // The action runs once, at the first wait of the screen saver (which parks the pointer in the
  // window's corner); other waits pass as time.
  void OnSaver(std::function<void()> action) {
    ts::SetIdleHandler([action, done = false]() mutable {
      if (!done && tavixunit::MouseX() == tavixunit::WindowWidth() &&
          tavixunit::MouseY() == tavixunit::WindowHeight()) {
        done = true;
        action();
      }
    });
  }

  static void WriteLogo(int32_t width, int32_t height) {
    std::ofstream("Resources/qmell.qim") << "*id=qim*[BK(200,100,50)][LENGTH(" << width << ")][WIDTH(" << height
                                         << ")]}";
  }
  static std::vector<uint32_t> Screen() {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < 760; ++y) {
      for (int32_t x = 0; x < 1000; ++x) pixels.push_back(ts::SurfacePixel(x, y));
    }
    return pixels;
  }
  static int32_t Count(const std::vector<uint32_t>& pixels, uint32_t colour) {
    return static_cast<int32_t>(std::count(pixels.begin(), pixels.end(), tavixunit::ColourToPixel(colour)));
  }

  static constexpr uint32_t kSheet = tavixunit::MakeColour(9, 99, 199);
  static constexpr uint32_t kStripe = tavixunit::MakeColour(70, 20, 20);
};

TEST_F(SaverTest, StartsAfterTheDelayAndGivesEverythingBack) {
  const struct {
    const char* what;
    int32_t width;  // 0: no logo file
    int32_t height;
    bool logo_seen;
  } cases[] = {
      {"a logo", 40, 30, true},
      {"a logo larger than the window", 1200, 900, true},
      {"no logo file", 0, 0, false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove("Resources/qmell.qim");
    if (c.width > 0) WriteLogo(c.width, c.height);
    RestAt(600, 600);
    const std::vector<uint32_t> before = Screen();
    const auto folder = std::filesystem::current_path();
    std::vector<uint32_t> during;
    OnSaver([&during] {
      during = Screen();
      ts::PushMotion(601, 600);
    });
    const uint32_t start = tavixunit::TickCount();
    while (during.empty() && tavixunit::TickCount() - start < 2 * kDelay) GuiStep();
    ASSERT_FALSE(during.empty()) << c.what << ": no saver";
    // The count started at RestAt's still step, one idle sleep (10 ms) before `start`.
    EXPECT_GT(tavixunit::TickCount() - start + 10, kDelay) << c.what;
    EXPECT_EQ(Count(during, kLogoColour) > 0, c.logo_seen) << c.what;
    EXPECT_EQ(Count(during, kStripe), 0) << c.what << ": the screen is black behind the logo";
    EXPECT_TRUE(before == Screen()) << c.what << ": every pixel back";
    EXPECT_EQ(tavixunit::MouseX(), 600) << c.what << ": the pointer back";
    EXPECT_EQ(std::filesystem::current_path(), folder) << c.what;
    EXPECT_EQ(qim::LoadPositionX(), 0) << c.what;
    EXPECT_EQ(qim::LoadPositionY(), 100) << c.what;
    EXPECT_EQ(qim::LocatePicture(kScreenSaverLogo), 0) << c.what;
    EXPECT_EQ(qim::GetStorePixel(25, 125), kSheet) << c.what << ": the program's pictures keep their cells";
    EXPECT_EQ(qim::GetStorePixel(320, 320), kSheet) << c.what << ": 300, 200 past the load position";
    EXPECT_TRUE(ts::MessageBoxesShown().empty()) << c.what;
  }
}

TEST_F(SaverTest, AKeyEndsItAndADisabledSaverNeverStarts) {
  WriteLogo(40, 30);
  RestAt(600, 600);
  bool ran = false;
  OnSaver([&ran] {
    ran = true;
    ts::PushKey(kVkLetterA);
  });
  while (!ran) GuiStep();
  EXPECT_EQ(LastKey(), "") << "the key that ended the saver is not the program's";
  EXPECT_GT(Count(Screen(), kStripe), 0);

  SetScreensaverDisabled(true);
  ran = false;
  OnSaver([&ran] { ran = true; });
  const uint32_t start = tavixunit::TickCount();
  while (tavixunit::TickCount() - start < 3 * kDelay) GuiStep();
  EXPECT_FALSE(ran);
}

// A program that plays on screen by itself notes it as activity: while it does so more often than
// the delay, the saver stays off; it comes a delay after the last note.
TEST_F(SaverTest, ActivityTheProgramNotesPutsItOff) {
  WriteLogo(40, 30);
  RestAt(600, 600);
  // Every run of the saver (it parks the pointer in the window's corner) is counted and ended.
  int32_t runs = 0;
  ts::SetIdleHandler([&runs] {
    if (tavixunit::MouseX() == tavixunit::WindowWidth() && tavixunit::MouseY() == tavixunit::WindowHeight()) {
      ++runs;
      ts::PushMotion(601, 600);
    }
  });
  const uint32_t start = tavixunit::TickCount();
  uint32_t noted = start;
  while (tavixunit::TickCount() - start < 3 * kDelay) {
    if (tavixunit::TickCount() - noted >= kDelay / 2) {
      NoteActivity();
      noted = tavixunit::TickCount();
    }
    GuiStep();
  }
  EXPECT_EQ(runs, 0) << "a note every half delay";
  while (runs == 0 && tavixunit::TickCount() - noted < 2 * kDelay) GuiStep();
  ASSERT_EQ(runs, 1);
  EXPECT_GE(tavixunit::TickCount() - noted, kDelay);
  EXPECT_LT(tavixunit::TickCount() - noted, kDelay + kDelay / 2);
}

TEST_F(SaverTest, StillStepsWaitTheIdleSleepOrBlockUntilSomethingIsDue) {
  internal::SetScreensaverTime(10 * kDelay);
  const struct {
    const char* what;
    bool blocking;
    int32_t wake;  // ms the program asks to be woken within before each step, -1 never
    int32_t wakes;
  } cases[] = {
      {"paced by the idle sleep", false, -1, 1000},
      {"blocking: one wait, to the saver's start", true, -1, 1},
      {"blocking, a wake-up asked every second", true, 1000, 10},
  };
  int32_t x = 600;
  for (const auto& c : cases) {
    SetBlockingIdle(false);
    RestAt(++x, 600);
    SetBlockingIdle(c.blocking);
    const int32_t woke = ts::TimedWaitsRunOut();
    const uint32_t start = tavixunit::TickCount();
    while (tavixunit::TickCount() - start < 10000) {
      if (c.wake >= 0) WakeStepWithin(c.wake);
      GuiStep();
    }
    EXPECT_EQ(ts::TimedWaitsRunOut() - woke, c.wakes) << c.what;
  }
}

TEST_F(SaverTest, BlockingStepWaitsForTheSaverAndInputEndsTheWaitAtOnce) {
  RestAt(600, 600);  // paced: the idle count starts 10 ms before this point
  SetBlockingIdle(true);
  const uint32_t start = tavixunit::TickCount();
  GuiStep();
  EXPECT_EQ(tavixunit::TickCount() - start, kDelay + 1 - 10) << "one wait, up to the saver's start";

  SetBlockingIdle(false);
  RestAt(601, 600);
  SetBlockingIdle(true);
  const uint32_t before = tavixunit::TickCount();
  ts::SetIdleHandler([] { ts::PushKeyDown(kVkLetterA); });
  GuiStep();
  EXPECT_EQ(tavixunit::TickCount(), before) << "input arriving ends the wait";
  EXPECT_EQ(tavixunit::UpperCase(LastKey()), "A") << "and the same step reads it";

  SetScreensaverDisabled(true);
  ts::SetIdleHandler(nullptr);
  EXPECT_THROW(GuiStep(), ts::NoInput) << "nothing due: the step waits for input alone";
}

}  // namespace
}  // namespace tavixgui::testing
