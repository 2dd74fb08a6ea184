// The widget gallery under Xvfb in both skins: once its window is up, the screen shows exactly
// what the gallery's headless drawing of the same screen holds, inside the skin's outline.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "gui/environment/game_folder.h"
#include "platform/window/xvfb.h"
#include "support/scratch_folder.h"

namespace xv = velmora::xvfb;

namespace {

constexpr int32_t kW = 1000;
constexpr int32_t kH = 760;

// The pixels of a binary PPM or PGM file written by gallery_render (header of three lines).
std::string Pixels(const std::string& path) {
  std::string all = velmora_test::ReadWholeFile(path);
  size_t at = 0;
  for (int32_t line = 0; line < 3 && at != std::string::npos; ++line) at = all.find('\n', at) + 1;
  return at == std::string::npos ? std::string() : all.substr(at);
}

class GalleryWindow : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!xv::Start() || !xv::HaveTool("import")) GTEST_SKIP() << "no Xvfb/ImageMagick";
  }
  void TearDown() override {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  int pid_ = 0;
};

TEST_P(GalleryWindow, ShowsItsHeadlessDrawing) {
  const std::string skin = GetParam();
  const std::string game = velmora_test::GeneratedGameFolder::Path();
  const velmora_test::ScratchFolder scratch("velmora-gallery-window");
  const std::string out = scratch.path().string() + "/";
  ASSERT_EQ(std::system(("cd '" + game + "' && '" GALLERY_RENDER "' " + skin + " '" + out + "screen.ppm' '" + out +
                         "shape.pgm'")
                            .c_str()),
            0);
  const std::string expected = Pixels(out + "screen.ppm");
  const std::string shape = Pixels(out + "shape.pgm");
  ASSERT_EQ(expected.size(), static_cast<size_t>(kW * kH * 3));
  ASSERT_EQ(shape.size(), static_cast<size_t>(kW * kH));

  pid_ = std::atoi(
      xv::Run("cd '" + game + "' && { '" GALLERY_PROGRAM "' " + skin + " >'" + out + "log' 2>&1 & } ; echo $!")
          .c_str());
  ASSERT_GT(pid_, 0);
  ASSERT_TRUE(xv::WaitUntil(
      [&] { return velmora_test::ReadWholeFile(out + "log").find("gallery ready") != std::string::npos; }, 20000))
      << velmora_test::ReadWholeFile(out + "log");
  xv::Shot shot;
  // The first present may still be on its way to the server: look until the screen settles.
  int32_t differing = -1;
  xv::WaitUntil(
      [&] {
        if (!xv::Screenshot(shot)) return false;
        differing = 0;
        for (int32_t y = 0; y < kH; ++y) {
          for (int32_t x = 0; x < kW; ++x) {
            const size_t i = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
            if (static_cast<unsigned char>(shape[i]) == 0) continue;
            // The running GUI step's activity mark (4 pixels near the lower right corner) shows
            // where the pointer went, which the headless drawing has no pointer for.
            if ((x == kW - 5 || x == kW - 6) && (y == kH - 5 || y == kH - 6)) continue;
            const uint32_t want = (static_cast<uint32_t>(static_cast<unsigned char>(expected[3 * i])) << 16) |
                                  (static_cast<uint32_t>(static_cast<unsigned char>(expected[3 * i + 1])) << 8) |
                                  static_cast<unsigned char>(expected[3 * i + 2]);
            if (shot.At(x, y) != want) ++differing;
          }
        }
        return differing == 0;
      },
      5000);
  EXPECT_EQ(differing, 0) << skin;
}

INSTANTIATE_TEST_SUITE_P(Skins, GalleryWindow, ::testing::Values("skin1", "skin2"));

}  // namespace
