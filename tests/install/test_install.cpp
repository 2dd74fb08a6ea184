// The installed program under Xvfb: `cmake --install` into a temporary prefix made read-only, then
// the installed program started as a player would start it, with HOME an empty folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "install_support.h"
#include "platform/window/xvfb.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
namespace xv = velmora::xvfb;
using velmora_test::ReadWholeFile;

constexpr const char* kWindowTitle = "Velmora 0.96";
constexpr const char* kHallOfFameBox = "Quadrel";  // the Hall of Fame's messages, e.g. for a lost file
constexpr char kEmptyHallOfFame[] = "Zorvahen\r\nUse the force..\r\n";  // a new player's Hall of Fame
constexpr const char* kCloseBox = "Closing TavixGUI application";
// Places on the button row (window pixels; the window opens at the screen's top left).
constexpr int32_t kSaveX = 240;
constexpr int32_t kExitX = 650;
constexpr int32_t kButtonRowY = 720;
constexpr int32_t kStartMs = 30000;  // a sanitised build under a busy machine starts slowly
constexpr int32_t kEndMs = 15000;

// One started program: its process and the files that catch what it prints.
struct Started {
  pid_t pid = 0;
  fs::path out;
  fs::path err;
};

class InstalledGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = velmora_test::MakeTempFolder("velmora-install");
    prefix_ = root_ / "prefix";
    int status = 0;
    install_log_ = velmora_test::RunCommand(std::string("'") + VELMORA_CMAKE_COMMAND + "' --install '" +
                                                VELMORA_BUILD_FOLDER + "' --prefix '" + prefix_.string() + "' 2>&1",
                                            &status);
    installed_ = status == 0;
    // Read-only for everyone; as root that binds nothing, so the listing is what proves it.
    velmora_test::RunCommand("chmod -R a-w '" + prefix_.string() + "'");
    before_ = velmora_test::ListTree(prefix_);
  }
  static void TearDownTestSuite() {
    velmora_test::RunCommand("chmod -R u+w '" + root_.string() + "'");
    std::error_code error;
    fs::remove_all(root_, error);
  }

  void SetUp() override {
    ASSERT_TRUE(installed_) << install_log_;
    if (!xv::Start() || !xv::HaveTool("xwininfo")) GTEST_SKIP() << "no Xvfb";
    ++run_;
    folder_ = root_ / ("run" + std::to_string(run_));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    if (HasFatalFailure() || IsSkipped()) return;
    EXPECT_EQ(velmora_test::ListTree(prefix_), before_) << "something under the install prefix changed";
  }

  fs::path Program() const { return prefix_ / "bin/velmora"; }
  fs::path Data() const { return prefix_ / "share/velmora"; }
  fs::path MakeFolder(const std::string& name) const {
    fs::create_directories(folder_ / name);
    return folder_ / name;
  }

  // Starts the installed program in `cwd` with HOME set and XDG_DATA_HOME unset.
  Started Start(const fs::path& cwd, const std::string& home, const std::vector<std::string>& arguments = {}) {
    Started started{0, folder_ / ("out" + std::to_string(++starts_)), folder_ / ("err" + std::to_string(starts_))};
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_DATA_HOME=", 0) != 0) environment.push_back(entry);
    }
    environment.push_back("HOME=" + home);
    std::vector<std::string> argv_text = {Program().string()};
    argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    for (std::string& a : argv_text) argv.push_back(a.data());
    for (std::string& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string out = started.out.string(), err = started.err.string(), dir = cwd.string();
    started.pid = fork();
    if (started.pid == 0) {
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out_fd < 0 || err_fd < 0 || chdir(dir.c_str()) != 0) _exit(126);
      dup2(out_fd, 1);
      dup2(err_fd, 2);
      execve(argv[0], argv.data(), envp.data());
      _exit(127);
    }
    return started;
  }

  // Its exit status once it ended (-1 for a signal), or -2 when it had to be killed.
  static int32_t WaitForEnd(const Started& started) {
    int status = 0;
    const bool ended = xv::WaitUntil([&] { return waitpid(started.pid, &status, WNOHANG) == started.pid; }, kEndMs);
    if (!ended) {
      kill(started.pid, SIGKILL);
      waitpid(started.pid, &status, 0);
      return -2;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static bool WindowShown() {
    return xv::WaitUntil([] { return xv::WindowId(kWindowTitle) != 0; }, kStartMs);
  }
  // Ends the program as the desktop would at log-out; SDL turns the signal into the window's close.
  static int32_t Close(const Started& started) {
    kill(started.pid, SIGTERM);
    return WaitForEnd(started);
  }
  // The window that shows the box of that title: the game's own window, which draws its boxes
  // in itself and names the one it shows in a property; before it exists, the window system's
  // box, a window of its own. 0 while no such box shows.
  static uint64_t BoxWindow(const char* title) {
    const uint64_t game = xv::WindowId(kWindowTitle);
    if (game == 0) return xv::WindowId(title);
    const std::string shown = xv::Run("xprop -id " + std::to_string(game) + " _TAVIXUNIT_MESSAGE_BOX 2>/dev/null");
    return shown.find("= \"" + std::string(title) + "\"") != std::string::npos ? game : 0;
  }
  // Answers the message box of that title with Return once it shows.
  static bool AnswerBox(const char* title) {
    uint64_t box = 0;
    if (!xv::WaitUntil([&] { return (box = BoxWindow(title)) != 0; }, kStartMs)) return false;
    // The box takes keys a moment after it is shown.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    xv::Run("xdotool key --window " + std::to_string(box) + " Return");
    return true;
  }
  // A click queued during the splash is taken by the board screen once it is up. The pointer
  // comes to rest first, as a player's does: the step reads one report per button.
  static void Click(int32_t x, int32_t y) {
    xv::Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.3 click 1");
  }
  // Clicks until `done` holds: a click made while the start still reads its events away (before
  // the splash) is lost, and no box at a first start marks when the board takes clicks.
  template <typename Done>
  static bool ClickUntil(int32_t x, int32_t y, Done done) {
    return xv::WaitUntil(
        [&] {
          Click(x, y);
          return xv::WaitUntil(done, 3000);
        },
        kStartMs);
  }
  static fs::path CurrentFolderOf(const Started& started) {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(started.pid) + "/cwd", error);
  }

  static inline fs::path root_;
  static inline fs::path prefix_;
  static inline bool installed_ = false;
  static inline std::string install_log_;
  static inline std::map<std::string, std::string> before_;
  static inline int32_t run_ = 0;
  fs::path folder_;
  int32_t starts_ = 0;
};

