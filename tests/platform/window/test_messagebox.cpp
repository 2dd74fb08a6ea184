// A message box on the real display, answered from the keyboard as a player would.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/window.h"
#include "xvfb.h"

namespace tu = tavixunit;
namespace xv = velmora::xvfb;

namespace {

// In the background: find the box's window by its caption and press one key in it.
void AnswerSoon(const std::string& caption, const std::string& key) {
  const std::string script =
      "for i in $(seq 100); do id=$(xwininfo -root -tree | grep '\"" + caption +
      "\"' | awk '{print $1}' | head -1); if [ -n \"$id\" ]; then sleep 0.3; xdotool key --window $id " + key +
      "; exit; fi; sleep 0.1; done";
  std::system(("(" + script + ") >/dev/null 2>&1 &").c_str());
}

// Before any window exists the window system's own box asks.
TEST(RealMessageBox, ReturnAndEscapeGiveTheDefaultAnswers) {
  if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo")) GTEST_SKIP() << "no Xvfb/xdotool";
  tu::ResetPlatformState();
  struct Case {
    const char* buttons;
    const char* key;
    const char* answer;
  };
  const Case cases[] = {{"YES/NO", "Return", "yes"}, {"YES/NO", "Escape", "no"}, {"OK/CANCEL", "Escape", "cancel"}};
  for (const Case& c : cases) {
    AnswerSoon("Velmora question", c.key);
    EXPECT_EQ(tu::ShowMessageBox("Velmora question", "Go on?", c.buttons, "?", ""), c.answer)
        << c.buttons << " " << c.key;
  }
}

// Over the game's window at twice the size the box is drawn in it: the key goes to the window
// that has the focus, and the focus is still there afterwards.
TEST(RealMessageBox, InTheWindowAtTwiceTheSizeReturnAnswersAndTheFocusStays) {
  if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xprop")) GTEST_SKIP() << "no Xvfb/xdotool/xprop";
  tu::ResetPlatformState();
  tu::RequestWindowScale(2);
  ASSERT_TRUE(tu::CreateMainWindow("Velmora box test", 400, 300, 0));
  ASSERT_EQ(tu::WindowScale(), 2);
  const uint64_t window = xv::WindowId("Velmora box test");
  ASSERT_NE(window, 0u);
  for (int32_t i = 0; i < 50 && tu::WaitForInput(200); ++i) tu::PumpOneMessage();  // the window's first events
  const std::string id = std::to_string(window);
  // In the background: wait for the window to name its box, then press the key where the focus is.
  const std::string script = "for i in $(seq 100); do if xprop -id " + id +
                             " _TAVIXUNIT_MESSAGE_BOX | grep -q 'Velmora question'; then sleep 0.3; "
                             "xdotool key Tab Tab Return; exit; fi; sleep 0.1; done";
  std::system(("(" + script + ") >/dev/null 2>&1 &").c_str());
  EXPECT_EQ(tu::ShowMessageBox("Velmora question", "Go on?", "YES/NO", "?", ""), "yes");
  EXPECT_EQ(std::strtoull(xv::Run("xdotool getwindowfocus").c_str(), nullptr, 10), window);
  EXPECT_EQ(xv::Run("xprop -id " + id + " _TAVIXUNIT_MESSAGE_BOX").find("Velmora question"), std::string::npos);
  tu::backend::CloseWindow();
}

}  // namespace
