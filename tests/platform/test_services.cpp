/*
 * Drives the platform layer's services without a real screen: message boxes, clipboard, file names
 * and texts, starting programs, administrative commands, clocks and error reports. A test sets the
 * scene through the testing hooks (queued box answers, a failing clipboard, a replaced command
 * runner), calls the layer, and then reads back what was recorded: boxes shown, time slept,
 * commands collected. These records are shared state of the layer, so the fixture resets them
 * first and the expected counts start from zero. Tests of running programs start real ones from
 * the system and, where files matter, work in a temporary folder that removes itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "platform/window.h"
#include "support/reset_all.h"

namespace tu = tavixunit;
namespace tt = tavixunit::testing;
namespace fs = std::filesystem;

namespace {

// The tests rely on the reset in SetUp for an empty list of boxes, an empty clipboard, a sleep
// total of zero and no error hook. The services module is reset once more after the test body.
class Services : public ::testing::Test {
 protected:
  void SetUp() override { velmora_test::ResetAll<velmora_test::Layer::kPlatform>(); }
  void TearDown() override { tu::ResetServicesModule(); }
};

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string
    // of its own and not a literal.
    std::string pattern = (fs::temp_directory_path() / "velmora_services_XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  // Removes the contents as well, so tests leave their files lying. A symbolic link inside is
  // deleted itself, not the program it points at, which matters for the link to /usr/bin/touch
  // made below.
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// ---- Message boxes ----------------------------------------------------------------------------

struct StyleCase {
  const char* buttons;
  const char* icon;
  const char* modality;
  // The sum of one number each for the buttons, the icon and the modality.
  int32_t style;
};

// The three words add up because their values do not overlap: buttons give 0 to 5, icons 16 to 64,
// modality 4096 or 8192. "RETRY/CANCEL" with "SYSTEM" gives 5 + 4096 = 4101.
TEST_F(Services, MessageBoxWordsMakeTheStyleInEitherCase) {
  const StyleCase cases[] = {
      {"OK", "", "", 0},
      {"OK/CANCEL", "!", "", 1 + 48},
      {"ABORT/RETRY/IGNORE", "?", "", 2 + 32},
      {"YES/NO/CANCEL", "X", "", 3 + 16},
      {"YES/NO", "I", "", 4 + 64},
      {"RETRY/CANCEL", "", "SYSTEM", 5 + 4096},
      {"OK", "!", "APPLICATION", 48 + 8192},
      {"MAYBE", "*", "WINDOW", 0},  // unknown words count 0
      {"", "", "", 0},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(std::string(c.buttons) + "|" + c.icon + "|" + c.modality);
    EXPECT_EQ(tu::MessageBoxStyle(c.buttons, c.icon, c.modality), c.style);
    // The same words in lower case must give the same sum; signs such as "!" pass through
    // LowerCase unchanged.
    EXPECT_EQ(tu::MessageBoxStyle(tu::LowerCase(c.buttons), tu::LowerCase(c.icon), tu::LowerCase(c.modality)), c.style);
  }
}

// The word comes from the number alone, not from the buttons offered: the box has only "OK", yet a
// 6 answers "yes". Numbers outside 1 to 7 give an empty word.
TEST_F(Services, EveryButtonNumberAnswersItsWord) {
  const std::pair<int32_t, const char*> answers[] = {{1, "ok"},     {2, "cancel"}, {3, "abort"}, {4, "retry"},
                                                     {5, "ignore"}, {6, "yes"},    {7, "no"},    {0, ""},
                                                     {8, ""},       {99, ""}};
  for (const auto& [number, word] : answers) {
    // Queues one answer for the one box that follows, so no answer is left over for the next
    // round.
    tt::AnswerMessageBoxes({number});
    EXPECT_EQ(tu::ShowMessageBox("c", "t", "OK", "", ""), word) << number;
  }
}

// Escape answers "cancel" where there is such a button, "no" for "YES/NO" and "ok" for a lone
// "OK". "ABORT/RETRY/IGNORE" offers no way out, so its answer is empty.
TEST_F(Services, ReturnAnswersTheFirstButtonAndEscapeTheWayOut) {
  struct Case {
    const char* buttons;
    const char* on_return;
    const char* on_escape;
  };
  const Case cases[] = {
      {"OK", "ok", "ok"},
      {"OK/CANCEL", "ok", "cancel"},
      {"YES/NO", "yes", "no"},
      {"YES/NO/CANCEL", "yes", "cancel"},
      {"RETRY/CANCEL", "retry", "cancel"},
      {"ABORT/RETRY/IGNORE", "abort", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    // With no answer queued, the box behaves as if Return had been pressed and gives its first
    // button.
    tt::AnswerMessageBoxes({});
    EXPECT_EQ(tu::ShowMessageBox("c", "t", c.buttons, "?", ""), c.on_return);
    tt::AnswerMessageBoxes({tt::kEscapeKey});
    EXPECT_EQ(tu::ShowMessageBox("c", "t", c.buttons, "?", ""), c.on_escape);
  }
}

TEST_F(Services, MessageBoxShowsGreekCaptionAndTextAsUnicode) {
  // The text is in code page 1253, one byte a letter: 0xC1 is capital alpha and 0xE1 small alpha.
  // No answer is queued, so "ok" is the first button's word.
  EXPECT_EQ(tu::ShowMessageBox("Error", "\xC1\xE1", "OK", "!", "APPLICATION"), "ok");
  const auto& shown = tt::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error");
  EXPECT_EQ(shown[0].text, "\u0391\u03B1");
  // "!" gives 48 and "APPLICATION" 8192; the "OK" button adds 0.
  EXPECT_EQ(shown[0].style, 48 + 8192);
}

// ---- Clipboard --------------------------------------------------------------------------------

TEST_F(Services, ClipboardTakesAtMost255CharactersAndRoundTripsGreek) {
  // 250 + 5 + 45 = 300 bytes, laid out so that the cut at 255 falls right behind the last Greek
  // letter.
  const std::string long_text = std::string(250, 'a') + "\xC1\xE2\xE3\xE4\xE5" + std::string(45, 'z');
  ASSERT_EQ(long_text.size(), 300u);
  EXPECT_TRUE(tu::PutClipboardText(long_text));
  EXPECT_EQ(tu::ClipboardText(), long_text.substr(0, 255));
  // The limit counts code page characters, not UTF-8 bytes: five Greek letters take two bytes
  // each, so the clipboard holds 250 + 10 = 260 bytes. A limit applied after conversion would lose
  // Greek letters here.
  EXPECT_EQ(tt::ClipboardUtf8(), std::string(250, 'a') + "\u0391\u03B2\u03B3\u03B4\u03B5");

  // The explicit length 5 keeps the zero byte and "cd" in the string; built from the bare literal,
  // it would already end at "ab" and the test would show nothing.
  EXPECT_TRUE(tu::PutClipboardText(std::string("ab\0cd", 5)));  // the clipboard text ends at a zero
  EXPECT_EQ(tu::ClipboardText(), "ab");
}

TEST_F(Services, ClipboardThatCannotBeOpenedGivesFalseAndEmpty) {
  EXPECT_EQ(tu::ClipboardText(), "");  // nothing placed yet
  tt::FailClipboard(true);
  EXPECT_FALSE(tu::PutClipboardText("x"));
  // Reading gives the same empty text for a clipboard that cannot be opened as for one with
  // nothing on it, so a caller cannot tell the two apart. Only placing text reports failure.
  EXPECT_EQ(tu::ClipboardText(), "");
  EXPECT_TRUE(tt::MessageBoxesShown().empty());
}

// ---- File names and texts ------------------------------------------------------------------------

TEST_F(Services, FileNamePartSplitsAtTheLastFolderAndDot) {
  struct Case {
    const char* path;
    const char* directory;
    const char* filename;
    const char* extension;
    const char* name_and_extension;
  };
  // The directory keeps its closing slash and the split is at the last dot: "b.tar.gz" gives the
  // name "b.tar" and the extension "gz". Without a dot in the file name, the name is empty
  // although name and extension together still give "b".
  const Case cases[] = {
      {"/a/b.txt", "/a/", "b", "txt", "b.txt"},
      {"b.tar.gz", "", "b.tar", "gz", "b.tar.gz"},
      {"/a/b", "/a/", "", "/a/b", "b"},        // no dot: the whole path is the extension
      {"/a.d/b", "/a.d/", "", "/a.d/b", "b"},  // a dot in a folder name does not count
      {"Resources/", "Resources/", "", "Resources/", ""},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(tu::FileNamePart(c.path, "DIRECTORY"), c.directory);
    // The part words are matched in either case, which is why the calls here mix upper and lower
    // case.
    EXPECT_EQ(tu::FileNamePart(c.path, "filename"), c.filename);
    // The accepted word is spelled with a "t"; the dictionary spelling "EXTENSION" counts as
    // unknown and gives an empty text.
    EXPECT_EQ(tu::FileNamePart(c.path, "Extention"), c.extension);
    EXPECT_EQ(tu::FileNamePart(c.path, "FILENAME+EXTENTION"), c.name_and_extension);
    EXPECT_EQ(tu::FileNamePart(c.path, "EXTENSION"), "");  // only the words the callers use
  }
}

TEST_F(Services, RemoveCharacterDropsEveryOccurrence) {
  EXPECT_EQ(tu::RemoveCharacter("a-b--c-", '-'), "abc");
  // The character is a single byte, so a code page letter above 0x7F can be removed just like an
  // ASCII one.
  EXPECT_EQ(tu::RemoveCharacter("\xC1x\xC1", '\xC1'), "x");
}

// Comparing bytes as unsigned puts 0xC1 (193) and 0xE1 (225) behind "b" (98). As signed values
// they would be negative and come before "B". Both copies of "b" must survive the sort.
TEST_F(Services, SortTextsSortsBytesUnsignedAndWritesItsBounds) {
  std::vector<std::string> list = {"\xE1", "b", "B", "a", "", "ab", "b", "\xC1"};
  ::testing::internal::CaptureStdout();
  tu::SortTexts(list);
  // The bounds are written counting from 1, so eight texts give 1 and 8.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "LEFT=1 RIGHT=8\n");
  const std::vector<std::string> sorted = {"", "B", "a", "ab", "b", "b", "\xC1", "\xE1"};
  EXPECT_EQ(list, sorted);

  std::vector<std::string> empty;
  ::testing::internal::CaptureStdout();
  tu::SortTexts(empty);
  // An empty list still writes its line; the right bound 0, below the left bound 1, marks that
  // there is nothing to sort.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "LEFT=1 RIGHT=0\n");
}

// ---- Programs ------------------------------------------------------------------------------------

TEST_F(Services, SplitCommandLineHonoursDoubleQuotes) {
  using Words = std::vector<std::string>;
  // Spaces and tabs part the words unless they stand between double quotes. The quotes themselves
  // are dropped and may begin inside a word, an empty pair gives an empty word, and an unclosed
  // quote reaches to the end of the line.
  const std::pair<const char*, Words> cases[] = {
      {"", {}},
      {"  \t ", {}},
      {"a b\t c", {"a", "b", "c"}},
      {"\"/opt/My Browser/run\" -s", {"/opt/My Browser/run", "-s"}},
      {"say \"hello world\"!", {"say", "hello world!"}},
      {"a \"\" b", {"a", "", "b"}},
      {"\"unterminated arg", {"unterminated arg"}},
      {"a\\\"b", {"a\"b"}},                    // a backslash makes the quote plain
      {"a\\\\\"b c\"", {"a\\b c"}},            // a pair of backslashes gives one, the quote groups
      {"C:\\dir\\x.exe", {"C:\\dir\\x.exe"}},  // other backslashes stay
      {"\xC1\xE1 \"\xE2 \xE3\"", {"\xC1\xE1", "\xE2 \xE3"}},
  };
  for (const auto& [line, words] : cases) {
    EXPECT_EQ(tu::SplitCommandLine(line), words) << line;
  }
}

// The result tells only whether the program could be started. A missing path, a name not found and
// an empty line all give false, and no box appears, so telling the user is left to the caller.
TEST_F(Services, RunAndWaitTellsWhetherTheProgramStarted) {
  EXPECT_TRUE(tu::RunAndWait("/bin/true", true));
  EXPECT_TRUE(tu::RunAndWait("false", false));  // started, whatever it answered
  EXPECT_FALSE(tu::RunAndWait("/no/such/program --x", true));
  EXPECT_FALSE(tu::RunAndWait("velmora-no-such-program", true));
  EXPECT_FALSE(tu::RunAndWait("", true));
  EXPECT_TRUE(tt::MessageBoxesShown().empty());
}

TEST_F(Services, HiddenProgramsWriteNothingToOurOutput) {
  ::testing::internal::CaptureStdout();
  // The captured output is that of the whole process, which a child inherits, so the text of a
  // visible program lands in it. The second argument decides whether the child is cut off from it.
  EXPECT_TRUE(tu::RunAndWait("echo shown", false));
  EXPECT_TRUE(tu::RunAndWait("echo hidden", true));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "shown\n");
}

TEST_F(Services, RunAndWaitPassesArgumentsWithoutAShell) {
  TempFolder folder;
  // A shell would end the command at the semicolon and run "echo x" on its own. Passed on
  // directly, space and semicolon are just part of one file name.
  const fs::path target = folder.path() / "a b;echo x";
  EXPECT_TRUE(tu::RunAndWait("/usr/bin/touch \"" + target.string() + "\"", true));
  EXPECT_TRUE(fs::exists(target));
  // Counts the entries of the folder: exactly one shows that the name was not split into several
  // files.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST_F(Services, StartProcessRunsInTheProgramsFolder) {
  TempFolder folder;
  fs::create_directory(folder.path() / "bin");
  // A link gives the program a folder of its own. The files named without a path must then appear
  // in "bin", next to the link, and not where touch itself lives.
  fs::create_symlink("/usr/bin/touch", folder.path() / "bin" / "mytouch");

  // The files are looked for as soon as the call returns, so the program must have finished by
  // then. The quoted argument arrives as one name with its space.
  const int32_t pid =
      tu::StartProcess((folder.path() / "bin" / "mytouch").string(), "made.txt \"with space\"", 0, true);
  EXPECT_GT(pid, 0);
  EXPECT_TRUE(fs::exists(folder.path() / "bin" / "made.txt"));
  EXPECT_TRUE(fs::exists(folder.path() / "bin" / "with space"));

  // A relative program still names the same file after the move to its folder.
  const fs::path here = fs::current_path();
  fs::current_path(folder.path());
  EXPECT_GT(tu::StartProcess("bin/mytouch", "relative.txt", 5, true), 0);
  // The current folder belongs to the whole process, so it is put back before the temporary folder
  // is removed and before other tests use relative paths.
  fs::current_path(here);
  EXPECT_TRUE(fs::exists(folder.path() / "bin" / "relative.txt"));
  EXPECT_TRUE(tt::MessageBoxesShown().empty());
}

// Unlike RunAndWait, a failed start here shows a box by itself, and the process number 0 tells the
// caller. A missing program and an empty name each add one box.
TEST_F(Services, StartProcessFailureShowsTheWarningBox) {
  EXPECT_EQ(tu::StartProcess("/no/such/program", "x", 5, true), 0);
  EXPECT_EQ(tu::StartProcess("", "", 5, false), 0);
  const auto& shown = tt::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Error Creating Process");
  // The space at the end belongs to the text; nothing follows it, not even the program's name.
  EXPECT_EQ(shown[0].text, "Could not create process ");
  EXPECT_EQ(shown[0].icon, "!");
  EXPECT_EQ(shown[0].buttons, std::vector<std::string>{"OK"});
}

TEST_F(Services, RunProgramStartsWithoutWaiting) {
  TempFolder folder;
  const fs::path target = folder.path() / "started";
  // The call returns no result and may come back before the file exists, hence the wait below.
  tu::RunProgram("/usr/bin/touch \"" + target.string() + "\"", "hidden");
  tu::RunProgram("/no/such/program", "normal");  // reports nothing
  // The child runs on its own; give it a generous while to leave its mark.
  for (int i = 0; i < 1000 && !fs::exists(target); ++i) usleep(10000);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_TRUE(tt::MessageBoxesShown().empty());
}

TEST_F(Services, OpenDocumentNeverHandsTheOpenerAnOption) {
  EXPECT_EQ(tu::OpenDocumentCommand("notes.txt"), (std::vector<std::string>{"xdg-open", "notes.txt"}));
  // A name that begins with a dash would be read as an option, so it gets "./" in front, which
  // names the same file. Only the command is built here; nothing is opened.
  EXPECT_EQ(tu::OpenDocumentCommand("--help"), (std::vector<std::string>{"xdg-open", "./--help"}));
}

// ---- Administrative operations ------------------------------------------------------------------

class AdminServices : public Services {
 protected:
  void SetUp() override {
    // The base reset comes first so that the runner below is installed into a freshly reset layer.
    Services::SetUp();
    // Notes each command instead of running it, and returns true as if it had succeeded. It refers
    // to the fixture's own list, so it may be called only while the test object lives.
    tu::SetSystemCommandRunner([this](const std::vector<std::string>& arguments) {
      commands.push_back(arguments);
      return true;
    });
  }
  std::vector<std::vector<std::string>> commands;
};

TEST_F(AdminServices, PowerDownAsksTheServiceManagerWhenItIsThere) {
  TempFolder folder;
  const std::string manager = (folder.path() / "systemctl").string();
  // The file needs only to exist: it is plain text and no program. The unnamed stream closes at
  // the end of the statement, so the file is in place before the calls.
  std::ofstream(manager) << "present";
  tu::SetShutdownProgram(manager);
  tu::ShutDownComputer();
  tu::RestartComputer();
  EXPECT_EQ(commands, (std::vector<std::vector<std::string>>{{manager, "poweroff"}, {manager, "reboot"}}));
  EXPECT_EQ(tt::TotalSlept(), 0u);
}

TEST_F(AdminServices, PowerDownWithoutTheManagerForcesItAfterTenSeconds) {
  tu::SetShutdownProgram("/no/such/systemctl");
  tu::ShutDownComputer();
  // The ten seconds are milliseconds on the counted clock, so the test does not really wait. The
  // total keeps growing: after the restart it is 10000 + 10000 = 20000.
  EXPECT_EQ(tt::TotalSlept(), 10000u);
  tu::RestartComputer();
  EXPECT_EQ(tt::TotalSlept(), 20000u);
  EXPECT_EQ(commands, (std::vector<std::vector<std::string>>{{"poweroff", "-f"}, {"reboot", "-f"}}));
}

TEST_F(AdminServices, LogOffEndsThisUsersSession) {
  tu::LogOffForced();
  // The session is named by the numeric user id written as decimal text.
  EXPECT_EQ(commands,
            (std::vector<std::vector<std::string>>{{"loginctl", "terminate-user", std::to_string(getuid())}}));
}

// An unknown or empty name fails whether the right is asked for or given up, and known names match
// in either case. No command is run for it.
TEST_F(AdminServices, EnableRightKnowsTheWindowSystemsNames) {
  EXPECT_FALSE(tu::EnableRight("SeNoSuchPrivilege", true));
  EXPECT_FALSE(tu::EnableRight("", false));
  // Giving a right up always works, whoever runs the tests.
  EXPECT_TRUE(tu::EnableRight("SeShutdownPrivilege", false));
  EXPECT_TRUE(tu::EnableRight("seshutdownprivilege", false));
  EXPECT_TRUE(commands.empty());
}

// ---- Clocks and the rest ------------------------------------------------------------------------

TEST_F(Services, CurrentDateAndTimeAreThisMomentsLocalTime) {
  const time_t before = time(nullptr);
  const tu::Date date = tu::CurrentDate();
  const tu::TimeOfDay now = tu::CurrentTime();
  // The moment noted before the calls is converted on its own, so the layer's date is compared
  // with one it did not compute.
  tm expected{};
  localtime_r(&before, &expected);
  // Only a run across midnight could see two different days.
  if (expected.tm_hour == 23 && expected.tm_min == 59) GTEST_SKIP() << "too close to midnight";
  // The C library counts years from 1900 and months from 0: a year of 124 and a month of 0 mean
  // January 2024. The weekday counts from Sunday as 0 in both.
  EXPECT_EQ(date.year, expected.tm_year + 1900);
  EXPECT_EQ(date.month, expected.tm_mon + 1);
  EXPECT_EQ(date.day, expected.tm_mday);
  EXPECT_EQ(date.day_of_week, expected.tm_wday);
  EXPECT_GE(date.year, 2024);
  EXPECT_EQ(now.hour, expected.tm_hour);
  EXPECT_GE(now.minute, 0);
  EXPECT_LE(now.minute, 59);
  EXPECT_LE(now.second, 59);
  EXPECT_GE(now.millisecond, 0);
  EXPECT_LE(now.millisecond, 999);
}

TEST_F(Services, PauseAndBeepTakeTheirTimeOnTheClock) {
  // After the reset the clock stands at 0 and only such calls move it, so exact values can be
  // expected.
  tu::Pause(2700);
  EXPECT_EQ(tu::TickCount(), 2700u);
  ::testing::internal::CaptureStdout();
  // The beep writes the bell character and takes its length on the same clock: 2700 + 300 = 3000.
  // The pitch leaves no trace in the output.
  tu::PlayBeep(440, 300);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\a");
  EXPECT_EQ(tt::TotalSlept(), 3000u);
}

TEST_F(Services, AboutAndOpenFileDialogShowTheirBoxes) {
  EXPECT_EQ(tu::UnitVersion(), "0.923");
  // The first two texts are the maker and the contact shown in the about box; the third is the
  // name kept as the clipboard property.
  tu::SetProgramIdentity({"the Velmora team", "the issue tracker", "VELMORA_CLIPBOARD"});
  tu::ShowAbout();
  tu::OpenFileDialog();
  const auto& shown = tt::MessageBoxesShown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Tavix`s Unit");
  EXPECT_EQ(shown[0].text, "Using tavixunit version 0.923 made by the Velmora team\nContact: the issue tracker");
  // 4096 is the "SYSTEM" modality alone, without an icon and with the plain "OK" button.
  EXPECT_EQ(shown[0].style, 4096);
  EXPECT_EQ(shown[1].caption, "Tavixunit ");
  EXPECT_EQ(shown[1].text, "Function not implemented fully yet !");
}

TEST_F(Services, AboutWithoutAProgramIdentityNamesOnlyTheLayer) {
  tu::SetProgramIdentity({"someone", "", "X"});
  // The reset has to drop the identity just set. The about text then loses both the maker and the
  // contact line, and the property name is the layer's own again.
  tu::ResetPlatformState();
  EXPECT_EQ(tu::CurrentProgramIdentity().clipboard_property, "TAVIXUNIT_CLIPBOARD");
  tu::ShowAbout();
  ASSERT_EQ(tt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(tt::MessageBoxesShown()[0].text, "Using tavixunit version 0.923");
}

TEST_F(Services, OpenFileDialogWritesTheEmptyNameAndItsErrorWord) {
  tu::CreateMainWindow("t", 1000, 760, 0);
  tu::SetTextCursor(0, 100);
  tu::OpenFileDialog();
  // Each written line moves the cursor by the font's height and one more pixel, so two lines end
  // at 100 + 2 * line.
  const int32_t line = tu::TextHeight("?") + 1;
  EXPECT_EQ(tu::TextCursorY(), 100 + 2 * line);
  // The empty name leaves its line untouched; the error word is drawn on the next one.
  bool drawn_on_name_line = false;
  bool drawn_on_word_line = false;
  for (int32_t x = 0; x < 1000; ++x) {
    for (int32_t y = 0; y < line; ++y) {
      // Untouched pixels are 0, so one other value anywhere in the strip proves that something was
      // drawn there. Both strips have the same height and lie directly below each other.
      drawn_on_name_line = drawn_on_name_line || tt::SurfacePixel(x, 100 + y) != 0;
      drawn_on_word_line = drawn_on_word_line || tt::SurfacePixel(x, 100 + line + y) != 0;
    }
  }
  EXPECT_FALSE(drawn_on_name_line);
  EXPECT_TRUE(drawn_on_word_line);
}

TEST_F(Services, ElevationManifestIsNeverWrittenHere) {
  TempFolder folder;
  const std::string program = (folder.path() / "velmora").string();
  tu::WriteElevationManifest(program);
  EXPECT_FALSE(fs::exists(program + ".manifest"));
  EXPECT_TRUE(tt::MessageBoxesShown().empty());
}

// A library's error goes through the program's hook in place of the box; one that ends the program
// ends it after the hook, with its own exit code.
TEST_F(Services, ErrorReportsGoThroughTheHookAndEndWhereTheySay) {
  std::vector<tu::ErrorReport> reports;
  // With no hook set, the report becomes a message box with its caption, text and icon.
  tu::ReportError({"qim", "QimFiles", "shown by default", "!", "APPLICATION"});
  ASSERT_EQ(tt::MessageBoxesShown().size(), 1u);
  EXPECT_EQ(tt::MessageBoxesShown()[0].caption, "QimFiles");
  EXPECT_EQ(tt::MessageBoxesShown()[0].text, "shown by default");
  EXPECT_EQ(tt::MessageBoxesShown()[0].icon, "!");

  tu::SetErrorHook([&reports](const tu::ErrorReport& report) { reports.push_back(report); });
  tu::ReportError({"tavixgui", " ", "to the hook", "I", ""});
  // In the tests the end of the program arrives as a ProgramExit exception carrying the exit code,
  // so the test can go on after it. Returning normally from the call would be an error.
  try {
    tu::ReportFatalError({"tavixgui", "", "TavixGUI: cannot read: x", "", "", 5});
    ADD_FAILURE() << "the program did not end";
  } catch (const tt::ProgramExit& end) {
    EXPECT_EQ(end.code, 5);
  }
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].library, "tavixgui");
  EXPECT_EQ(reports[0].text, "to the hook");
  EXPECT_EQ(reports[1].exit_code, 5);
  EXPECT_EQ(tt::MessageBoxesShown().size(), 1u);  // the hook showed nothing

  tu::ResetPlatformState();  // the default again
  ::testing::internal::CaptureStderr();
  // Without a hook, this report with its empty caption is written to the error output as one line,
  // and the program still ends.
  EXPECT_THROW(tu::ReportFatalError({"tavixgui", "", "TavixGUI: cannot read: y", "", "", 5}), tt::ProgramExit);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "TavixGUI: cannot read: y\n");
}

// Every error of the layer reaches the program's hook, with the caption, text and icon of its box
// (or its line) and its exit code, and nothing is shown beside the hook.
TEST_F(Services, TheLayersErrorsGoOnlyThroughTheHook) {
  // Flattens a report into one text so that a mismatch shows all fields together. "|!||-1" at the
  // end means the icon "!", no style, and -1 for a report after which the program goes on.
  const auto said = [](const tu::ErrorReport& r) {
    return r.library + "|" + r.caption + "|" + r.text + "|" + r.icon + "|" + r.style + "|" +
           std::to_string(r.exit_code);
  };
  const struct {
    const char* what;
    std::function<void()> cause;
    std::vector<std::string> reports;
    int32_t exit_code;  // tu::kGoesOn: the program goes on
  } cases[] = {
      {"a program that does not start",
       [] { tu::StartProcess("/no/such/program", "x", 5, true); },
       {"tavixunit|Error Creating Process|Could not create process |!||-1"},
       tu::kGoesOn},
      {"the open-file dialog",
       [] { tu::OpenFileDialog(); },
       {"tavixunit|Tavixunit |Function not implemented fully yet !|||-1"},
       tu::kGoesOn},
      {"a scale too large for the screen",
       [] {
         // A window of 1000 by 760 at scale 2 would need 2000 by 1520, more than 1920 by 1080 both
         // ways. The scale is requested before the window is created, as it is checked then.
         tt::SetScreenSize(1920, 1080);
         tu::RequestWindowScale(2);
         tu::CreateMainWindow("t", 1000, 760, 0);
       },
       {"tavixunit||scale 2 does not fit a 1920x1080 screen; scale 1 used|||-1"},
       tu::kGoesOn},
      {"a window that cannot be created",
       [] {
         // This one failure gives two reports: first a line without a caption, then the box, which
         // carries exit code 1 and ends the program.
         tt::FailWindowCreation(true);
         tu::CreateMainWindow("Broken", 1000, 760, 0);
       },
       {"tavixunit||Window Creation failed: Could not register new window|||-1",
        "tavixunit|Window Creation failed|Could not register new window|!||1"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture resets only once for the whole test, so each round clears the last one's window,
    // failures and hook itself. It must come before SetErrorHook, since a reset puts the default
    // back.
    velmora_test::ResetAll<velmora_test::Layer::kPlatform>();
    std::vector<std::string> reports;
    tu::SetErrorHook([&](const tu::ErrorReport& report) { reports.push_back(said(report)); });
    ::testing::internal::CaptureStderr();
    // Stays at this value unless an exception brings another code.
    int32_t exit_code = tu::kGoesOn;
    try {
      c.cause();
    } catch (const tt::ProgramExit& end) {
      exit_code = end.code;
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(exit_code, c.exit_code);
    EXPECT_TRUE(tt::MessageBoxesShown().empty());
  }
}

}  // namespace