TEST_F(InstalledGame, LayoutHoldsProgramDataMenuEntryIconsAndManual) {
  EXPECT_EQ(access(Program().c_str(), X_OK), 0);
  for (const char* file : {"share/velmora/ancient", "share/velmora/velmora", "share/velmora/velmorawin",
                           "share/velmora/instructions.jpg", "share/velmora/Sounds/gong.wav",
                           "share/velmora/Resources/skin1/colours.dat", "share/velmora/Resources/skin2/metrics.dat",
                           "share/velmora/Resources/Pointers/Arrow.cur", "share/applications/velmora.desktop",
                           "share/metainfo/org.example.velmora.metainfo.xml", "share/man/man6/velmora.6.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix_ / file) && fs::file_size(prefix_ / file) > 0) << file;
  }
  for (const char* size : {"48", "128", "256"}) {
    const std::string png =
        ReadWholeFile(prefix_ / "share/icons/hicolor" / (std::string(size) + "x" + size) / "apps/velmora.png");
    ASSERT_GT(png.size(), 24u) << size;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    const auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(png[at])); };
    EXPECT_EQ(byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19), std::stoul(size)) << "width in the header";
  }
  // Only the generated data: nothing a player wrote while playing in the build's game folder.
  for (const auto& entry : fs::directory_iterator(Data())) {
    const std::string name = entry.path().filename().string();
    for (const char* own : {".ini", ".vlm", ".nfo", ".log", ".dat"}) {
      EXPECT_FALSE(name.ends_with(own)) << name;
    }
  }
}

