// The game's own command-line options and the solver run from the command line.
#include "game/files/command_line.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/engine/moves.h"
#include "game/engine/savegame.h"
#include "game/engine/solver.h"
#include "game/files/user_folder.h"
#include "game/play/assist.h"
#include "game/play/demo.h"
#include "game/play/game_record.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// The saved game of the game folder as the game would use it: the current folder when it is a game
// folder, else the player's own. Nothing is made or linked on the way.
std::string DefaultSaveGame() {
  // When the current folder cannot be read, current_path gives an empty path and sets `error`, so
  // the test below goes straight on to the player's folder.
  std::error_code error;
  const std::string current = fs::current_path(error).string();
  if (!error && IsGameFolder(current)) return kSaveGameFile;
  const std::string player = PlayerFolder();
  // With no player folder to name, the bare file name is returned, which is looked up in the
  // current folder.
  return player.empty() ? kSaveGameFile : (fs::path(player) / kSaveGameFile).string();
}

}  // namespace

// ============================================================================================
// Options
// ============================================================================================
std::optional<uint32_t> ReadDealNumber(const std::string& text) {
  // Ten digits are enough for 4294967295, and at most 9999999999 can build up in the 64-bit
  // number, so the sum cannot overflow before the range test. "0000000007" reads as 7, while the
  // same number with eleven digits is refused.
  if (text.empty() || text.size() > 10) return std::nullopt;
  uint64_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  // "4294967296" passes the length and digit tests and is stopped here, before the cast would wrap
  // it to 0.
  if (number > UINT32_MAX) return std::nullopt;
  return static_cast<uint32_t>(number);
}

// On an error `arguments` is left as it was, but `options` may already hold what was read before
// the wrong word, so the caller must not use it then.
std::string TakePlayOptions(std::vector<std::string>& arguments, PlayOptions& options) {
  std::vector<std::string> rest;
  for (size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "--deal") {
      if (k + 1 >= arguments.size()) return "velmora: --deal needs a deal number";
      // The word after --deal is taken as its number whatever it looks like: "--deal --daily" is a
      // wrong number, not two options. When --deal comes twice, the later number stands.
      options.deal = ReadDealNumber(arguments[++k]);
      if (!options.deal) return "velmora: --deal takes a number from 0 to 4294967295, not '" + arguments[k] + "'";
    } else if (argument == "--daily") {
      options.daily = true;
    } else if (argument == "--demo") {
      options.demo = true;
    } else if (argument == "--solve") {
      options.solve = true;
      // A FILE is whatever follows that is not an option.
      if (k + 1 < arguments.size() && arguments[k + 1].rfind("--", 0) != 0) options.solve_file = arguments[++k];
    } else {
      rest.push_back(argument);
    }
  }
  // Unknown words can only be judged after the loop: with --solve they are an error, since no game
  // follows that could read them, and without it they are handed back in `rest`. In "--solve a b"
  // the file is a, and b is refused.
  if (options.solve && !rest.empty()) return "velmora: --solve takes only a file, not '" + rest.front() + "'";
  if (options.solve && options.deal) return "velmora: --solve and --deal do not go together";
  if (options.solve && options.daily) return "velmora: --solve and --daily do not go together";
  if (options.daily && options.deal) return "velmora: --daily and --deal do not go together";
  if (options.solve && options.demo) return "velmora: --solve and --demo do not go together";
  arguments = std::move(rest);
  return "";
}

int32_t ReadPlayOptions(int& argc, char** argv) {
  std::vector<std::string> arguments;
  for (int k = 1; k < argc; ++k) arguments.emplace_back(argv[k]);
  PlayOptions options;
  // The options are read from a copy of the words, so argc and argv are untouched when the call
  // ends in an error or in --solve.
  if (const std::string wrong = TakePlayOptions(arguments, options); !wrong.empty()) {
    std::fprintf(stderr, "%s\n", wrong.c_str());
    return kWrongUseExit;
  }
  if (options.solve) return RunSolve(options.solve_file);
  if (options.deal) SetFirstDeal(*options.deal);
  if (options.daily) AskDailyDeal();
  if (options.demo) DemoOnFirstTurn();
  // Only --deal with its number, --daily and --demo are left to take out: the rest keeps its order.
  int kept = 1;
  // This walk must step over the words just as TakePlayOptions did. That call has already made
  // sure that a number follows --deal, so skipping one word more cannot drop another option. "game
  // --deal 7 --x" becomes "game --x" with argc 2.
  for (int k = 1; k < argc; ++k) {
    if (std::string(argv[k]) == "--deal") {
      ++k;
      continue;
    }
    if (std::string(argv[k]) == "--daily") continue;
    if (std::string(argv[k]) == "--demo") continue;
    argv[kept++] = argv[k];
  }
  argc = kept;
  // The argument list has to end in a null pointer at the new argc, as main's own list does.
  argv[argc] = nullptr;
  return kRunGame;
}

// ============================================================================================
// Solve
// ============================================================================================
int32_t RunSolve(const std::string& file) {
  const std::string name = file.empty() ? DefaultSaveGame() : file;
  const SavedBoard saved = ReadSavedBoard(name, SavedBoardCheck::kSolver);
  if (saved.status != SavedBoardStatus::kRead) {
    std::fprintf(stderr, "velmora: %s\n", saved.message.c_str());
    return kWrongUseExit;
  }
  // SolveText puts its own code here, so a board without a solution or with an unknown answer can
  // be told from the file error above.
  int32_t exit_code = kWrongUseExit;
  std::fputs(SolveText(saved.cells, exit_code, GameSettle()).c_str(), stdout);
  return exit_code;
}

}  // namespace velmora
