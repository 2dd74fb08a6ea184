// Every skin picture, and the screen saver's logo, read back through the picture store's own
// .qim reader gives exactly the pixels the generator drew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "game_folder_fixture.h"
#include "picture/qim_file.h"
#include "picture/state.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"

namespace gd = gamedata;

namespace {

// The game folder is written once for the whole suite because every test only reads it. The
// working directory is changed by each test, so it is saved and restored around each one.
class SkinRoundTrip : public ::testing::Test {
 protected:
  // The process id in the name keeps two runs at the same time out of each other's folder, and the
  // removal clears what an earlier run with the same id may have left.
  static void SetUpTestSuite() {
    folder_ = std::filesystem::temp_directory_path() / ("velmora_skin_round_trip_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    gd::WriteGameFolder(folder_.string());
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kPicture>();
    start_ = std::filesystem::current_path();
  }
  // Leaves the generated folder again, so that the suite's end does not delete the directory the
  // process stands in.
  void TearDown() override { std::filesystem::current_path(start_); }

  // Reads one picture at load position (10, 20) and compares every cell with the picture.
  static void ExpectReadsBack(const std::filesystem::path& dir, const std::string& name, const gd::Image& image) {
    SCOPED_TRACE(name);
    // The reader gets a bare picture name, so the picture's folder has to be the current one.
    std::filesystem::current_path(dir);
    qim::SetLoadPosition(10, 20);
    qim::ReadQimFile(name);
    EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
    EXPECT_EQ(qim::StoreSetting(1), image.width);
    EXPECT_EQ(qim::StoreSetting(2), image.height);
    // Wrong cells are counted and checked once, so a shifted picture gives one failure and not
    // thousands.
    int32_t wrong = 0;
    for (int32_t j = 1; j <= image.height; ++j)
      for (int32_t i = 1; i <= image.width; ++i) {
        // Image cells count from 0 and the store's from 1 past the load position: cell (0, 0) is
        // looked up at (11, 21).
        const gd::Colour c = image.At(i - 1, j - 1);
        wrong +=
            qim::GetStorePixel(10 + i, 20 + j) != tavixunit::MakeColour(gd::RedOf(c), gd::GreenOf(c), gd::BlueOf(c));
      }
    EXPECT_EQ(wrong, 0);
  }

  static std::filesystem::path folder_;
  std::filesystem::path start_;
};
std::filesystem::path SkinRoundTrip::folder_;

}  // namespace

TEST_F(SkinRoundTrip, EverySkinPieceReadsBackPixelForPixel) {
  for (int32_t skin = 1; skin <= gd::kSkinCount; ++skin) {
    const std::filesystem::path dir = folder_ / "Resources" / gd::SkinFolderName(skin);
    for (const gd::SkinPiece& piece : gd::MakeSkinPieces(skin)) {
      // Without the reset, cells left by the piece before could pass for this one's.
      qim::ResetPictureStore();
      ExpectReadsBack(piece.in_window_folder ? dir / "Window" : dir, piece.name, piece.image);
    }
  }
}

TEST_F(SkinRoundTrip, LogoReadsBackWithItsSeeThroughBackground) {
  const gd::Image logo = gd::MakeLogo();
  ExpectReadsBack(folder_ / "Resources", "qmell", logo);
  EXPECT_EQ(logo.At(0, 0), gd::kSeeThrough);
}
