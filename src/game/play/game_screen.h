// The game screen: the tile sheet cut into 45 tile pictures, the board of 12 by 7 cells drawn from
// the board data, the invisible spot over each cell that takes its clicks, and the button row
// (made from the action table, play/actions.h).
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

// ---- Building ------------------------------------------------------------------------------------
// Loads the tile sheet one cell right and down of the load position and registers "tile(c,r" for
// c 1..9, r 1..5 over it; leaves the load position below the sheet, so later pictures miss it.
void LoadTileSheet();
// Builds the ready images of the tile pictures that a board's first drawing would build.
void PrepareTileImages();
std::string MainWindowCaption();                    // "Velmora 0.96 made by " + the author's name + " ", translated
std::string SpotName(int32_t column, int32_t row);  // "spot(c,r)", the name the widget library knows it by
void CreateSpots();                                 // the 84 spots, row by row, and the table of their slots
// The cell whose spot holds the object slot `slot`; false for any other slot (a button, nothing).
bool SpotCell(int32_t slot, int32_t& column, int32_t& row);
int32_t SpotSlot(int32_t column, int32_t row);  // the slot of a cell's spot; 0 before the spots are made
// Empties the object table and draws the whole screen: frame, board, buttons; the selection is freed.
void BuildScreen();

// ---- Drawing -------------------------------------------------------------------------------------
int32_t CellX(int32_t column);                   // left edge of a cell's tile
int32_t CellY(int32_t row);                      // top edge of a cell's tile
void DrawCell(int32_t column, int32_t row);      // its tile picture, or the skin's background colour
void DrawSpotMark(int32_t column, int32_t row);  // the red frame of a picked cell
void DrawBoard();                                // every cell, row by row

// ---- Module --------------------------------------------------------------------------------------
void ResetGameScreen();  // no spots made

}  // namespace velmora
