// The BMP reader. The header is checked before any pixel is read, the pixels are taken from the
// offset the file gives (V4 and V5 headers put them later than byte 54), and the rows are read in
// one block, so nothing is ever read or written beyond the file, the buffer or the pixel memory.

#include "picture/bmp.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <memory>
#include <vector>

#include "picture/byte_reader.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/zeroed_block.h"

namespace qim {

// ============================================================================================
// State
// ============================================================================================
namespace {

constexpr size_t kBufferCells = size_t{kBmpBufferWidth} * kBmpBufferHeight;
constexpr uint32_t kBitFields = 3;       // compression value of a file with colour masks
constexpr size_t kMaskOffset = 54;       // red, green and blue masks follow at 54, 58 and 62
constexpr size_t kHeaderWithMasks = 66;  // the header and the three masks
constexpr uint32_t kMinInfoHeader = 40;  // older core headers have 16-bit sizes and are refused

struct State {
  tavixunit::ZeroedBlock<uint32_t> buffer = tavixunit::ZeroedBlock<uint32_t>(kBufferCells);
  BmpHeader header;
  bool ok = false;
};
State state;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The "Bmp Files" box; it clears the ok flag so that nothing reaches the store.
void Refuse(const std::string& text) {
  // TRANSLATORS: the caption of the boxes about BMP picture files.
  tavixunit::ReportError({"qim", tavixunit::LibraryText("Bmp Files"), text, "!", "APPLICATION"});
  state.ok = false;
}

// One colour channel of a pixel under a contiguous mask, widened to 8 bits by repeating its bits
// (5 bits abcde give abcdeabc) or cut to its top 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 8;
  int32_t Of(uint32_t pixel) const {
    const uint32_t value = (pixel & mask) >> shift;
    if (bits >= 8) return static_cast<int32_t>(value >> (bits - 8));
    uint32_t wide = 0;
    for (int at = 8 - bits; at > -bits; at -= bits) wide |= at >= 0 ? value << at : value >> -at;
    return static_cast<int32_t>(wide & 0xFF);
  }
};

// False for an empty mask, one with gaps, or one reaching past the pixel's bits.
bool MakeChannel(uint32_t mask, int32_t bit_count, Channel& channel) {
  if (mask == 0 || (bit_count < 32 && (mask >> bit_count) != 0)) return false;
  const int shift = std::countr_zero(mask);
  const uint32_t top = mask >> shift;
  if ((top & (top + 1)) != 0) return false;
  channel = Channel{mask, shift, std::popcount(mask)};
  return true;
}

struct PixelFormat {
  Channel red;
  Channel green;
  Channel blue;
};

// The masks of 16- and 32-bit pixels: given by the file with bit fields, 5-5-5 and 8-8-8 without.
bool MakePixelFormat(const BmpHeader& header, const std::vector<uint8_t>& bytes, PixelFormat& format) {
  uint32_t red = 0x7C00, green = 0x03E0, blue = 0x001F;
  if (header.bit_count == 32) {
    red = 0xFF0000;
    green = 0x00FF00;
    blue = 0x0000FF;
  }
  if (static_cast<uint32_t>(header.compression) == kBitFields) {
    red = ReadLe32(bytes, kMaskOffset);
    green = ReadLe32(bytes, kMaskOffset + 4);
    blue = ReadLe32(bytes, kMaskOffset + 8);
  }
  return MakeChannel(red, header.bit_count, format.red) && MakeChannel(green, header.bit_count, format.green) &&
         MakeChannel(blue, header.bit_count, format.blue);
}

// The first problem of the header, as the text of its message; "" when the pixels can be read.
std::string HeaderProblem(const BmpHeader& header, int32_t raw_height, const std::vector<uint8_t>& bytes,
                          PixelFormat& format) {
  if (header.width > kBmpBufferWidth || header.height > kBmpBufferHeight || header.height < 0) {
    // TRANSLATORS: {0} and {1} are the picture's width and height in pixels.
    return tavixunit::FillIn(tavixunit::LibraryText("This BMP file is very large ({0}x{1})"),
                             {tavixunit::NumberText(header.width), tavixunit::NumberText(raw_height)});
  }
  if (header.width < 0) {
    // TRANSLATORS: {0} and {1} are the picture's width and height in pixels.
    return tavixunit::FillIn(tavixunit::LibraryText("This BMP file has a wrong size ({0}x{1})"),
                             {tavixunit::NumberText(header.width), tavixunit::NumberText(raw_height)});
  }
  const bool masks_allowed = header.bit_count == 16 || header.bit_count == 32;
  const bool plain = header.compression == 0;
  const bool bit_fields = static_cast<uint32_t>(header.compression) == kBitFields && masks_allowed;
  if (!plain && !bit_fields) return tavixunit::LibraryText("Cannot load compressed bmp files !");
  if (header.bit_count != 16 && header.bit_count != 24 && header.bit_count != 32) {
    // TRANSLATORS: {0} is the bits per pixel of the picture file, such as 8.
    return tavixunit::FillIn(tavixunit::LibraryText("Cannot load {0} bit bmp files !"),
                             {tavixunit::NumberText(header.bit_count)});
  }
  if (masks_allowed && !MakePixelFormat(header, bytes, format))
    return tavixunit::LibraryText("Cannot load bmp files with these colour masks !");
  return "";
}

// Rows of the file (stored bottom row first unless top_down) into the buffer, top row first.
void ConvertRows(const BmpHeader& header, const PixelFormat& format, const std::vector<uint8_t>& pixels,
                 size_t row_bytes) {
  const int32_t bytes_per_pixel = header.bit_count / 8;
  for (int32_t k = 0; k < header.height; ++k) {
    const int32_t row = header.top_down ? k + 1 : header.height - k;
    const uint8_t* from = pixels.data() + static_cast<size_t>(k) * row_bytes;
    uint32_t* to = state.buffer.data() + static_cast<size_t>(row - 1) * kBmpBufferWidth;
    if (header.bit_count == 24) {
      for (int32_t c = 0; c < header.width; ++c, from += 3) to[c] = tavixunit::MakeColour(from[2], from[1], from[0]);
      continue;
    }
    for (int32_t c = 0; c < header.width; ++c, from += bytes_per_pixel) {
      uint32_t value = from[0] | uint32_t{from[1]} << 8;
      if (bytes_per_pixel == 4) value |= uint32_t{from[2]} << 16 | uint32_t{from[3]} << 24;
      to[c] = tavixunit::MakeColour(format.red.Of(value), format.green.Of(value), format.blue.Of(value));
    }
  }
}

}  // namespace

