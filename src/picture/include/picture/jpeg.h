// QIM's JPEG path: the frame-header size reader, loading a JPEG file into the store, and drawing
// JPEG files straight onto the window without keeping them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qim {

// ---- Header size -----------------------------------------------------------------------------------
// Walks the file in byte pairs from offset 10 (even offsets only) to the first 0xFF 0xC0 and reads
// the height and width behind it; 0 x 0 for a file shorter than 10 bytes or without that marker.
void ReadJpegSize(const std::string& file_name);
int32_t JpegWidth();  // from the last ReadJpegSize; 0 at start
int32_t JpegHeight();
struct JpegSize {
  int32_t width = 0;
  int32_t height = 0;
};
JpegSize JpegSizeOfBytes(const uint8_t* data, size_t size);  // the same walk over bytes in memory

// ---- Names ---------------------------------------------------------------------------------------
std::string FileNameWithoutExtension(const std::string& file_name);  // text before the last '.'

// ---- Into the store --------------------------------------------------------------------------------
// Decodes the file to the load position and registers it as the file name without its extension.
// A file that cannot be read or decoded shows a message box naming it and registers nothing.
void LoadJpegPicture(const std::string& file_name);

// ---- Straight onto the window (the store is untouched) ------------------------------------------------
void DrawJpegFile(const std::string& file_name, int32_t x, int32_t y);  // header-sized block at (x, y)
void DrawJpegFileCentred(const std::string& file_name);
void TileJpegFile(const std::string& file_name);  // copies row by row until the window is covered

// Back to the state at program start (the JPEG size 0 x 0).
void ResetJpegState();

}  // namespace qim
