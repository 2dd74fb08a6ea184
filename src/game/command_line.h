// The game's own command-line options, read before the folder is entered: `--deal N` starts the
// deal of that number, `--solve [FILE]` prints how a saved game can be cleared and ends without a
// window. Everything else is left for the rest of the command line's reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/rules.h"

namespace velmora {

// ---- Exit codes of --solve ----------------------------------------------------------------------------
constexpr int32_t kSolvedExit = 0;
constexpr int32_t kNoSolutionExit = 1;
constexpr int32_t kWrongUseExit = 2;  // a usage or file error, also of --deal
constexpr int32_t kUnknownExit = 3;

// ---- Options ------------------------------------------------------------------------------------------
struct PlayOptions {
  std::optional<uint32_t> deal;  // --deal N
  bool solve = false;            // --solve
  std::string solve_file;        // its FILE; "" for the saved game of the game folder
};
// Takes --deal N and --solve [FILE] out of `arguments` into `options`; "" when they were fine, else
// the one line that says what is wrong.
std::string TakePlayOptions(std::vector<std::string>& arguments, PlayOptions& options);
std::optional<uint32_t> ReadDealNumber(const std::string& text);  // decimal 0..4294967295, digits only

// The call at the top of main: takes the options out of argc and argv, runs --solve, keeps the
// deal for the first game. Gives kRunGame (user_folder.h) when the program goes on, else the exit
// code to end with.
int32_t ReadPlayOptions(int& argc, char** argv);

// ---- Solve ---------------------------------------------------------------------------------------------
// The text --solve prints for a board: "moves left: N", then one pair a line as "c1,r1 c2,r2" in
// the order they leave the board, or "no solution" or "unknown"; `exit_code` gets its code.
std::string SolveText(const BoardCells& cells, int32_t& exit_code);
// Reads the saved game `file` ("" for savegame.vlm in the game folder) and prints SolveText;
// a file that cannot be read is one line on standard error and code 2.
int32_t RunSolve(const std::string& file);

}  // namespace velmora
