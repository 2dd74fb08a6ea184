// The real window under Xvfb: its place and size, and clicks and keys from xdotool reaching
// the input cells with Win32 virtual-key codes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/window.h"
#include "xvfb.h"

namespace tu = tavixunit;
namespace xv = velmora::xvfb;

namespace {

constexpr const char* kTitle = "Velmora window test";

// The player's Compose table setting before anything of the window started.
const char* const kComposeSetting = std::getenv("XCOMPOSEFILE");
const std::string kComposeAtStart = kComposeSetting != nullptr ? kComposeSetting : "(none)";

class RealWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo")) GTEST_SKIP() << "no Xvfb/xdotool";
    tu::ResetPlatformState();
    tu::CreateMainWindow(kTitle, 1000, 760, 0);
    id_ = xv::WindowId(kTitle);
    ASSERT_NE(id_, 0u);
    tu::Pause(50);
  }
  void TearDown() override {
    tu::backend::CloseWindow();
    tu::ResetPlatformState();
  }

  std::string Info() { return xv::Run("xwininfo -id " + std::to_string(id_)); }

  // Sends keys and reads until a key press came through; its virtual-key code.
  int32_t Press(const std::string& xdotool_keys) {
    xv::Run("xdotool key " + xdotool_keys);
    int32_t code = 0;
    xv::WaitUntil([&] {
      tu::ReadKey();
      code = tu::LastKeyCode();
      return code != 0;
    });
    return code;
  }

  uint64_t id_ = 0;
};

TEST_F(RealWindow, IsBorderlessAtTheOriginWithTheRequestedSize) {
  const std::string info = Info();
  EXPECT_NE(info.find("Absolute upper-left X:  0\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Absolute upper-left Y:  0\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Width: 1000\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Height: 760\n"), std::string::npos) << info;
  EXPECT_EQ(tu::WindowWidth(), 1000);
  EXPECT_EQ(tu::WindowHeight(), 760);
}

TEST_F(RealWindow, ClicksReachTheButtonCells) {
  xv::Run("xdotool mousemove 200 150");
  EXPECT_TRUE(xv::WaitUntil([] { return tu::MouseX() == 200 && tu::MouseY() == 150; }));
  for (int32_t button : {1, 3, 2}) {
    xv::Run("xdotool click " + std::to_string(button == 2 ? 2 : button));
    std::vector<int32_t> seen;
    xv::WaitUntil([&] {
      const int32_t e = tu::ReadButtonEvent(button);
      if (e != 0) seen.push_back(e);
      return seen.size() >= 2;
    });
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2})) << "button " << button;
  }
}

TEST_F(RealWindow, KeysArriveAsVirtualKeyCodes) {
  const std::pair<const char*, int32_t> cases[] = {
      {"Return", 13},       {"a", 'A'},         {"z", 'Z'},           {"0", '0'},
      {"F5", 116},          {"F12", 123},       {"Escape", 27},       {"space", 32},
      {"BackSpace", 8},     {"Tab", 9},         {"Left", 37},         {"Next", 34},
      {"Delete", 46},       {"minus", 189},     {"equal", 187},       {"semicolon", 186},
      {"apostrophe", 222},  {"grave", 192},     {"comma", 188},       {"period", 190},
      {"slash", 191},       {"backslash", 220}, {"bracketleft", 219}, {"bracketright", 221},
      {"KP_Multiply", 106}, {"KP_Add", 107},    {"KP_Subtract", 109}, {"KP_Divide", 111},
  };
  for (const auto& [keys, vk] : cases) EXPECT_EQ(Press(keys), vk) << keys;
}

