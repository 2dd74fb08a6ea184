// The game in another language, with the build's own catalogues: the language the desktop asks for
// is chosen as the game starts, the board screen's buttons show their translated captions and
// still fit their row, the sound button still switches (the game goes by the sound's state, not by
// the caption), the texts drawn on the board and in the Statistics window keep to their room, and
// --help is printed translated, in UTF-8.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "game/files/record.h"
#include "game/files/user_folder.h"
#include "game/play/actions.h"
#include "game/play/assist.h"
#include "game/play/game_record.h"
#include "game/play/game_screen.h"
#include "game/play/game_sound.h"
#include "game/play/pause.h"
#include "game/play/statistics_window.h"
#include "game/text.h"
#include "game_fixture.h"
#include "platform/language.h"
#include "platform/services.h"
#include "support/environment_variable.h"

namespace velmora::testing {
namespace {

using velmora_test::EnvironmentVariable;

const fs::path kBuildGameFolder = VELMORA_BUILD_GAME_FOLDER;
constexpr const char* kTranslated[] = {"el", "de", "fr", "es"};
constexpr const char* kLanguages[] = {"en", "el", "de", "fr", "es"};

// The test's game folder also holds the build's catalogues, as an installed game folder does.
class GameLanguage : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(fs::is_directory(kBuildGameFolder / "locale")) << "the catalogues target makes it";
    fs::create_symlink(kBuildGameFolder / "locale", folder_->path() / "locale");
  }
  void TearDown() override {
    tavixunit::ResetLanguage();
    GameTest::TearDown();
  }
  // The desktop's choice: LANGUAGE names the language, LC_ALL a locale of it.
  void AskDesktopFor(const char* code, const char* locale) {
    lc_all_.Set(locale);
    language_.Set(code);
  }

  EnvironmentVariable lc_all_{"LC_ALL"};
  EnvironmentVariable language_{"LANGUAGE"};
};

std::vector<const Action*> RowActions() {
  std::vector<const Action*> row;
  for (const Action& action : Actions()) {
    if (action.caption != nullptr) row.push_back(&action);
  }
  return row;
}

TEST_F(GameLanguage, TheDesktopsLanguageIsChosenAtStartFromTheGameFolder) {
  AskDesktopFor("de", "de_DE.UTF-8");
  Start();
  EXPECT_EQ(tavixunit::CurrentLanguage(), "de");
  EXPECT_TRUE(tavixunit::CatalogueInUse(kGameDomain));
  EXPECT_EQ(tavixunit::TextCodePage(), 1252);
  for (const Action* action : RowActions()) {
    const std::string shown = tavixgui::GetObjectProperty(action->name, "EXTRA1");
    EXPECT_EQ(shown, ButtonCaption(*action)) << action->name;
    EXPECT_NE(shown, action->caption) << action->name << " is not translated";
  }
}

// Every language's captions, each row no wider than the board above it.
TEST_F(GameLanguage, RowButtonsShowTranslatedCaptionsThatFitTheRow) {
  Start();
  for (const char* code : kTranslated) {
    ChooseLanguage(code, folder_->path().string());
    ASSERT_TRUE(tavixunit::CatalogueInUse(kGameDomain)) << code;
    BuildScreen();
    int32_t right = 0;
    for (const Action* action : RowActions()) {
      const std::string shown = tavixgui::GetObjectProperty(action->name, "EXTRA1");
      EXPECT_EQ(shown, Tr(action->caption)) << code << " " << action->name;
      EXPECT_NE(shown, action->caption) << code << " " << action->name << " is not translated";
      right = tavixgui::GetObjectMetric(action->name, "X2");
    }
    EXPECT_LE(right, kWindowWidth - kBoardX) << code << ": the row ends at " << right;
  }
}

TEST_F(GameLanguage, TheSoundButtonSwitchesWhateverItsCaptionSays) {
  Start();
  ChooseLanguage("de", folder_->path().string());
  BuildScreen();
  const std::string on = Tr(kSoundOnCaption);
  const std::string off = Tr(kSoundOffCaption);
  ASSERT_NE(on, kSoundOnCaption);
  ASSERT_NE(off, kSoundOffCaption);
  EXPECT_EQ(tavixgui::GetObjectProperty(kSoundButton, "EXTRA1"), on);
  for (const bool sound_on : {false, true, false}) {
    ClickButton(kSoundButton);
    EXPECT_EQ(SoundOn(), sound_on);
    EXPECT_EQ(tavixgui::GetObjectProperty(kSoundButton, "EXTRA1"), sound_on ? on : off);
  }
  // A rebuilt screen keeps the caption of the sound as it stands.
  BuildScreen();
  EXPECT_EQ(tavixgui::GetObjectProperty(kSoundButton, "EXTRA1"), off);
}

// The pause's words across the board; the dead board's line at the left end and the longest deal
// line at the right end side by side above it.
TEST_F(GameLanguage, TheBoardsTextsFitAboveAndOnTheBoard) {
  Start();
  const int32_t board_width = kColumns * kTileWidth;
  for (const char* code : kLanguages) {
    ChooseLanguage(code, folder_->path().string());
    const std::string best =
        tavixunit::FillIn(Tr("{0}   your best {1}"), {tavixunit::FillIn(Tr("Daily {0}"), {"2026-12-28"}), "59:59.999"});
    const std::string gravity_best = tavixunit::FillIn(
        Tr("{0}   your best {1}"), {tavixunit::FillIn(Tr("Deal {0}, gravity"), {"4294967295"}), "59:59.999"});
    const int32_t dead_line = tavixunit::TextWidth(Tr(kCannotClearText));
    EXPECT_LT(dead_line + tavixunit::TextWidth(best) + 20, board_width) << code;
    EXPECT_LT(dead_line + tavixunit::TextWidth(gravity_best) + 20, board_width) << code;
    tavixunit::SelectFont("arial", "greek", 45, 0, 0, 0);
    EXPECT_LT(tavixunit::TextWidth(Tr(kPausedText)), board_width) << code;
    tavixunit::SelectFont("arial", "greek", 15, 0, 0, 0);
  }
}

