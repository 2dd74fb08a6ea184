// Pixel-by-pixel drawing, the ready image and mask of the fast path, filled blocks and the
// further ways of drawing a stored picture. The window-system bitmaps of the original design are
// our own pixel blocks in the surface format, so a fast draw is a few block copies.

#include "picture/draw.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "picture/draw_block.h"
#include "picture/draw_cells.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/errors.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/window.h"

namespace qim {
namespace {

int64_t SelectionWidth(const PictureSelection& s) { return int64_t{s.right} - s.left + 1; }
int64_t SelectionHeight(const PictureSelection& s) { return int64_t{s.bottom} - s.top + 1; }

// The DrawPicture rule for the current selection: cell (left + 1, top + 1) at window (x + 1, y + 1).
void DrawSelectionAt(int64_t x, int64_t y, bool skip_transparent) {
  const PictureSelection& s = CurrentSelection();
  if (DrawCells(tavixunit::DrawingSurface(), int64_t{s.left} + 1, int64_t{s.top} + 1, SelectionWidth(s),
                SelectionHeight(s), x + 1, y + 1, skip_transparent)) {
    tavixunit::SurfaceChanged();
  }
}

// The window position that centres the selected picture, as the centred drawings use it.
int64_t CentredX(const PictureSelection& s) {
  return int64_t{tavixunit::WindowWidth() / 2} - (int64_t{s.right} - s.left) / 2 - s.left;
}
int64_t CentredY(const PictureSelection& s) {
  return int64_t{tavixunit::WindowHeight() / 2} - (int64_t{s.bottom} - s.top) / 2 - s.top;
}

void BuildReadyImage(QIM_INFO& record, const PictureSelection& s, const std::string& name) {
  const int64_t wide_w = SelectionWidth(s);
  const int64_t wide_h = SelectionHeight(s);
  record.ready.exists = true;
  // The window system hands back a bitmap for an empty rectangle, which then draws nothing; it has
  // none for a negative size, nor do we make one larger than the pixel memory it is made from (a
  // record may claim any size). Either way the picture counts as prepared.
  if (wide_w < 0 || wide_h < 0 || wide_w > kMemoryWidth || wide_h > kMemoryHeight) {
    // TRANSLATORS: {0} is the name of a picture, given straight after the words.
    tavixunit::ReportError(
        {"qim", " ", tavixunit::FillIn(tavixunit::LibraryText("Error Creating Bitmap{0}"), {name}), "", ""});
    return;
  }
  if (wide_w == 0 || wide_h == 0) return;
  const auto w = static_cast<int32_t>(wide_w);
  const auto h = static_cast<int32_t>(wide_h);
  record.ready.width = w;
  record.ready.height = h;
  record.ready.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t b = 0; b < h; ++b) {
    for (int32_t a = 0; a < w; ++a) {
      record.ready.pixels[static_cast<size_t>(b) * w + a] =
          tavixunit::ColourToPixel(GetStorePixel(s.left + 1 + a, s.top + 1 + b));
    }
  }
  if (!TransparencyOn()) return;
  // The mask is taken at the first preparation: a later change of the transparent colour does
  // not reach it until the images are released.
  const uint32_t transparent = tavixunit::ColourToPixel(TransparentColour());
  record.mask.exists = true;
  record.mask.width = w;
  record.mask.height = h;
  record.mask.pixels.resize(record.ready.pixels.size());
  for (size_t k = 0; k < record.ready.pixels.size(); ++k) {
    const bool see_through = record.ready.pixels[k] == transparent;
    record.mask.pixels[k] = see_through ? 1u : 0u;
    if (see_through) record.ready.pixels[k] ^= transparent;
  }
}

// The masked path: ready-image pixel (a, b) at window (x + a, y + b) for a in 1..w-2 and b in 1..h-2;
// where the mask is set the window's own pixel stays. Row and column w-1 / h-1 are left alone.
bool DrawMasked(const PictureImage& ready, const PictureImage& mask, int64_t x, int64_t y) {
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  const ClippedBlock part = ClipBlock(canvas, x + 1, y + 1, int64_t{ready.width} - 2, int64_t{ready.height} - 2);
  if (part.Empty()) return false;
  for (int32_t row = 0; row < part.height; ++row) {
    const size_t from = static_cast<size_t>(part.source_y + 1 + row) * ready.width + (part.source_x + 1);
    const uint32_t* colours = ready.pixels.data() + from;
    const uint32_t* keep = mask.pixels.data() + from;
    uint32_t* to = canvas.pixels + static_cast<std::ptrdiff_t>(part.dest_y + row) * canvas.pitch + part.dest_x;
    for (int32_t k = 0; k < part.width; ++k) to[k] = (to[k] & (0u - keep[k])) | colours[k];
  }
  return true;
}

// PreparePictureImages for the picture just selected as slot `index` (0: none), so that a caller
// that has selected it already does not look the name up again.
bool PrepareSelected(int32_t index, const std::string& name) {
  if (FastDrawingDisabled()) return false;
  if (index >= 1) {
    QIM_INFO& record = MutablePictureRecord(index);
    if (!record.ready.exists) BuildReadyImage(record, CurrentSelection(), name);
  }
  return true;
}

}  // namespace

