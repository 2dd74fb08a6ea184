// The scale arithmetic and the program's requests, handed on to the backend.

#include "platform/scale.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/draw.h"

namespace tavixunit {

int32_t FittingScale(int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h, int32_t percent) {
  if (canvas_w <= 0 || canvas_h <= 0) return 1;
  // 64-bit: a made-up screen size must not overflow into a large scale.
  const int64_t room_w = int64_t{std::max(screen_w, 0)} * percent / 100;
  const int64_t room_h = int64_t{std::max(screen_h, 0)} * percent / 100;
  const int64_t fit = std::min(room_w / canvas_w, room_h / canvas_h);
  return static_cast<int32_t>(std::clamp<int64_t>(fit, 1, kLargestWindowScale));
}

int32_t HintedScale(const ScaleHints& hints) {
  if (hints.gdk_scale > 0) return hints.gdk_scale;
  // 144 dpi (1.5) stays at 1x: only a whole step up makes blocks that read as sharp.
  if (hints.xft_dpi > 0) return std::max(1, (hints.xft_dpi + 24) / 96);
  return 0;
}

int32_t AutomaticScale(int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h,
                       const ScaleHints& hints) {
  const int32_t fit = FittingScale(screen_w, screen_h, canvas_w, canvas_h, kAutomaticFitPercent);
  const int32_t hinted = HintedScale(hints);
  return hinted > 0 ? std::min(fit, hinted) : fit;
}

ScaleChoice ChooseScale(int32_t requested, int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h,
                        const ScaleHints& hints) {
  ScaleChoice choice;
  if (requested == 0) {
    choice.scale = AutomaticScale(screen_w, screen_h, canvas_w, canvas_h, hints);
    return choice;
  }
  const int32_t fit = FittingScale(screen_w, screen_h, canvas_w, canvas_h, 100);
  choice.scale = std::clamp(requested, 1, fit);
  if (choice.scale != requested) {
    choice.note = "scale " + std::to_string(requested) + " does not fit a " + std::to_string(screen_w) + "x" +
                  std::to_string(screen_h) + " screen; scale " + std::to_string(choice.scale) + " used";
  }
  return choice;
}

int32_t CanvasCoordinate(int32_t physical, int32_t origin, int32_t scale) {
  if (scale <= 1) return static_cast<int32_t>(int64_t{physical} - origin);
  const int64_t d = int64_t{physical} - origin;
  const int64_t q = d >= 0 ? d / scale : -((-d + scale - 1) / scale);
  return static_cast<int32_t>(q);
}

int32_t XftDpiFromResources(const std::string& resources) {
  size_t at = 0;
  while ((at = resources.find("Xft.dpi:", at)) != std::string::npos) {
    // Only a whole line counts: "myXft.dpi:" is somebody else's resource.
    if (at == 0 || resources[at - 1] == '\n') {
      const char* text = resources.c_str() + at + 8;
      char* end = nullptr;
      const double dpi = std::strtod(text, &end);
      if (end == text || !(dpi > 0 && dpi < 10000)) return 0;
      return static_cast<int32_t>(dpi + 0.5);
    }
    at += 8;
  }
  return 0;
}

FullScreenPlacement PlaceOnScreen(int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h) {
  FullScreenPlacement place;
  if (canvas_w <= 0 || canvas_h <= 0) return place;
  place.scale = static_cast<int32_t>(std::max<int64_t>(1, std::min(screen_w / canvas_w, screen_h / canvas_h)));
  place.x = static_cast<int32_t>((int64_t{screen_w} - int64_t{canvas_w} * place.scale) / 2);
  place.y = static_cast<int32_t>((int64_t{screen_h} - int64_t{canvas_h} * place.scale) / 2);
  return place;
}

// A whole-row compare first: most rows of a frame did not change, and memcmp leaves a changed row
// at its first difference, so neither kind of row costs more than one read of both copies.
std::vector<Rect> ChangedBands(const uint32_t* now, int32_t now_pitch, uint32_t* before, int32_t before_pitch,
                               int32_t width, int32_t height) {
  std::vector<Rect> bands;
  if (now == nullptr || before == nullptr || width <= 0 || height <= 0) return bands;
  const size_t row_bytes = static_cast<size_t>(width) * 4;
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* is = now + static_cast<ptrdiff_t>(y) * now_pitch;
    uint32_t* was = before + static_cast<ptrdiff_t>(y) * before_pitch;
    if (std::memcmp(is, was, row_bytes) == 0) continue;
    // The edges in steps of kStep pixels (memcmp is many times faster than a pixel loop), then
    // pixel by pixel; both stop at the latest at the difference memcmp found.
    constexpr int32_t kStep = 16;
    int32_t left = 0;
    while (left + kStep <= width && std::memcmp(is + left, was + left, kStep * 4) == 0) left += kStep;
    while (is[left] == was[left]) ++left;
    int32_t right = width;
    while (right - kStep >= left && std::memcmp(is + right - kStep, was + right - kStep, kStep * 4) == 0) {
      right -= kStep;
    }
    while (is[right - 1] == was[right - 1]) --right;
    std::memcpy(was + left, is + left, static_cast<size_t>(right - left) * 4);
    if (!bands.empty() && y - bands.back().bottom <= kBandGap) {
      Rect& band = bands.back();
      band.left = std::min(band.left, left);
      band.right = std::max(band.right, right);
      band.bottom = y + 1;
    } else {
      bands.push_back({left, y, right, y + 1});
    }
  }
  return bands;
}

void RequestWindowScale(int32_t scale) { backend::RequestScale(std::max(scale, 0)); }
void SetWindowScale(int32_t scale) { backend::ChangeScale(std::max(scale, 0)); }
int32_t WindowScale() { return backend::Scale(); }
void SetFullScreen(bool on, uint32_t background) { backend::SetFullScreen(on, ColourToPixel(background)); }
bool FullScreen() { return backend::FullScreen(); }

}  // namespace tavixunit
