// Window frames from skin pieces, and the skin-shaped main window.
#include "gui/environment/frame.h"

#include <algorithm>

#include "gui/environment/skin.h"
#include "picture/draw.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr uint32_t kKeyColour = tavixunit::MakeColour(123, 123, 0);

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

struct StylePieces {
  const char* upleft;
  const char* upmiddle;
  const char* uptransection;
  const char* downleft;
  const char* middleleft;
};
constexpr StylePieces kStyle1{"upleft", "upmiddle", "uptransection", "downleft", "middleleft"};
constexpr StylePieces kStyle2{"up2left", "up2middle", "up2transection", "down2left", "middle2left"};

int64_t SizeX(const char* name) { return qim::PictureProperty(name, "SIZEX"); }
int64_t SizeY(const char* name) { return qim::PictureProperty(name, "SIZEY"); }

void Draw(const char* name, int64_t x, int64_t y) { qim::DrawPicture(name, Clamp32(x), Clamp32(y)); }
void DrawByIndex(int32_t index, int64_t x, int64_t y) { qim::DrawPictureByIndex(index, Clamp32(x), Clamp32(y)); }

// A run of tiles of one piece along one axis, from `from` while the position stays on the near
// side of `limit`. The step is the piece's size value (one less than its size, so neighbours
// overlap by a pixel) but at least 1: an empty or one-pixel piece must not keep the loop in place.
// Tiles that would land wholly outside 0..visible draw nothing and are skipped, so a frame of any
// size costs no more than the window shows.
struct TileRun {
  int64_t from;
  int64_t limit;
  int64_t size;     // the piece's SIZEX or SIZEY
  bool backwards;   // right to left: while position > limit
  int64_t visible;  // the window's extent along the axis
};

template <typename DrawTile>
void Tile(const TileRun& run, DrawTile draw_tile) {
  const int64_t step = std::max<int64_t>(run.size, 1);
  const int64_t extent = std::max<int64_t>(run.size + 1, 1);
  int64_t v = run.from;
  if (!run.backwards) {
    if (v + extent < -1) v += (-1 - extent - v) / step * step;
    for (; v < run.limit && v <= run.visible + 1; v += step) draw_tile(v);
  } else {
    if (v > run.visible + 1) v -= (v - run.visible - 1) / step * step;
    for (; v > run.limit && v + extent >= -1; v -= step) draw_tile(v);
  }
}

}  // namespace

// ---- Frames --------------------------------------------------------------------------------------

std::string FitCaption(const std::string& text, int32_t width) {
  const int64_t text_width = tavixunit::TextWidth(text);
  if (text_width <= width) return text;
  // Without a usable font "A" has no width; count its width as 1 rather than divide by 0.
  const int64_t a_width = std::max(tavixunit::TextWidth("A"), 1);
  const int64_t n = (text_width - width) / a_width;
  const int64_t k = static_cast<int64_t>(text.size()) - n - 2;
  return k <= 1 ? std::string("..") : text.substr(0, static_cast<size_t>(k)) + "..";
}

void DrawWindowFrame(const std::string& caption, int32_t style, int32_t x32, int32_t y32, int32_t w32, int32_t h32) {
  const int64_t x = x32, y = y32, w = w32, h = h32;
  const StylePieces& p = style == 1 ? kStyle1 : kStyle2;
  const FramePartSizes& c = CachedPartSizes();
  const int64_t ul_w = SizeX(p.upleft), ul_h = SizeY(p.upleft);
  const int64_t um_w = SizeX(p.upmiddle), um_h = SizeY(p.upmiddle);
  const int64_t ut_w = SizeX(p.uptransection);
  const int64_t ml_w = SizeX(p.middleleft), ml_h = SizeY(p.middleleft);
  const int64_t dl_h = SizeY(p.downleft);
  const int32_t ml = qim::LocatePicture(p.middleleft);
  const int32_t mr = qim::LocatePicture("middleright");
  const int32_t dm = qim::LocatePicture("downmiddle");
  const int32_t um2 = qim::LocatePicture("upmiddle2");
  const tavixunit::Canvas canvas = tavixunit::DrawingSurface();
  const int64_t window_w = canvas.width, window_h = canvas.height;
  const uint32_t background = SkinColour(kColourWindowBackground);

  tavixunit::SetLineWidth(1);
  tavixunit::FillBox(Clamp32(x + ml_w), Clamp32(y + um_h), Clamp32(x + w - c.middleright.x + 1),
                     Clamp32(y + h - c.downmiddle.y), background, background);
  Draw(p.upleft, x, y);
  Draw(p.downleft, x, y + h - dl_h);
  Tile({y + ul_h, y + h - dl_h, ml_h, false, window_h}, [&](int64_t v) { DrawByIndex(ml, x, v); });
  Draw("upright", x + w - c.upright.x, y);
  Draw("downright", x + w - c.downright.x, y + h - c.downright.y);
  // The right edge tiles stand at the upper right corner's x.
  Tile({y + c.upright.y, y + h - c.downright.y, c.middleright.y, false, window_h},
       [&](int64_t v) { DrawByIndex(mr, x + w - c.upright.x, v); });
  Tile({x + c.downleft.x, x + w - c.downright.x, c.downmiddle.x, false, window_w},
       [&](int64_t u) { DrawByIndex(dm, u, y + h - c.downmiddle.y); });

  // Title bar: the button tiles from the right, then the caption tiles from the left; both may
  // cover an end of the transition piece.
  const int64_t buttons = c.btnexit.x + 2 + c.btnmaximize.x + 2 + c.btnminimize.x + 2 + c.upmiddle2_x;
  const int64_t b = x + w - c.upright.x - c.upmiddle2_x;
  const int64_t left_end = b - buttons;
  const int64_t t = left_end - ut_w + 4;
  Draw(p.uptransection, t, y);
  Tile({b, left_end, c.upmiddle2_x, true, window_w}, [&](int64_t u) { DrawByIndex(um2, u, y); });
  Tile({x + ul_w, t, um_w, false, window_w}, [&](int64_t u) { Draw(p.upmiddle, u, y); });

  const uint32_t text_colour = tavixunit::TextColour();
  const int64_t tx = x + ul_w + 6;
  const int64_t ty = y - 4 + (um_h - tavixunit::TextWidth("A")) / 2;  // the width of "A", as the skins are laid out for
  tavixunit::SetTextColour(SkinColour(kColourWindowTitle));
  tavixunit::WriteAt(Clamp32(tx), Clamp32(ty), FitCaption(caption, Clamp32(t - tx - 4)));
  tavixunit::SetTextColour(text_colour);

  tavixunit::DrawLine(Clamp32(x + ml_w + 2), Clamp32(y + um_h + 1), Clamp32(x + w - c.middleright.x - 1),
                      Clamp32(y + um_h + 1), background);

  const int64_t button_x = x + w - buttons;
  Draw("btnminimize", button_x + 2, y + 2);
  Draw("btnmaximize", button_x + 4 + c.btnminimize.x, y + 2);
  Draw("btnexit", button_x + 6 + c.btnminimize.x + c.btnmaximize.x, y + 2);
}