TEST_F(InstalledGame, EachPlayerGetsAFolderOfTheirOwn) {
  const fs::path first_home = MakeFolder("first-home");
  const Started first = Start(MakeFolder("first-cwd"), first_home.string());
  ASSERT_TRUE(WindowShown()) << ReadWholeFile(first.err);
  const fs::path first_folder = first_home / ".local/share/velmora";
  EXPECT_EQ(CurrentFolderOf(first), first_folder);
  for (const char* name : {"ancient", "velmora", "velmorawin", "instructions.jpg", "Sounds", "Resources"}) {
    EXPECT_TRUE(fs::is_symlink(first_folder / name)) << name;
    EXPECT_EQ(fs::read_symlink(first_folder / name), Data() / name) << name;
  }
  EXPECT_EQ(ReadWholeFile(first_folder / "Resources/skin1/colours.dat"),
            ReadWholeFile(Data() / "Resources/skin1/colours.dat"));
  // A first start makes an empty Hall of Fame of the player's own (a file, not a link), so it
  // greets nobody with the message for a lost one; Save and Exit write the player's files there.
  EXPECT_FALSE(fs::is_symlink(first_folder / "highscores.ini"));
  EXPECT_EQ(ReadWholeFile(first_folder / "highscores.ini"), kEmptyHallOfFame);
  if (!xv::HaveTool("xdotool")) GTEST_SKIP() << "no xdotool";
  EXPECT_TRUE(ClickUntil(kSaveX, kButtonRowY, [&] { return fs::exists(first_folder / "savegame.vlm"); }));
  EXPECT_EQ(BoxWindow(kHallOfFameBox), 0u) << "no message at a first start";
  Click(kExitX, kButtonRowY);
  EXPECT_EQ(WaitForEnd(first), 0) << ReadWholeFile(first.err);
  EXPECT_EQ(ReadWholeFile(first_folder / "highscores.ini"), kEmptyHallOfFame);

  // The first player's Hall of Fame stays theirs; the second one starts with a fresh one, which
  // the window's close writes as Exit does.
  velmora_test::WriteWholeFile(first_folder / "highscores.ini", "first player's");
  const fs::path second_home = MakeFolder("second-home");
  const Started second = Start(MakeFolder("second-cwd"), second_home.string());
  ASSERT_TRUE(WindowShown()) << ReadWholeFile(second.err);
  EXPECT_EQ(CurrentFolderOf(second), second_home / ".local/share/velmora");
  // The board is up once the save is there.
  EXPECT_TRUE(
      ClickUntil(kSaveX, kButtonRowY, [&] { return fs::exists(second_home / ".local/share/velmora/savegame.vlm"); }));
  EXPECT_EQ(Close(second), 0);
  EXPECT_TRUE(fs::is_symlink(second_home / ".local/share/velmora/ancient"));
  const std::string second_scores = ReadWholeFile(second_home / ".local/share/velmora/highscores.ini");
  EXPECT_NE(second_scores, "");
  EXPECT_EQ(second_scores.find("data("), std::string::npos) << second_scores;
  EXPECT_EQ(ReadWholeFile(first_folder / "highscores.ini"), "first player's");
}

