// The file formats the game reads, written byte for byte the same on every run.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "gamedata/image.h"

namespace gamedata {

using Bytes = std::vector<uint8_t>;

// ---- Encoders ----------------------------------------------------------------------------------
// JPEG through TurboJPEG; full-resolution colour (4:4:4) keeps tile edges and motifs crisp.
// The game finds a JPEG's size by reading byte pairs from offset 10 until one is FF C0, so it only
// sees a frame marker at an even offset; the encoder pads the file until the marker lies there.
Bytes EncodeJpeg(const Image& image, int32_t quality);
// The size as the game's header walk finds it: {width, height}, or {0, 0} when it finds no marker.
std::pair<int32_t, int32_t> JpegSizeAsTheGameReadsIt(const Bytes& jpeg);
// A "qim1" picture: bracketed header (background, LENGTH = columns, WIDTH = rows), then the compact
// body with one colour command per colour and a pixel command (1-based x, y) per pixel that differs
// from the background.
std::string EncodeQim(const Image& image, const std::string& title);
// Mono 16-bit PCM .wav.
Bytes EncodeWav(const std::vector<int16_t>& samples, int32_t sample_rate);
// A 32 x 32 Windows cursor: one image, hot spot in the directory entry, 32-bit colour with alpha
// and the AND mask (1 where the pixel is fully transparent).
Bytes EncodeCursor(const Image& image, int32_t hot_x, int32_t hot_y);

// Numbers written as the files want them: "208,219,241".
std::string NumberList(std::initializer_list<int32_t> numbers);

// ---- Files -------------------------------------------------------------------------------------
void WriteFile(const std::string& path, const Bytes& bytes);  // creates parent folders; throws on failure
void WriteFile(const std::string& path, const std::string& text);
Bytes ReadFile(const std::string& path);  // empty when it cannot be read

}  // namespace gamedata
