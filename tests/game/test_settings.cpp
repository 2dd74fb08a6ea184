/*
 * Checks how the settings file is read, refused in parts, written and documented. LoadSettings
 * fills the global Settings() from the file in the current folder and returns texts about what it
 * refused; SaveSettings writes the global back and returns whether that worked. The fixture resets
 * this state and makes a new folder for a test, and round trips call ResetSettings between saving
 * and loading, so that the values have to come from the file. The last test checks the table of
 * switches against the README, the default settings and the text that would be written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/settings/settings.h"
#include "game/state.h"
#include "platform/testing.h"
#include "support/reset_all.h"
#include "support/scratch_folder.h"

namespace velmora {
namespace {

using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

class SettingsFile : public ::testing::Test {
 protected:
  // Settings() is global, so without the reset a test would start with the values an earlier one
  // left.
  void SetUp() override {
    velmora_test::ResetAll<velmora_test::Layer::kGame>();
    folder_.emplace("velmora-settings");
  }
  void TearDown() override { folder_.reset(); }
  std::optional<velmora_test::ScratchFolder> folder_;
};

// Starts from the defaults, so an expectation names only the fields its case changes. The lambdas
// passed in must capture nothing, or they would not convert to a function pointer.
GameSettings With(void (*change)(GameSettings&)) {
  GameSettings settings;
  change(settings);
  return settings;
}

TEST_F(SettingsFile, ReadsGoodAndBadFilesWithDefaultsForWhatItCannotUse) {
  struct Case {
    const char* name;
    std::string content;
    GameSettings expected;
    size_t refused;
  };
  // The last number counts the texts returned, not the bad lines: "scale 2", "sound(off" and ")"
  // share one text, while four bad values give four. Lines apply in order, so language(qps)
  // replaces the language(en) before it, and a refused value leaves the earlier good one standing.
  const std::vector<Case> cases = {
      {"empty", "", GameSettings{}, 0},
      {"binary", std::string("\0\xff\x01(\x02)\n", 7), GameSettings{}, 0},
      {"every switch on, CR LF",
       "sound(off)\r\nsolvable_deals(on)\r\npause_on_focus_loss(on)\r\nquick_hands(on)\r\nfull_screen(on)\r\nscale(2)"
       "\r\n",
       With([](GameSettings& s) {
         s.sound_on_start = false;
         s.solvable_deals = s.pause_on_focus_loss = s.quick_hands = s.full_screen = true;
         s.scale = 2;
       }),
       0},
      {"names in any case, blanks", " Scale ( 3 )\nQUICK_HANDS(Yes)\n", With([](GameSettings& s) {
         s.scale = 3;
         s.quick_hands = true;
       }),
       0},
      {"unknown names are quiet", "colour(blue)\nvolume(11)\n", GameSettings{}, 0},
      {"bad values refused", "scale(9)\nsound(maybe)\nscale(-1)\nsolvable_deals()\n", GameSettings{}, 4},
      {"a bad value keeps a good one before it", "scale(2)\nscale(x)\n", With([](GameSettings& s) { s.scale = 2; }), 1},
      {"lines without brackets, named in one line", "scale 2\nsound(off\n)\n", GameSettings{}, 1},
      {"blank and # lines are quiet", "# mine\n\n  \r\nscale(1)\n", With([](GameSettings& s) { s.scale = 1; }), 0},
      {"a long line is named, the rest read", std::string(5000, 'x') + "\nscale(1)\n",
       With([](GameSettings& s) { s.scale = 1; }), 1},
      {"a large file is read whole", std::string(100 * 1024, '\n') + "scale(3)\n",
       With([](GameSettings& s) { s.scale = 3; }), 0},
      {"a good line and then junk", "sound(off)\n" + std::string(20 * 1024, '\x01') + "\n",
       With([](GameSettings& s) { s.sound_on_start = false; }), 1},
      {"a language", "language(de)\n", With([](GameSettings& s) { s.language = "de"; }), 0},
      {"a language in any case, blanks", "Language ( EL )\r\n", With([](GameSettings& s) { s.language = "el"; }), 0},
      {"English, and the tests' pseudo language", "language(en)\nlanguage(qps)\n",
       With([](GameSettings& s) { s.language = "qps"; }), 0},
      {"the desktop's after another", "language(fr)\nlanguage()\n", GameSettings{}, 0},
      {"languages not ours or not codes refused",
       "language(tlh)\nlanguage(de_DE)\nlanguage(de-AT)\nlanguage(../el)\nlanguage(el/../../x)\nlanguage(e l)\n",
       GameSettings{}, 6},
      {"a refused language keeps a good one before it", "language(es)\nlanguage(es.UTF-8)\n",
       With([](GameSettings& s) { s.language = "es"; }), 1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    WriteWholeFile(kSettingsFile, test.content);
    Settings().scale = 3;  // nothing of the running settings survives a load
    const std::vector<std::string> refused = LoadSettings();
    // Comparing the whole struct also catches a case that changes a field it does not name.
    EXPECT_EQ(Settings(), test.expected);
    EXPECT_EQ(refused.size(), test.refused);
  }
}

TEST_F(SettingsFile, NamesTheRefusedValueInOneLine) {
  // The text ends with the value still in force: the default when nothing good came before, shown
  // as 'auto' for the scale and '' for the language, or 'el' when an earlier line had set it.
  const std::pair<const char*, const char*> cases[] = {
      {"scale(9)\n", "settings.nfo: scale(9) refused, 'auto' kept"},
      {"language(xx)\n", "settings.nfo: language(xx) refused, '' kept"},
      {"language(el)\nlanguage(/tmp)\n", "settings.nfo: language(/tmp) refused, 'el' kept"},
  };
  for (const auto& [content, told] : cases) {
    WriteWholeFile(kSettingsFile, content);
    const std::vector<std::string> refused = LoadSettings();
    ASSERT_EQ(refused.size(), 1u) << content;
    EXPECT_EQ(refused[0], told);
  }
}

TEST_F(SettingsFile, MissingIsQuietAndUnreadableIsToldWithTheDefaults) {
  EXPECT_TRUE(LoadSettings().empty());
  EXPECT_EQ(Settings(), GameSettings{});
  const std::vector<std::string> told = {"settings.nfo could not be read: the defaults are used"};
  std::filesystem::create_directory(kSettingsFile);
  EXPECT_EQ(LoadSettings(), told);
  EXPECT_EQ(Settings(), GameSettings{});
  EXPECT_FALSE(SaveSettings()) << "a folder is never written over";
  EXPECT_TRUE(std::filesystem::is_directory(kSettingsFile));
  std::filesystem::remove(kSettingsFile);
  // Opening a pipe for reading normally waits for a writer, and there is none here, so a load that
  // simply opened the file would hang the test instead of failing it. The folder has to be removed
  // first because mkfifo fails on an existing name.
  ASSERT_EQ(mkfifo(kSettingsFile, 0600), 0);
  EXPECT_EQ(LoadSettings(), told);  // a pipe is not read: nothing blocks
  EXPECT_EQ(Settings(), GameSettings{});
}

TEST_F(SettingsFile, SavesANewFileThatReadsBackTheSame) {
  Settings().scale = 2;
  Settings().quick_hands = true;
  ASSERT_TRUE(SaveSettings());
  // The full text is compared, so the order of the lines counts as well as their values. A further
  // setting that is written, or a changed default, has to be entered here too.
  EXPECT_EQ(
      ReadWholeFile(kSettingsFile),
      "sound(on)\nsolvable_deals(off)\npause_on_focus_loss(off)\nquick_hands(on)\nfull_screen(off)\nshow_path(on)\n"
      "gravity(off)\nscale(2)\ntiles(ancient)\nlanguage()\n");
  // This has to be a copy: a reference would follow ResetSettings and lose the values to compare
  // with.
  const GameSettings saved = Settings();
  ResetSettings();
  EXPECT_TRUE(LoadSettings().empty());
  EXPECT_EQ(Settings(), saved);
  // A language chosen is written by its code and read back.
  Settings().language = "el";
  ASSERT_TRUE(SaveSettings());
  // The search text starts and ends with a line break, so the language line has to follow the
  // tiles line directly and hold nothing else.
  EXPECT_NE(ReadWholeFile(kSettingsFile).find("\ntiles(ancient)\nlanguage(el)\n"), std::string::npos);
  ResetSettings();
  EXPECT_TRUE(LoadSettings().empty());
  EXPECT_EQ(Settings().language, "el");
}

TEST_F(SettingsFile, SavingKeepsThePlayersOwnLines) {
  // A comment, a name of another build, a line of no form, CR LF ends and a last line without one:
  // ours are rewritten where they stand, every other byte stays, the missing ones are added.
  // The language back to the desktop's is written too, as an empty value.
  WriteWholeFile(kSettingsFile, "# my settings\r\nvolume(11)\r\nScale (x)\r\nLANGUAGE(de)\r\njunk\nquick_hands(on)");
  // The load has to come before the save: it takes over quick_hands(on) from the unended last
  // line, which would otherwise be written back as off. Scale (x) is refused here.
  LoadSettings();
  Settings().scale = 2;
  Settings().language = "";
  ASSERT_TRUE(SaveSettings());
  // Scale (x) becomes scale(2) and LANGUAGE(de) becomes language(), respelled but in their old
  // places and with their CR LF. The last line gains the end it lacked, or the first added setting
  // would run into it; the additions end in LF and keep the order of a new file.
  EXPECT_EQ(ReadWholeFile(kSettingsFile),
            "# my settings\r\nvolume(11)\r\nscale(2)\r\nlanguage()\r\njunk\nquick_hands(on)\nsound(on)\n"
            "solvable_deals(off)\npause_on_focus_loss(off)\nfull_screen(off)\nshow_path(on)\ngravity(off)\n"
            "tiles(ancient)\n");
  const GameSettings saved = Settings();
  ResetSettings();
  EXPECT_EQ(LoadSettings().size(), 1u) << "only the junk line is named";
  EXPECT_EQ(Settings(), saved);
}

// The README's table of settings says what the switches' table says: a row per switch, with its
// caption, its line and default, and what it does. A new switch without its row fails here.
TEST(SettingsTable, TheReadmeTableMatchesTheSwitches) {
  // The test's data folder need not exist: the path is made lexically.
  const std::string readme =
      ReadWholeFile((std::filesystem::path(VELMORA_TEST_DATA) / "../../../README.md").lexically_normal());
  ASSERT_FALSE(readme.empty());
  // The row is matched to the character, including the single blanks beside the bars, so padding
  // the README's columns for looks would fail here as well. For a switch that is on by default,
  // the middle column reads like sound(on).
  for (const SettingSwitch& entry : kSwitches) {
    const std::string row = std::string("| ") + entry.caption + " | `" + entry.file_name + "(" +
                            (entry.default_on ? "on" : "off") + ")` | " + entry.meaning + " |";
    EXPECT_NE(readme.find(row), std::string::npos) << "the README lacks the row\n" << row;
  }
  // Scale and language are no on/off switches and so are checked apart from the table, by the
  // first two columns only; their descriptions can be reworded freely.
  EXPECT_NE(readme.find(std::string("| ") + kScaleCaption + " | `" + kScaleFileName + "(auto)` |"), std::string::npos);
  EXPECT_NE(readme.find(std::string("| Language | `") + kLanguageFileName + "()` |"), std::string::npos);
  // Every switch is written, under its own name, and no two share a name; its default is the
  // settings' own.
  const GameSettings defaults;
  const std::string text = SettingsText(defaults);
  for (const SettingSwitch& entry : kSwitches) {
    // The member is a pointer to a field, applied here to default settings, so the table's default
    // and the struct's own cannot drift apart unnoticed.
    EXPECT_EQ(defaults.*entry.member, entry.default_on) << entry.file_name;
    // The count includes the entry itself, so 1 means that no other switch has its name.
    EXPECT_EQ(
        std::count_if(std::begin(kSwitches), std::end(kSwitches),
                      [&entry](const SettingSwitch& other) { return std::string(other.file_name) == entry.file_name; }),
        1)
        << entry.file_name;
    // The bracket keeps a name from being found as the mere beginning of a longer one.
    EXPECT_NE(text.find(std::string(entry.file_name) + "("), std::string::npos) << entry.file_name;
  }
}

}  // namespace
}  // namespace velmora
