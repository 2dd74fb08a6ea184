// QIMRAW: a width, a height, a component count, then red, green and blue numbers of every cell.
// The reader writes (W' + 1) by (H' + 1) cells from the load position itself on, one row and
// column more than the rectangle it registers; the writer reads the picture's cells from X1, Y1.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "picture/qim_file.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/files.h"

namespace qim {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Far above the most verbose list of every cell of the pixel memory.
constexpr size_t kMaxRawFileBytes = size_t{256} << 20;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Numbers separated by blanks or line ends; a word that is no number gives 0.
struct NumberReader {
  std::string data;
  size_t pos = 0;

  bool AtEnd() {
    while (pos < data.size() && IsBlank(data[pos])) ++pos;
    return pos >= data.size();
  }
  int32_t Number() {
    if (AtEnd()) return 0;
    const size_t start = pos;
    while (pos < data.size() && !IsBlank(data[pos])) ++pos;
    return QimTextToNumber(std::string_view(data).substr(start, pos - start));
  }
  void SkipLine() {
    while (pos < data.size() && data[pos] != '\n') ++pos;
    if (pos < data.size()) ++pos;
  }
};

}  // namespace

bool LoadQimRaw(const std::string& name, const std::string& file_name) {
  NumberReader in;
  if (!tavixunit::ReadFileContents(file_name, kMaxRawFileBytes, in.data)) return false;

  const int32_t width = in.Number();
  in.SkipLine();
  const int32_t height = in.Number();
  in.SkipLine();
  in.Number();  // the component count, always 3
  in.SkipLine();

  // A short file ends the cells early; the cells it does not reach keep their colour.
  const int64_t lx = LoadPositionX();
  const int64_t ly = LoadPositionY();
  for (int64_t y = ly; width >= 0 && y <= ly + height && !in.AtEnd(); ++y) {
    for (int64_t x = lx; x <= lx + width && !in.AtEnd(); ++x) {
      const int32_t red = in.Number();
      const int32_t green = in.Number();
      const int32_t blue = in.Number();
      if (x >= 1 && x <= kMemoryWidth && y >= 1 && y <= kMemoryHeight) {
        SetStorePixel(static_cast<int32_t>(x), static_cast<int32_t>(y), tavixunit::MakeColour(red, green, blue));
      }
    }
  }
  const auto wrap = [](int64_t v) { return static_cast<int32_t>(static_cast<uint64_t>(v)); };
  RegisterPicture(name, wrap(lx), wrap(ly), wrap(lx + width), wrap(ly + height));
  return true;
}

bool SaveQimRaw(const std::string& name, const std::string& file_name) {
  const int64_t x1 = PictureProperty(name, "X1");
  const int64_t y1 = PictureProperty(name, "Y1");
  const int64_t x2 = PictureProperty(name, "X2");
  const int64_t y2 = PictureProperty(name, "Y2");
  // No picture of the store is larger than the memory; a larger rectangle would write a file of
  // untold size, so it is refused before anything is created.
  if (x2 - x1 + 1 > kMemoryWidth || y2 - y1 + 1 > kMemoryHeight) return false;

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(file_name.c_str(), "wb"));
  if (!file) return false;
  std::string out = std::to_string(x2 - x1) + "\r\n" + std::to_string(y2 - y1) + "\r\n3\r\n";
  for (int64_t y = y1; y <= y2; ++y) {
    for (int64_t x = x1; x <= x2; ++x) {
      const uint32_t colour = GetStorePixel(static_cast<int32_t>(x), static_cast<int32_t>(y));
      out += std::to_string(tavixunit::RedOf(colour)) + ' ' + std::to_string(tavixunit::GreenOf(colour)) + ' ' +
             std::to_string(tavixunit::BlueOf(colour)) + ' ';
    }
  }
  const bool written = std::fwrite(out.data(), 1, out.size(), file.get()) == out.size();
  return std::fclose(file.release()) == 0 && written;
}

}  // namespace qim
