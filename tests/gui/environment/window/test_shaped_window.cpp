// The main window shaped from skin1 and from skin2 under Xvfb: where the skin's corners and margins
// are cut away, the screen shows the root window; everywhere else it shows the framed window.
// With VELMORA_SCREENSHOT_DIR set, the framed windows are also saved there as PNG files.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gui/environment/environment.h"
#include "gui/environment/frame.h"
#include "gui/environment/game_folder.h"
#include "gui/environment/startup.h"
#include "picture/store.h"
#include "platform/backend.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/window.h"
#include "platform/window/xvfb.h"
#include "support/scratch_folder.h"

namespace tu = tavixunit;
namespace xv = velmora::xvfb;

namespace {

constexpr int32_t kW = 1000;
constexpr int32_t kH = 760;

class ShapedWindow : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!xv::Start() || !xv::HaveTool("import")) GTEST_SKIP() << "no Xvfb/ImageMagick";
    scratch_ = std::make_unique<velmora_test::ScratchFolder>("velmora-shaped-window");
    std::filesystem::create_directory_symlink(velmora_test::GeneratedGameFolder::Resources(), "Resources");
    tu::ResetWindowModule();
    qim::ResetStoreModule();
    tavixgui::ResetGuiEnvironmentState();
  }
  void TearDown() override {
    if (tu::MainWindowExists()) tu::backend::CloseWindow();
    tu::ResetWindowModule();
    scratch_.reset();
  }
  std::unique_ptr<velmora_test::ScratchFolder> scratch_;
};

TEST_P(ShapedWindow, CornersAndMarginsShowTheRootWindow) {
  const std::string skin = GetParam();
  xv::Shot root;
  ASSERT_TRUE(xv::Screenshot(root));
  ASSERT_TRUE(tu::CreateMainWindow("Velmora " + skin, kW, kH, 0));
  tu::WriteAt(10, 10, "Hang on , TavixGUI loading..");
  ASSERT_EQ(tavixgui::StartGui(skin), skin);
  tu::FillScreen(tu::MakeColour(40, 40, 40));
  tavixgui::DrawWindowFrame("Velmora - " + skin, 1, 0, 0, kW - 1, kH - 1);
  tavixgui::ShowLanguage("ENGLISH");
  tu::Pause(100);
  xv::Shot shot;
  ASSERT_TRUE(xv::Screenshot(shot));

  const tu::Region shape = tavixgui::MainWindowShape();
  const tu::Canvas canvas = tu::DrawingSurface();
  int32_t outside = 0, wrong_outside = 0, wrong_inside = 0;
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      if (tu::RegionContains(shape, x, y)) {
        wrong_inside += shot.At(x, y) != (canvas.pixels[y * canvas.pitch + x] & 0xFFFFFF);
      } else {
        ++outside;
        wrong_outside += shot.At(x, y) != root.At(x, y);
      }
    }
  }
  EXPECT_GT(outside, 0) << "the skin cut nothing away";
  EXPECT_EQ(wrong_outside, 0) << "pixels outside the shape that are not the root window's";
  EXPECT_EQ(wrong_inside, 0) << "pixels inside the shape that are not the window's";
  // The rounded upper left corner is cut away; the window's middle is the window's.
  EXPECT_FALSE(tu::RegionContains(shape, 0, 0));
  EXPECT_TRUE(tu::RegionContains(shape, kW / 2, kH / 2));

  if (const char* dir = std::getenv("VELMORA_SCREENSHOT_DIR")) {
    xv::Run("import -window root -crop " + std::to_string(kW + 20) + "x" + std::to_string(kH + 20) +
            "+0+0 +repage png:" + std::string(dir) + "/window-" + skin + ".png");
  }
}

INSTANTIATE_TEST_SUITE_P(Skins, ShapedWindow, ::testing::Values("skin1", "skin2"));

}  // namespace