// ============================================================================================
// Reading
// ============================================================================================
void ResetBmpState() { state = State{}; }

bool LoadBmpFile(const std::string& file_name) {
  state.ok = true;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(file_name.c_str(), "rb"));
  if (!file) {
    // TRANSLATORS: {0} is a file name.
    Refuse(tavixunit::FillIn(tavixunit::LibraryText("Could not open bmp file {0}"), {file_name}));
    return false;
  }
  const int64_t file_size = FileSizeOf(file.get());
  const std::vector<uint8_t> bytes = ReadFileRange(file.get(), 0, kHeaderWithMasks);
  if (bytes.size() < static_cast<size_t>(kBmpHeaderBytes) || bytes[0] != 'B' || bytes[1] != 'M' ||
      ReadLe32(bytes, 14) < kMinInfoHeader) {
    // TRANSLATORS: {0} is a file name.
    Refuse(tavixunit::FillIn(tavixunit::LibraryText("Not a bmp file {0}"), {file_name}));
    return false;
  }

  BmpHeader header;
  header.width = ReadLeSigned32(bytes, 18);
  const int32_t raw_height = ReadLeSigned32(bytes, 22);
  header.bit_count = static_cast<int32_t>(ReadLe16(bytes, 28));
  header.compression = ReadLeSigned32(bytes, 30);
  header.top_down = raw_height < 0;
  // The most negative height has no positive twin; it stays negative and is refused as too large.
  header.height = header.top_down && raw_height != INT32_MIN ? -raw_height : raw_height;
  state.header = header;
  SetLastBmpSize(header.width, header.height);

  PixelFormat format;
  const std::string problem = HeaderProblem(header, raw_height, bytes, format);
  if (!problem.empty()) {
    Refuse(problem);
    return false;
  }

  // The stored offset is used when it lies inside the file; otherwise the pixels follow the header.
  const int64_t stored_offset = ReadLe32(bytes, 10);
  const int64_t offset =
      stored_offset >= kBmpHeaderBytes && stored_offset < file_size ? stored_offset : kBmpHeaderBytes;
  const size_t row_bytes = (static_cast<size_t>(header.bit_count) * static_cast<size_t>(header.width) + 31) / 32 * 4;
  const size_t needed = row_bytes * static_cast<size_t>(header.height);
  const std::vector<uint8_t> pixels = ReadFileRange(file.get(), offset, needed);
  if (pixels.size() < needed) {
    // TRANSLATORS: {0} is a file name.
    Refuse(tavixunit::FillIn(tavixunit::LibraryText("Could not read bmp file {0} , it is cut short !"), {file_name}));
    return false;
  }
  ConvertRows(header, format, pixels, row_bytes);
  return true;
}

void LoadBmpPicture(const std::string& name, const std::string& extension) {
  if (!LoadBmpFile(name + extension)) return;
  const int64_t lx = LoadPositionX();
  const int64_t ly = LoadPositionY();
  const int32_t w = state.header.width;
  const int32_t h = state.header.height;
  if (lx + w >= kMemoryWidth || ly + h >= kMemoryHeight) return;

  // Columns and rows before the memory's first ones are left out.
  const int64_t first_column = std::max<int64_t>(1, 1 - lx);
  for (int64_t r = std::max<int64_t>(1, 1 - ly); r <= h; ++r) {
    if (first_column > w) break;
    const uint32_t* from = state.buffer.data() + static_cast<size_t>(r - 1) * kBmpBufferWidth;
    uint32_t* to = StoreCells() + static_cast<size_t>(ly + r - 1) * kMemoryWidth;
    std::copy(from + (first_column - 1), from + w, to + (lx + first_column - 1));
  }
  RegisterPicture(name, static_cast<int32_t>(lx + 1), static_cast<int32_t>(ly + 1), static_cast<int32_t>(lx + w),
                  static_cast<int32_t>(ly + h));
}

// ============================================================================================
// What the last read left
// ============================================================================================
bool BmpFileOk() { return state.ok; }
const BmpHeader& LastBmpHeader() { return state.header; }

uint32_t BmpBufferPixel(int32_t column, int32_t row) {
  if (column < 1 || column > kBmpBufferWidth || row < 1 || row > kBmpBufferHeight) return 0;
  return state.buffer[static_cast<size_t>(row - 1) * kBmpBufferWidth + static_cast<size_t>(column - 1)];
}

}  // namespace qim
