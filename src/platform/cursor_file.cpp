// Our own reader of Win32 cursor files: a directory of images, each a device-independent
// bitmap of twice the cursor's height (the colour rows, then the one-bit AND mask). The hot
// spot comes from the directory entry. Everything is checked against the file's length, so a
// damaged file only gives "cannot load".

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/internal.h"

namespace tavixunit::internal {
namespace {

constexpr size_t kMaxCursorFileBytes = 1 << 20;
constexpr int32_t kMaxCursorSide = 256;
constexpr size_t kDirectoryHeader = 6;
constexpr size_t kDirectoryEntry = 16;
constexpr size_t kBitmapHeader = 40;
constexpr uint16_t kCursorType = 2;
constexpr int32_t kPreferredSide = 32;  // the size the window system shows cursors at

uint16_t Word(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

uint32_t Dword(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
         (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

size_t RowBytes(int32_t width, int32_t bits) {
  return ((static_cast<size_t>(width) * static_cast<size_t>(bits) + 31) / 32) * 4;
}

struct Entry {
  int32_t hot_x = 0;
  int32_t hot_y = 0;
  size_t size = 0;
  size_t offset = 0;
  int32_t side = 0;
};

// Picks the entry nearest the size cursors are shown at (the first one on a tie).
bool ChooseEntry(const std::vector<uint8_t>& bytes, Entry& chosen) {
  if (bytes.size() < kDirectoryHeader) return false;
  if (Word(bytes, 0) != 0 || Word(bytes, 2) != kCursorType) return false;
  const size_t count = Word(bytes, 4);
  if (count == 0 || bytes.size() < kDirectoryHeader + count * kDirectoryEntry) return false;
  bool found = false;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kDirectoryHeader + i * kDirectoryEntry;
    Entry entry;
    entry.side = bytes[at] == 0 ? 256 : bytes[at];
    entry.hot_x = Word(bytes, at + 4);
    entry.hot_y = Word(bytes, at + 6);
    entry.size = Dword(bytes, at + 8);
    entry.offset = Dword(bytes, at + 12);
    if (entry.offset > bytes.size() || entry.size > bytes.size() - entry.offset) continue;
    const auto distance = [](int32_t side) {
      return side > kPreferredSide ? side - kPreferredSide : kPreferredSide - side;
    };
    if (!found || distance(entry.side) < distance(chosen.side)) chosen = entry;
    found = true;
  }
  return found;
}

// The colour of pixel x of a colour row, as 0x00RRGGBB.
uint32_t ColourAt(const std::vector<uint8_t>& b, size_t row, int32_t x, int32_t bits,
                  const std::vector<uint32_t>& palette) {
  const size_t ux = static_cast<size_t>(x);
  switch (bits) {
    case 32:
    case 24: {
      const size_t at = row + ux * static_cast<size_t>(bits / 8);
      return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
             (static_cast<uint32_t>(b[at + 2]) << 16);
    }
    default: {
      const size_t bit = ux * static_cast<size_t>(bits);
      const uint8_t byte = b[row + bit / 8];
      const uint32_t index = (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1u);
      return index < palette.size() ? palette[index] : 0;
    }
  }
}

}  // namespace

bool DecodeCursor(const std::vector<uint8_t>& bytes, backend::CursorImage& image) {
  Entry entry;
  if (!ChooseEntry(bytes, entry) || entry.size < kBitmapHeader) return false;
  const size_t base = entry.offset;
  const size_t end = entry.offset + entry.size;
  if (Dword(bytes, base) < kBitmapHeader) return false;  // also rejects embedded PNG images
  const int32_t width = static_cast<int32_t>(Dword(bytes, base + 4));
  const int32_t double_height = static_cast<int32_t>(Dword(bytes, base + 8));
  const int32_t bits = Word(bytes, base + 14);
  const uint32_t compression = Dword(bytes, base + 16);
  uint32_t colours_used = Dword(bytes, base + 32);
  const int32_t height = double_height / 2;
  if (width <= 0 || width > kMaxCursorSide || height <= 0 || height > kMaxCursorSide) return false;
  if (compression != 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;

  size_t at = base + Dword(bytes, base);
  std::vector<uint32_t> palette;
  if (bits <= 8) {
    const uint32_t full = 1u << bits;
    if (colours_used == 0 || colours_used > full) colours_used = full;
    if (at > end || (end - at) / 4 < colours_used) return false;
    for (uint32_t i = 0; i < colours_used; ++i, at += 4) {
      palette.push_back(static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
                        (static_cast<uint32_t>(bytes[at + 2]) << 16));
    }
  }
  const size_t colour_row = RowBytes(width, bits);
  const size_t mask_row = RowBytes(width, 1);
  const size_t colour_bytes = colour_row * static_cast<size_t>(height);
  if (at > end || end - at < colour_bytes) return false;
  const size_t mask_at = at + colour_bytes;
  // Files with alpha sometimes leave the AND mask out; then only the alpha counts.
  const bool has_mask = end - mask_at >= mask_row * static_cast<size_t>(height);

  bool any_alpha = false;
  if (bits == 32) {
    for (size_t i = 0; i < colour_bytes; i += 4) any_alpha = any_alpha || bytes[at + i + 3] != 0;
  }
  if (!any_alpha && !has_mask) return false;

  image.width = width;
  image.height = height;
  image.hot_x = entry.hot_x < width ? entry.hot_x : width - 1;
  image.hot_y = entry.hot_y < height ? entry.hot_y : height - 1;
  image.argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  for (int32_t y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    const size_t file_row = static_cast<size_t>(height - 1 - y);
    const size_t row = at + file_row * colour_row;
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t rgb = ColourAt(bytes, row, x, bits, palette);
      uint32_t alpha = 255;
      if (any_alpha) {
        alpha = bytes[row + static_cast<size_t>(x) * 4 + 3];
      } else {
        const size_t mrow = mask_at + file_row * mask_row;
        const bool transparent = (bytes[mrow + static_cast<size_t>(x) / 8] >> (7 - x % 8)) & 1;
        // Where the mask is set the screen shows through; a colour there would invert the
        // screen, which a colour cursor cannot do, so those pixels stay see-through.
        alpha = transparent ? 0 : 255;
      }
      image.argb[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          alpha == 0 ? 0 : (alpha << 24) | rgb;
    }
  }
  return true;
}

bool ReadCursorFile(const std::string& path, backend::CursorImage& image) {
  std::string content;
  if (!ReadFileContents(path, kMaxCursorFileBytes, content)) return false;
  return DecodeCursor(std::vector<uint8_t>(content.begin(), content.end()), image);
}

backend::CursorImage ScaledCursor(const backend::CursorImage& image, int32_t scale) {
  if (scale <= 1 || image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    return image;
  }
  backend::CursorImage big;
  big.width = image.width * scale;
  big.height = image.height * scale;
  big.hot_x = image.hot_x * scale;
  big.hot_y = image.hot_y * scale;
  big.argb.resize(static_cast<size_t>(big.width) * static_cast<size_t>(big.height));
  for (int32_t y = 0; y < big.height; ++y) {
    for (int32_t x = 0; x < big.width; ++x) {
      big.argb[static_cast<size_t>(y) * static_cast<size_t>(big.width) + static_cast<size_t>(x)] =
          image
              .argb[static_cast<size_t>(y / scale) * static_cast<size_t>(image.width) + static_cast<size_t>(x / scale)];
    }
  }
  return big;
}

}  // namespace tavixunit::internal
