// The window procedure and the polled input cells: button, wheel and key sequencing, the
// pointer, window creation and the window system's close.

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tu = tavixunit;
namespace ts = tavixunit::testing;

namespace {

constexpr int32_t kEnter = 13;
constexpr int32_t kShift = 16;
constexpr int32_t kControl = 17;

class Input : public ::testing::Test {
 protected:
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    tu::CreateMainWindow("Test", 1000, 760, 0);
  }
};

TEST_F(Input, ButtonNumbersOutsideOneToThreeReadTheLeftButton) {
  for (int32_t button : {0, 7, -3}) {
    ts::PushButton(1, true);
    EXPECT_EQ(tu::ReadButtonEvent(button), 1) << button;
  }
  ts::PushButton(3, true);
  EXPECT_EQ(tu::ReadButtonEvent(0), 0);  // the right press is not the left button's
  EXPECT_EQ(tu::ReadButtonEvent(3), 1);
}

TEST_F(Input, PressAndReleaseWaitingAreReadOneAtATime) {
  ts::PushButton(1, true);
  ts::PushButton(1, false);
  EXPECT_EQ(tu::ReadButtonEvent(1), 1);
  EXPECT_EQ(tu::ReadButtonEvent(1), 2);
  EXPECT_EQ(tu::ReadButtonEvent(1), 0);
}

TEST_F(Input, AnotherPollThatDispatchedBothLeavesOnlyTheRelease) {
  ts::PushButton(1, true);
  ts::PushButton(1, false);
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_EQ(ts::QueuedEvents(), 0u);
  EXPECT_EQ(tu::ReadButtonEvent(1), 2);
  EXPECT_EQ(tu::ReadButtonEvent(1), 0);
}

TEST_F(Input, PointerMovementForgetsUnreadButtonEvents) {
  ts::PushButton(1, true);
  ts::PushButton(3, false);
  ts::PushMotion(10, 10);
  for (int i = 0; i < 3; ++i) tu::ReadKey();
  EXPECT_EQ(tu::ReadButtonEvent(1), 0);
  EXPECT_EQ(tu::ReadButtonEvent(3), 0);
}

TEST_F(Input, ClickAsTheWindowSystemDeliversIt) {
  // Motion, press, release: the motion is pumped by the first read and gives nothing yet.
  ts::PushClick(20, 30);
  EXPECT_EQ(tu::ReadButtonEvent(1), 0);
  EXPECT_EQ(tu::ReadButtonEvent(1), 1);
  EXPECT_EQ(tu::ReadButtonEvent(1), 2);
}

TEST_F(Input, ResetAndDrainForgetButtonEvents) {
  ts::PushButton(2, true);
  tu::ReadKey();
  tu::ResetButtonEvents();
  EXPECT_EQ(tu::ReadButtonEvent(2), 0);

  ts::PushButton(1, true);
  ts::PushButton(1, false);
  ts::PushKey(kEnter);
  tu::DrainButtonEvents(1);
  EXPECT_EQ(ts::TotalSlept(), 2u);  // one millisecond after each of the two events
  // The drain's last look pumped one more event (the key press), and stopped there.
  EXPECT_EQ(ts::QueuedEvents(), 1u);
}

TEST_F(Input, WheelAddsTheWholeParameterAndIgnoresARepeat) {
  constexpr int32_t kNotch = 120 << 16;
  EXPECT_EQ(tu::ReadWheel(), 0);
  ts::PushWheel(120);
  EXPECT_EQ(tu::ReadWheel(), kNotch);
  // The same parameter again is ignored until a pointer movement clears the last value.
  ts::PushWheel(120);
  EXPECT_EQ(tu::ReadWheel(), 0);
  ts::PushMotion(1, 1);
  ts::PushWheel(120);
  ts::PushWheel(-120);
  tu::ReadKey();
  tu::ReadKey();
  tu::ReadKey();
  EXPECT_EQ(tu::ReadWheel(), 0);  // +notch and -notch add up to nothing, but something came
}

TEST_F(Input, WheelAccumulatesDifferentDistances) {
  ts::PushWheel(120);
  ts::PushWheel(240);
  tu::ReadKey();
  tu::ReadKey();
  EXPECT_EQ(tu::ReadWheel(), (120 << 16) + (240 << 16));
}

TEST_F(Input, ReadKeyNamesTheKeyAndKeepsItsCode) {
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_EQ(tu::LastKeyCode(), 0);
  ts::PushKeyDown(kEnter);
  EXPECT_EQ(tu::ReadKey(), "enter");
  EXPECT_EQ(tu::LastKeyCode(), kEnter);
  ts::PushKeyUp(kEnter);
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_EQ(tu::LastKeyCode(), 0);
  // A key without a name reads as the empty text but still sets the code.
  ts::PushKeyDown(20);
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_EQ(tu::LastKeyCode(), 20);
  tu::SetLastKeyCode(kShift);
  EXPECT_EQ(tu::LastKeyCode(), kShift);
}