void PutPicturePixel(int32_t x, int32_t y, uint32_t colour) {
  if (!TransparencyOn() || colour != TransparentColour()) tavixunit::PutPixel(x, y, colour);
}

void DrawPicture(const std::string& name, int32_t x, int32_t y) {
  SelectPicture(name);
  DrawSelectionAt(x, y, true);
}

void DrawPictureByIndex(int32_t index, int32_t x, int32_t y) {
  SelectPictureByIndex(index);
  DrawSelectionAt(x, y, false);
}

bool PreparePictureImages(const std::string& name) { return PrepareSelected(SelectPicture(name), name); }

void SetPrepareOnRegistration(bool on) { SetPrepareImagesHook(on ? &PreparePictureImages : nullptr); }

void DrawPictureFast(const std::string& name, int32_t x, int32_t y) {
  const int32_t index = SelectPicture(name);
  if (!PrepareSelected(index, name)) {
    DrawSelectionAt(x, y, true);
    return;
  }
  if (index < 1) return;
  const QIM_INFO& record = PictureRecord(index);
  // A ready image that could not be created shows nothing.
  if (!record.ready.exists || record.ready.pixels.empty()) return;
  bool drawn = false;
  if (record.mask.exists && record.mask.pixels.size() == record.ready.pixels.size()) {
    drawn = DrawMasked(record.ready, record.mask, x, y);
  } else {
    drawn = CopyBlockToSurface(tavixunit::DrawingSurface(), record.ready.pixels.data(), record.ready.width,
                               record.ready.width, record.ready.height, int64_t{x} + 1, int64_t{y} + 1);
  }
  if (drawn) tavixunit::SurfaceChanged();
}

void ReleasePictureImages(const std::string& name) {
  if (FastDrawingDisabled()) return;
  const int32_t index = SelectPicture(name);
  if (index < 1) return;
  QIM_INFO& record = MutablePictureRecord(index);
  if (record.ready.exists) ReleaseImage(record.ready);
  if (record.mask.exists) ReleaseImage(record.mask);
}

void FillPictureArea(const std::string& name, int32_t x, int32_t y, uint32_t colour) {
  SelectPicture(name);
  const PictureSelection s = CurrentSelection();
  // One line per column; the line leaves out its end point, as every line of the window system does.
  for (int64_t column = int64_t{s.left} + 1; column <= int64_t{s.right} + 1; ++column) {
    const int64_t window_x = int64_t{x} - s.left + column;
    const int64_t y2 = int64_t{y} + s.bottom - s.top;
    if (window_x < INT32_MIN || window_x > INT32_MAX || y2 < INT32_MIN || y2 > INT32_MAX) continue;
    tavixunit::DrawLine(static_cast<int32_t>(window_x), y, static_cast<int32_t>(window_x), static_cast<int32_t>(y2),
                        colour);
  }
}

void DrawPictureAtOwnPlace(const std::string& name) {
  SelectPicture(name);
  const PictureSelection& s = CurrentSelection();
  if (DrawCells(tavixunit::DrawingSurface(), s.left, s.top, SelectionWidth(s), SelectionHeight(s), s.left, s.top,
                true)) {
    tavixunit::SurfaceChanged();
  }
}

void DrawPictureCentred(const std::string& name) {
  SelectPicture(name);
  const PictureSelection& s = CurrentSelection();
  DrawSelectionAt(CentredX(s) + s.left, CentredY(s) + s.top, true);
}

void DrawPictureCentredFast(const std::string& name) {
  SelectPicture(name);
  const PictureSelection s = CurrentSelection();
  const int64_t x = CentredX(s) + s.left;
  const int64_t y = CentredY(s) + s.top;
  if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return;
  DrawPictureFast(name, static_cast<int32_t>(x), static_cast<int32_t>(y));
}

