// The program's icon for the desktop's menus, in the sizes the icon theme asks for, as PNG files.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/formats.h"
#include "gamedata/image.h"

namespace gamedata {

// ---- Icon ----------------------------------------------------------------------------------------
inline constexpr std::array<int32_t, 3> kIconSizes = {48, 128, 256};

// Two tiles of one kind joined by a line of two turns, on a rounded square; see-through (alpha 0)
// outside the square. Drawn at each size from the same shapes rather than scaled.
Image MakeIcon(int32_t size);
std::string IconFileName(int32_t size);  // "velmora-48.png"

// ---- PNG -----------------------------------------------------------------------------------------
Bytes EncodePng(const Image& image);  // 8-bit RGBA, the alpha from the pixels' top byte
// Writes every size into the folder (made when missing); throws on failure.
void WriteIcons(const std::string& folder);

}  // namespace gamedata
