// The board's keyboard cursor.
#include "game/play/board_keys.h"

#include <algorithm>
#include <string>

#include "game/engine/rules.h"
#include "game/play/actions.h"
#include "game/play/game_screen.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "platform/draw.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"

namespace velmora {

namespace tu = tavixunit;

namespace {

constexpr int32_t kCursorInset = 1;
constexpr int32_t kCursorWidth = 2;  // inside the pick mark's inset, so both show at once

struct State {
  bool focused = false;
  int32_t column = 1;
  int32_t row = 1;
  std::string focus_before;  // the widget library's focus at the end of the last step
};

State state;

// The cell of a named object's spot; false when the object is no spot.
bool SpotNamed(const std::string& name, int32_t& column, int32_t& row) {
  return !name.empty() && SpotCell(tavixgui::FindObject(name), column, row);
}

bool IsSpot(const std::string& name) {
  int32_t column = 0;
  int32_t row = 0;
  return SpotNamed(name, column, row);
}

void DrawCursor() {
  const int32_t x = CellX(state.column);
  const int32_t y = CellY(state.row);
  tu::SetLineWidth(kCursorWidth);
  tu::DrawFrame(x + kCursorInset, y + kCursorInset, x + kTileWidth - kCursorInset, y + kTileHeight - kCursorInset,
                tu::MakeColour(255, 215, 0));
  tu::SetLineWidth(1);
}

// The cell as it is without the cursor: its tile, and the pick mark when it is the first pick.
void EraseCursor() {
  DrawCell(state.column, state.row);
  const Spot first = FirstSpot();
  if (first.column == state.column && first.row == state.row) DrawSpotMark(state.column, state.row);
}

void FocusCursorCell() {
  tavixgui::FocusObject(SpotName(state.column, state.row));
  DrawCursor();
}

void Move(int32_t columns, int32_t rows) {
  EraseCursor();
  state.column = (state.column - 1 + columns + kColumns) % kColumns + 1;
  state.row = (state.row - 1 + rows + kRows) % kRows + 1;
  FocusCursorCell();
}

void Leave() {
  state.focused = false;
  EraseCursor();
}

}  // namespace

bool HandleBoardKeys() {
  const std::string before = state.focus_before;
  const std::string now = tavixgui::FocusedName();
  state.focus_before = now;
  if (tavixgui::LastKey().empty()) return false;
  const int32_t code = tu::LastKeyCode();
  if (state.focused) {
    switch (code) {
      case tu::kVkLeft: Move(-1, 0); return true;
      case tu::kVkRight: Move(1, 0); return true;
      case tu::kVkUp: Move(0, -1); return true;
      case tu::kVkDown: Move(0, 1); return true;
      case tu::kVkTab: Leave(); return false;  // the library has moved on to the first button
      default: return false;
    }
  }
  // Tab from the last button wraps to the first: the board comes in between.
  if (code == tu::kVkTab && !before.empty() && !IsSpot(before) && before != now &&
      tu::EqualsIgnoreCase(now, FirstRowButton())) {
    tavixgui::RemoveFocusFrame();  // the button's dotted frame goes: the board has the focus now
    state.focused = true;
    FocusCursorCell();
    state.focus_before = tavixgui::FocusedName();
    return true;
  }
  return false;
}

void ShowBoardCursor() {
  if (!state.focused) return;
  const std::string focus = tavixgui::FocusedName();
  if (IsRowButton(focus)) {
    state.focused = false;  // a click on a button took the focus
    state.focus_before = focus;
    return;
  }
  int32_t column = 0;
  int32_t row = 0;
  if (SpotNamed(focus, column, row) && (column != state.column || row != state.row)) {
    // A clicked cell takes the cursor.
    EraseCursor();
    state.column = column;
    state.row = row;
  }
  // A rebuilt screen forgot the focus and covered the frame.
  FocusCursorCell();
  state.focus_before = tavixgui::FocusedName();
}

bool BoardFocused() { return state.focused; }
int32_t CursorColumn() { return state.column; }
int32_t CursorRow() { return state.row; }

void ResetBoardKeys() { state = State{}; }

}  // namespace velmora