TEST_F(RealWindow, GreekLayoutIsDetectedAndKeysKeepTheirPlaceCodes) {
  if (!xv::HaveTool("setxkbmap")) GTEST_SKIP() << "no setxkbmap";
  EXPECT_EQ(tu::DetectKeyboardLayout(), "english");
  xv::Run("setxkbmap gr");
  EXPECT_EQ(tu::DetectKeyboardLayout(), "greek");
  // The key that prints alpha on a Greek keyboard is still the A key, also right after the
  // layout's dead accent key (the window system's Compose table is not loaded).
  EXPECT_EQ(Press("Greek_alpha"), 'A');
  EXPECT_EQ(Press("dead_acute"), 186);
  EXPECT_EQ(Press("Greek_alpha"), 'A');
  xv::Run("setxkbmap us");
  EXPECT_EQ(tu::DetectKeyboardLayout(), "english");
}

TEST_F(RealWindow, ThePlayersComposeSettingIsLeftAsItWas) {
  const char* now = std::getenv("XCOMPOSEFILE");
  EXPECT_EQ(now != nullptr ? now : "(none)", kComposeAtStart);
}

TEST_F(RealWindow, KeypadDigitsFollowNumLock) {
  // The same keypad keys (named by their Num Lock off keysyms, so xdotool adds no modifiers of
  // its own) are cursor keys with Num Lock off and digits with it on.
  const std::pair<const char*, int32_t> keys[] = {
      {"KP_End", 97}, {"KP_Begin", 101}, {"KP_Insert", 96}, {"KP_Delete", 110}};
  const int32_t off[] = {35, 12, 45, 46};
  for (size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(Press(keys[i].first), off[i]) << keys[i].first;
  ASSERT_EQ(Press("Num_Lock"), 144);
  for (const auto& [key, on] : keys) EXPECT_EQ(Press(key), on) << key;
  Press("Num_Lock");
}

TEST_F(RealWindow, ShiftIsDownWhileHeld) {
  xv::Run("xdotool keydown shift");
  EXPECT_TRUE(xv::WaitUntil([] { return tu::KeyDown(16); }));
  xv::Run("xdotool keyup shift");
  EXPECT_TRUE(xv::WaitUntil([] { return !tu::KeyDown(16); }));
}

TEST_F(RealWindow, CapsLockGivesCapitalNames) {
  EXPECT_EQ(Press("Return"), 13);
  EXPECT_FALSE(tu::backend::CapsLockOn());
  Press("Caps_Lock");
  // While the key is still down the names stay small; the release lets the lock show.
  EXPECT_TRUE(xv::WaitUntil([] {
    tu::ReadKey();
    return !tu::backend::CapsLockHeld();
  }));
  EXPECT_TRUE(tu::backend::CapsLockOn());
  EXPECT_EQ(tu::KeyName(13), "ENTER");
  EXPECT_EQ(tu::KeyName('Q'), "Q");
  Press("Caps_Lock");
  EXPECT_TRUE(xv::WaitUntil([] {
    tu::ReadKey();
    return !tu::backend::CapsLockHeld();
  }));
  EXPECT_EQ(tu::KeyName(13), "enter");
}

TEST_F(RealWindow, MovedWindowReportsThePointerRelativeToItsOrigin) {
  tu::MoveMainWindow(100, 50);
  xv::Run("xdotool mousemove 300 200");
  EXPECT_TRUE(xv::WaitUntil([] { return tu::MouseX() == 200 && tu::MouseY() == 150; }))
      << tu::MouseX() << "," << tu::MouseY();
  EXPECT_TRUE(xv::WaitUntil([&] {
    tu::ReadKey();
    return Info().find("Absolute upper-left X:  100\n") != std::string::npos;
  }));
  tu::SetMousePosition(10, 20);
  EXPECT_EQ(xv::Run("xdotool getmouselocation --shell").rfind("X=110\nY=70\n", 0), 0u);
}

// Full screen and back puts the window where the window system (a window manager, the player) had
// moved it, at its own size.
TEST_F(RealWindow, FullScreenAndBackKeepsThePlace) {
  xv::Run("xdotool windowmove " + std::to_string(id_) + " 100 80");
  ASSERT_TRUE(xv::WaitUntil([&] {
    tu::ReadKey();
    return Info().find("Absolute upper-left X:  100\n") != std::string::npos;
  })) << Info();
  tu::SetFullScreen(true, 0);
  EXPECT_TRUE(xv::WaitUntil([&] {
    tu::ReadKey();
    return Info().find("Width: 1280\n") != std::string::npos;
  })) << Info();
  tu::SetFullScreen(false, 0);
  EXPECT_TRUE(xv::WaitUntil([&] {
    tu::ReadKey();
    const std::string info = Info();
    return info.find("Absolute upper-left X:  100\n") != std::string::npos &&
           info.find("Absolute upper-left Y:  80\n") != std::string::npos &&
           info.find("Width: 1000\n") != std::string::npos && info.find("Height: 760\n") != std::string::npos;
  })) << Info();
}

TEST(RealWindowEnd, CloseFromTheWindowSystemEndsWithCodeZero) {
  if (!xv::Start()) GTEST_SKIP() << "no Xvfb";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        tu::CreateMainWindow(kTitle, 300, 200, 0);
        std::raise(SIGTERM);  // SDL turns it into the window system's quit
        for (;;) tu::PumpOneMessage();
      },
      ::testing::ExitedWithCode(0), "");
}

