// The saved game's file: the board written as 84 decimal lines, row by row, each ended by CR LF.
// A gravity game adds one line after them, kGravityLine; a reader that takes the 84 lines alone
// reads it as a plain game, and a file without it is a plain game. Nothing else of the game is kept
// (no clock, no selection). Reading and writing say what went
// wrong; the game decides what the player sees.
#pragma once

#include <string>

#include "game/engine/rules.h"

namespace velmora {

constexpr char kSaveGameFile[] = "savegame.vlm";
constexpr char kGravityLine[] = "mode(gravity)";  // line 85 of a gravity game

// ---- Writing -------------------------------------------------------------------------------------
// The file's content: 84 lines "N\r\n", and the mode's line for a gravity game.
std::string SavedBoardText(const BoardCells& cells, Settle settle = Settle::kStay);
// Writes the game's board and its mode (GameSettle) to a new file beside the old one and puts it in
// place only when it is complete; false, with the old file kept, when that fails.
bool WriteSavedBoard(const std::string& file_name);

// ---- Reading -------------------------------------------------------------------------------------
// What reading a saved game gave, without touching the game's board or showing anything. A file
// that opened but cannot be read (a folder, a disk error), is too short, or holds a line longer
// than kFileLineLimit or without a value 0..255 ("-0" is 0), or holds no tile at all, is bad.
enum class SavedBoardStatus { kRead, kMissing, kBad };
// How strictly the cells are read. The game takes every value 0..255 as it stands (a kind it
// never deals is drawn with the last picture) and refuses a board without tiles, which would be won
// at once; the solver takes an empty board (cleared by no pairs) and refuses a kind that no deal
// gives, naming its line.
enum class SavedBoardCheck { kGame, kSolver };
struct SavedBoard {
  SavedBoardStatus status = SavedBoardStatus::kBad;
  BoardCells cells{};
  Settle settle = Settle::kStay;  // kFall when line 85 is kGravityLine; anything else after line 84 is ignored
  std::string message;            // when not read: what the player is told ("Could not open savegame.vlm")
};
SavedBoard ReadSavedBoard(const std::string& file_name, SavedBoardCheck check = SavedBoardCheck::kGame);
// Puts a board that was read on the game's board: values as they stand, tiles left the count of
// non-empty cells, no undo record.
void PutSavedBoard(const BoardCells& cells);

}  // namespace velmora