TEST_F(Input, ReadKeyPumpsOnlyOneEvent) {
  ts::PushMotion(5, 5);
  ts::PushKeyDown(kEnter);
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_EQ(tu::ReadKey(), "enter");
}

TEST_F(Input, WaitKeySkipsOtherEventsAndBlocksWhenNothingComes) {
  ts::PushMotion(5, 5);
  ts::PushButton(1, true);
  ts::PushKeyDown(27);
  EXPECT_EQ(tu::WaitKey(), "escape");
  EXPECT_EQ(tu::LastKeyCode(), 27);
  EXPECT_EQ(tu::ReadButtonEvent(1), 1);  // the press went through the window procedure on the way
  EXPECT_THROW(tu::WaitKey(), ts::NoInput);
}

TEST_F(Input, WaitForKeyNameComparesWithoutCase) {
  ts::PushKey('A');
  ts::PushKey(kEnter);
  ts::PushKey('B');
  tu::WaitForKeyName("ENTER");
  EXPECT_EQ(tu::LastKeyCode(), kEnter);
  EXPECT_EQ(ts::QueuedEvents(), 3u);  // the key up of Enter and both events of B stay waiting
}

// Keys that a button read or a KeyDown query lets through wait for the next key read, oldest
// first, so typing faster than the program polls loses nothing; a key KeyDown saw is not read again.
TEST_F(Input, KeysLetThroughByOtherPollsWaitForTheNextKeyRead) {
  ts::PushKeyDown('X');
  ts::PushKeyDown('Y');
  ts::PushKeyDown(kShift);
  ts::PushKeyDown('Z');
  EXPECT_EQ(tu::ReadButtonEvent(1), 0);
  EXPECT_FALSE(tu::KeyDown(kControl));
  EXPECT_TRUE(tu::KeyDown(kShift));
  EXPECT_EQ(tu::ReadButtonEvent(1), 0);
  EXPECT_EQ(tu::ReadKey(), "x");
  EXPECT_EQ(tu::ReadKey(), "y");
  EXPECT_EQ(tu::ReadKey(), "z");
  EXPECT_EQ(tu::LastKeyCode(), 'Z');
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_EQ(tu::LastKeyCode(), 0);

  ts::PushKeyDown(kEnter);
  EXPECT_EQ(tu::ReadButtonEvent(1), 0);
  EXPECT_EQ(tu::WaitKey(), "enter");  // taken without waiting

  for (int i = 0; i < 40; ++i) ts::PushKeyDown(i % 2 ? 'A' : 'B');  // a held pair: only the newest 32 wait
  for (int i = 0; i < 40; ++i) tu::ReadButtonEvent(2);
  int read = 0;
  while (!tu::ReadKey().empty()) ++read;
  EXPECT_EQ(read, 32);
}

// A key typed ahead keeps the modifiers that were down as it was pressed, whatever is down by the
// time the program reads it.
TEST_F(Input, KeysTypedAheadKeepTheModifiersOfTheirPress) {
  for (const int32_t vk :
       std::initializer_list<int32_t>{kShift, 'K', -'K', -kShift, 'B', -'B', kControl, 'X', 'Y', -kControl, 'Z'}) {
    if (vk > 0) ts::PushKeyDown(vk);
    if (vk < 0) ts::PushKeyUp(-vk);
  }
  while (ts::QueuedEvents() > 0) tu::ReadButtonEvent(1);  // all let through before any is read
  const struct {
    const char* key;
    bool shift;
    bool control;
  } reads[] = {{"shift", false, false}, {"k", true, false}, {"b", false, false}, {"control", false, false},
               {"x", false, true},      {"y", false, true}, {"z", false, false}};
  for (const auto& r : reads) {
    EXPECT_EQ(tu::ReadKey(), r.key);
    EXPECT_EQ(tu::HeldWithLastKey(kShift), r.shift) << r.key;
    EXPECT_EQ(tu::HeldWithLastKey(kControl), r.control) << r.key;
    EXPECT_FALSE(tu::HeldWithLastKey('K')) << "only Shift, Control and Alt are kept";
  }
  // A key pressed before Shift went down reads unshifted although Shift is down now.
  ts::PushKeyDown('Q');
  ts::PushKeyDown(kShift);
  while (ts::QueuedEvents() > 0) tu::ReadButtonEvent(1);  // Shift is down now
  EXPECT_EQ(tu::ReadKey(), "q");
  EXPECT_FALSE(tu::HeldWithLastKey(kShift));
  EXPECT_EQ(tu::ReadKey(), "shift");
  EXPECT_EQ(tu::ReadKey(), "");
  EXPECT_FALSE(tu::HeldWithLastKey(kShift)) << "no key read, nothing held with it";
}

