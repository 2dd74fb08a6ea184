// The command line and the folder the program runs in.
#include "game/files/user_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "game/play/actions.h"
#include "game/play/game_screen.h"
#include "halloffame/halloffame.h"
#include "platform/services.h"

#ifndef VELMORA_VERSION
#define VELMORA_VERSION "0"
#endif
// The install prefix's data folder, and the same folder as seen from the program's own folder.
#ifndef VELMORA_DATA_FOLDER
#define VELMORA_DATA_FOLDER "/usr/local/share/velmora"
#endif
#ifndef VELMORA_DATA_FROM_PROGRAM
#define VELMORA_DATA_FROM_PROGRAM "../share/velmora"
#endif

namespace velmora {

namespace {

namespace fs = std::filesystem;

constexpr char kFolderName[] = "velmora";
constexpr char kProbeName[] = ".velmora-write-test";

struct State {
  std::string program_path;  // "" : the running program's own file
};

State state;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::string ProgramPath() {
  if (!state.program_path.empty()) return state.program_path;
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.string();
}

// A file is made, written and removed again: a read-only file system or a full disk shows here,
// not later when the player's Hall of Fame is lost.
std::string CheckWritable(const fs::path& folder) {
  const std::string probe = (folder / kProbeName).string();
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::string("files cannot be written in it (") + std::strerror(errno) + ")";
  const bool written = ::write(fd, "ok\n", 3) == 3;
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  const int close_errno = errno;
  ::unlink(probe.c_str());
  if (!written) return std::string("files cannot be written in it (") + std::strerror(write_errno) + ")";
  if (!closed) return std::string("files cannot be written in it (") + std::strerror(close_errno) + ")";
  return "";
}

// One link per top-level entry: a folder link (Sounds, Resources) also brings the files a newer
// install adds. A link is ours to re-point; anything else under that name is the player's.
std::string LinkEntry(const fs::path& target, const fs::path& link) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(link, error);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(link, error) == target && !error) return "";
    fs::remove(link, error);
    if (error) return "the old link " + link.string() + " cannot be replaced (" + error.message() + ")";
  } else if (fs::exists(status)) {
    return "";
  }
  fs::create_symlink(target, link, error);
  if (!error) return "";
  // Another start of the game for the same player may have made the same link just now.
  std::error_code again;
  if (fs::read_symlink(link, again) == target && !again) return "";
  return "the game's data cannot be linked into it (" + error.message() + ")";
}

// A new player's folder gets an empty Hall of Fame, so the message for a missing file is kept for
// one that was lost. Made only where nothing of that name is, never over a file.
void StartHallOfFame(const fs::path& folder) {
  const std::string path = (folder / halloffame::kHallOfFameFile).string();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const std::string content = halloffame::EmptyHallOfFameFile();
  const bool written = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
  ::close(fd);
  // A part of a file would read as a lost one's wreck: none is better, the game then says so.
  if (!written) ::unlink(path.c_str());
}

void ReportUnusableFolder(const std::string& folder, const std::string& reason) {
  std::fprintf(stderr, "velmora: cannot keep the player's files in %s: %s\n", folder.c_str(), reason.c_str());
  tavixunit::ShowMessageBox(
      "Velmora",
      tavixunit::Utf8ToCp1253("The folder for your game files cannot be used:\n" + folder + "\n" + reason +
                              "\n\nThe game starts all the same, but it cannot keep your "
                              "saved game or your Hall of Fame."),
      "OK", "!", "APPLICATION");
}

bool Enter(const std::string& folder) {
  std::error_code error;
  fs::current_path(folder, error);
  return !error;
}

}  // namespace

// ---- Command line ------------------------------------------------------------------------------------

CommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return CommandLine::kRun;
  if (arguments.size() > 1) return CommandLine::kWrongUse;
  if (arguments[0] == "--help") return CommandLine::kHelp;
  if (arguments[0] == "--version") return CommandLine::kVersion;
  return CommandLine::kWrongUse;
}

std::string HelpText() {
  return "Usage: velmora [--help | --version | --deal N | --daily | --demo | --scale N |\n"
         "               --solve [FILE] [--gravity] | --check-tiles DIR]\n"
         "\n"
         "Velmora, a tile-pairing puzzle game: take two tiles of one kind off the board when a line\n"
         "of at most two turns joins them through empty cells, and clear the board against the clock.\n"
         "\n"
         "  --help     show this text and end\n"
         "  --version  show the version and end\n"
         "  --deal N   play the deal of number N (shown in the About box and above the board)\n"
         "  --daily    play today's daily deal, the same for every player on that day\n"
         "  --demo     let the game play its first board itself, as the D key does\n"
         "  --scale N  show every pixel as an N x N block (1, 2 or 3; also --scale=N) instead of the\n"
         "             largest scale that fits; one that does not fit gives the largest that does\n"
         "  --solve [FILE]  print the pairs that can leave a saved game's board now, a line\n"
         "             \"solution:\", then one way to clear it (savegame.vlm of the game folder by\n"
         "             default), without a window; exit code 0 solved, 1 no solution, 3 unknown,\n"
         "             2 a usage or file error; a saved gravity game, or --gravity, is solved with\n"
         "             the tiles falling\n"
         "  --check-tiles DIR  measure a tile set (a folder, or a sheet file) without a window: its\n"
         "             layout, every two kinds at a glance, the symbols' contrast; exit code 0 good,\n"
         "             1 too alike, 2 not a set\n"
         "\n"
         "Keys on the board:\n" +
         KeysHelpText() +
         "  Tab         the buttons, then the board: the arrows move, Space or Enter picks\n"
         "  F1          the keyboard between English and Greek\n"
         "  F12         close the game, after a question, without saving\n"
         "\n"
         "The player's files (the Hall of Fame highscores.ini, the saved game savegame.vlm, the\n"
         "settings settings.nfo and enviroment.nfo, the statistics statistics.txt) are kept in\n"
         "$XDG_DATA_HOME/velmora, or ~/.local/share/velmora when XDG_DATA_HOME is not set.\n"
         "Started inside a game folder, Velmora plays in that folder instead.\n";
}

