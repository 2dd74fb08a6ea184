// The game's window where players meet it: under a window manager (openbox), which places, frames
// and focuses windows itself. A box is answered from the keyboard with the focus on the game's
// window before and after it, and full screen and back returns the window to where it was moved.

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/window.h"
#include "xvfb.h"

extern char** environ;

namespace tu = tavixunit;
namespace xv = velmora::xvfb;

namespace {

// The window manager, started for this test on its X server and ended with it.
class WindowManager {
 public:
  WindowManager() {
    char* const arguments[] = {const_cast<char*>("openbox"), const_cast<char*>("--sm-disable"), nullptr};
    if (posix_spawnp(&pid_, "openbox", nullptr, nullptr, arguments, environ) != 0) pid_ = 0;
  }
  ~WindowManager() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Running() const {
    return pid_ > 0 &&
           xv::WaitUntil(
               [] { return xv::Run("xprop -root _NET_SUPPORTING_WM_CHECK").find("window id") != std::string::npos; },
               10000);
  }

 private:
  pid_t pid_ = 0;
};

uint64_t Focus() { return std::strtoull(xv::Run("xdotool getwindowfocus").c_str(), nullptr, 10); }

// Takes the window's events while waiting for the focus to be on it.
bool FocusComesTo(uint64_t window) {
  for (int32_t i = 0; i < 100; ++i) {
    while (tu::WaitForInput(50)) tu::PumpOneMessage();
    if (Focus() == window) return true;
  }
  return false;
}

TEST(BoxUnderWindowManager, ReturnAnswersAndTheFocusStaysOnTheGame) {
  if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xprop") || !xv::HaveTool("openbox")) {
    GTEST_SKIP() << "no Xvfb, xdotool, xprop or openbox";
  }
  const WindowManager manager;
  ASSERT_TRUE(manager.Running());
  tu::ResetPlatformState();
  tu::RequestWindowScale(2);
  ASSERT_TRUE(tu::CreateMainWindow("Velmora box test", 400, 300, 0));
  const uint64_t window = xv::WindowId("Velmora box test");
  ASSERT_NE(window, 0u);
  ASSERT_TRUE(FocusComesTo(window));
  const std::string id = std::to_string(window);
  // Return while the box shows, again each second should a busy machine lose a press; the script
  // ends once the box has gone.
  const std::string script = "pressed=; for i in $(seq 300); do if xprop -id " + id +
                             " _TAVIXUNIT_MESSAGE_BOX | grep -q 'Velmora..'; then sleep 0.3; "
                             "xdotool key Return; pressed=1; sleep 0.7; elif [ -n \"$pressed\" ]; then exit; fi; "
                             "sleep 0.1; done";
  std::system(("(" + script + ") >/dev/null 2>&1 &").c_str());
  EXPECT_EQ(tu::ShowMessageBox("Velmora..", "Enjoy :)", "OK", "", "APPLICATION"), "ok");
  EXPECT_TRUE(FocusComesTo(window)) << "focus on " << Focus() << ", not the game's " << window;
  tu::backend::CloseWindow();
}

// Where the window is on the screen, as the window manager reports it: "x,y" of its top left.
std::string Place(uint64_t window) {
  const std::string geometry = xv::Run("xdotool getwindowgeometry " + std::to_string(window));
  const size_t at = geometry.find("Position: ");
  if (at == std::string::npos) return "";
  return geometry.substr(at + 10, geometry.find(' ', at + 10) - at - 10);
}

bool PlaceBecomes(uint64_t window, const std::string& place) {
  return xv::WaitUntil(
      [&] {
        while (tu::WaitForInput(20)) tu::PumpOneMessage();
        return Place(window) == place;
      },
      10000);
}

// Full screen and back returns the window to where the player (through the window manager) had
// moved it, also when a window manager places windows itself.
TEST(BoxUnderWindowManager, FullScreenAndBackKeepsTheWindowsPlace) {
  if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xprop") || !xv::HaveTool("openbox")) {
    GTEST_SKIP() << "no Xvfb, xdotool, xprop or openbox";
  }
  const WindowManager manager;
  ASSERT_TRUE(manager.Running());
  tu::ResetPlatformState();
  ASSERT_TRUE(tu::CreateMainWindow("Velmora place test", 400, 300, 0));
  const uint64_t window = xv::WindowId("Velmora place test");
  ASSERT_NE(window, 0u);
  xv::Run("xdotool windowmove " + std::to_string(window) + " 100 80");
  ASSERT_TRUE(PlaceBecomes(window, "100,80")) << Place(window);
  tu::SetFullScreen(true, 0);
  ASSERT_TRUE(PlaceBecomes(window, "0,0")) << Place(window);
  tu::SetFullScreen(false, 0);
  EXPECT_TRUE(PlaceBecomes(window, "100,80")) << "back at " << Place(window);
  tu::backend::CloseWindow();
}

}  // namespace
