// Ties between the files of tavixunit that the rest of the system does not see.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/window.h"

namespace tavixunit::internal {

// The window procedure: turns one event into the state cells (input.cpp).
void WindowProcedure(const backend::Event& event);

// Paint notification: the damaged rectangle and the needs-redraw flag (window.cpp).
void RecordDamage(int32_t left, int32_t top, int32_t right, int32_t bottom);

// The clip limit set by SetClipRect (draw.cpp); none removes it (window.cpp keeps it so
// DrawingSurface can hand out the effective clip box).
void SetClipLimit(const ClipBox& box, bool none);

// Reads a Win32 cursor file (.cur) into a cursor image (cursor_file.cpp); false when the file
// is missing, malformed or of a kind we cannot show.
bool ReadCursorFile(const std::string& path, backend::CursorImage& image);
bool DecodeCursor(const std::vector<uint8_t>& bytes, backend::CursorImage& image);

// Module resets run by CreateMainWindow and by the tests' ResetWindowModule.
void ResetInputState();

}  // namespace tavixunit::internal