// One version everywhere: the build's, which the title bar shows too.
static_assert(std::string_view(kGameTitle) == std::string_view("Velmora " VELMORA_VERSION),
              "the title and the build's version differ");

std::string VersionText() { return std::string("velmora ") + VELMORA_VERSION + "\n"; }

// ---- Folders ---------------------------------------------------------------------------------------

bool IsGameFolder(const std::string& folder) {
  std::error_code error;
  return !folder.empty() && fs::is_regular_file(fs::path(folder) / kTileSheet, error);
}

std::string PlayerFolder() {
  const std::string data_home = Environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is to be ignored: it would name a different folder in every folder.
  if (!data_home.empty() && data_home.front() == '/') return (fs::path(data_home) / kFolderName).string();
  const std::string home = Environment("HOME");
  if (home.empty()) return "";
  return (fs::path(home) / ".local" / "share" / kFolderName).string();
}

std::vector<std::string> DataFolderCandidates(const std::string& program_path) {
  std::vector<std::string> candidates;
  if (!program_path.empty()) {
    candidates.push_back(
        (fs::path(program_path).parent_path() / VELMORA_DATA_FROM_PROGRAM).lexically_normal().string());
  }
  if (candidates.empty() || candidates.front() != VELMORA_DATA_FOLDER) candidates.emplace_back(VELMORA_DATA_FOLDER);
  return candidates;
}

std::string FindDataFolder(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    if (IsGameFolder(candidate)) return candidate;
  }
  return "";
}

std::string PreparePlayerFolder(const std::string& folder, const std::string& data) {
  std::error_code error;
  const bool made = fs::create_directories(folder, error);
  if (error) return "it cannot be created (" + error.message() + ")";
  if (!fs::is_directory(folder, error)) return "it is not a folder";
  if (std::string reason = CheckWritable(folder); !reason.empty()) return reason;
  if (made) StartHallOfFame(folder);
  if (data.empty()) return "";
  // Links lead to the data folder by its full path, so they hold wherever the player's folder is.
  const fs::path source = fs::weakly_canonical(fs::absolute(data, error), error);
  if (error) return "the game's data folder " + data + " cannot be read (" + error.message() + ")";
  for (fs::directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error)) {
    if (std::string reason = LinkEntry(entry->path(), fs::path(folder) / entry->path().filename()); !reason.empty()) {
      return reason;
    }
  }
  if (error) return "the game's data folder " + source.string() + " cannot be read (" + error.message() + ")";
  return "";
}

// ---- Start of the program ------------------------------------------------------------------------

int32_t EnterGameFolder(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int k = 1; k < argc; ++k) arguments.emplace_back(argv[k]);
  switch (ReadCommandLine(arguments)) {
    case CommandLine::kHelp: std::fputs(HelpText().c_str(), stdout); return 0;
    case CommandLine::kVersion: std::fputs(VersionText().c_str(), stdout); return 0;
    case CommandLine::kWrongUse: {
      // A known option followed by more is wrong because of what follows it.
      const bool known = arguments[0] == "--help" || arguments[0] == "--version";
      const std::string& wrong = known && arguments.size() > 1 ? arguments[1] : arguments[0];
      std::fprintf(stderr, "velmora: unknown option '%s'\n", wrong.c_str());
      std::fputs(HelpText().c_str(), stderr);
      return 2;
    }
    case CommandLine::kRun: break;
  }

  std::error_code error;
  if (IsGameFolder(fs::current_path(error).string()) && !error) return kRunGame;

  const std::vector<std::string> candidates = DataFolderCandidates(ProgramPath());
  const std::string data = FindDataFolder(candidates);
  if (data.empty()) {
    std::string looked;
    for (const std::string& candidate : candidates) looked += (looked.empty() ? "" : ", ") + candidate;
    std::fprintf(stderr, "velmora: the game's data was not found (looked in %s)\n", looked.c_str());
  }

  const std::string folder = PlayerFolder();
  std::string reason = folder.empty() ? "no home folder is known (HOME is not set)" : PreparePlayerFolder(folder, data);
  if (reason.empty() && !Enter(folder)) reason = "it cannot be made the current folder";
  if (reason.empty()) return kRunGame;

  ReportUnusableFolder(folder.empty() ? "~/.local/share/velmora" : folder, reason);
  // The game still needs its pictures: a player's folder left from an earlier start, else the data.
  if (!IsGameFolder(folder) || !Enter(folder)) {
    if (!data.empty()) Enter(data);
  }
  return kRunGame;
}

void SetProgramPath(const std::string& path) { state.program_path = path; }

void ResetUserFolderModule() { state = State{}; }

}  // namespace velmora
