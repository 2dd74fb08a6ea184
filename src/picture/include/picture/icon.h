// Icon and cursor files (.ico, .cur): the first image of the file, 1-, 4- or 8-bit with its palette
// or 24- or 32-bit, read into the icon buffer and put into the pixel memory at the load position;
// and the matching writer, which saves a picture as a one-image 32-bit .ico file.
// Every refusal shows an "Ico Files" message box.
#pragma once

#include <cstdint>
#include <string>

namespace qim {

inline constexpr int32_t kIconBufferSize = 256;  // buffer columns and rows 1..256

// ---- Reading -----------------------------------------------------------------------------------------
// Fills buffer (1..width, 1..height) from the first image, top row first; the size comes from the
// first directory entry, where 0 stands for 256. Pixels beyond the end of the file stay black; the
// transparency mask is not read. Gives the ok flag.
bool LoadIconFile(const std::string& file_name);
// LoadIconFile (name + extension, the extension ".ico" or ".cur"); when it was read, cell
// (LX + c, LY + r) := buffer (c, r) and the picture is registered as (LX + 1, LY + 1, LX + w, LY + h).
void LoadIconPicture(const std::string& name, const std::string& extension);

// ---- Writing ---------------------------------------------------------------------------------------
// Saves the picture's cells as a 32-bit icon (cells of the transparent colour see-through while
// transparency is on). An unknown picture, one wider or higher than 256 or a file that cannot be
// written gives the message "Could not save ico file " + file name and false.
bool SaveIconPicture(const std::string& name, const std::string& file_name);

// ---- What the last read left -------------------------------------------------------------------------
bool IconFileOk();
int32_t IconWidth();  // of the last icon read, 1..256; 0 before the first
int32_t IconHeight();
int32_t IconBitCount();
uint32_t IconBufferPixel(int32_t column, int32_t row);  // 1-based; 0 outside the buffer

void ResetIconState();  // empty buffer, no icon read (the program-start state; tests call it)

}  // namespace qim
