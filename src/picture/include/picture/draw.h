// QIM picture drawing: stored pictures copied from the pixel memory onto the window, pixel by
// pixel (leaving out the transparent colour) or through each picture's cached ready image and
// mask; filled blocks and window regions of a picture's size and shape.
//
// Drawing a picture at (x, y) puts its cell (x1 + i, y1 + j) at window pixel (x + i, y + j), so its
// first pixel lands at (x + 1, y + 1). The one exception is the masked path of DrawPictureFast.
// An unknown name draws the picture selected before it (the selection is the store's cursor).
#pragma once

#include <cstdint>
#include <string>

#include "platform/services.h"

namespace qim {

// ---- Pixel by pixel ------------------------------------------------------------------------------
void PutPicturePixel(int32_t x, int32_t y, uint32_t colour);      // skipped when it is the transparent colour
void DrawPicture(const std::string& name, int32_t x, int32_t y);  // transparent cells left out
void DrawPictureByIndex(int32_t index, int32_t x, int32_t y);     // every cell, transparency ignored

// ---- Through the ready image and mask --------------------------------------------------------------
// Builds the picture's ready image (and, with transparency on, its mask) once; false only when
// fast drawing is disabled. An unknown name builds nothing and gives true.
bool PreparePictureImages(const std::string& name);
// Unmasked: the ready image at (x + 1, y + 1). Masked: ready-image pixel (a, b) at (x + a, y + b) for
// a in 1..w-2, b in 1..h-2, the old window showing where the mask is set; the rest stays unchanged.
void DrawPictureFast(const std::string& name, int32_t x, int32_t y);
void ReleasePictureImages(const std::string& name);  // deletes the ready image and mask
// On: every registration also builds the picture's caches (off at program start; nothing in the
// system turns it on). The store's PrepareOnRegistration reads the switch.
void SetPrepareOnRegistration(bool on);

// ---- Blocks and shapes ---------------------------------------------------------------------------
// Columns x + 1 .. x + w, rows from y, drawn as one vertical line per column.
void FillPictureArea(const std::string& name, int32_t x, int32_t y, uint32_t colour);
// The window region of the picture's non-transparent pixels with its first pixel at (dx, dy);
// "no region" (none) when every pixel is the transparent colour.
tavixunit::Region PictureRegion(const std::string& name, int32_t dx, int32_t dy);

// ---- Further ways to draw ------------------------------------------------------------------------
void DrawPictureAtOwnPlace(const std::string& name);  // cells (left..right, top..bottom) at the same window pixels
void DrawPictureCentred(const std::string& name);
void DrawPictureCentredFast(const std::string& name);
// Blackens what the picture at (x, y) uncovers when it moves to (new_x, new_y), then draws it fast there.
void MovePicture(const std::string& name, int32_t x, int32_t y, int32_t new_x, int32_t new_y);
void TilePicture(const std::string& name);  // from (1, 1) in steps of SIZEX and SIZEY until the window is covered

// Copies the picture's cells so that the copy's record is (x1, y1, x1 + w, y1 + h), and registers it.
void CopyPicture(const std::string& name, const std::string& new_name, int32_t x1, int32_t y1);

}  // namespace qim
