// The game screen: the tile sheet, the board's cells and marks, and the whole screen's build.
#include "game/game_screen.h"

#include <algorithm>

#include "game/assist.h"
#include "game/game_sound.h"
#include "game/rules.h"
#include "game/screen_options.h"
#include "game/settings_window.h"
#include "gui/environment/contrast.h"
#include "gui/environment/skin.h"
#include "gui/objects/objects.h"
#include "picture/draw.h"
#include "picture/jpeg.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/text.h"

namespace velmora {

namespace tu = tavixunit;

// Registers the tile pictures from one sheet and paints the whole window from the board data.
// LoadTileSheet comes first, since cells are then drawn by picture name alone. BuildScreen empties
// the object table, paints the frame, lays the spots, draws the board and sets the buttons from
// left to right. Spots, tiles and marks take their corners from CellX and CellY, so the clickable
// area stays under the picture.
const ButtonSpec kButtons[kButtonCount] = {
    {"new", "New"},
    {"sound", kSoundOnCaption},
    {"save", "Save Game"},
    {"load", "Load Game"},
    {"instructions", "Instructions"},
    {"highscores", "Hall of Fame"},
    {"about", "About"},
    {"exit", "Exit"},
};

// ============================================================================================
// Building
// ============================================================================================
void LoadTileSheet() {
  qim::SetLoadPosition(qim::LoadPositionX() + 1, qim::LoadPositionY() + 1);
  qim::LoadJpegPicture(kTileSheet);
  // The corner is read after the load, and the tile records are measured from it. Columns and rows
  // count from 1: tile 3 of row 2 starts at lx + 148, ly + 93.
  const int32_t lx = qim::LoadPositionX();
  const int32_t ly = qim::LoadPositionY();
  for (int32_t r = 1; r <= kSheetRows; ++r) {
    for (int32_t c = 1; c <= kSheetColumns; ++c) {
      const int32_t x = lx + (c - 1) * kTileWidth;
      const int32_t y = ly + (r - 1) * kTileHeight;
      // The records are 73 wide: each tile's last column is the next tile's first.
      qim::RegisterPicture("tile(" + tu::NumberText(c) + "," + tu::NumberText(r), x, y, x + kTileWidth - 1,
                           y + kTileHeight);
    }
  }
  // Below the sheet and its tile records, so that a later load (the screen saver's logo) cannot
  // land on them.
  qim::SetLoadPosition(lx, ly + std::max(qim::JpegHeight(), kSheetRows * kTileHeight) + 1);
}

void PrepareTileImages() {
  // DrawCell asks for its pictures through the same TilePictureName, so the images made ready here
  // are the ones it draws.
  for (int32_t kind = 1; kind <= kTileKinds; ++kind) qim::PreparePictureImages(TilePictureName(kind));
}

std::string MainWindowCaption() { return std::string(kGameTitle) + " made by " + VELMORA_AUTHOR_NAME + " "; }

std::string SpotName(int32_t column, int32_t row) {
  return "spot(" + tu::NumberText(column) + "," + tu::NumberText(row) + ")";
}

void CreateSpots() {
  for (int32_t r = 1; r <= kRows; ++r) {
    for (int32_t c = 1; c <= kColumns; ++c) {
      tavixgui::CreateObject(SpotName(c, r), "layer", "1", "", "", "select", CellX(c), CellY(r), CellX(c) + kTileWidth,
                             CellY(r) + kTileHeight);
    }
  }
}

void BuildScreen() {
  // Old objects go first, because the spots and buttons are created again under the same names.
  tavixgui::ResetObjects(0);
  tavixgui::SetCaptionColour(tu::MakeColour(0, 0, 0), "comment");
  tavixgui::KeepCommentsReadable();
  // The window object only paints the frame; its controls (close, minimise, drag) stay.
  tavixgui::CreateObject(kMainWindow, "window", MainWindowCaption(), "", "", "", 0, 0, kWindowWidth, kWindowHeight);
  // The frame must be painted while its object exists and before the board is drawn, or it would
  // cover the tiles. With the object then deleted, the RedrawAll at the end cannot paint it over
  // them.
  tavixgui::RedrawAll();
  tavixgui::DeleteObject(kMainWindow, "NAME");
  CreateSpots();
  DrawBoard();
  DrawDealLine();
  ClearSelection();
  int32_t x = kBoardX;
  int32_t y = kButtonRowY;
  // A button is created with no size of its own, so its right edge is known only afterwards. It is
  // read back into x, which the lambda holds by reference: a button ending at 130 puts the next
  // one at 135. The sound button's caption follows the current setting, not the table.
  auto create = [&x, &y](const ButtonSpec& button) {
    const std::string caption =
        std::string(button.name) == "sound" ? (SoundOn() ? kSoundOnCaption : kSoundOffCaption) : button.caption;
    tavixgui::CreateObject(button.name, "buttonc", caption, "", "", "", x, y, 0, 0);
    const std::string last = tavixgui::LastCreatedName();
    x = tavixgui::GetObjectMetric(last, "X2") + kButtonGap;
    y = tavixgui::GetObjectMetric(last, "Y1");
  };
  for (const ButtonSpec& button : kButtons) create(button);
  for (const ButtonSpec& button : kExtraButtons) create(button);
  CreateSettingsButton(x, y);  // last in the row
  CreateMaximiseControl();
  tavixgui::RedrawAll();
  // Drops any activation left over, so that the new screen starts without one.
  tavixgui::ClearActivated();
}

// ============================================================================================
// Drawing
// ============================================================================================
int32_t CellX(int32_t column) { return kBoardX + (column - 1) * kTileWidth; }
// Row 7 starts at 54 + 6 * 93 = 612 and its tile ends at 705, five pixels above the button row.
int32_t CellY(int32_t row) { return kBoardY + (row - 1) * kTileHeight; }

void DrawCell(int32_t column, int32_t row) {
  const int32_t x = CellX(column);
  const int32_t y = CellY(row);
  const uint8_t kind = Cell(column, row);
  if (kind == kEmptyCell) {
    // An empty cell is painted over in full, which is what wipes a tile that has left the board.
    tu::FillBox(x, y, x + kTileWidth, y + kTileHeight, tavixgui::SkinColour(1), tavixgui::SkinColour(1));
  } else {
    qim::DrawPictureFast(TilePictureName(kind), x, y);
  }
}

void DrawSpotMark(int32_t column, int32_t row) {
  const int32_t x = CellX(column);
  const int32_t y = CellY(row);
  tu::SetLineWidth(kSpotMarkWidth);
  tu::DrawFrame(x + kSpotMarkInset, y + kSpotMarkInset, x + kTileWidth - kSpotMarkInset,
                y + kTileHeight - kSpotMarkInset, tu::MakeColour(255, 0, 0));
  // The width is put back to 1 so that the mark's thick line does not carry over into later
  // drawing.
  tu::SetLineWidth(1);
}

void DrawBoard() {
  for (int32_t r = 1; r <= kRows; ++r) {
    for (int32_t c = 1; c <= kColumns; ++c) DrawCell(c, r);
  }
}

}  // namespace velmora
