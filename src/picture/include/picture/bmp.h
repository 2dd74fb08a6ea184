// BMP files: a reader that fills the BMP buffer from an uncompressed 16-, 24- or 32-bit file (or one
// with plain colour masks), and the loader that puts the buffer into the pixel memory at the load
// position. Every refusal shows a "Bmp Files" message box and leaves the store untouched.
#pragma once

#include <cstdint>
#include <string>

namespace qim {

// ---- Fixed sizes -----------------------------------------------------------------------------------
inline constexpr int32_t kBmpBufferWidth = 2048;  // buffer columns 1..2048
inline constexpr int32_t kBmpBufferHeight = 769;  // buffer rows 1..769
inline constexpr int32_t kBmpHeaderBytes = 54;    // file header and information header

// The fields of the last BMP header read. The height is the picture's height in rows, also for
// a file whose rows are stored top row first (which the file marks with a negative height).
struct BmpHeader {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bit_count = 0;
  int32_t compression = 0;
  bool top_down = false;
};

// ---- Reading -----------------------------------------------------------------------------------------
// Fills buffer (1..width, 1..height) with the file's pixels, top row first; gives the ok flag.
// Any header sets the last-BMP size of the store ("BMP_CORE"), even when its pixels are refused.
bool LoadBmpFile(const std::string& file_name);
// LoadBmpFile (name + extension); if it is ok and fits (LX + width < 2348, LY + height < 1424), cell
// (LX + c, LY + r) := buffer (c, r) and the picture is registered as (LX + 1, LY + 1, LX + w, LY + h).
void LoadBmpPicture(const std::string& name, const std::string& extension = ".bmp");

// ---- What the last read left -------------------------------------------------------------------------
bool BmpFileOk();                                      // false after any refusal
const BmpHeader& LastBmpHeader();                      // all 0 before the first header
uint32_t BmpBufferPixel(int32_t column, int32_t row);  // 1-based; 0 outside the buffer

void ResetBmpState();  // empty buffer, no header read (the program-start state; tests call it)

}  // namespace qim
