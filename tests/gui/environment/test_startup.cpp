/*
 * Tests the start of the GUI: reading the environment file, finding the Resources folder, choosing
 * and loading a skin, and the messages or the end of the program when one of them is missing.
 * FindResourcesFolder covers the first two steps, StartGui the whole way to a loaded skin. The
 * headless platform records boxes, sleeps, pixels and the window's shape, and turns the program's
 * end into a ProgramExit exception; a CaughtReports object receives the errors in place of the
 * boxes. Window, picture store and GUI state outlive a single start, so the loops over StartGui
 * renew all three before each case. The last tests cover smaller operations on the same window.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <vector>

#include "environment_fixture.h"
#include "game_folder.h"
#include "gui/environment/cursors.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/folders.h"
#include "platform/services.h"
#include "platform/window.h"
#include "skin_fixture.h"
#include "support/caught_reports.h"

namespace tavixgui {
namespace {

using tavixunit::MakeColour;
using velmora_test::WriteWholeFile;
namespace headless = tavixunit::testing;

class Startup : public velmora_test::EnvironmentTest {
 protected:
  void SetUp() override {
    EnvironmentTest::SetUp();
    SetStartupPlaces(kPlaces);
    // The size of 1000 by 760 is part of the numbers expected further down: the flag's corner, the
    // shares of the window and the gradient's bands.
    ASSERT_TRUE(tavixunit::CreateMainWindow("Velmora", 1000, 760, 0));
  }
  // A program's places, as a game installed under /usr/local would give them.
  inline static const StartupPlaces kPlaces = {{"/usr/local/share/velmora", "/usr/share/velmora/"},
                                               "https://example.org/download/Resources.tar.gz",
                                               "https://example.org/"};
  // The current folder as the module sees it.
  static std::string Here() { return tavixunit::CurrentFolder(); }
};

// The file gives the screen saver's time in minutes, while screensaver holds milliseconds: 2
// becomes 120000, and the default of 300000 is five minutes. An empty skin means that the file
// chose none.
struct EnvironmentCase {
  const char* what;
  std::string file;
  std::string skin;
  uint32_t screensaver;
  bool old_style;
};

TEST_F(Startup, EnvironmentFileLines) {
  // Without this folder FindResourcesFolder could end the program before the settings are checked.
  std::filesystem::create_directory("Resources");
  // 71582 minutes are 4294920000 milliseconds, just below UINT32_MAX, while 2000000000 minutes
  // stop at that limit. In the overlong line "skin(" takes 5 of the kLineLength characters, so the
  // name keeps kLineLength - 5; the rest of the line is dropped and the next line is still read.
  // Lines before one that ends the reading keep their effect, as the 60000 of the key with a blank
  // shows.
  const EnvironmentCase cases[] = {
      {"no settings", "", "", 300000, false},
      {"two minutes", "screensaver_time(2)\n", "", 120000, false},
      {"not a number is 0: no screen saver", "screensaver_time(x)\n", "", 0, false},
      {"negative is 0", "screensaver_time(-3)\n", "", 0, false},
      {"past 32 bits saturates", "screensaver_time(2000000000)\n", "", UINT32_MAX, false},
      {"71583 minutes still fit", "screensaver_time(71582)\n", "", 71582u * 60000u, false},
      {"a dot separates tokens", "skin(My.Skin)\n", "My", 300000, false},
      {"keys ignore case", "SKIN(skin2)\nOld_Style_Buttons\n", "skin2", 300000, true},
      {"first line empty: nothing", "\nskin(skin2)\nscreensaver_time(1)\n", "", 300000, false},
      {"a comment ends the reading", "# settings\nskin(skin2)\n", "", 300000, false},
      {"a key ending in a blank ends the reading", "screensaver_time(1)\nskin (skin2)\nold_style_buttons\n", "", 60000,
       false},
      {"CR LF line ends", "skin(skin2)\r\nscreensaver_time(3)\r\n", "skin2", 180000, false},
      {"no line end", "skin(skin2)", "skin2", 300000, false},
      {"binary junk", std::string("\x01\x02\0(\xff)\n", 7), "", 300000, false},
      {"a line far longer than any setting", "skin(" + std::string(5000, 'a') + ")\nold_style_buttons\n",
       std::string(kLineLength - 5, 'a'), 300000, true},
  };
  for (const auto& c : cases) {
    // Rows that leave a setting out expect its default, not the value of the row before.
    ResetGuiEnvironmentState();
    WriteWholeFile(kEnvironmentFile, c.file);
    const std::string here = Here();
    EXPECT_EQ(FindResourcesFolder(), here + "Resources/") << c.what;
    // The search has to leave the current folder alone: the next case writes its environment file
    // by a relative path.
    EXPECT_EQ(Here(), here) << c.what;
    EXPECT_EQ(EnvironmentSkin(), c.skin) << c.what;
    EXPECT_EQ(ScreensaverTime(), c.screensaver) << c.what;
    EXPECT_EQ(OldStyleButtons(), c.old_style) << c.what;
  }
}

TEST_F(Startup, EnvironmentFileCanOnlyTurnTransparentRegionsOn) {
  std::filesystem::create_directory("Resources");
  SetGuiSetting(kSettingTransparentRegions, 0);
  FindResourcesFolder();
  EXPECT_FALSE(TransparentRegions());
  // The line turns the switch on even with the value 0, so a 0 in the file is no way to turn it
  // off.
  WriteWholeFile(kEnvironmentFile, "transparent_window_regions(0)\n");
  FindResourcesFolder();
  EXPECT_TRUE(TransparentRegions());
}

TEST_F(Startup, EndlessOrFolderEnvironmentFileKeepsDefaults) {
  std::filesystem::create_directory("Resources");
  WriteWholeFile(kEnvironmentFile, std::string(3 << 20, 'x'));  // no line end in three megabytes
  EXPECT_EQ(FindResourcesFolder(), Here() + "Resources/");
  EXPECT_EQ(EnvironmentSkin(), "");
  // The file has to go first, because a folder cannot be created under a name that is in use.
  std::filesystem::remove(kEnvironmentFile);
  std::filesystem::create_directory(kEnvironmentFile);
  EXPECT_EQ(FindResourcesFolder(), Here() + "Resources/");
}

// A pipe or a device in place of the environment file (or at the end of its link) is never read
// and never ends the start: the defaults, and one line naming it through the error hook.
TEST_F(Startup, SpecialEnvironmentFileReadsAsMissingWithOneReport) {
  std::filesystem::create_directory("Resources");
  // The target of the first symbolic link below. It is made once, since removing the link does not
  // remove what it points to.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // The two devices are opposites: /dev/zero gives bytes without end, /dev/null ends at once like
  // an empty file. Both have to be reported, so it is the kind of file that counts and not what
  // reading it would give.
  const std::function<void()> places[] = {
      [] { ASSERT_EQ(mkfifo(kEnvironmentFile, 0600), 0); },
      [] { std::filesystem::create_symlink("pipe", kEnvironmentFile); },
      [] { std::filesystem::create_symlink("/dev/zero", kEnvironmentFile); },
      [] { std::filesystem::create_symlink("/dev/null", kEnvironmentFile); },
  };
  for (const auto& place : places) {
    ResetGuiEnvironmentState();
    std::filesystem::remove(kEnvironmentFile);
    place();
    // Created inside the loop, so the single report expected below belongs to this place alone.
    const velmora_test::CaughtReports caught;
    const std::string here = Here();
    EXPECT_EQ(FindResourcesFolder(), here + "Resources/");
    EXPECT_EQ(EnvironmentSkin(), "");
    EXPECT_EQ(ScreensaverTime(), 300000u);
    ASSERT_EQ(caught.reports().size(), 1u);
    const tavixunit::ErrorReport& report = caught.reports()[0];
    EXPECT_EQ(report.library, "tavixgui");
    EXPECT_EQ(report.exit_code, tavixunit::kGoesOn);
    EXPECT_NE(report.text.find(here + kEnvironmentFile), std::string::npos) << report.text;
  }
}

TEST_F(Startup, EnvironmentPathIsTheFirstCandidateAsWritten) {
  std::filesystem::create_directories("elsewhere/res");
  std::filesystem::create_directory("Resources");
  const std::string here = Here();
  // The path found is compared as written in the file: the second row has no "/" at its end and
  // must not gain one.
  const struct {
    std::string value;
    std::string found;
  } cases[] = {
      {here + "elsewhere/res/", here + "elsewhere/res/"},
      {here + "elsewhere/res", here + "elsewhere/res"},  // resource names are then appended without "/"
      {here + "nowhere/", here + "Resources/"},          // the next candidate is the installed one, then ours
  };
  for (const auto& c : cases) {
    // The value of found serves as a mark here. It picks out the row whose path leads nowhere, for
    // which the end of the program is expected and not a folder.
    if (c.found == here + "Resources/") {
      // With the first candidate replaced, the current folder's own Resources/ is no candidate at all.
      bool installed = false;
      for (const std::string& candidate : ResourcesCandidates())
        installed |= tavixunit::IsFolder(candidate) && candidate.find(here) != 0;
      // A Resources folder installed on this machine would be found and the program would not end,
      // so the row is left out there. The loop above ignores candidates inside the test's own
      // folder: for those, find(here) returns 0.
      if (installed) continue;
      WriteWholeFile(kEnvironmentFile, "enviroment_path(" + c.value + ")\n");
      EXPECT_THROW(FindResourcesFolder(), headless::ProgramExit) << c.value;
      continue;
    }
    WriteWholeFile(kEnvironmentFile, "enviroment_path(" + c.value + ")\n");
    EXPECT_EQ(FindResourcesFolder(), c.found) << c.value;
    EXPECT_EQ(ResourcesPath(), c.found);
    // Checked after the search, because the next row's file is again written relative to the
    // current folder.
    EXPECT_EQ(Here(), here);
  }
}

TEST_F(Startup, CandidatesStartInTheCurrentFolder) {
  const std::vector<std::string> candidates = ResourcesCandidates();
  // Checked with ASSERT, as the lines below index the list. The test allows more than three
  // because it fixes just the first two candidates and the last.
  ASSERT_GE(candidates.size(), 3u);
  EXPECT_EQ(candidates[0], Here() + "Resources/");
  for (const std::string& candidate : candidates) EXPECT_EQ(candidate.back(), '/');
  EXPECT_EQ(candidates[1], "/usr/local/share/velmora/Resources/");  // the "/" added
  EXPECT_EQ(candidates.back(), "/usr/share/velmora/Resources/");
}

TEST_F(Startup, WithoutTheProgramsPlacesOnlyTheCurrentFolderIsSearched) {
  // Empty places take away the installed candidates, while the one in the current folder does not
  // depend on them.
  SetStartupPlaces({});
  EXPECT_EQ(ResourcesCandidates(), std::vector<std::string>{Here() + "Resources/"});
}

// Sets PATH for one test and puts it back.
class PathOverride {
 public:
  // The old value is copied into saved_ before setenv runs, because the pointer from getenv need
  // not stay valid once the environment changes. A PATH that was not set is saved as an empty
  // string.
  explicit PathOverride(const std::string& path) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", path.c_str(), 1);
  }
  // Also runs when a failed ASSERT leaves the test early, so the changed PATH does not reach later
  // tests.
  ~PathOverride() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// Tells whether this machine has a Resources folder of its own, in which case the tests of a
// missing one cannot run. Counting starts at 1 because candidate 0 lies in the current folder,
// where those tests create none.
bool AnyInstalledResources() {
  const std::vector<std::string> candidates = ResourcesCandidates();
  for (size_t i = 1; i < candidates.size(); ++i) {
    if (tavixunit::IsFolder(candidates[i])) return true;
  }
  return false;
}

TEST_F(Startup, NoResourcesFolderWithoutAnOpenerNamesTheAddressAndEnds) {
  if (AnyInstalledResources()) GTEST_SKIP() << "an installed Resources folder is present";
  std::filesystem::create_directory("emptybin");
  // With an empty folder as the whole PATH no opener can be found, which is what brings the second
  // box with the address.
  const PathOverride path(Here() + "emptybin");
  try {
    FindResourcesFolder();
    ADD_FAILURE() << "the program did not end";
  } catch (const headless::ProgramExit& end) {
    EXPECT_NE(end.code, 0);
  }
  const auto& boxes = headless::MessageBoxesShown();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "TavixGUI Could not initialize");
  EXPECT_EQ(boxes[0].icon, "!");
  EXPECT_EQ(std::count(boxes[0].text.begin(), boxes[0].text.end(), '\n'), 3) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find("Resources"), std::string::npos);
  EXPECT_EQ(boxes[1].caption, "TavixGUI Could not initialize");
  EXPECT_NE(boxes[1].text.find("http"), std::string::npos) << boxes[1].text;
  EXPECT_GE(headless::TotalSlept(), 3000u);
}

TEST_F(Startup, NoResourcesFolderOpensTheDownloadPageWithTheOpener) {
  if (AnyInstalledResources()) GTEST_SKIP() << "an installed Resources folder is present";
  std::filesystem::create_directory("bin");
  const std::string opened = Here() + "opened.txt";
  // The script writes its note under another name and then renames it. The loop below waits for
  // the file to exist, and without the rename it could see the file before the address is in it.
  WriteWholeFile("bin/xdg-open",
                 "#!/bin/sh\necho \"$1\" > " + opened + ".part && mv " + opened + ".part " + opened + "\n");
  // Without the execute permission the script could not be started as a command.
  chmod("bin/xdg-open", 0755);
  // The test's own bin comes first, so its xdg-open is found before an installed one. The system
  // folders stay in the list because the script needs mv.
  const PathOverride path(Here() + "bin:/usr/bin:/bin");
  EXPECT_THROW(FindResourcesFolder(), headless::ProgramExit);
  // With an opener at hand the second box, the one with the address, does not appear.
  EXPECT_EQ(headless::MessageBoxesShown().size(), 1u);
  // The opener runs on its own; give it a generous while to leave its note.
  for (int32_t i = 0; i < 1000 && !std::filesystem::exists(opened); ++i) usleep(10000);
  const std::string said = velmora_test::ReadWholeFile(opened);
  // rfind with position 0 looks at the start alone, so the argument given to the opener has to
  // begin with http.
  EXPECT_EQ(said.rfind("http", 0), 0u) << said;
}

// The library's errors reach the program's hook and nothing else: the missing Resources folder's
// two boxes and then, after the wait, the end as a report of its own; a cursor that cannot be
// loaded as a line.
TEST_F(Startup, TheLibrarysErrorsGoOnlyThroughTheHook) {
  if (AnyInstalledResources()) GTEST_SKIP() << "an installed Resources folder is present";
  std::filesystem::create_directory("emptybin");
  const PathOverride path(Here() + "emptybin");
  const velmora_test::CaughtReports caught;
  testing::internal::CaptureStderr();
  // Starts with the code for going on, so if no ProgramExit comes, the comparison with 1 below
  // fails.
  int32_t code = tavixunit::kGoesOn;
  try {
    FindResourcesFolder();
  } catch (const headless::ProgramExit& end) {
    code = end.code;
  }
  // Comes after the end was caught, which makes the cursor's report the fourth and last.
  SetGuiCursor(Here() + "missing.cur");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // The two messages that appear as boxes without a hook come as reports now, and must not be
  // shown twice.
  EXPECT_TRUE(headless::MessageBoxesShown().empty());
  EXPECT_GE(headless::TotalSlept(), 3000u);
  const auto& reports = caught.reports();
  // The order is fixed: the two captioned messages that go on, the end with code 1, then the
  // cursor. The size is asserted first because the lines below index the list.
  ASSERT_EQ(reports.size(), 4u);
  for (size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(reports[k].caption, "TavixGUI Could not initialize") << k;
    EXPECT_EQ(reports[k].exit_code, tavixunit::kGoesOn) << k;
  }
  EXPECT_EQ(reports[2].caption, "");
  EXPECT_EQ(reports[2].exit_code, 1);
  EXPECT_EQ(code, 1);
  EXPECT_NE(reports[2].text.find(Here() + "Resources/"), std::string::npos) << reports[2].text;
  EXPECT_EQ(reports[3].library, "tavixgui");
  EXPECT_EQ(reports[3].exit_code, tavixunit::kGoesOn);
  EXPECT_NE(reports[3].text.find("missing.cur"), std::string::npos) << reports[3].text;
}

// ---- StartGui with the generated skins ---------------------------------------------------------

class StartGuiTest : public Startup {
 protected:
  void SetUp() override {
    Startup::SetUp();
    std::filesystem::create_directory_symlink(velmora_test::GeneratedGameFolder::Resources(), "Resources");
  }
};

TEST_F(StartGuiTest, SkinChoice) {
  // A requested name goes before the one in the environment file. An empty name and "default", in
  // capitals or not, count as no request: the file decides then, and skin1 stands in when the file
  // names none. A name that is not there costs one box and leads to skin1.
  const struct {
    const char* environment;
    const char* requested;
    const char* entered;
    size_t boxes;
  } cases[] = {
      {"", "", "skin1", 0},
      {"", "DEFAULT", "skin1", 0},
      {"", "skin2", "skin2", 0},
      {"skin(skin2)\n", "", "skin2", 0},
      {"skin(skin2)\n", "Default", "skin2", 0},
      {"skin(skin2)\n", "skin1", "skin1", 0},
      {"", "velvet", "skin1", 1},
      {"skin(nothing)\n", "", "skin1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " / " + c.requested);
    // Each case needs a fresh start, or the boxes of the case before would be counted again below.
    headless::ResetHeadless();
    ASSERT_TRUE(tavixunit::CreateMainWindow("Velmora", 1000, 760, 0));
    qim::ResetStoreModule();
    ResetGuiEnvironmentState();
    SetStartupPlaces(kPlaces);
    WriteWholeFile(kEnvironmentFile, c.environment);
    const std::string here = Here();
    EXPECT_EQ(StartGui(c.requested), c.entered);
    EXPECT_EQ(Here(), here);
    EXPECT_EQ(StartFolder(), here);
    ASSERT_EQ(headless::MessageBoxesShown().size(), c.boxes);
    if (c.boxes == 1) {
      const auto& box = headless::MessageBoxesShown()[0];
      EXPECT_EQ(box.caption, " ");
      EXPECT_EQ(box.icon, "I");
      EXPECT_EQ(box.text.rfind("Could not find ", 0), 0u);
      EXPECT_NE(box.text.find(" skin.. \n"), std::string::npos);
    }
  }
}

TEST_F(StartGuiTest, EntersTheSkinWholly) {
  // Has to be there before the start, because StartGui is expected to take the system clipboard's
  // text over into GuiClipboard.
  tavixunit::PutClipboardText("copied before");
  EXPECT_EQ(StartGui(""), "skin1");
  EXPECT_EQ(qim::PictureCount(), kSkinParts);
  for (int32_t part = 1; part <= kSkinParts; ++part) EXPECT_NE(qim::LocatePicture(SkinPartName(part)), 0) << part;
  EXPECT_TRUE(headless::MessageBoxesShown().empty());
  EXPECT_EQ(qim::TransparentColour(), MakeColour(123, 123, 0));
  EXPECT_TRUE(qim::TransparencyOn());
  // Slot 1 of the skin's colours has to reach the window itself, not just the table.
  EXPECT_EQ(tavixunit::BackgroundColour(), SkinColour(kColourWindowBackground));
  EXPECT_EQ(GuiClipboard(), "copied before");
  EXPECT_GT(CachedPartSizes().btnexit.x, 0);
  // Transparent regions are on by default, so the window must have been given a shape. The test
  // with the setting at 0 shows the opposite.
  EXPECT_FALSE(headless::WindowShapeNone());
  EXPECT_FALSE(headless::WindowShape().empty());
  EXPECT_EQ(ResourcesPath(), Here() + "Resources/");
}

TEST_F(StartGuiTest, LanguageFlagInTheLowerRightCorner) {
  StartGui("");
  const uint32_t blank = MakeColour(1, 2, 3);
  const struct {
    const char* language;
    const char* flag;  // nullptr: nothing drawn
  } cases[] = {{"ENGLISH", "uk"}, {"english", "uk"}, {"Greek", "gr"}, {"FRENCH", nullptr}, {"", nullptr}};
  for (const auto& c : cases) {
    // Wipes the flag of the case before. Without it, a language that draws nothing would still
    // find coloured cells.
    tavixunit::FillScreen(blank);
    ShowLanguage(c.language);
    // Every cell of the flag lands at (window width - 40 + i, window height - 20 + j), i, j from 1.
    int32_t wrong = 0, drawn = 0;
    // SIZEX and SIZEY are one less than the number of cells, hence the + 1. Without a flag there
    // is no size to ask for, so an area of 20 by 10 at the same corner is searched for stray
    // drawing.
    const int32_t w = c.flag ? qim::PictureProperty(c.flag, "SIZEX") + 1 : 20;
    const int32_t h = c.flag ? qim::PictureProperty(c.flag, "SIZEY") + 1 : 10;
    for (int32_t j = 1; j <= h; ++j) {
      for (int32_t i = 1; i <= w; ++i) {
        // The first cell, i = j = 1, lies at 961, 741 in the window of 1000 by 760.
        const uint32_t shown = tavixunit::PixelToColour(headless::SurfacePixel(1000 - 40 + i, 760 - 20 + j));
        drawn += shown != blank;
        if (c.flag == nullptr) continue;
        const uint32_t cell =
            qim::GetStorePixel(qim::PictureProperty(c.flag, "X") + i, qim::PictureProperty(c.flag, "Y") + j);
        // Transparent cells are left out of the comparison, because the screen keeps what was
        // there before.
        if (cell != qim::TransparentColour()) wrong += shown != cell;
      }
    }
    EXPECT_EQ(wrong, 0) << c.language;
    EXPECT_EQ(drawn > 0, c.flag != nullptr) << c.language;
  }
}

TEST_F(StartGuiTest, WithoutTransparentRegionsTheWindowKeepsItsRectangle) {
  // Has to come before StartGui, which gives the window its shape while it runs.
  SetGuiSetting(kSettingTransparentRegions, 0);
  StartGui("");
  EXPECT_TRUE(headless::WindowShapeNone());
}

TEST_F(StartGuiTest, BothSkinsDifferInColour) {
  StartGui("skin1");
  const uint32_t first = SkinColour(kColourWindowBackground);
  ResetGuiEnvironmentState();
  // Empties the store, so the second skin is loaded from the beginning and not on top of the
  // first.
  qim::ResetStoreModule();
  StartGui("skin2");
  EXPECT_NE(SkinColour(kColourWindowBackground), first);
}

// A folder that is not a whole skin is a skin that is not there: one box naming the folder and the
// first missing piece, then the default skin, loaded without a box of its own.
TEST_F(Startup, AFolderThatIsNotAWholeSkinFallsBackToTheDefault) {
  namespace fs = std::filesystem;
  // A real folder is made here, not the link of StartGuiTest, because broken skins are written
  // into it. The generated skin1 is linked in singly as the default to fall back on.
  fs::create_directory("Resources");
  fs::create_directory_symlink(velmora_test::GeneratedGameFolder::Resources() + "skin1", "Resources/skin1");
  fs::create_directory("Resources/Pointers");
  WriteWholeFile("Resources/Pointers/arrow.cur", "not a skin");
  const auto whole = [](int32_t) { return velmora_test::PartShape{}; };
  velmora_test::WriteSkin("Resources/nowindow", whole);
  // Written whole first and then robbed of its Window folder, so that this is the one thing
  // missing.
  fs::remove_all("Resources/nowindow/Window");
  velmora_test::WriteSkin("Resources/nobutton", whole, [](int32_t part) { return SkinPartName(part) == "btnexit"; });
  velmora_test::WriteSkin("Resources/whole", whole);
  const struct {
    const char* environment;
    const char* requested;
    const char* entered;
    const char* text;  // the one box, "" for none
  } cases[] = {
      {"skin(Pointers)\n", "", "skin1",
       "The Pointers folder is not a whole skin: it has no Window/.. \nContinuing with default skin.."},
      {"", "nowindow", "skin1",
       "The nowindow folder is not a whole skin: it has no Window/.. \nContinuing with default skin.."},
      {"", "nobutton", "skin1",
       "The nobutton folder is not a whole skin: it has no Window/btnexit.qim.. \nContinuing with default skin.."},
      {"", "whole", "whole", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " / " + c.requested);
    headless::ResetHeadless();
    ASSERT_TRUE(tavixunit::CreateMainWindow("Velmora", 1000, 760, 0));
    qim::ResetStoreModule();
    ResetGuiEnvironmentState();
    WriteWholeFile(kEnvironmentFile, c.environment);
    const std::string here = Here();
    EXPECT_EQ(StartGui(c.requested), c.entered);
    EXPECT_EQ(Here(), here);
    // Exactly one skin's worth of pictures: had parts of the refused folder been loaded before the
    // fallback, the count would be higher.
    EXPECT_EQ(qim::PictureCount(), kSkinParts);
    const auto& boxes = headless::MessageBoxesShown();
    ASSERT_EQ(boxes.size(), std::string(c.text).empty() ? 0u : 1u);
    if (!boxes.empty()) {
      EXPECT_EQ(boxes[0].text, c.text);
    }
  }
}

TEST_F(Startup, WholeSkinsHaveEveryPiece) {
  namespace fs = std::filesystem;
  const auto whole = [](int32_t) { return velmora_test::PartShape{}; };
  velmora_test::WriteSkin("whole", whole);
  velmora_test::WriteSkin("nogr", whole, [](int32_t part) { return SkinPartName(part) == "gr"; });
  velmora_test::WriteSkin("piped", whole);
  fs::remove("piped/Window/upleft.qim");
  ASSERT_EQ(mkfifo("piped/Window/upleft.qim", 0600), 0);  // never opened for good: no writer would come
  fs::create_directory("empty");
  const struct {
    const char* folder;
    bool whole;
    // An absent folder gives false with an empty text, which tells it from a folder that lacks a
    // piece.
    const char* missing;
  } cases[] = {{"whole", true, ""},         {"whole/", true, ""},
               {"nogr", false, "gr.qim"},   {"piped", false, "Window/upleft.qim"},
               {"empty", false, "Window/"}, {"absent", false, ""}};
  for (const auto& c : cases) {
    // Starts with a text that no case expects, which proves that IsWholeSkin sets the string in
    // each of them, also when nothing is missing.
    std::string missing = "before";
    EXPECT_EQ(IsWholeSkin(c.folder, &missing), c.whole) << c.folder;
    EXPECT_EQ(missing, c.missing) << c.folder;
  }
  // The second argument may be left out when the caller does not need the name of the missing
  // piece.
  EXPECT_TRUE(IsWholeSkin(velmora_test::GeneratedGameFolder::Resources() + "skin2"));
}

// Without a whole skin of the name asked for, the start goes on in the default skin, else in the
// first whole skin by name, after one box that says why. With no whole skin, a skin that can be
// entered is loaded as it is (its loader names each missing picture); with none, one box names
// what is missing and the program ends with the input/output error.
TEST_F(Startup, SkinFallsBackToAnyWholeSkinOrEndsWithOneBox) {
  namespace fs = std::filesystem;
  const auto whole = [](int32_t) { return velmora_test::PartShape{}; };
  // Writes a complete skin under Resources. The two helpers below spoil a skin in different ways,
  // and the messages differ with them: a folder without Window/ is "not a whole skin", while a
  // plain file of that name counts as not found.
  const auto skin = [&](const char* name) { velmora_test::WriteSkin(std::string("Resources/") + name, whole); };
  const auto without_window = [&](const char* name) {
    skin(name);
    fs::remove_all(std::string("Resources/") + name + "/Window");
  };
  const auto plain_file = [](const char* name) { WriteWholeFile(std::string("Resources/") + name, "not a skin"); };
  const std::string resources = Here() + "Resources/";
  const std::string no_other = "There is no other whole skin in " + resources + ".. \n" +
                               "You could try to download the skins from the Q-MELL website..";
  const std::string download = "You could try to download it from the Q-MELL website..\n";
  // The functions in resources run inside the loop, after Resources was emptied, so a row lists
  // just the skins it needs.
  const struct {
    const char* what;
    std::function<void()> resources;
    const char* requested;
    const char* entered;  // nullptr: the program ends
    std::string text;     // the one report
  } cases[] = {
      {"default without Window/",
       [&] {
         without_window("skin1");
         skin("skin2");
       },
       "", "skin2", "The skin1 folder is not a whole skin: it has no Window/.. \nContinuing with skin2 skin.."},
      {"default a plain file",
       [&] {
         plain_file("skin1");
         skin("skin2");
         skin("zeta");
       },
       "", "skin2", "Could not find skin1 skin.. \n" + download + "Continuing with skin2 skin.."},
      {"asked for and default missing",
       [&] {
         without_window("skin1");
         skin("aurora");
       },
       "velvet", "aurora", "Could not find velvet skin.. \n" + download + "Continuing with aurora skin.."},
      {"no skin at all", [] {}, "", nullptr, "Could not find skin1 skin.. \n" + no_other},
      {"default a plain file, nothing else", [&] { plain_file("skin1"); }, "", nullptr,
       "Could not find skin1 skin.. \n" + no_other},
      {"default without Window/, nothing else",
       [&] {
         without_window("skin1");
         fs::create_directory("Resources/Pointers");
       },
       "", nullptr, "The skin1 folder is not a whole skin: it has no Window/.. \n" + no_other},
      {"asked for missing, nothing else", [] {}, "velvet", nullptr,
       "Could not find velvet skin.. \nCould not find skin1 skin.. \n" + no_other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    headless::ResetHeadless();
    ASSERT_TRUE(tavixunit::CreateMainWindow("Velmora", 1000, 760, 0));
    qim::ResetStoreModule();
    ResetGuiEnvironmentState();
    // Clears away the skins of the case before, which would otherwise serve as a fallback.
    fs::remove_all("Resources");
    fs::create_directory("Resources");
    c.resources();
    // Set up after the folders are ready and before the start, so it receives what StartGui
    // reports.
    const velmora_test::CaughtReports caught;
    const std::string here = Here();
    try {
      // The words "(ended)" stand in for a null pointer, which must not be compared as a string.
      // If StartGui returns where an end was due, the comparison fails with a readable text.
      EXPECT_EQ(StartGui(c.requested), c.entered ? c.entered : "(ended)");
      EXPECT_EQ(qim::PictureCount(), kSkinParts);
    } catch (const headless::ProgramExit& end) {
      EXPECT_EQ(c.entered, nullptr) << "the program ended";
      EXPECT_EQ(end.code, tavixunit::kInputOutputErrorExit);
    }
    // Holds after a return and after the exception alike. The next case relies on it, since it
    // removes Resources by a relative path.
    EXPECT_EQ(Here(), here);
    // One report even when two skins fail: with velvet asked for and skin1 missing, both lines
    // stand in the same text.
    ASSERT_EQ(caught.reports().size(), 1u);
    const tavixunit::ErrorReport& report = caught.reports()[0];
    EXPECT_EQ(report.text, c.text);
    EXPECT_EQ(report.exit_code, c.entered ? tavixunit::kGoesOn : tavixunit::kInputOutputErrorExit);
    EXPECT_EQ(report.caption, c.entered ? " " : "TavixGUI Could not initialize");
  }
}

// A default skin that can be entered but lacks pictures is still loaded when no whole skin is
// there: each missing picture is its loader's report, and the start goes on.
TEST_F(Startup, DefaultSkinWithMissingPicturesLoadsWhenNothingIsWhole) {
  velmora_test::WriteSkin(
      "Resources/skin1", [](int32_t) { return velmora_test::PartShape{}; },
      [](int32_t part) { return SkinPartName(part) == "gr"; });
  const velmora_test::CaughtReports caught;
  EXPECT_EQ(StartGui(""), "skin1");
  // The single report comes from qim, so StartGui adds no message of its own about the default
  // skin not being whole.
  ASSERT_EQ(caught.reports().size(), 1u);
  EXPECT_EQ(caught.reports()[0].library, "qim");
}

// ---- Library operations ------------------------------------------------------------------------

TEST_F(Startup, SharesOfTheWindow) {
  // The share is a / b of the window's 1000 by 760, cut towards zero: 1/3 gives 333 and 253, -1/7
  // gives -142 and not -143. A divisor of zero or less gives 0, and a result too large for an
  // int32_t stops at INT32_MAX.
  const struct {
    int32_t a, b, width_share, height_share;
  } cases[] = {{1, 2, 500, 380},
               {3, 4, 750, 570},
               {1, 3, 333, 253},
               {-1, 7, -142, -108},
               {5, 0, 0, 0},
               {5, -2, 0, 0},
               {INT32_MAX, 1, INT32_MAX, INT32_MAX}};
  for (const auto& c : cases) {
    EXPECT_EQ(WidthShare(c.a, c.b), c.width_share) << c.a << "/" << c.b;
    EXPECT_EQ(HeightShare(c.a, c.b), c.height_share) << c.a << "/" << c.b;
  }
  EXPECT_EQ(GuiVersion(), "0.6999.10");
  EXPECT_TRUE(CheckSoundCodec());
  EXPECT_TRUE(headless::MessageBoxesShown().empty());
}

TEST_F(Startup, StatisticsLogAppendsOneSessionPerCall) {
  WriteGuiStatistics();
  WriteGuiStatistics();
  // The entry holds no time or other changing part, so two calls must give the same text twice; a
  // log that was overwritten would hold it once.
  const std::string one =
      "TavixGUI SESSION START 0.6999.10------------------\nSESSION END---------------------------------\n";
  EXPECT_EQ(velmora_test::ReadWholeFile("TavixGUI_stats.dat"), one + one);
}

// The picture missing, a folder or a pipe in its place: the gradient, and no wait for a writer.
TEST_F(Startup, GradientBackgroundWithoutThePicture) {
  // Whole-number division makes this 2 + 20 = 22 rows. Blue starts at 1 and grows by one with each
  // band: row 21 is still 1, row 22 is 2, row 113 is 113 / 22 + 1 = 6, and the last row, 759, is
  // 35.
  const int32_t band = 760 / 256 + 20;
  const struct {
    int32_t y;
    int32_t blue;
  } cases[] = {{0, 1}, {band - 1, 1}, {band, 2}, {5 * band + 3, 6}, {759, 759 / band + 1}};
  const std::function<void()> places[] = {
      [] {},
      [] { std::filesystem::create_directory("back1.jpg"); },
      [] { ASSERT_EQ(mkfifo("back1.jpg", 0600), 0); },
  };
  for (const auto& place : places) {
    // Frees the name first, because neither a folder nor a pipe can be created over what the pass
    // before left there.
    std::filesystem::remove("back1.jpg");
    place();
    // White wipes out the gradient of the pass before, which would otherwise pass the check even
    // if nothing had been painted.
    tavixunit::FillBox(0, 0, 1000, 760, tavixunit::MakeColour(255, 255, 255), tavixunit::MakeColour(255, 255, 255));
    // Runs in a thread of its own, so that a painter stuck on opening the pipe shows up as a
    // timeout after five seconds and does not hang the test.
    std::future<void> painted = std::async(std::launch::async, [] { PaintBackground(3); });
    const bool returned = painted.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the background waited for a writer to the pipe";
    if (!returned) close(open("back1.jpg", O_WRONLY));  // a writer that ends at once frees it
    // The painting has to be finished before the pixels are read. If the painter was stuck, the
    // writer opened above is what lets this wait end.
    painted.wait();
    // The raw surface pixel is compared with the blue value itself, so red and green have to be 0.
    for (const auto& c : cases) EXPECT_EQ(headless::SurfacePixel(500, c.y), static_cast<uint32_t>(c.blue)) << c.y;
  }
  std::filesystem::remove("back1.jpg");
}

}  // namespace
}  // namespace tavixgui
