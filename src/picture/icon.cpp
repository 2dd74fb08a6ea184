// The icon reader and writer. The whole file is read into memory (icons are small) and every field
// is read through the bounded readers, so a file whose sizes, offsets or palette lie can only make
// the picture black, never make the reader leave the file or the buffer.

#include "picture/icon.h"

#include <algorithm>
#include <array>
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

constexpr size_t kBufferCells = size_t{kIconBufferSize} * kIconBufferSize;
constexpr size_t kDirectoryBytes = 6;
constexpr size_t kEntryBytes = 16;
constexpr size_t kFirstImage = kDirectoryBytes + kEntryBytes;  // where a one-image file puts its image
constexpr size_t kInfoHeaderBytes = 40;
constexpr int64_t kMaxFileBytes = int64_t{16} << 20;  // far above any icon of 256 x 256
constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

struct State {
  tavixunit::ZeroedBlock<uint32_t> buffer = tavixunit::ZeroedBlock<uint32_t>(kBufferCells);
  int32_t width = 0;
  int32_t height = 0;
  int32_t bit_count = 0;
  bool ok = false;
};
State state;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void Refuse(const std::string& text) {
  // TRANSLATORS: the caption of the boxes about icon and cursor picture files.
  tavixunit::ReportError({"qim", tavixunit::LibraryText("Ico Files"), text, "!", "APPLICATION"});
  state.ok = false;
}

// A size byte of the directory: 0 stands for 256.
int32_t EntrySize(uint8_t byte) { return byte == 0 ? kIconBufferSize : byte; }

// The colour of a palette entry (blue, green, red, unused); entries past the file are black.
uint32_t PaletteColour(const std::vector<uint8_t>& bytes, size_t at) {
  if (at > bytes.size() || bytes.size() - at < 3) return 0;
  return tavixunit::MakeColour(bytes[at + 2], bytes[at + 1], bytes[at]);
}

// One row of pixels from the file, `width` pixels from `at` on; bytes past the file end the row.
void ReadRow(const std::vector<uint8_t>& bytes, size_t at, const std::array<uint32_t, 256>& palette, uint32_t* to) {
  const int32_t bits = state.bit_count;
  for (int32_t c = 0; c < state.width; ++c) {
    if (bits >= 24) {
      const size_t from = at + static_cast<size_t>(c) * static_cast<size_t>(bits / 8);
      if (from + 3 > bytes.size()) return;
      to[c] = tavixunit::MakeColour(bytes[from + 2], bytes[from + 1], bytes[from]);
      continue;
    }
    // Palette indices fill each byte from its highest bits down.
    const size_t bit = static_cast<size_t>(c) * static_cast<size_t>(bits);
    const size_t from = at + bit / 8;
    if (from >= bytes.size()) return;
    const int32_t shift = 8 - bits - static_cast<int32_t>(bit % 8);
    to[c] = palette[(bytes[from] >> shift) & ((1u << bits) - 1)];
  }
}

std::vector<uint8_t> ReadIconBytes(std::FILE* file) {
  const int64_t size = FileSizeOf(file);
  if (size <= 0 || size > kMaxFileBytes) return {};
  return ReadFileRange(file, 0, static_cast<size_t>(size));
}

}  // namespace

// ============================================================================================
// Reading
// ============================================================================================
void ResetIconState() { state = State{}; }

