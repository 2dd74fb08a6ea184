// The command line and the folder the program runs in.
#include "game/files/user_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string_view>
#include <system_error>

#include "game/play/actions.h"
#include "game/play/game_screen.h"
#include "game/text.h"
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

// What the player is told before the game folder is entered (the help, a folder that cannot be
// used) is in the desktop's language, from the catalogues of a folder the game would play in: the
// current one, the installed data, or the player's own folder linked to it at an earlier start.
void ChooseEarlyLanguage() {
  std::error_code error;
  std::vector<std::string> places = {fs::current_path(error).string()};  // "" when it cannot be read
  for (const std::string& candidate : DataFolderCandidates(ProgramPath())) places.push_back(candidate);
  places.push_back(PlayerFolder());
  const std::string folder = FindDataFolder(places);
  if (!folder.empty()) ChooseLanguage("", folder);
}

// A reason the folder cannot be used, in UTF-8 as the paths and the system's words in it are: the
// translated pattern with the values in place.
std::string Reason(const char* translated, std::initializer_list<std::string> values = {}) {
  return tavixunit::FillIn(tavixunit::TextToUtf8(translated), values);
}

// A file is made, written and removed again: a read-only file system or a full disk shows here,
// not later when the player's Hall of Fame is lost.
std::string CheckWritable(const fs::path& folder) {
  // TRANSLATORS: why the player's folder cannot be used; {0} is the system's reason, in English.
  const char* cannot_write = Tr("files cannot be written in it ({0})");
  const std::string probe = (folder / kProbeName).string();
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return Reason(cannot_write, {std::strerror(errno)});
  const bool written = ::write(fd, "ok\n", 3) == 3;
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  const int close_errno = errno;
  ::unlink(probe.c_str());
  if (!written) return Reason(cannot_write, {std::strerror(write_errno)});
  if (!closed) return Reason(cannot_write, {std::strerror(close_errno)});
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
    // TRANSLATORS: why the player's folder cannot be used; {0} is a path, {1} the system's reason.
    if (error) return Reason(Tr("the old link {0} cannot be replaced ({1})"), {link.string(), error.message()});
  } else if (fs::exists(status)) {
    return "";
  }
  fs::create_symlink(target, link, error);
  if (!error) return "";
  // Another start of the game for the same player may have made the same link just now.
  std::error_code again;
  if (fs::read_symlink(link, again) == target && !again) return "";
  // TRANSLATORS: why the player's folder cannot be used; {0} is the system's reason, in English.
  return Reason(Tr("the game's data cannot be linked into it ({0})"), {error.message()});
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

