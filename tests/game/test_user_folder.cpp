/*
 * Checks how the program picks the folder it plays in: the current one if it is already a game
 * folder, otherwise the player's own, filled with links to the installed data, and the data itself
 * when the player's cannot be used. The tests go from the parts (command line, player's folder,
 * search for the data, preparing the folder) to whole starts through Start. Environment, program
 * path and current folder belong to the whole process, so SetUp sets them anew before each fixture
 * test. A last test holds the help text against the action table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/files/user_folder.h"
#include "game/play/actions.h"
#include "halloffame/halloffame.h"
#include "platform/testing.h"
#include "support/environment_variable.h"
#include "support/scratch_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using velmora_test::ReadWholeFile;
using velmora_test::WriteWholeFile;

using velmora_test::EnvironmentVariable;

// Each test gets a scratch folder holding an install tree (prefix/bin, prefix/share/velmora with
// files like the generated ones) and an empty home folder.
class GameFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    tavixunit::testing::ResetHeadless();
    ResetUserFolderModule();
    scratch_.emplace("velmora-folders");
    // current_path() reports a path with symbolic links resolved, so the root is resolved too;
    // otherwise the comparisons would fail where the temporary folder is reached through a link.
    root_ = fs::canonical(scratch_->path());
    data_ = root_ / "prefix/share/velmora";
    MakeGameData(data_);
    // No program file is made here; the path alone leads from prefix/bin to prefix/share/velmora.
    SetProgramPath((root_ / "prefix/bin/velmora").string());
    fs::create_directories(root_ / "home");
    home_.Set((root_ / "home").c_str());
    // Unset so that HOME decides, and so that a value from the tester's own environment cannot
    // send a start into their real folder.
    data_home_.Set(nullptr);
    fs::create_directories(root_ / "elsewhere");
    fs::current_path(root_ / "elsewhere");
  }
  void TearDown() override {
    ResetUserFolderModule();
    scratch_.reset();
  }

  static void MakeGameData(const fs::path& folder) {
    fs::create_directories(folder / "Sounds");
    fs::create_directories(folder / "Resources/skin1");
    WriteWholeFile(folder / "ancient", "tiles");
    WriteWholeFile(folder / "velmora", "splash");
    WriteWholeFile(folder / "Sounds/gong.wav", "gong");
    WriteWholeFile(folder / "Resources/skin1/colours.dat", "colours");
  }
  fs::path PlayerFolderOf(const fs::path& home) const { return home / ".local/share/velmora"; }

  // Runs the program's first call with these arguments; its printed texts are kept.
  int32_t Start(std::vector<std::string> arguments = {}) {
    // Put in front as argv[0] before the pointers are taken, because an insertion may move the
    // strings they point to.
    arguments.insert(arguments.begin(), "velmora");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Gives kRunGame when the game is to go on, otherwise the exit code: 0 for help and version, 2
    // for wrong use. The call may also change the current folder.
    const int32_t code = EnterGameFolder(static_cast<int>(argv.size()), argv.data());
    out_ = ::testing::internal::GetCapturedStdout();
    err_ = ::testing::internal::GetCapturedStderr();
    return code;
  }

  std::optional<velmora_test::ScratchFolder> scratch_;
  EnvironmentVariable home_{"HOME"};
  EnvironmentVariable data_home_{"XDG_DATA_HOME"};
  fs::path root_;
  fs::path data_;
  std::string out_;
  std::string err_;
};

TEST(CommandLineWords, OnlyHelpAndVersionAreKnown) {
  struct Case {
    std::vector<std::string> arguments;
    CommandLine expected;
  };
  // Words are matched exactly, case included, and two known words together are wrong use. An empty
  // argument still counts as one, so it is wrong use, while no argument at all is a plain run.
  const std::vector<Case> cases = {
      {{}, CommandLine::kRun},
      {{"--help"}, CommandLine::kHelp},
      {{"--version"}, CommandLine::kVersion},
      {{"--HELP"}, CommandLine::kWrongUse},
      {{"-x"}, CommandLine::kWrongUse},
      {{"help"}, CommandLine::kWrongUse},
      {{""}, CommandLine::kWrongUse},
      {{"--help", "--version"}, CommandLine::kWrongUse},
      {{"--version", "extra"}, CommandLine::kWrongUse},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadCommandLine(c.arguments), c.expected) << ::testing::PrintToString(c.arguments);
  }
}

TEST_F(GameFolders, PlayerFolderFollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    const char* data_home;
    const char* home;
    std::string expected;
  };
  // An absolute XDG_DATA_HOME wins and gets /velmora appended, without doubling a closing slash.
  // Empty and relative values count as unset and fall back to HOME plus .local/share/velmora. With
  // neither usable the result is empty, meaning no folder.
  const std::vector<Case> cases = {
      {nullptr, "/home/ann", "/home/ann/.local/share/velmora"},
      {"/srv/ann/data", "/home/ann", "/srv/ann/data/velmora"},
      {"/srv/ann/data/", "/home/ann", "/srv/ann/data/velmora"},
      {"", "/home/ann", "/home/ann/.local/share/velmora"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/velmora"},
      {"/srv/ann/data", nullptr, "/srv/ann/data/velmora"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    data_home_.Set(c.data_home);
    home_.Set(c.home);
    EXPECT_EQ(PlayerFolder(), c.expected)
        << (c.data_home ? c.data_home : "(unset)") << " / " << (c.home ? c.home : "(unset)");
  }
}

TEST_F(GameFolders, GameFolderIsOneThatHoldsTheTileSheet) {
  // A folder named ancient does not count, nor does a link that leads nowhere. A link to the file
  // has to count, because a folder made by PreparePlayerFolder holds its tile sheet as a link.
  fs::create_directories(root_ / "sheet_is_folder/ancient");
  fs::create_directories(root_ / "linked");
  fs::create_symlink(data_ / "ancient", root_ / "linked/ancient");
  fs::create_directories(root_ / "dangling");
  fs::create_symlink(root_ / "nowhere/ancient", root_ / "dangling/ancient");
  struct Case {
    std::string folder;
    bool expected;
  };
  const std::vector<Case> cases = {
      {data_.string(), true},
      {(root_ / "linked").string(), true},
      {(root_ / "sheet_is_folder").string(), false},
      {(root_ / "dangling").string(), false},
      {(root_ / "home").string(), false},
      {(root_ / "missing").string(), false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsGameFolder(c.folder), c.expected) << c.folder;
}

TEST_F(GameFolders, DataIsLookedForBesideTheProgramFirst) {
  // The last two parts of the program's path are replaced by share/velmora. The second candidate
  // does not depend on that path, so it is the one left when the path is empty.
  const std::vector<std::string> candidates = DataFolderCandidates("/opt/velmora/bin/velmora");
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0], "/opt/velmora/share/velmora");
  EXPECT_EQ(DataFolderCandidates(""), std::vector<std::string>{candidates[1]});  // the built-in prefix

  fs::create_directories(root_ / "empty");
  EXPECT_EQ(FindDataFolder({(root_ / "empty").string(), data_.string()}), data_.string());
  EXPECT_EQ(FindDataFolder({(root_ / "missing").string(), (root_ / "empty").string()}), "");
}

TEST_F(GameFolders, FreshFolderLinksEveryEntryOfTheData) {
  // Neither a nor a/b exists yet, so the parents have to be made too. An empty return means
  // success; a failure returns its reason as text.
  const fs::path folder = root_ / "a/b/velmora";
  ASSERT_EQ(PreparePlayerFolder(folder.string(), data_.string()), "");
  for (const char* name : {"ancient", "velmora", "Sounds", "Resources"}) {
    ASSERT_TRUE(fs::is_symlink(folder / name)) << name;
    EXPECT_EQ(fs::read_symlink(folder / name), data_ / name) << name;
  }
  EXPECT_EQ(ReadWholeFile(folder / "Resources/skin1/colours.dat"), "colours");
  // A new player starts with an empty Hall of Fame of their own, not a link and not the message
  // for a lost file.
  EXPECT_FALSE(fs::is_symlink(folder / "highscores.ini"));
  EXPECT_EQ(ReadWholeFile(folder / "highscores.ini"), halloffame::EmptyHallOfFameFile());
  // Nothing else is left behind, the write check's file included.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 5);
  // A folder that is there already and lost its Hall of Fame gets none: the game says it is gone.
  fs::remove(folder / "highscores.ini");
  ASSERT_EQ(PreparePlayerFolder(folder.string(), data_.string()), "");
  EXPECT_FALSE(fs::exists(folder / "highscores.ini"));
}

TEST_F(GameFolders, PlayersOwnFilesStayAndOldLinksArePointedAgain) {
  const fs::path folder = root_ / "player";
  fs::create_directories(folder / "Resources/myskin");
  WriteWholeFile(folder / "highscores.ini", "kept");
  WriteWholeFile(folder / "Resources/myskin/colours.dat", "mine");
  // Links are not taken for the player's own files: whether they lead nowhere or elsewhere, they
  // are pointed at the current data, while the real folder Resources is left alone.
  fs::create_symlink(root_ / "old-prefix/share/velmora/ancient", folder / "ancient");  // dangling
  fs::create_symlink(root_ / "home", folder / "velmora");                              // elsewhere
  ASSERT_EQ(PreparePlayerFolder(folder.string(), data_.string()), "");
  EXPECT_EQ(ReadWholeFile(folder / "highscores.ini"), "kept");
  EXPECT_FALSE(fs::is_symlink(folder / "Resources"));
  EXPECT_EQ(ReadWholeFile(folder / "Resources/myskin/colours.dat"), "mine");
  EXPECT_EQ(fs::read_symlink(folder / "ancient"), data_ / "ancient");
  EXPECT_EQ(fs::read_symlink(folder / "velmora"), data_ / "velmora");
  EXPECT_EQ(fs::read_symlink(folder / "Sounds"), data_ / "Sounds");
  // A second start changes nothing.
  ASSERT_EQ(PreparePlayerFolder(folder.string(), data_.string()), "");
  EXPECT_EQ(ReadWholeFile(folder / "ancient"), "tiles");
}

TEST_F(GameFolders, UnusableFolderGivesTheReason) {
  WriteWholeFile(root_ / "a-file", "x");
  fs::create_directories(root_ / "locked");
  fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    std::string folder;
    std::string reason;
    bool needs_permissions;  // root writes into any folder whatever its permission bits say
  };
  // A file in the way, at the path itself or above it, is reported as a folder that cannot be
  // created. /proc/self and locked do exist, so they pass that step and fail at writing.
  const std::vector<Case> cases = {
      {(root_ / "a-file/velmora").string(), "cannot be created", false},
      {(root_ / "a-file").string(), "cannot be created", false},
      {"/proc/self", "cannot be written", false},  // a file system that takes no new files
      {(root_ / "locked").string(), "cannot be written", true},
      {(root_ / "locked/velmora").string(), "cannot be created", true},
  };
  for (const Case& c : cases) {
    if (c.needs_permissions && geteuid() == 0) continue;
    const std::string reason = PreparePlayerFolder(c.folder, data_.string());
    EXPECT_NE(reason.find(c.reason), std::string::npos) << c.folder << ": " << reason;
  }
  // Given back so that the scratch folder can be cleared; the check below then shows that the
  // failed tries left nothing behind.
  fs::permissions(root_ / "locked", fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(root_ / "locked"));
}

TEST_F(GameFolders, StartedOutsideAGameFolderPlaysInThePlayersFolder) {
  ASSERT_EQ(Start(), kRunGame);
  const fs::path folder = PlayerFolderOf(root_ / "home");
  EXPECT_EQ(fs::current_path(), folder);
  EXPECT_TRUE(IsGameFolder("."));
  EXPECT_EQ(ReadWholeFile("Sounds/gong.wav"), "gong");
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
  EXPECT_EQ(err_, "");

  // Another player gets a folder of their own; the first one's Hall of Fame stays theirs.
  WriteWholeFile(folder / "highscores.ini", "first player's");
  fs::create_directories(root_ / "home2");
  home_.Set((root_ / "home2").c_str());
  // The first start left the current folder at the first player's, which counts as a game folder,
  // so a second start from there would stay in it.
  fs::current_path(root_ / "elsewhere");
  ASSERT_EQ(Start(), kRunGame);
  EXPECT_EQ(fs::current_path(), PlayerFolderOf(root_ / "home2"));
  EXPECT_EQ(ReadWholeFile("highscores.ini"), halloffame::EmptyHallOfFameFile());
  EXPECT_EQ(ReadWholeFile(folder / "highscores.ini"), "first player's");
}

TEST_F(GameFolders, StartedInsideAGameFolderStaysThere) {
  fs::create_directories(root_ / "build/game");
  WriteWholeFile(root_ / "build/game/ancient", "tiles");
  fs::current_path(root_ / "build/game");
  ASSERT_EQ(Start(), kRunGame);
  EXPECT_EQ(fs::current_path(), root_ / "build/game");
  EXPECT_FALSE(fs::exists(root_ / "home/.local"));
}

TEST_F(GameFolders, UnusableFolderIsReportedAndTheGameStartsInTheData) {
  // A file called .local keeps .local/share/velmora from being made for root as well, so this
  // needs no permission bits.
  WriteWholeFile(root_ / "home/.local", "a file where a folder should be");
  ASSERT_EQ(Start(), kRunGame);
  const std::string folder = PlayerFolderOf(root_ / "home").string();
  const auto& boxes = tavixunit::testing::MessageBoxesShown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(folder), std::string::npos) << boxes[0].text;
  EXPECT_EQ(boxes[0].icon, "!");
  // One line on standard error, naming the folder.
  EXPECT_EQ(err_.find('\n'), err_.size() - 1) << err_;
  EXPECT_NE(err_.find(folder), std::string::npos) << err_;
  EXPECT_EQ(fs::current_path(), data_);
}

TEST_F(GameFolders, NoHomeAtAllIsReportedToo) {
  home_.Set(nullptr);
  ASSERT_EQ(Start(), kRunGame);
  EXPECT_EQ(tavixunit::testing::MessageBoxesShown().size(), 1u);
  EXPECT_NE(err_.find("HOME"), std::string::npos) << err_;
  EXPECT_EQ(fs::current_path(), data_);
}

TEST_F(GameFolders, MissingDataIsNamedButThePlayersFolderIsStillMade) {
  // Nothing exists under bare, which leaves the built-in candidate. What lies there depends on the
  // machine, hence the skip when it holds a game.
  SetProgramPath((root_ / "bare/bin/velmora").string());
  const std::string built_in = DataFolderCandidates("").back();
  if (IsGameFolder(built_in)) GTEST_SKIP() << "an installed game is present at " << built_in;
  ASSERT_EQ(Start(), kRunGame);
  // Unlike an unusable player's folder, missing data is told on standard error alone, with the
  // place that was searched and without a message box.
  EXPECT_NE(err_.find("not found"), std::string::npos) << err_;
  EXPECT_NE(err_.find((root_ / "bare/share/velmora").string()), std::string::npos) << err_;
  EXPECT_EQ(fs::current_path(), PlayerFolderOf(root_ / "home"));
  EXPECT_TRUE(tavixunit::testing::MessageBoxesShown().empty());
}

TEST_F(GameFolders, HelpVersionAndWrongUseEndBeforeAnyFolderIsTouched) {
  struct Case {
    std::vector<std::string> arguments;
    int32_t code;
    std::string out;
    std::string err;
  };
  // Wrong use sends the help to standard error and leaves standard output empty. The word named is
  // the one that was not accepted: for --help now that is now, not the known word before it.
  const std::vector<Case> cases = {
      {{"--help"}, 0, HelpText(), ""},
      {{"--version"}, 0, VersionText(), ""},
      {{"--fullscreen"}, 2, "", "velmora: unknown option '--fullscreen'\n" + HelpText()},
      {{"--help", "now"}, 2, "", "velmora: unknown option 'now'\n" + HelpText()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Start(c.arguments), c.code) << c.arguments[0];
    EXPECT_EQ(out_, c.out) << c.arguments[0];
    EXPECT_EQ(err_, c.err) << c.arguments[0];
    EXPECT_EQ(fs::current_path(), root_ / "elsewhere");
  }
  EXPECT_FALSE(fs::exists(root_ / "home/.local"));
  EXPECT_NE(HelpText().find("Usage: velmora"), std::string::npos);
  EXPECT_EQ(VersionText().rfind("velmora ", 0), 0u);
}

// The help's keys come from the action table: each key on a line of its own with what it does.
TEST(HelpText, ListsEveryKeyOfTheActionTable) {
  const std::string help = HelpText();
  int32_t keys = 0;
  for (const Action& action : Actions()) {
    if (action.key.code == 0) continue;
    ++keys;
    const size_t at = help.find(std::string(action.summary) + "\n");
    ASSERT_NE(at, std::string::npos) << action.name;
    // Cuts out what stands between the line break before the summary and the summary. If a break
    // at 0 is followed by two spaces, F3, two spaces and the summary at 7, six characters from 1
    // are taken. On the very first line npos + 1 wraps to 0, so the cut starts at the beginning.
    const std::string line = help.substr(help.rfind('\n', at) + 1, at - help.rfind('\n', at) - 1);
    EXPECT_EQ(line.rfind(std::string("  ") + action.key.name, 0), 0u) << line;
  }
  // Keeps the test from passing on a table in which no action has a key.
  EXPECT_GE(keys, 6) << "H, Control-Z, S, F3, P and F11 at least";
}

}  // namespace
}  // namespace velmora
