// The interactive widget gallery under Xvfb, used with xdotool as a person would: a click on a
// button reaches the program, the title bar drags the window to a new place, and text typed into
// a box becomes its VALUE. The gallery echoes what it reads on standard output.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "gui/environment/game_folder.h"
#include "platform/window/xvfb.h"
#include "support/scratch_folder.h"

namespace xv = velmora::xvfb;

namespace {

class GalleryUse : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xv::Start() || !xv::HaveTool("xdotool") || !xv::HaveTool("xwininfo")) GTEST_SKIP() << "no Xvfb/xdotool";
    const std::string game = velmora_test::GeneratedGameFolder::Path();
    log_ = scratch_.path().string() + "/log";
    pid_ = std::atoi(
        xv::Run("cd '" + game + "' && { '" GALLERY_PROGRAM "' skin1 >'" + log_ + "' 2>&1 & } ; echo $!").c_str());
    ASSERT_GT(pid_, 0);
    ASSERT_TRUE(Logged("gallery ready")) << velmora_test::ReadWholeFile(log_);
  }
  void TearDown() override {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }

  // Pointer moves and presses, with pauses so the program's steps see each one.
  static void Xdo(const std::string& commands) { xv::Run("xdotool " + commands); }
  bool Logged(const std::string& text) {
    return xv::WaitUntil([&] { return velmora_test::ReadWholeFile(log_).find(text) != std::string::npos; }, 10000);
  }
  static std::string WindowPlace() {
    const uint64_t id = xv::WindowId("TavixGUI gallery");
    const std::string info = xv::Run("xwininfo -id " + std::to_string(id));
    const auto field = [&](const std::string& name) {
      const size_t at = info.find(name);
      return at == std::string::npos ? std::string("?") : std::to_string(std::atoi(info.c_str() + at + name.size()));
    };
    return field("Absolute upper-left X:") + "," + field("Absolute upper-left Y:");
  }

  velmora_test::ScratchFolder scratch_{"velmora-gallery-use"};
  std::string log_;
  int pid_ = 0;
};

TEST_F(GalleryUse, AButtonClickIsSeenByTheProgram) {
  Xdo("mousemove 60 82 sleep 0.3 click 1");
  EXPECT_TRUE(Logged("activated buttonc1: 4")) << velmora_test::ReadWholeFile(log_);
}

TEST_F(GalleryUse, TheTitleBarDragsTheWindow) {
  ASSERT_EQ(WindowPlace(), "0,0");
  Xdo("mousemove 300 10 sleep 0.3 mousedown 1 sleep 0.2 mousemove 340 50 sleep 0.2 mousemove 380 90 sleep 0.3 "
      "mouseup 1 sleep 0.3");
  EXPECT_TRUE(xv::WaitUntil([] { return WindowPlace() == "80,80"; }, 3000)) << WindowPlace();
  // The program knows where its window went: the button is clicked at its new place.
  Xdo("mousemove 140 162 sleep 0.3 click 1");
  EXPECT_TRUE(Logged("activated buttonc1: 4")) << velmora_test::ReadWholeFile(log_);
}

TEST_F(GalleryUse, TextTypedIntoABoxBecomesItsValue) {
  Xdo("mousemove 150 280 sleep 0.3 click 1 sleep 0.3 type --delay 60 xyz");
  Xdo("sleep 0.2 key Return");
  EXPECT_TRUE(Logged("activated text: ")) << velmora_test::ReadWholeFile(log_);
  EXPECT_TRUE(Logged("xyz")) << velmora_test::ReadWholeFile(log_);
}

}  // namespace
