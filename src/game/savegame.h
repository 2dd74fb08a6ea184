// The one saved game: the board written as 84 decimal lines, row by row, each ended by CR LF.
// Nothing else of the game is kept (no clock, no selection).
#pragma once

#include <string>

#include "game/rules.h"

namespace velmora {

constexpr char kSaveGameFile[] = "savegame.vlm";

// ---- Saved game ---------------------------------------------------------------------------------
// Writes a new file beside the old one and puts it in place only when it is complete; when that
// fails the player is told and the old file stays.
void SaveGame(const std::string& file_name);
// A file that cannot be opened empties the board (tiles left kept) after the "Could not open"
// message. A file that opened but cannot be read (a folder, a disk error), is too short, or holds
// a line longer than kFileLineLimit or without a value 0..255 ("-0" is 0), or holds no tile at all,
// is reported with what is wrong and leaves the board as it was. Values are stored as they stand; tiles left becomes
// the count of non-empty cells.
void LoadGame(const std::string& file_name);

// What reading a saved game gave, without touching the game's board or showing anything.
enum class SavedBoardStatus { kRead, kMissing, kBad };
struct SavedBoard {
  SavedBoardStatus status = SavedBoardStatus::kBad;
  BoardCells cells{};
  std::string message;  // when not read: what the player is told ("Could not open savegame.vlm")
};
SavedBoard ReadSavedBoard(const std::string& file_name);  // the checks of LoadGame, the board given back

}  // namespace velmora
