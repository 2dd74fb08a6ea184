// Ties between the GUI step's files: the click dispatch (gui_step_click.cpp) and the activity
// mark and cursor helpers (gui_step.cpp) they share.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// Entering and click actions of the hovered object by its type.
void DispatchHovered(int32_t slot);
// The four pixels in the lower right corner of the window, in the colour given.
void SetActivityMark(uint32_t colour);
void ShowCursor(const std::string& name);  // SetGuiCursor(CursorFile(name))

}  // namespace tavixgui
