// Capturing decoded pictures into the pixel memory at the load position: a decoded JPEG, or the
// picture on the clipboard.
#pragma once

#include <cstdint>
#include <string>

#include "picture/jpeg_decoder.h"

namespace qim {

// ---- Capture --------------------------------------------------------------------------------------
// Writes the bitmap's pixel (i, j) to cell (LX + i, LY + j) for i in 1..w, j in 1..h, w x h being the
// bitmap's own size (the width and height given are replaced by it). Counting from 1 in a bitmap
// counted from 0, column 0 and row 0 are never read and column w and row h read as 0xFFFFFFFF.
// A picture reaching past the memory gets the partial-load warning and only the part that fits.
void CaptureBitmap(const Bitmap& bitmap, int32_t width, int32_t height);

// Takes the picture on the clipboard (a bitmap or a PNG image), shows it at the window's top left,
// captures it to the load position and registers it under the name; nothing when there is none.
void CaptureClipboardPicture(const std::string& picture_name);
// The clipboard capture once the picture is in hand: "Found size w,h" on the window, the cells
// and the window pixels (i, j) by the capture's coordinate rule, then the registration.
void CaptureShownPicture(const Bitmap& bitmap, const std::string& picture_name);

// The "QimFiles" warning naming a picture's full size before a partial load.
void ShowPartialLoadWarning(int32_t width, int32_t height);

}  // namespace qim
