// Cursors on the real window: a .cur file's image and hot spot reach the X server (read back
// with XFixes), and a damaged file leaves no visible pointer.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/backend.h"
#include "platform/services.h"
#include "platform/state.h"
#include "platform/window.h"
#include "xvfb.h"

// After our headers: Xlib's macros (CurrentTime, None, ...) would clash with their names.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace tu = tavixunit;
namespace xv = velmora::xvfb;

namespace {

constexpr int32_t kSide = 32;
// Unequal on purpose of the check: a reader that swapped x and y would report 9,5 and fail the
// comparison.
constexpr int32_t kHotX = 5;
constexpr int32_t kHotY = 9;

// Appends the low `bytes` bytes of v, lowest first, as the .cur format stores its numbers: 4264
// (0x10A8) in four bytes becomes A8 10 00 00.
void Put(std::vector<uint8_t>& b, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// A 32x32 cursor of 32-bit pixels: an opaque green square in the top-left quarter, the rest clear.
std::vector<uint8_t> GreenSquareCursor() {
  std::vector<uint8_t> file;
  // The six-byte file header: reserved zero, type 2 for a cursor (1 would be an icon, without a
  // hot spot), and one image.
  Put(file, 0, 2);
  Put(file, 2, 2);
  Put(file, 1, 2);
  file.push_back(kSide);
  file.push_back(kSide);
  Put(file, 0, 2);
  Put(file, kHotX, 2);
  Put(file, kHotY, 2);
  // The 40-byte bitmap header, 32 x 32 pixels of 4 bytes, and a one-bit mask of 4 bytes a row: 40
  // + 4096 + 128 = 4264.
  const uint32_t size = 40 + kSide * kSide * 4 + kSide * 4;
  Put(file, size, 4);
  // The image starts right after the 6-byte file header and this 16-byte directory entry.
  Put(file, 22, 4);
  Put(file, 40, 4);
  Put(file, kSide, 4);
  // The height in the bitmap header counts the colour rows and the mask rows together, so 64 for a
  // cursor 32 high.
  Put(file, 2 * kSide, 4);
  Put(file, 1, 2);
  Put(file, 32, 2);
  for (int i = 0; i < 6; ++i) Put(file, 0, 4);
  for (int32_t row = kSide - 1; row >= 0; --row) {  // bottom-up
    for (int32_t x = 0; x < kSide; ++x) Put(file, row < kSide / 2 && x < kSide / 2 ? 0xFF00FF00u : 0u, 4);
  }
  // The mask is all zero, so transparency comes from the alpha of the pixels alone.
  for (int32_t row = 0; row < kSide; ++row) Put(file, 0, 4);
  return file;
}

// Opens the window and, beside it, a separate X connection through which the tests ask the server
// which pointer image it shows.
class RealCursor : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!xv::Start()) GTEST_SKIP() << "no Xvfb";
    tu::ResetPlatformState();
    tu::CreateMainWindow("Velmora cursor test", 300, 200, 0);
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    int event_base = 0;
    int error_base = 0;
    if (!XFixesQueryExtension(display_, &event_base, &error_base)) GTEST_SKIP() << "no XFixes";
    // The server reports the image shown at the moment, so the pointer has to be over the window
    // for the window's cursor to be the one read.
    tu::SetMousePosition(100, 100);
    tu::Pause(20);
  }
  // Also runs when SetUp skipped or failed, so display_ may still be null and the file may not
  // exist.
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
    std::remove(path_.c_str());
    tu::backend::CloseWindow();
    tu::ResetPlatformState();
  }

  // Waits for the pointer image to satisfy `want`, pumping the window meanwhile.
  template <typename Want>
  bool CursorBecomes(Want want) {
    return xv::WaitUntil([&] {
      tu::ReadKey();
      XFixesCursorImage* image = XFixesGetCursorImage(display_);
      if (image == nullptr) return false;
      const bool ok = want(*image);
      // Each call allocates a new image, and the wait may take many; one XFree releases the
      // structure with its pixels.
      XFree(image);
      return ok;
    });
  }

  Display* display_ = nullptr;
  std::string path_ = ::testing::TempDir() + "velmora_window_cursor.cur";
};

TEST_F(RealCursor, CursorFileGivesItsImageAndHotSpot) {
  {
    const std::vector<uint8_t> bytes = GreenSquareCursor();
    // The inner scope closes the stream, so the whole file is on disk before SetCursorShape reads
    // it.
    std::ofstream out(path_, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  tu::SetCursorShape(path_);
  EXPECT_TRUE(CursorBecomes([](const XFixesCursorImage& image) {
    // The size is checked first, as the index 32 * 32 - 1 = 1023 below holds only for an image of
    // that size.
    if (image.width != kSide || image.height != kSide || image.xhot != kHotX || image.yhot != kHotY) return false;
    // Xlib keeps each 32-bit ARGB pixel in an unsigned long, which may be wider, hence the cast.
    const uint32_t top_left = static_cast<uint32_t>(image.pixels[0]);
    const uint32_t bottom_right = static_cast<uint32_t>(image.pixels[kSide * kSide - 1]);
    return top_left == 0xFF00FF00u && (bottom_right >> 24) == 0;
  }));
}

TEST_F(RealCursor, DamagedFileHidesThePointer) {
  {
    std::ofstream out(path_, std::ios::binary);
    out << "not a cursor";
  }
  tu::SetCursorShape(path_);
  EXPECT_TRUE(CursorBecomes([](const XFixesCursorImage& image) {
    for (int i = 0; i < image.width * image.height; ++i) {
      // The top byte is alpha: one pixel that is not fully clear means a pointer still shows.
      if ((static_cast<uint32_t>(image.pixels[i]) >> 24) != 0) return false;
    }
    return true;
  }));
  // A named shape must bring a visible pointer back, so hiding it does not outlast the next
  // choice.
  tu::SetCursorShape("wait");
  EXPECT_TRUE(CursorBecomes([](const XFixesCursorImage& image) {
    for (int i = 0; i < image.width * image.height; ++i) {
      if ((static_cast<uint32_t>(image.pixels[i]) >> 24) != 0) return true;
    }
    return false;
  }));
}

}  // namespace