TEST_F(InstalledGame, StartedInAGameFolderPlaysThere) {
  if (!xv::HaveTool("xdotool")) GTEST_SKIP() << "no xdotool";
  // A writable copy of the installed data: the game writes its Hall of Fame where it plays.
  const fs::path game = folder_ / "game";
  fs::copy(Data(), game, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  velmora_test::RunCommand("chmod -R u+w '" + game.string() + "'");
  const fs::path home = MakeFolder("home");
  const Started started = Start(game, home.string());
  ASSERT_TRUE(WindowShown()) << ReadWholeFile(started.err);
  EXPECT_EQ(CurrentFolderOf(started), game);
  ASSERT_TRUE(AnswerBox(kHallOfFameBox)) << ReadWholeFile(started.err);
  // The board is up once the save is there; a click the start-up reads away is made again.
  EXPECT_TRUE(ClickUntil(kSaveX, kButtonRowY, [&] { return fs::exists(game / "savegame.vlm"); }));
  EXPECT_EQ(Close(started), 0);
  EXPECT_TRUE(fs::exists(game / "highscores.ini"));
  // No player's folder (the sound system may keep its own settings under HOME).
  EXPECT_FALSE(fs::exists(home / ".local/share/velmora"));
}

TEST_F(InstalledGame, UnwritableHomeIsReportedAndTheGameStartsAnyway) {
  if (!xv::HaveTool("xdotool")) GTEST_SKIP() << "no xdotool";
  const fs::path home = folder_ / "home-is-a-file";
  velmora_test::WriteWholeFile(home, "not a folder");
  const Started started = Start(MakeFolder("cwd"), home.string());
  uint64_t box = 0;
  ASSERT_TRUE(xv::WaitUntil([&] { return (box = xv::WindowId("Velmora")) != 0; }, kStartMs))
      << ReadWholeFile(started.err);
  // The box takes keys a moment after it is mapped, later on a busy machine: Return until it goes.
  ASSERT_TRUE(xv::WaitUntil(
      [&] {
        xv::Run("xdotool key --window " + std::to_string(box) + " Return");
        return xv::WaitUntil([] { return xv::WindowId("Velmora") == 0; }, 300);
      },
      kStartMs))
      << ReadWholeFile(started.err);
  ASSERT_TRUE(WindowShown()) << ReadWholeFile(started.err);
  EXPECT_EQ(CurrentFolderOf(started), Data());
  ASSERT_TRUE(AnswerBox(kHallOfFameBox)) << ReadWholeFile(started.err);
  // F12 answered Yes ends without writing anything, so the installed data stays as it was even
  // for a user (root) whom its read-only modes do not stop.
  const uint64_t window = xv::WindowId(kWindowTitle);
  ASSERT_TRUE(xv::WaitUntil(
      [&] {
        xv::Run("xdotool key --window " + std::to_string(window) + " F12");
        return xv::WaitUntil([] { return BoxWindow(kCloseBox) != 0; }, 500);
      },
      kStartMs));
  ASSERT_TRUE(AnswerBox(kCloseBox));
  EXPECT_EQ(WaitForEnd(started), 0);
  const std::string err = ReadWholeFile(started.err);
  EXPECT_NE(err.find("velmora: cannot keep the player's files in " + (home / ".local/share/velmora").string()),
            std::string::npos)
      << err;
}

TEST_F(InstalledGame, HelpVersionAndUnknownOptions) {
  struct Case {
    std::string argument;
    int32_t code;
    std::string out;  // found in standard output
    std::string err;  // found in standard error
  };
  const std::vector<Case> cases = {
      {"--help", 0, "Usage: velmora", ""},
      {"--version", 0, "velmora ", ""},
      {"--fullscreen", 2, "", "Usage: velmora"},
  };
  const fs::path home = MakeFolder("home");
  for (const Case& c : cases) {
    const Started started = Start(folder_, home.string(), {c.argument});
    EXPECT_EQ(WaitForEnd(started), c.code) << c.argument;
    const std::string out = ReadWholeFile(started.out), err = ReadWholeFile(started.err);
    if (c.out.empty()) {
      EXPECT_EQ(out, "") << c.argument;
    }
    if (c.err.empty()) {
      EXPECT_EQ(err, "") << c.argument;
    }
    EXPECT_NE(out.find(c.out), std::string::npos) << c.argument << ": " << out;
    EXPECT_NE(err.find(c.err), std::string::npos) << c.argument << ": " << err;
  }
  EXPECT_TRUE(fs::is_empty(home));
}

}  // namespace