void MovePicture(const std::string& name, int32_t x, int32_t y, int32_t new_x, int32_t new_y) {
  SelectPicture(name);
  const PictureSelection s = CurrentSelection();
  const int64_t w = SelectionWidth(s);
  const int64_t h = SelectionHeight(s);
  // The picture covers window columns x + 1 .. x + w and rows y + 1 .. y + h; what it leaves behind
  // goes black, column strip by column strip, before it is drawn at its new place.
  const int64_t old_left = int64_t{x} + 1, old_top = int64_t{y} + 1, old_right = old_left + w, old_bottom = old_top + h;
  const int64_t new_left = int64_t{new_x} + 1, new_top = int64_t{new_y} + 1;
  const int64_t new_right = new_left + w, new_bottom = new_top + h;
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  bool drawn = false;
  const bool rows_overlap = new_top < old_bottom && old_top < new_bottom;
  const bool columns_overlap = new_left < old_right && old_left < new_right;
  if (!rows_overlap || !columns_overlap) {
    drawn = FillSurfaceRect(canvas, old_left, old_top, old_right, old_bottom, 0);
  } else {
    // Columns left or right of the new place lose their whole height...
    drawn |= FillSurfaceRect(canvas, old_left, old_top, std::min(old_right, new_left), old_bottom, 0);
    drawn |= FillSurfaceRect(canvas, std::max(old_left, new_right), old_top, old_right, old_bottom, 0);
    // ...the columns shared with it only the rows above or below it.
    const int64_t shared_left = std::max(old_left, new_left);
    const int64_t shared_right = std::min(old_right, new_right);
    drawn |= FillSurfaceRect(canvas, shared_left, old_top, shared_right, std::min(old_bottom, new_top), 0);
    drawn |= FillSurfaceRect(canvas, shared_left, std::max(old_top, new_bottom), shared_right, old_bottom, 0);
  }
  if (drawn) tavixunit::SurfaceChanged();
  DrawPictureFast(name, new_x, new_y);
}

void TilePicture(const std::string& name) {
  SelectPicture(name);
  const PictureSelection& s = CurrentSelection();
  const int64_t step_x = int64_t{s.right} - s.left;
  const int64_t step_y = int64_t{s.bottom} - s.top;
  // A picture one pixel wide or high would never move on: it is not tiled.
  if (step_x <= 0 || step_y <= 0) return;
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  bool drawn = false;
  for (int64_t y = 1; y < tavixunit::WindowHeight(); y += step_y) {
    for (int64_t x = 1; x < tavixunit::WindowWidth(); x += step_x) {
      drawn |= DrawCells(canvas, int64_t{s.left} + 1, int64_t{s.top} + 1, SelectionWidth(s), SelectionHeight(s), x + 1,
                         y + 1, true);
    }
  }
  if (drawn) tavixunit::SurfaceChanged();
}

void CopyPicture(const std::string& name, const std::string& new_name, int32_t x1, int32_t y1) {
  // An unknown name copies nothing: a copy of whatever was selected before would be registered
  // under a name that promises another picture.
  if (SelectPicture(name) < 1) return;
  const PictureSelection s = CurrentSelection();
  const int64_t wide_w = SelectionWidth(s);
  const int64_t wide_h = SelectionHeight(s);
  if (wide_w <= 0 || wide_h <= 0 || wide_w > kMemoryWidth || wide_h > kMemoryHeight) return;
  const auto w = static_cast<int32_t>(wide_w);
  const auto h = static_cast<int32_t>(wide_h);
  // Through a scratch block, so that a copy overlapping its original reads the original's cells.
  std::vector<uint32_t> cells(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i)
      cells[static_cast<size_t>(j) * w + i] = GetStorePixel(s.left + 1 + i, s.top + 1 + j);
  }
  for (int32_t j = 0; j < h; ++j) {
    for (int32_t i = 0; i < w; ++i) {
      const int64_t cx = int64_t{x1} + 1 + i;
      const int64_t cy = int64_t{y1} + 1 + j;
      if (cx < 1 || cx > kMemoryWidth || cy < 1 || cy > kMemoryHeight) continue;
      SetStorePixel(static_cast<int32_t>(cx), static_cast<int32_t>(cy), cells[static_cast<size_t>(j) * w + i]);
    }
  }
  const int64_t x2 = int64_t{x1} + w;
  const int64_t y2 = int64_t{y1} + h;
  if (x2 > INT32_MAX || y2 > INT32_MAX) return;
  RegisterPicture(new_name, x1, y1, static_cast<int32_t>(x2), static_cast<int32_t>(y2));
}

}  // namespace qim
