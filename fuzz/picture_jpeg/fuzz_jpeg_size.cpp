// Arbitrary bytes through the JPEG frame-header walk and the decoder: neither may read outside
// the bytes given, and a decoded picture must be as large as it says.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "picture/jpeg.h"
#include "picture/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const qim::JpegSize found = qim::JpegSizeOfBytes(data, size);
  if (found.width < 0 || found.width > 0xFFFF || found.height < 0 || found.height > 0xFFFF) std::abort();
  const qim::Bitmap bitmap = qim::DecodeJpeg(data, size);
  if (!qim::BitmapIsEmpty(bitmap) &&
      bitmap.pixels.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height)) {
    std::abort();
  }
  return 0;
}
