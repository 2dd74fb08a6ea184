// The headless backend has no clipboard pictures: a capture from it finds none.

#include "platform/services.h"

namespace tavixunit {

bool ClipboardPicture(int32_t& width, int32_t& height, std::vector<uint32_t>& pixels) {
  width = 0;
  height = 0;
  pixels.clear();
  return false;
}

}  // namespace tavixunit
