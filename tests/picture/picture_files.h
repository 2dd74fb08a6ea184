// Small BMP and icon files made at test time, field by field, so each test states exactly what its
// file holds (including the fields that lie).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qim::testing {

using Bytes = std::vector<uint8_t>;

inline void PutLe16(std::string& out, uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}
inline void PutLe32(std::string& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

// Rows are given top row first without padding; the file stores them bottom row first (or top
// first for a negative height), each padded to a multiple of 4 bytes.
struct BmpFile {
  int32_t width = 0;
  int32_t height = 0;  // negative: rows stored top row first
  uint32_t bit_count = 24;
  uint32_t compression = 0;
  uint32_t info_size = 40;      // 124 makes a V5 header, as ImageMagick writes
  std::vector<uint32_t> masks;  // written right after a 40-byte header (or inside a larger one)
  std::vector<uint32_t> palette;
  int64_t offset = -1;  // the stored pixel offset; -1: where the pixels really start
  std::vector<Bytes> rows;

  std::string Build() const {
    std::string info;
    PutLe32(info, info_size);
    PutLe32(info, static_cast<uint32_t>(width));
    PutLe32(info, static_cast<uint32_t>(height));
    PutLe16(info, 1);
    PutLe16(info, bit_count);
    PutLe32(info, compression);
    for (int k = 0; k < 5; ++k) PutLe32(info, 0);
    if (info_size > 40) {
      for (uint32_t m : masks) PutLe32(info, m);
      info.resize(info_size, '\0');
    } else {
      for (uint32_t m : masks) PutLe32(info, m);
    }
    for (uint32_t colour : palette) PutLe32(info, colour);
    std::string pixels;
    const size_t row_bytes = (bit_count * static_cast<size_t>(width < 0 ? 0 : width) + 31) / 32 * 4;
    for (size_t k = 0; k < rows.size(); ++k) {
      const Bytes& row = height < 0 ? rows[k] : rows[rows.size() - 1 - k];
      std::string padded(row.begin(), row.end());
      padded.resize(std::max(row_bytes, padded.size()), '\0');
      pixels += padded;
    }
    const uint32_t start = 14 + static_cast<uint32_t>(info.size());
    std::string out = "BM";
    PutLe32(out, start + static_cast<uint32_t>(pixels.size()));
    PutLe32(out, 0);
    PutLe32(out, offset < 0 ? start : static_cast<uint32_t>(offset));
    return out + info + pixels;
  }
};

// A 24-bit row of colours (red in the low byte): blue, green, red per pixel.
inline Bytes Row24(const std::vector<uint32_t>& colours) {
  Bytes row;
  for (uint32_t c : colours) {
    row.push_back(static_cast<uint8_t>(c >> 16));
    row.push_back(static_cast<uint8_t>(c >> 8));
    row.push_back(static_cast<uint8_t>(c));
  }
  return row;
}

// An icon or cursor file with one image: the directory, its entry, the information header, the
// palette and the rows (top row first, unpadded; stored bottom row first, padded), then a mask.
struct IconFile {
  uint8_t width_byte = 0;
  uint8_t height_byte = 0;
  uint32_t kind = 1;  // 1 icon, 2 cursor
  uint32_t bit_count = 32;
  uint32_t colours_used = 0;
  int64_t offset = -1;  // the entry's image offset; -1: right after the entry
  std::vector<uint32_t> palette;
  std::vector<Bytes> rows;
  size_t cut_to = SIZE_MAX;  // the file ends after this many bytes

  std::string Build() const {
    const int32_t w = width_byte == 0 ? 256 : width_byte;
    const int32_t h = height_byte == 0 ? 256 : height_byte;
    std::string out;
    PutLe16(out, 0);
    PutLe16(out, kind);
    PutLe16(out, 1);
    out += static_cast<char>(width_byte);
    out += static_cast<char>(height_byte);
    out += std::string(2, '\0');
    PutLe16(out, 1);
    PutLe16(out, bit_count);
    PutLe32(out, 0);  // image size, not read
    PutLe32(out, offset < 0 ? 22 : static_cast<uint32_t>(offset));
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(w));
    PutLe32(out, static_cast<uint32_t>(h * 2));
    PutLe16(out, 1);
    PutLe16(out, bit_count);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, colours_used);
    PutLe32(out, 0);
    for (uint32_t colour : palette) PutLe32(out, colour);
    const size_t row_bytes = (bit_count * static_cast<size_t>(w) + 31) / 32 * 4;
    for (size_t k = 0; k < rows.size(); ++k) {
      std::string padded(rows[rows.size() - 1 - k].begin(), rows[rows.size() - 1 - k].end());
      padded.resize(std::max(row_bytes, padded.size()), '\0');
      out += padded;
    }
    out += std::string(static_cast<size_t>((w + 31) / 32 * 4 * h), '\0');  // the mask, never read
    if (cut_to < out.size()) out.resize(cut_to);
    return out;
  }
};

}  // namespace qim::testing
