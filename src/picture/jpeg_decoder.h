// The JPEG decoder behind the picture loaders: one small interface over libjpeg-turbo's
// TurboJPEG API. A decoded picture is a block of surface pixels, which is what the loaders
// and the direct JPEG drawing treat as "the bitmap the decoder gives".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qim {

// A block of pixels in the drawing surface's format (0x00RRGGBB), row after row, pitch = width.
// An empty block (0 x 0) stands for "no picture".
struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;
};

// ---- Files ---------------------------------------------------------------------------------------
// The whole file as bytes; empty when it cannot be opened or read.
std::vector<uint8_t> ReadFileBytes(const std::string& file_name);

// ---- Decoding ------------------------------------------------------------------------------------
Bitmap LoadJPEG(const std::string& file_name);        // the decoded file; empty if unreadable or not a JPEG
Bitmap DecodeJpeg(const uint8_t* data, size_t size);  // the same from bytes in memory
bool BitmapIsEmpty(const Bitmap& bitmap);

// Reads a pixel as the window system reads one from a bitmap: a colour reference (red in bits
// 0-7), and the invalid colour 0xFFFFFFFF for any (x, y) outside the block (counted from 0).
uint32_t BitmapPixel(const Bitmap& bitmap, int32_t x, int32_t y);

// ---- Encoding (tests and benchmarks make their JPEGs with it) ------------------------------------
// 4:2:0 baseline at the given quality; empty on failure.
std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int32_t quality);

}  // namespace qim
