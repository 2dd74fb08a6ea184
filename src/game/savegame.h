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
// A missing file empties the board (tiles left kept) after the "Could not open" message; a file
// that is too short or holds a line without a number is reported and leaves the board as it was.
// Cell values 0..255 are stored as they stand; tiles left becomes the count of non-empty cells.
void LoadGame(const std::string& file_name);

}  // namespace velmora
