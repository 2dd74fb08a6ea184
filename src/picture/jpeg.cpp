// The JPEG path: the header walk that tells a file's size, loading into the store, and drawing
// decoded files straight onto the window.

#include "picture/jpeg.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "picture/draw_block.h"
#include "picture/jpeg_decoder.h"
#include "picture/picture_load.h"
#include "picture/store.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/window.h"

namespace qim {
namespace {

constexpr size_t kHeaderSkip = 10;  // SOI and the start of the first segment are passed over
constexpr uint8_t kMarkerLead = 0xFF;
constexpr uint8_t kBaselineFrame = 0xC0;
constexpr size_t kFrameFieldsSkip = 3;  // segment length and sample precision

struct State {
  JpegSize size;  // of the last ReadJpegSize
};
State state;

uint8_t ByteAt(const uint8_t* data, size_t size, size_t offset) { return offset < size ? data[offset] : 0; }

// The program goes on without the picture; the player learns which file was at fault.
void ReportUnreadableJpeg(const std::string& file_name) {
  // TRANSLATORS: {0} is a file name.
  const char* pattern = tavixunit::LibraryText("The picture {0} could not be read as a JPEG picture.");
  tavixunit::ReportError({"qim", "QimFiles", tavixunit::FillIn(pattern, {file_name}), "!", "APPLICATION"});
}

// The decoded file, or an empty bitmap after the message box.
Bitmap DecodeOrReport(const std::string& file_name) {
  Bitmap bitmap = LoadJPEG(file_name);
  if (BitmapIsEmpty(bitmap)) ReportUnreadableJpeg(file_name);
  return bitmap;
}

// The block copy of DrawJpegFile: JpegWidth x JpegHeight from the bitmap's origin to (x, y).
// Where the header claims more than the decoder gave, only the decoded part is copied.
void CopyBitmapToWindow(const Bitmap& bitmap, int32_t x, int32_t y) {
  const int32_t w = std::min(state.size.width, bitmap.width);
  const int32_t h = std::min(state.size.height, bitmap.height);
  if (CopyBlockToSurface(tavixunit::DrawingSurface(), bitmap.pixels.data(), bitmap.width, w, h, x, y)) {
    tavixunit::SurfaceChanged();
  }
}

}  // namespace

void ResetJpegState() { state = State{}; }

JpegSize JpegSizeOfBytes(const uint8_t* data, size_t size) {
  if (data == nullptr || size < kHeaderSkip) return {};
  for (size_t at = kHeaderSkip; at < size; at += 2) {
    if (data[at] != kMarkerLead || ByteAt(data, size, at + 1) != kBaselineFrame) continue;
    // A file that ends inside the frame header reads the missing bytes as 0.
    const size_t fields = at + 2 + kFrameFieldsSkip;
    JpegSize found;
    found.height = (ByteAt(data, size, fields) << 8) | ByteAt(data, size, fields + 1);
    found.width = (ByteAt(data, size, fields + 2) << 8) | ByteAt(data, size, fields + 3);
    return found;
  }
  return {};
}

void ReadJpegSize(const std::string& file_name) {
  const std::vector<uint8_t> bytes = ReadFileBytes(file_name);
  state.size = JpegSizeOfBytes(bytes.data(), bytes.size());
}

int32_t JpegWidth() { return state.size.width; }
int32_t JpegHeight() { return state.size.height; }

std::string FileNameWithoutExtension(const std::string& file_name) {
  const size_t dot = file_name.rfind('.');
  return dot == std::string::npos ? file_name : file_name.substr(0, dot);
}

void LoadJpegPicture(const std::string& file_name) {
  const std::string picture_name = FileNameWithoutExtension(file_name);
  ReadJpegSize(file_name);
  const Bitmap bitmap = DecodeOrReport(file_name);
  if (BitmapIsEmpty(bitmap)) return;
  CaptureBitmap(bitmap, JpegWidth(), JpegHeight());
  // The record takes its size from the header, the cells from the decoded picture.
  const int64_t lx = LoadPositionX();
  const int64_t ly = LoadPositionY();
  // A load position at the very end of the number range has no room for a rectangle.
  if (lx + 0xFFFF >= INT32_MAX || ly + 0xFFFF >= INT32_MAX) return;
  RegisterPicture(picture_name, static_cast<int32_t>(lx + 1), static_cast<int32_t>(ly + 1),
                  static_cast<int32_t>(lx + JpegWidth()), static_cast<int32_t>(ly + JpegHeight()));
}

void DrawJpegFile(const std::string& file_name, int32_t x, int32_t y) {
  ReadJpegSize(file_name);
  const Bitmap bitmap = DecodeOrReport(file_name);
  if (!BitmapIsEmpty(bitmap)) CopyBitmapToWindow(bitmap, x, y);
}

void DrawJpegFileCentred(const std::string& file_name) {
  ReadJpegSize(file_name);
  DrawJpegFile(file_name, (tavixunit::WindowWidth() - JpegWidth()) / 2, (tavixunit::WindowHeight() - JpegHeight()) / 2);
}

void TileJpegFile(const std::string& file_name) {
  ReadJpegSize(file_name);
  const int32_t w = JpegWidth();
  const int32_t h = JpegHeight();
  if (w <= 0 || h <= 0) return;
  // Every copy is the same picture: decoded once, so a bad file gives one message, not one per copy.
  const Bitmap bitmap = DecodeOrReport(file_name);
  if (BitmapIsEmpty(bitmap)) return;
  const int32_t window_w = tavixunit::WindowWidth();
  const int32_t window_h = tavixunit::WindowHeight();
  int32_t column = -1;
  int32_t row = 0;
  do {
    ++column;
    CopyBitmapToWindow(bitmap, column * w, row * h);
    if ((column + 1) * w >= window_w) {
      column = -1;
      ++row;
    }
  } while (row * h < window_h);
}

}  // namespace qim
