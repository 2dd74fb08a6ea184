// The game screen: the tile sheet, the board's cells and marks, and the whole screen's build.
#include "game/play/game_screen.h"

#include <algorithm>
#include <array>

#include "game/engine/rules.h"
#include "game/play/actions.h"
#include "game/play/assist.h"
#include "game/play/path.h"
#include "game/play/screen_options.h"
#include "game/settings/settings.h"
#include "game/settings/tile_choice.h"
#include "game/text.h"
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

namespace {

// The object slot of each cell's spot, filled where the spots are made: a click reaches its cell
// without reading the spot's name.
struct State {
  std::array<int32_t, kCells> spot_slots{};
  int32_t stamp_base = 0;  // the object table's generation they belong to: another screen voids them
};
State state;

}  // namespace

// ============================================================================================
// Building
// ============================================================================================
void LoadTileSheet() {
  qim::SetLoadPosition(qim::LoadPositionX() + 1, qim::LoadPositionY() + 1);
  const int32_t lx = qim::LoadPositionX();
  const int32_t ly = qim::LoadPositionY();
  // The chosen set, read and checked whole before a cell is written (a set that cannot be used
  // gives its message and the default set).
  PutTileSetInStore(Settings().tile_set, lx, ly);
  // Below the sheet and its tile records, so that a later load (the screen saver's logo) cannot
  // land on them.
  qim::SetLoadPosition(lx, ly + kSheetRows * kTileHeight + 1);
}

void PrepareTileImages() {
  for (int32_t kind = 1; kind <= kTileKinds; ++kind) qim::PreparePictureImages(TilePictureName(kind));
}

std::string MainWindowCaption() {
  // TRANSLATORS: the main window's caption: {0} is "Velmora" and its version, {1} the author's name
  // ("the Velmora team").
  return tu::FillIn(Tr("{0} made by {1} "), {kGameTitle, VELMORA_AUTHOR_NAME});
}

std::string SpotName(int32_t column, int32_t row) {
  return "spot(" + tu::NumberText(column) + "," + tu::NumberText(row) + ")";
}

void CreateSpots() {
  state.stamp_base = tavixgui::StampBase();
  for (int32_t r = 1; r <= kRows; ++r) {
    for (int32_t c = 1; c <= kColumns; ++c) {
      state.spot_slots[static_cast<size_t>(CellIndex(c, r))] =
          tavixgui::CreateObject(SpotName(c, r), "layer", "1", "", "", "select", CellX(c), CellY(r),
                                 CellX(c) + kTileWidth, CellY(r) + kTileHeight);
    }
  }
}

bool SpotCell(int32_t slot, int32_t& column, int32_t& row) {
  if (slot < 1 || state.stamp_base != tavixgui::StampBase()) return false;
  const auto found = std::find(state.spot_slots.begin(), state.spot_slots.end(), slot);
  if (found == state.spot_slots.end()) return false;
  const int32_t index = static_cast<int32_t>(found - state.spot_slots.begin());
  column = index % kColumns + 1;
  row = index / kColumns + 1;
  return true;
}

int32_t SpotSlot(int32_t column, int32_t row) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows || state.stamp_base != tavixgui::StampBase()) return 0;
  return state.spot_slots[static_cast<size_t>(CellIndex(column, row))];
}

void BuildScreen() {
  tavixgui::ResetObjects(0);
  tavixgui::SetCaptionColour(tu::MakeColour(0, 0, 0), "comment");
  tavixgui::KeepCommentsReadable();
  // The window object only paints the frame; its controls (close, minimise, drag) stay.
  tavixgui::CreateObject(kMainWindow, "window", MainWindowCaption(), "", "", "", 0, 0, kWindowWidth, kWindowHeight);
  tavixgui::RedrawAll();
  tavixgui::DeleteObject(kMainWindow, "NAME");
  CreateSpots();
  ForgetPairPath();  // drawn over: the pixels a line kept are gone
  DrawBoard();
  // A box asks or tells about the board: it keeps off the tiles as far as the window allows.
  tu::SetMessageBoxAvoid({kBoardX, kBoardY, kBoardX + kColumns * kTileWidth, kBoardY + kRows * kTileHeight});
  DrawDealLine();
  ClearSelection();
  CreateButtonRow(kBoardX, kButtonRowY);
  CreateMaximiseControl();
  tavixgui::RedrawAll();
  tavixgui::ClearActivated();
}

// ============================================================================================
// Drawing
// ============================================================================================
int32_t CellX(int32_t column) { return kBoardX + (column - 1) * kTileWidth; }
int32_t CellY(int32_t row) { return kBoardY + (row - 1) * kTileHeight; }

void DrawCell(int32_t column, int32_t row) {
  const int32_t x = CellX(column);
  const int32_t y = CellY(row);
  const uint8_t kind = Cell(column, row);
  if (kind == kEmptyCell) {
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
  tu::SetLineWidth(1);
}

void DrawBoard() {
  for (int32_t r = 1; r <= kRows; ++r) {
    for (int32_t c = 1; c <= kColumns; ++c) DrawCell(c, r);
  }
}

void ResetGameScreen() { state = State{}; }

}  // namespace velmora