// Every label, value, caption and button of the window inside it, none over another on its row.
TEST_F(GameLanguage, TheStatisticsWindowsTextsKeepToTheirPlaces) {
  Start();
  SetTodayForTests(20261218);
  Record& record = GameRecord();
  for (int32_t k = 0; k < 12; ++k)
    AddGame(record, GameMode::kDaily, {20261218 - 12 + k, 1, 3'500'000, GameResult::kWon});
  AddGame(record, GameMode::kDaily, {20261218, DailyDealNumber(20261218), 3'599'999, GameResult::kAssisted});
  std::vector<std::string> names = {"statistics_heading",   "statistics_line_caption", "statistics_histogram_caption",
                                    kStatisticsDailyButton, kStatisticsResetButton,    kStatisticsCloseButton};
  for (const char* button : kStatisticsModeButtons) names.emplace_back(button);
  for (const char* code : kLanguages) {
    ChooseLanguage(code, folder_->path().string());
    BuildStatisticsWindow(GameMode::kDaily);
    std::vector<std::string> shown = names;
    for (int32_t k = 1; tavixgui::FindObject("statistics_label" + std::to_string(k)) > 0; ++k) {
      shown.push_back("statistics_label" + std::to_string(k));
      shown.push_back("statistics_value" + std::to_string(k));
    }
    ASSERT_EQ(shown.size(), names.size() + 18) << "the daily games' nine lines";
    const auto metric = [](const std::string& name, const char* which) {
      return tavixgui::GetObjectMetric(name, which);
    };
    const int32_t right = metric(kStatisticsWindow, "X2") - 10;
    for (const std::string& one : shown) {
      EXPECT_LE(metric(one, "X2"), right) << code << " " << one << ": " << tavixgui::GetObjectProperty(one, "EXTRA1");
      for (const std::string& other : shown) {
        const bool same_row = metric(one, "Y1") < metric(other, "Y2") && metric(other, "Y1") < metric(one, "Y2");
        if (one == other || !same_row || metric(one, "X1") > metric(other, "X1")) continue;
        EXPECT_LT(metric(one, "X2"), metric(other, "X1")) << code << " " << one << " runs into " << other;
      }
    }
  }
}

// The start outside a game folder: the player's folder that cannot be made is told in the
// desktop's language, from the installed data's catalogues, on standard error and in the box.
TEST_F(GameLanguage, AnUnusablePlayersFolderIsToldInTheDesktopsLanguage) {
  const fs::path root = folder_->path() / "start";
  const fs::path data = root / "prefix/share/velmora";
  fs::create_directories(data);
  fs::create_directories(root / "elsewhere");
  velmora_test::WriteWholeFile(data / kTileSheet, "tiles");
  fs::create_symlink(kBuildGameFolder / "locale", data / "locale");
  velmora_test::WriteWholeFile(root / "a-file", "not a folder");
  SetProgramPath((root / "prefix/bin/velmora").string());
  EnvironmentVariable home("HOME");
  EnvironmentVariable data_home("XDG_DATA_HOME");
  home.Set((root / "a-file").c_str());
  data_home.Set(nullptr);
  AskDesktopFor("de", "de_DE.UTF-8");
  fs::current_path(root / "elsewhere");

  const char* argv[] = {"velmora"};
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(EnterGameFolder(1, argv), kRunGame);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(tavixunit::CurrentLanguage(), "de");
  // The words before the first value of a translated pattern, as the player reads them.
  const auto opening = [](const char* pattern) {
    const std::string text = tavixunit::TextToUtf8(Tr(pattern));
    EXPECT_NE(text, pattern) << "not translated";
    return text.substr(0, text.find('{'));
  };
  EXPECT_EQ(err.rfind("velmora: " + opening("cannot keep the player's files in {0}: {1}"), 0), 0u) << err;
  const auto& boxes = ts::MessageBoxesShown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind(opening("The folder for your game files cannot be used:\n{0}\n{1}\n\n"
                                        "The game starts all the same, but it cannot keep your "
                                        "saved game or your Hall of Fame."),
                                0),
            0u)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(opening("it cannot be created ({0})")), std::string::npos) << boxes[0].text;
}

TEST_F(GameLanguage, HelpIsPrintedInTheDesktopsLanguageAsUtf8) {
  const std::string english = HelpText();
  AskDesktopFor("de", "de_DE.UTF-8");
  const char* argv[] = {"velmora", "--help"};
  ::testing::internal::CaptureStdout();
  const int32_t code = EnterGameFolder(2, argv);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(tavixunit::CurrentLanguage(), "de");
  const std::string help = HelpText();
  EXPECT_NE(help, english);
  EXPECT_EQ(out, tavixunit::TextToUtf8(help));
  // The keys' lines are translated with the rest.
  EXPECT_NE(out.find(tavixunit::TextToUtf8(Tr(FindAction("hint")->summary))), std::string::npos);
  EXPECT_EQ(out.find(FindAction("hint")->summary), std::string::npos);
}

}  // namespace
}  // namespace velmora::testing