TEST_F(Input, WaitMessageIsKeyTellsWhetherTheOneEventWasAKeyPress) {
  ts::PushKeyDown('A');
  ts::PushKeyUp('A');
  ts::PushMotion(3, 3);
  EXPECT_TRUE(tu::WaitMessageIsKey());
  EXPECT_FALSE(tu::WaitMessageIsKey());
  EXPECT_FALSE(tu::WaitMessageIsKey());
}

TEST_F(Input, KeyDownIsDownNowOrPressedSinceTheLastQuery) {
  EXPECT_FALSE(tu::KeyDown(kShift));
  ts::PushKeyDown(kShift);
  EXPECT_TRUE(tu::KeyDown(kShift));
  EXPECT_TRUE(tu::KeyDown(kShift));  // still held
  ts::PushKeyUp(kShift);
  EXPECT_FALSE(tu::KeyDown(kShift));
  // Pressed and released between two queries: true once.
  ts::PushKeyDown('Q');
  tu::ReadKey();
  ts::PushKeyUp('Q');
  EXPECT_TRUE(tu::KeyDown('Q'));
  EXPECT_FALSE(tu::KeyDown('Q'));
  // Mouse buttons have key codes too; codes outside the table are never down.
  ts::PushButton(1, true);
  EXPECT_TRUE(tu::KeyDown(1));
  EXPECT_FALSE(tu::KeyDown(-1));
  EXPECT_FALSE(tu::KeyDown(100000));
}

TEST_F(Input, PointerIsReportedRelativeToTheWindowOrigin) {
  ts::SetPointer(400, 300);
  EXPECT_EQ(tu::MouseX(), 400);
  tu::MoveMainWindow(100, 50);
  EXPECT_EQ(tu::MouseX(), 300);
  EXPECT_EQ(tu::MouseY(), 250);
  tu::SetMousePosition(10, 20);
  EXPECT_EQ(tu::MouseX(), 10);
  EXPECT_EQ(tu::MouseY(), 20);
}

TEST_F(Input, ExposeDamagesTheWholeWindow) {
  tu::MarkRedrawn();
  ts::PushExpose();
  tu::ReadKey();
  EXPECT_TRUE(tu::NeedsRedraw());
  EXPECT_EQ(tu::DamagedEdge(3), 1000);
  EXPECT_EQ(tu::DamagedEdge(4), 760);
}

TEST_F(Input, CloseEndsTheProgramWithCodeZero) {
  ts::PushClose();
  try {
    tu::ReadKey();
    FAIL() << "the close did not end the program";
  } catch (const ts::ProgramExit& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_FALSE(ts::WindowOpenedOk());
}

TEST_F(Input, CloseRunsTheProgramsCloseHandlerOnceBeforeTheEnd) {
  int32_t runs = 0;
  bool window_there = false;
  tu::SetCloseHandler([&] {
    ++runs;
    window_there = tu::MainWindowExists();
    ts::PushClose();  // a second close while the handler pumps does not run it again
    tu::ReadKey();
  });
  ts::PushClose();
  int32_t code = -1;
  try {
    tu::ReadKey();
  } catch (const ts::ProgramExit& exit) {
    code = exit.code;
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(window_there);
}

TEST_F(Input, PumpsDispatchTheGivenNumberOfEvents) {
  ts::PushButton(1, true);
  ts::PushButton(2, true);
  ts::PushButton(3, true);
  tu::PumpMessages(0);
  tu::PumpMessages(-2);
  EXPECT_EQ(ts::QueuedEvents(), 3u);
  tu::PumpOneMessage();
  tu::PumpMessages(2);
  EXPECT_EQ(ts::QueuedEvents(), 0u);
  EXPECT_EQ(tu::ReadButtonEvent(2), 1);
}

TEST(Window, SizeZeroIsTheScreenPlusOneBorder) {
  velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
  ts::SetScreenSize(800, 600);
  tu::CreateMainWindow("Full", 0, 0, 0);
  EXPECT_EQ(tu::WindowWidth(), 801);
  EXPECT_EQ(tu::WindowHeight(), 601);
}

TEST(Window, CreationFailureEndsWithCodeOneAndSaysSoOnStandardError) {
  velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
  ts::FailWindowCreation(true);
  ::testing::internal::CaptureStderr();
  int code = -1;
  try {
    tu::CreateMainWindow("Broken", 1000, 760, 0);
  } catch (const ts::ProgramExit& exit) {
    code = exit.code;
  }
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  EXPECT_NE(err.find("Could not register new window"), std::string::npos);
  ASSERT_EQ(ts::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(ts::MessageBoxesShown()[0].caption, "Window Creation failed");
}

}  // namespace
