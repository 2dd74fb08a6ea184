// TavixGUI's window frames, painted from skin pieces into the main window, and the main window's
// outline cut from the skin.
#pragma once

#include <cstdint>
#include <string>

#include "platform/services.h"

namespace tavixgui {

// ---- Frames --------------------------------------------------------------------------------------
// Paints a frame whose pieces are drawn from (x, y) over a w x h rectangle: interior, corners,
// edge tiles (each overlapping the one before by a pixel), title bar, fitted caption and the
// minimise, maximise and close buttons. Style 1 uses the first skin style, any other value the
// second. Nothing is clipped to the rectangle.
void DrawWindowFrame(const std::string& caption, int32_t style, int32_t x, int32_t y, int32_t w, int32_t h);
// The text when it fits in width pixels; otherwise cut by about the overflow in widths of "A"
// and ended with "..", or ".." alone.
std::string FitCaption(const std::string& text, int32_t width);

// ---- Main window outline -------------------------------------------------------------------------
// The region of the main window that the skin leaves visible: the frame pieces' opaque pixels
// and the window inside their key-coloured margins.
tavixunit::Region MainWindowShape();
void ShapeMainWindow();  // sets MainWindowShape() on the main window

}  // namespace tavixgui
