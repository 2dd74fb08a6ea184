// The game's own command-line options, read before the folder is entered: `--deal N` starts the
// deal of that number, `--daily` today's daily deal, `--solve [FILE]` prints how a saved game can be
// cleared and ends without a window; with `--gravity` the board is solved with its tiles falling (a
// gravity game's saved file says so itself). Everything else is left for the rest of the command
// line's reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/engine/solver.h"

namespace velmora {

// ---- Options ------------------------------------------------------------------------------------------
struct PlayOptions {
  std::optional<uint32_t> deal;            // --deal N
  bool daily = false;                      // --daily
  bool solve = false;                      // --solve
  std::string solve_file;                  // its FILE; "" for the saved game of the game folder
  bool demo = false;                       // --demo: the game plays its first board itself
  std::optional<std::string> check_tiles;  // --check-tiles DIR
  bool gravity = false;                    // --gravity: solve as a gravity game whatever the file says
};
// Takes --deal N, --daily, --demo, --solve [FILE] and --check-tiles DIR out of `arguments` into `options`; "" when they
// were fine, else the one line that says what is wrong.
std::string TakePlayOptions(std::vector<std::string>& arguments, PlayOptions& options);
std::optional<uint32_t> ReadDealNumber(const std::string& text);  // decimal 0..4294967295, digits only

// The call at the top of main: takes the options out of argc and argv, runs --solve and
// --check-tiles, keeps the
// deal for the first game. Gives kRunGame (user_folder.h) when the program goes on, else the exit
// code to end with.
int32_t ReadPlayOptions(int& argc, char** argv);

// ---- Solve ---------------------------------------------------------------------------------------------
// Reads the saved game `file` ("" for savegame.vlm in the game folder) and prints the solver's
// SolveText in the file's mode, or with gravity when `gravity`; a file that cannot be read is one
// line on standard error and code 2.
int32_t RunSolve(const std::string& file, bool gravity = false);

}  // namespace velmora
