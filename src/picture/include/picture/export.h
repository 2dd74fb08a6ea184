// Picture code export: a stored picture written as program source that rebuilds it, an array of
// colour numbers filled with a default colour and one assignment per cell that differs from it.
#pragma once

#include <cstdint>
#include <string>

namespace qim {

inline constexpr int32_t kExportPascal = 1;  // "var" block with an array[1..W,1..H] of integer
inline constexpr int32_t kExportCpp = 2;     // a C++ function draw_logo(xdraw, ydraw) calling PutPixel

// Writes the picture into the file in form 1 or 2, lines ended by CR LF, colours as signed 32-bit
// numbers; an existing file is replaced. An unknown picture or form, or a file that cannot be
// written, gives false and leaves the file as it was.
bool ExportPictureCode(const std::string& picture, const std::string& file_name, const std::string& array_name,
                       uint32_t default_colour, int32_t form);

}  // namespace qim
