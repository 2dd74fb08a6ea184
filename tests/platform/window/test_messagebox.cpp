// A message box on the real display, answered from the keyboard as a player would.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backend.h"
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

TEST(RealMessageBox, ReturnAndEscapeGiveTheDefaultAnswers) {
  if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo")) GTEST_SKIP() << "no Xvfb/xdotool";
  tu::ResetPlatformState();
  tu::CreateMainWindow("Velmora box test", 400, 300, 0);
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
  tu::backend::CloseWindow();
}

}  // namespace
