// The file formats the game reads, written byte for byte the same on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamedata/image.h"

namespace gamedata {

using Bytes = std::vector<uint8_t>;

// ---- Encoders ----------------------------------------------------------------------------------
// JPEG through TurboJPEG; full-resolution colour (4:4:4) keeps tile edges and motifs crisp.
Bytes EncodeJpeg(const Image& image, int32_t quality);
// A "qim1" picture: bracketed header (background, LENGTH = columns, WIDTH = rows), then the compact
// body with one colour command per colour and a pixel command (1-based x, y) per pixel that differs
// from the background.
std::string EncodeQim(const Image& image, const std::string& title);
// Mono 16-bit PCM .wav.
Bytes EncodeWav(const std::vector<int16_t>& samples, int32_t sample_rate);
// A 32 x 32 Windows cursor: one image, hot spot in the directory entry, 32-bit colour with alpha
// and the AND mask (1 where the pixel is fully transparent).
Bytes EncodeCursor(const Image& image, int32_t hot_x, int32_t hot_y);

// ---- Files -------------------------------------------------------------------------------------
void WriteFile(const std::string& path, const Bytes& bytes);  // creates parent folders; throws on failure
void WriteFile(const std::string& path, const std::string& text);
Bytes ReadFile(const std::string& path);  // empty when it cannot be read

}  // namespace gamedata
