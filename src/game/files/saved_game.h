// The one saved game of the game folder, as the Save Game and Load Game buttons use it: the file
// written or read, and the player told in a box when that fails.
#pragma once

#include <string>

namespace velmora {

// ---- Saved game ---------------------------------------------------------------------------------
// Writes the board beside the old file and renames; when that fails the player is told and the old
// file stays.
void SaveGame(const std::string& file_name);
// A file that cannot be opened empties the board (tiles left kept) after the "Could not open"
// message; a bad file is reported with what is wrong and leaves the board as it was. The whole
// file is read and checked before the board is touched, so a bad file cannot take the game away.
// A board that loads takes the file's mode (gravity or not). True when the board was loaded.
bool LoadGame(const std::string& file_name);

}  // namespace velmora
