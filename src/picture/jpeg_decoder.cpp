// TurboJPEG decodes straight into BGRX, which in memory is our 0x00RRGGBB surface format.

#include "picture/jpeg_decoder.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "platform/draw.h"
#include "platform/files.h"

namespace qim {
namespace {

// The decoder refuses pictures larger than these: a forged header could otherwise ask for
// gigabytes. The largest picture the store can hold is 2348 x 1424, a screen a few thousand.
constexpr int32_t kMaxDecodedSide = 8192;
constexpr int64_t kMaxDecodedPixels = int64_t{4096} * 4096;

// Owns a TurboJPEG handle for the length of one call.
class TjHandle {
 public:
  explicit TjHandle(tjhandle handle) : handle_(handle) {}
  ~TjHandle() {
    if (handle_ != nullptr) tjDestroy(handle_);
  }
  TjHandle(const TjHandle&) = delete;
  TjHandle& operator=(const TjHandle&) = delete;
  tjhandle get() const { return handle_; }

 private:
  tjhandle handle_;
};

// TurboJPEG gives its warnings only as text. Both of the decoder's words for a stream that stops
// short, "Premature end of JPEG file" and "premature end of data segment", say so.
bool EndedEarly(const char* warning) {
  if (warning == nullptr) return false;
  std::string text = warning;
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text.find("premature end") != std::string::npos;
}

}  // namespace

bool BitmapIsEmpty(const Bitmap& bitmap) { return bitmap.width <= 0 || bitmap.height <= 0; }

Bitmap DecodeJpeg(const uint8_t* data, size_t size) {
  if (data == nullptr || size == 0 || size > std::numeric_limits<unsigned long>::max()) return {};
  TjHandle decoder(tjInitDecompress());
  if (decoder.get() == nullptr) return {};
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colourspace = 0;
  if (tjDecompressHeader3(decoder.get(), data, static_cast<unsigned long>(size), &width, &height, &subsampling,
                          &colourspace) != 0) {
    return {};
  }
  if (width <= 0 || height <= 0 || width > kMaxDecodedSide || height > kMaxDecodedSide ||
      int64_t{width} * height > kMaxDecodedPixels) {
    return {};
  }
  Bitmap bitmap;
  bitmap.width = width;
  bitmap.height = height;
  bitmap.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // A stream damaged on the way may still give the whole picture; TurboJPEG then reports a
  // warning, which we accept. A stream that ends early is another matter: the decoder makes up
  // the missing rows in grey, and a tile sheet cut short would show different tiles alike, so it
  // is a picture that could not be read.
  const int result =
      tjDecompress2(decoder.get(), data, static_cast<unsigned long>(size),
                    reinterpret_cast<unsigned char*>(bitmap.pixels.data()), width, width * 4, height, TJPF_BGRX, 0);
  if (result != 0 && (tjGetErrorCode(decoder.get()) != TJERR_WARNING || EndedEarly(tjGetErrorStr2(decoder.get())))) {
    return {};
  }
  for (uint32_t& pixel : bitmap.pixels) pixel &= 0x00FFFFFFu;
  return bitmap;
}

std::vector<uint8_t> ReadFileBytes(const std::string& file_name) {
  // Far above any picture the decoder accepts: a bigger file is refused before it is read whole.
  constexpr size_t kMaxFileBytes = size_t{64} << 20;
  std::string content;
  if (!tavixunit::ReadFileContents(file_name, kMaxFileBytes, content)) return {};
  return std::vector<uint8_t>(content.begin(), content.end());
}

Bitmap LoadJPEG(const std::string& file_name) {
  const std::vector<uint8_t> bytes = ReadFileBytes(file_name);
  return DecodeJpeg(bytes.data(), bytes.size());
}

uint32_t BitmapPixel(const Bitmap& bitmap, int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= bitmap.width || y >= bitmap.height) return tavixunit::kInvalidColour;
  return tavixunit::PixelToColour(
      bitmap.pixels[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x)]);
}

std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int32_t quality) {
  if (BitmapIsEmpty(bitmap)) return {};
  TjHandle encoder(tjInitCompress());
  if (encoder.get() == nullptr) return {};
  unsigned char* jpeg = nullptr;
  unsigned long jpeg_size = 0;
  const int result =
      tjCompress2(encoder.get(), reinterpret_cast<const unsigned char*>(bitmap.pixels.data()), bitmap.width,
                  bitmap.width * 4, bitmap.height, TJPF_BGRX, &jpeg, &jpeg_size, TJSAMP_420, quality, 0);
  std::vector<uint8_t> bytes;
  if (result == 0 && jpeg != nullptr) bytes.assign(jpeg, jpeg + jpeg_size);
  tjFree(jpeg);
  return bytes;
}

}  // namespace qim