// ---- Main window outline -------------------------------------------------------------------------

namespace {

// Key-coloured cells from the piece's first cell, stepping by (dx, dy), within the piece. The
// record's (X, Y) is the corner just outside the picture, so the scan starts one cell further in.
int32_t KeyInset(const char* name, int32_t dx, int32_t dy) {
  const int64_t left = qim::PictureProperty(name, "X") + 1;
  const int64_t top = qim::PictureProperty(name, "Y") + 1;
  const int64_t cells = dx != 0 ? SizeX(name) + 1 : SizeY(name) + 1;
  int32_t count = 0;
  for (int64_t i = 0; i < cells; ++i) {
    const int64_t cx = left + i * dx, cy = top + i * dy;
    if (cx < 1 || cx > qim::kMemoryWidth || cy < 1 || cy > qim::kMemoryHeight) break;
    if (qim::GetStorePixel(static_cast<int32_t>(cx), static_cast<int32_t>(cy)) != kKeyColour) break;
    ++count;
  }
  return count;
}

void AddRect(tavixunit::Region& shape, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (right <= left || bottom <= top) return;  // a rectangle the window system could not make
  tavixunit::CombineRegions(shape, tavixunit::RectRegion(Clamp32(left), Clamp32(top), Clamp32(right), Clamp32(bottom)));
}

void AddPiece(tavixunit::Region& shape, const char* name, int64_t x, int64_t y) {
  if (qim::LocatePicture(name) == 0) return;
  const tavixunit::Region piece = qim::PictureRegion(name, Clamp32(x), Clamp32(y));
  if (!piece.none) tavixunit::CombineRegions(shape, piece);
}

}  // namespace

tavixunit::Region MainWindowShape() {
  const int64_t wd = tavixunit::WindowWidth();
  const int64_t hd = tavixunit::WindowHeight();
  const int64_t lx = KeyInset("middleleft", 1, 0);
  const int64_t ty = KeyInset("upmiddle", 0, 1);
  const int64_t upleft_w = SizeX("upleft"), upleft_h = SizeY("upleft");
  const int64_t downleft_w = SizeX("downleft"), downleft_h = SizeY("downleft");
  const int64_t upright_w = SizeX("upright");
  const int64_t upmiddle_h = SizeY("upmiddle");
  const int64_t downmiddle_h = SizeY("downmiddle");
  const int64_t downright_w = SizeX("downright");
  const int64_t middleleft_w = SizeX("middleleft"), middleleft_h = SizeY("middleleft");

  tavixunit::Region shape;
  AddRect(shape, lx + 1, upleft_h, wd, hd - downleft_h);
  AddPiece(shape, "upleft", 1, 1);
  AddPiece(shape, "downleft", 1, hd - downleft_h - 1);
  AddRect(shape, upleft_w, ty + 2, wd - upright_w, upmiddle_h);
  AddPiece(shape, "upright", wd - upright_w, 1);
  AddRect(shape, downleft_w, hd - downmiddle_h, wd - downright_w, hd);
  if (downmiddle_h < downleft_h) AddRect(shape, middleleft_w, hd - downleft_h, wd, hd - middleleft_h);
  return shape;
}

void ShapeMainWindow() { tavixunit::SetWindowRegion(MainWindowShape(), true); }

}  // namespace tavixgui
