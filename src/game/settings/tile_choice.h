// The tile sets a player can choose: the game's own sheets and the folders of tilesets/ in the game
// folder, the set put into the picture store (the chosen one, or the default when it cannot be
// used, with one message naming the file), the change to another set while the game runs (the
// board and the clock are not touched), and the Settings window's rows that choose it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/settings/tile_sets.h"

namespace velmora {

// ---- Sets on disk --------------------------------------------------------------------------------
struct TileSetEntry {
  std::string name;  // as tiles(...) keeps it
  std::string path;  // the sheet file of a set of the game's own, the folder of a player's
  SetCheck check;
};
// The game's own sets, then the player's folders in tilesets/ (sorted; names IsTileSetName refuses,
// and those of the game's own sets, are left out), each read and measured.
std::vector<TileSetEntry> FindTileSets();
std::string TileSetPath(const std::string& name);  // "" for a name IsTileSetName refuses

// ---- The set in the store -----------------------------------------------------------------------
// Reads the chosen set, or the default when it cannot be used (one message box per set and fault in
// a run), and puts the sheet into the store with its top-left cell at (x, y): the pictures "ancient"
// (the whole sheet, whichever set) and "tile(c,r" over it, as the game's board draws them.
void PutTileSetInStore(const std::string& name, int32_t x, int32_t y);
// Changes the tiles in the store to another set while the game runs: the same cells and records,
// their ready images built again. The caller redraws the board.
void SwitchTileSet(const std::string& name);
const std::string& TileSetChosen();  // the set last asked for ("" before the first)
const std::string& TileSetInUse();   // the set on the board: the chosen one, or the default after a fault

// ---- The Settings window's rows -----------------------------------------------------------------
constexpr char kTileSetChoice[] = "settings_tiles";
constexpr char kTileSetNote[] = "settings_tiles_note";
constexpr int32_t kTileSetRowsHeight = 124;  // the drop-down, the preview and two lines of note
// Creates the drop-down (every set found, a set that is not good marked) and the note at `y` in the
// window `window` from x1 to x2; the preview is drawn by DrawTileSetPreview after the window.
void BuildTileSetRows(const std::string& window, const std::string& chosen, int32_t x1, int32_t x2, int32_t y);
void DrawTileSetPreview();                  // eight tiles of the set on the drop-down, at half size
void KeepTileSetChoice(bool window_drawn);  // after a GUI step: a new line shows its preview and note
std::string TileSetOnWindow();              // the set the drop-down shows

// ---- Module --------------------------------------------------------------------------------------
void ResetTileChoice();

}  // namespace velmora
