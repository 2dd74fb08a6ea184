// The one saved game: the board written as 84 decimal lines, row by row, each ended by CR LF.
// Nothing else of the game is kept (no clock, no selection).
#pragma once

#include <string>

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

}  // namespace velmora
