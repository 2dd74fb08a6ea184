// QIM buffered drawing: a window-sized copy of the window takes the drawing, and only the changed
// rectangle goes back at the end.
#pragma once

#include <cstdint>
#include <string>

namespace qim {

void BeginBufferedDrawing();                                              // copies the window
void DrawPictureBuffered(const std::string& name, int32_t x, int32_t y);  // the DrawPicture rule, into the copy
void EndBufferedDrawing();  // copies the changed rectangle back and drops the copy

void ResetBufferedDrawing();  // no buffered drawing under way (the program-start state)

}  // namespace qim
