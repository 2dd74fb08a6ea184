// The instructions picture of the player's language: the game folder's picture of the chosen
// language when it holds one, else the English one, as the Instructions button draws it.
#include "game/play/screen_options.h"
#include "game_fixture.h"
#include "platform/language.h"

namespace velmora::testing {
namespace {

// A German picture all of one colour, which no part of the English one has.
constexpr int32_t kGermanRed = 40, kGermanGreen = 160, kGermanBlue = 60;
// The English picture's dark band at its foot, below the game's line of text.
constexpr int32_t kBandRed = 28, kBandGreen = 26, kBandBlue = 30;

bool Near(uint32_t colour, int32_t red, int32_t green, int32_t blue) {
  return std::abs(tavixunit::RedOf(colour) - red) <= 4 && std::abs(tavixunit::GreenOf(colour) - green) <= 4 &&
         std::abs(tavixunit::BlueOf(colour) - blue) <= 4;
}

class InstructionsPictures : public GameTest {
 protected:
  static void WriteGermanPicture() {
    const gamedata::Bytes jpeg =
        gamedata::EncodeJpeg(gamedata::Image(999, 759, gamedata::Rgb(kGermanRed, kGermanGreen, kGermanBlue)), 95);
    velmora_test::WriteWholeFile("instructions-de.jpg", std::string(jpeg.begin(), jpeg.end()));
  }
  // Clicks Instructions and reads the picture's foot while the game waits for a key.
  uint32_t ShownFoot() {
    uint32_t shown = 0;
    Script(ClickActions(tavixgui::GetObjectMetric("instructions", "X1") + 10,
                        tavixgui::GetObjectMetric("instructions", "Y1") + 10));
    Script({[&] {
      shown = Pixel(20, 740);
      ts::PushKey(tavixunit::kVkSpace);
    }});
    Turns();
    return shown;
  }
};

TEST_F(InstructionsPictures, IsTheChosenLanguagesWhenTheGameFolderHoldsIt) {
  WriteGermanPicture();
  fs::create_directory("instructions-fr.jpg");  // not a picture: a folder of that name
  const struct {
    const char* language;
    const char* picture;
  } cases[] = {{"de", "instructions-de.jpg"},
               {"el", "instructions.jpg"},
               {"fr", "instructions.jpg"},
               {"en", "instructions.jpg"}};
  for (const auto& c : cases) {
    tavixunit::SetLanguage(c.language);
    EXPECT_EQ(velmora::InstructionsPicture(), c.picture) << c.language;
  }
  fs::remove("instructions-de.jpg");
  tavixunit::SetLanguage("de");
  EXPECT_EQ(velmora::InstructionsPicture(), "instructions.jpg") << "German without its picture";
}

TEST_F(InstructionsPictures, ButtonDrawsTheGermanPictureInGermanAndTheEnglishWithoutIt) {
  Start();
  tavixunit::SetLanguage("de");
  WriteGermanPicture();
  const uint32_t german = ShownFoot();
  EXPECT_TRUE(Near(german, kGermanRed, kGermanGreen, kGermanBlue)) << std::hex << german;
  fs::remove("instructions-de.jpg");
  const uint32_t english = ShownFoot();
  EXPECT_TRUE(Near(english, kBandRed, kBandGreen, kBandBlue)) << std::hex << english;
}

}  // namespace
}  // namespace velmora::testing