bool LoadIconFile(const std::string& file_name) {
  state.ok = true;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(file_name.c_str(), "rb"));
  if (!file) {
    // TRANSLATORS: {0} is a file name.
    Refuse(tavixunit::FillIn(tavixunit::LibraryText("Could not open ico file {0}"), {file_name}));
    return false;
  }
  const std::vector<uint8_t> bytes = ReadIconBytes(file.get());
  file.reset();
  const uint32_t kind = ReadLe16(bytes, 2);
  if (bytes.size() < kFirstImage || ReadLe16(bytes, 0) != 0 || (kind != 1 && kind != 2) || ReadLe16(bytes, 4) == 0) {
    // TRANSLATORS: {0} is a file name.
    Refuse(tavixunit::FillIn(tavixunit::LibraryText("Not an ico file {0}"), {file_name}));
    return false;
  }
  // The entry tells where its image starts; an offset outside the file falls back to the place
  // right after a one-image directory.
  const size_t stored = ReadLe32(bytes, kDirectoryBytes + 12);
  const size_t image = stored >= kFirstImage && stored < bytes.size() ? stored : kFirstImage;
  if (bytes.size() - image >= kPngSignature.size() &&
      std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin() + static_cast<std::ptrdiff_t>(image))) {
    Refuse(tavixunit::LibraryText("Cannot load png compressed ico files !"));
    return false;
  }
  if (bytes.size() - image < kInfoHeaderBytes) {
    // TRANSLATORS: {0} is a file name.
    Refuse(tavixunit::FillIn(tavixunit::LibraryText("Could not read ico file {0} , it is cut short !"), {file_name}));
    return false;
  }
  const int32_t bits = static_cast<int32_t>(ReadLe16(bytes, image + 14));
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
    // TRANSLATORS: {0} is the bits per pixel of the picture file, such as 16.
    Refuse(tavixunit::FillIn(tavixunit::LibraryText("Cannot load {0} bit ico files !"), {tavixunit::NumberText(bits)}));
    return false;
  }
  if (ReadLe32(bytes, image + 16) != 0) {
    Refuse(tavixunit::LibraryText("Cannot load compressed ico files !"));
    return false;
  }
  state.width = EntrySize(bytes[kDirectoryBytes]);
  state.height = EntrySize(bytes[kDirectoryBytes + 1]);
  state.bit_count = bits;

  // A palette of 2, 16 or 256 entries, or fewer when the header says it uses fewer.
  std::array<uint32_t, 256> palette{};
  size_t entries = bits <= 8 ? size_t{1} << bits : 0;
  const uint32_t used = ReadLe32(bytes, image + 32);
  if (used > 0 && used < entries) entries = used;
  size_t at = image + kInfoHeaderBytes;
  for (size_t k = 0; k < entries; ++k, at += 4) palette[k] = PaletteColour(bytes, at);

  state.buffer.Clear();
  const size_t row_bytes = (static_cast<size_t>(bits) * static_cast<size_t>(state.width) + 31) / 32 * 4;
  for (int32_t r = state.height; r >= 1 && at < bytes.size(); --r, at += row_bytes) {
    ReadRow(bytes, at, palette, state.buffer.data() + static_cast<size_t>(r - 1) * kIconBufferSize);
  }
  return true;
}

void LoadIconPicture(const std::string& name, const std::string& extension) {
  if (!LoadIconFile(name + extension)) return;
  const int64_t lx = LoadPositionX();
  const int64_t ly = LoadPositionY();
  for (int32_t r = 1; r <= state.height; ++r) {
    for (int32_t c = 1; c <= state.width; ++c) {
      const int64_t x = lx + c;
      const int64_t y = ly + r;
      if (x < 1 || x > kMemoryWidth || y < 1 || y > kMemoryHeight) continue;
      SetStorePixel(static_cast<int32_t>(x), static_cast<int32_t>(y), IconBufferPixel(c, r));
    }
  }
  // A load position at the very end of the number range has no room for the rectangle.
  if (lx + kIconBufferSize >= INT32_MAX || ly + kIconBufferSize >= INT32_MAX) return;
  RegisterPicture(name, static_cast<int32_t>(lx + 1), static_cast<int32_t>(ly + 1),
                  static_cast<int32_t>(lx + state.width), static_cast<int32_t>(ly + state.height));
}

