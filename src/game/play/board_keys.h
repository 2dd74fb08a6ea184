// The board by keyboard: one more stop in the Tab order, after the button row. While it has the
// focus the arrow keys move a cursor frame over the cells (wrapping at the edges), and Space or
// Enter picks the cell under it through the same path as a click: the widget library activates
// the cell's spot, which then has the focus.
#pragma once

#include <cstdint>

namespace velmora {

// The keys read this step: Tab into the board (when the focus wrapped past the last button), the
// arrows. Runs after the GUI step; true when it used the step.
bool HandleBoardKeys();
// Draws the cursor frame again when the board has the focus (after a pick or a rebuild covered it).
void ShowBoardCursor();
bool BoardFocused();
int32_t CursorColumn();  // 1..12
int32_t CursorRow();     // 1..7

void ResetBoardKeys();

}  // namespace velmora