// Started where there is no display (a terminal over ssh, a service), the program must say so and
// end instead of running invisibly; the drivers that show nothing serve only who names them. A
// display that is named but cannot be opened is named with the window system's own reason.
TEST(RealWindowEnd, NoDisplayEndsWithCodeOneAndOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr const char* kNoDisplayLine =
      "^Window Creation failed: no display could be opened; set DISPLAY to the X display to show the window on\n$";
  struct Case {
    const char* driver;   // SDL_VIDEODRIVER, nullptr: unset
    const char* display;  // DISPLAY, nullptr: unset
    int exit_code;
    const char* standard_error;  // the whole of it
  };
  const Case cases[] = {
      {nullptr, nullptr, 1, kNoDisplayLine},  // SDL would pick its off-screen driver by itself
      {"x11", nullptr, 1, kNoDisplayLine},    // the real driver asked for, without a display
      // A display named but not there, or a driver that does not start: the cause, not the hint.
      {nullptr, ":4711", 1, "^Window Creation failed: no display could be opened \\(X display \":4711\": [^)]+\\)\n$"},
      {"x11", ":4711", 1, "^Window Creation failed: no display could be opened \\(X display \":4711\": [^)]+\\)\n$"},
      {"bogus", nullptr, 1,
       "^Window Creation failed: no display could be opened \\(video driver \"bogus\": [^)]+\\)\n$"},
      {"bogus", ":4711", 1,
       "^Window Creation failed: no display could be opened \\(video driver \"bogus\": [^)]+\\)\n$"},
      {"offscreen", nullptr, 7, "^opened 300 x 200\n$"},  // asked for by name, as tests do
      {"x11,offscreen", nullptr, 7, "^opened 300 x 200\n$"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          unsetenv("WAYLAND_DISPLAY");
          if (c.display == nullptr) {
            unsetenv("DISPLAY");
          } else {
            setenv("DISPLAY", c.display, 1);
          }
          if (c.driver == nullptr) {
            unsetenv("SDL_VIDEODRIVER");
          } else {
            setenv("SDL_VIDEODRIVER", c.driver, 1);
          }
          tu::CreateMainWindow(kTitle, 300, 200, 0);
          std::fprintf(stderr, "opened %d x %d\n", tu::WindowWidth(), tu::WindowHeight());
          std::_Exit(7);
        },
        ::testing::ExitedWithCode(c.exit_code), c.standard_error)
        << (c.driver == nullptr ? "unset" : c.driver) << " " << (c.display == nullptr ? "unset" : c.display);
  }
}

}  // namespace