// ============================================================================================
// Writing
// ============================================================================================
bool SaveIconPicture(const std::string& name, const std::string& file_name) {
  const auto fail = [&file_name] {
    // TRANSLATORS: {0} is a file name.
    const std::string text = tavixunit::FillIn(tavixunit::LibraryText("Could not save ico file {0}"), {file_name});
    tavixunit::ReportError({"qim", tavixunit::LibraryText("Ico Files"), text, "!", "APPLICATION"});
    return false;
  };
  if (SelectPicture(name) < 1) return fail();
  const PictureSelection s = CurrentSelection();
  const int64_t w = int64_t{s.right} - s.left + 1;
  const int64_t h = int64_t{s.bottom} - s.top + 1;
  if (w < 1 || h < 1 || w > kIconBufferSize || h > kIconBufferSize) return fail();

  const bool see_through = TransparencyOn();
  const uint32_t transparent = TransparentColour();
  const auto cell = [&s](int64_t i, int64_t j) {
    return GetStorePixel(static_cast<int32_t>(s.left + 1 + i), static_cast<int32_t>(s.top + 1 + j));
  };
  const uint32_t mask_row_bytes = static_cast<uint32_t>((w + 31) / 32 * 4);
  const uint32_t image_bytes = static_cast<uint32_t>(kInfoHeaderBytes + w * h * 4 + mask_row_bytes * h);

  std::string out;
  AppendLe16(out, 0);  // directory: reserved, icon, one image
  AppendLe16(out, 1);
  AppendLe16(out, 1);
  out += static_cast<char>(w & 0xFF);  // 256 is written as 0
  out += static_cast<char>(h & 0xFF);
  out += '\0';  // no palette
  out += '\0';
  AppendLe16(out, 1);   // planes
  AppendLe16(out, 32);  // bits per pixel
  AppendLe32(out, image_bytes);
  AppendLe32(out, kFirstImage);
  AppendLe32(out, kInfoHeaderBytes);  // the image's information header: the height counts the mask too
  AppendLe32(out, static_cast<uint32_t>(w));
  AppendLe32(out, static_cast<uint32_t>(h * 2));
  AppendLe16(out, 1);
  AppendLe16(out, 32);
  AppendLe32(out, 0);
  AppendLe32(out, static_cast<uint32_t>(w * h * 4 + mask_row_bytes * h));
  for (int k = 0; k < 4; ++k) AppendLe32(out, 0);
  for (int64_t j = h - 1; j >= 0; --j) {  // bottom row first: blue, green, red, alpha
    for (int64_t i = 0; i < w; ++i) {
      const uint32_t colour = cell(i, j);
      out += static_cast<char>(tavixunit::BlueOf(colour));
      out += static_cast<char>(tavixunit::GreenOf(colour));
      out += static_cast<char>(tavixunit::RedOf(colour));
      out += static_cast<char>(see_through && colour == transparent ? 0 : 255);
    }
  }
  for (int64_t j = h - 1; j >= 0; --j) {  // the mask: 1 where the pixel is see-through
    std::string row(mask_row_bytes, '\0');
    for (int64_t i = 0; i < w; ++i) {
      if (see_through && cell(i, j) == transparent)
        row[static_cast<size_t>(i / 8)] |= static_cast<char>(0x80 >> (i % 8));
    }
    out += row;
  }
  if (!tavixunit::ReplaceFileContents(file_name, out)) return fail();
  return true;
}

// ============================================================================================
// What the last read left
// ============================================================================================
bool IconFileOk() { return state.ok; }
int32_t IconWidth() { return state.width; }
int32_t IconHeight() { return state.height; }
int32_t IconBitCount() { return state.bit_count; }

uint32_t IconBufferPixel(int32_t column, int32_t row) {
  if (column < 1 || column > kIconBufferSize || row < 1 || row > kIconBufferSize) return 0;
  return state.buffer[static_cast<size_t>(row - 1) * kIconBufferSize + static_cast<size_t>(column - 1)];
}

}  // namespace qim