// The folder and the reason are UTF-8; the box takes text in the text code page.
void ReportUnusableFolder(const std::string& folder, const std::string& reason) {
  // TRANSLATORS: one line on standard error, after "velmora: "; {0} is a folder, {1} the reason.
  const std::string line = Reason(Tr("cannot keep the player's files in {0}: {1}"), {folder, reason});
  std::fprintf(stderr, "velmora: %s\n", line.c_str());
  // TRANSLATORS: {0} is the folder, {1} why it cannot be used (both on lines of their own).
  const std::string text = tavixunit::FillIn(Tr("The folder for your game files cannot be used:\n{0}\n{1}\n\n"
                                                "The game starts all the same, but it cannot keep your "
                                                "saved game or your Hall of Fame."),
                                             {tavixunit::Utf8ToText(folder), tavixunit::Utf8ToText(reason)});
  tavixunit::ShowMessageBox("Velmora", text, "OK", "!", "APPLICATION");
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

// In the text code page, one piece per translated text; the options and keys stay as they are typed.
std::string HelpText() {
  // An option's or a key's line: its name, padded to its column, and what it does.
  const auto line = [](const char* name, const char* does) { return std::string(name) + does + "\n"; };
  std::string text =
      // TRANSLATORS: --help: translate "Usage" alone, and start the second line under the first's "[".
      Tr("Usage: velmora [--help | --version | --deal N | --daily | --demo | --scale N |\n"
         "               --solve [FILE] [--gravity] | --check-tiles DIR]");
  text += "\n\n";
  text +=
      // TRANSLATORS: --help: lines of at most about 95 characters.
      Tr("Velmora, a tile-pairing puzzle game: take two tiles of one kind off the board when a line\n"
         "of at most two turns joins them through empty cells, and clear the board against the clock.");
  text += "\n\n";
  // TRANSLATORS: --help: what an option does, after its name.
  text += line("  --help     ", Tr("show this text and end"));
  text += line("  --version  ", Tr("show the version and end"));
  text += line("  --deal N   ", Tr("play the deal of number N (shown in the About box and above the board)"));
  text += line("  --daily    ", Tr("play today's daily deal, the same for every player on that day"));
  text += line("  --demo     ", Tr("let the game play its first board itself, as the D key does"));
  text += line("  --scale N  ",
               // TRANSLATORS: --help: a line that goes on starts with 13 spaces, as the English does.
               Tr("show every pixel as an N x N block (1, 2 or 3; also --scale=N) instead of the\n"
                  "             largest scale that fits; one that does not fit gives the largest that does"));
  text += line("  --solve [FILE]  ",
               // TRANSLATORS: --help: "solution:" is printed as it is, in English; a line that goes
               // on starts with 13 spaces.
               Tr("print the pairs that can leave a saved game's board now, a line\n"
                  "             \"solution:\", then one way to clear it (savegame.vlm of the game folder by\n"
                  "             default), without a window; exit code 0 solved, 1 no solution, 3 unknown,\n"
                  "             2 a usage or file error; a saved gravity game, or --gravity, is solved with\n"
                  "             the tiles falling"));
  text += line("  --check-tiles DIR  ",
               // TRANSLATORS: --help: a line that goes on starts with 13 spaces.
               Tr("measure a tile set (a folder, or a sheet file) without a window: its\n"
                  "             layout, every two kinds at a glance, the symbols' contrast; exit code 0 good,\n"
                  "             1 too alike, 2 not a set"));
  text += "\n";
  text += line("", Tr("Keys on the board:"));
  text += KeysHelpText();
  // TRANSLATORS: --help: what a key does, after its name (Tab, F1 and F12 stay as they are).
  text += line("  Tab         ", Tr("the buttons, then the board: the arrows move, Space or Enter picks"));
  text += line("  F1          ", Tr("the keyboard between English and Greek"));
  text += line("  F12         ", Tr("close the game, after a question, without saving"));
  text += "\n";
  // TRANSLATORS: --help: the file names and the folders stay as they are.
  text += line("", Tr("The player's files (the Hall of Fame highscores.ini, the saved game savegame.vlm, the\n"
                      "settings settings.nfo and enviroment.nfo, the statistics statistics.txt) are kept in\n"
                      "$XDG_DATA_HOME/velmora, or ~/.local/share/velmora when XDG_DATA_HOME is not set.\n"
                      "Started inside a game folder, Velmora plays in that folder instead."));
  return text;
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
  // TRANSLATORS: this and the next few say why the player's folder cannot be used; "it" is the
  // folder; {0} is the system's reason, in English.
  if (error) return Reason(Tr("it cannot be created ({0})"), {error.message()});
  if (!fs::is_directory(folder, error)) return Reason(Tr("it is not a folder"));
  if (std::string reason = CheckWritable(folder); !reason.empty()) return reason;
  if (made) StartHallOfFame(folder);
  if (data.empty()) return "";
  // Links lead to the data folder by its full path, so they hold wherever the player's folder is.
  const fs::path source = fs::weakly_canonical(fs::absolute(data, error), error);
  // TRANSLATORS: {0} is a folder, {1} the system's reason, in English.
  const char* unreadable = Tr("the game's data folder {0} cannot be read ({1})");
  if (error) return Reason(unreadable, {data, error.message()});
  for (fs::directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error)) {
    if (std::string reason = LinkEntry(entry->path(), fs::path(folder) / entry->path().filename()); !reason.empty()) {
      return reason;
    }
  }
  if (error) return Reason(unreadable, {source.string(), error.message()});
  return "";
}

// ---- Start of the program ------------------------------------------------------------------------

int32_t EnterGameFolder(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int k = 1; k < argc; ++k) arguments.emplace_back(argv[k]);
  switch (ReadCommandLine(arguments)) {
    case CommandLine::kHelp:
      ChooseEarlyLanguage();
      std::fputs(tavixunit::TextToUtf8(HelpText()).c_str(), stdout);
      return 0;
    case CommandLine::kVersion: std::fputs(VersionText().c_str(), stdout); return 0;
    case CommandLine::kWrongUse: {
      // A known option followed by more is wrong because of what follows it.
      const bool known = arguments[0] == "--help" || arguments[0] == "--version";
      const std::string& wrong = known && arguments.size() > 1 ? arguments[1] : arguments[0];
      ChooseEarlyLanguage();
      // TRANSLATORS: on standard error after "velmora: ", before --help's text; {0} is what was typed.
      const std::string line = Reason(Tr("unknown option '{0}'"), {wrong});
      std::fprintf(stderr, "velmora: %s\n%s", line.c_str(), tavixunit::TextToUtf8(HelpText()).c_str());
      return 2;
    }
    case CommandLine::kRun: break;
  }

  std::error_code error;
  if (IsGameFolder(fs::current_path(error).string()) && !error) return kRunGame;

  const std::vector<std::string> candidates = DataFolderCandidates(ProgramPath());
  const std::string data = FindDataFolder(candidates);
  ChooseEarlyLanguage();  // a player's folder that cannot be used is told in it
  if (data.empty()) {
    std::string looked;
    for (const std::string& candidate : candidates) looked += (looked.empty() ? "" : ", ") + candidate;
    std::fprintf(stderr, "velmora: the game's data was not found (looked in %s)\n", looked.c_str());
  }

  const std::string folder = PlayerFolder();
  std::string reason =
      folder.empty() ? Reason(Tr("no home folder is known (HOME is not set)")) : PreparePlayerFolder(folder, data);
  if (reason.empty() && !Enter(folder)) reason = Reason(Tr("it cannot be made the current folder"));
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
