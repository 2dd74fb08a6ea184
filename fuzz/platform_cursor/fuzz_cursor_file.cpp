// Any bytes as a cursor file: either a whole image comes out, or "cannot load"; never a read
// outside the bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/internal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  tavixunit::backend::CursorImage image;
  if (tavixunit::internal::DecodeCursor(bytes, image)) {
    if (image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) std::abort();
    if (image.hot_x < 0 || image.hot_x >= image.width || image.hot_y < 0 || image.hot_y >= image.height) std::abort();
  }
  return 0;
}
