// The game screen: the tile sheet cut into 45 tile pictures, the board of 12 by 7 cells drawn from
// the board data, the invisible spot over each cell that takes its clicks, and the button row.
// The screen is always rebuilt whole from the data; nothing on it is kept between builds.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

// ---- Screen constants ----------------------------------------------------------------------------
constexpr int32_t kWindowWidth = 1000;
constexpr int32_t kWindowHeight = 760;
constexpr int32_t kTileWidth = 74;
constexpr int32_t kTileHeight = 93;
constexpr int32_t kBoardX = (kWindowWidth - 12 * kTileWidth) / 2;   // 56
constexpr int32_t kBoardY = (kWindowHeight - 7 * kTileHeight) / 2;  // 54
constexpr int32_t kButtonRowY = 710;
constexpr int32_t kButtonGap = 5;  // pixels between a button's right edge and the next one
constexpr int32_t kSheetRows = 5;  // the tile sheet is 9 tiles wide and 5 tall
constexpr int32_t kSpotMarkInset = 5;
constexpr int32_t kSpotMarkWidth = 4;
constexpr char kTileSheet[] = "ancient";
constexpr char kGameTitle[] = "Velmora 0.96";
constexpr char kMainWindow[] = "main_window";

// The eight buttons of the row, left to right: object name and caption.
struct ButtonSpec {
  const char* name;
  const char* caption;
};
constexpr int32_t kButtonCount = 8;
extern const ButtonSpec kButtons[kButtonCount];  // the sound button's caption there is the "on" one
constexpr char kSoundOnCaption[] = "Sound ON ";
constexpr char kSoundOffCaption[] = "Sound OFF";

// ---- Building ------------------------------------------------------------------------------------
// Loads the tile sheet one cell right and down of the load position and registers "tile(c,r" for
// c 1..9, r 1..5 over it; leaves the load position below the sheet, so later pictures miss it.
void LoadTileSheet();
// Builds the ready images of the tile pictures that a board's first drawing would build.
void PrepareTileImages();
std::string MainWindowCaption();                    // "Velmora 0.96 made by " + the author's name + " "
std::string SpotName(int32_t column, int32_t row);  // "spot(c,r)"
void CreateSpots();                                 // the 84 spots, row by row
// Empties the object table and draws the whole screen: frame, board, buttons; the selection is freed.
void BuildScreen();

// ---- Drawing -------------------------------------------------------------------------------------
int32_t CellX(int32_t column);                   // left edge of a cell's tile
int32_t CellY(int32_t row);                      // top edge of a cell's tile
void DrawCell(int32_t column, int32_t row);      // its tile picture, or the skin's background colour
void DrawSpotMark(int32_t column, int32_t row);  // the red frame of a picked cell
void DrawBoard();                                // every cell, row by row

}  // namespace velmora
