// Whole-number scaling of the window: the program draws one fixed canvas and the window system
// shows it with every canvas pixel an exact s x s block. The arithmetic is pure (tested as a
// table); the requests go to the backend, which presents, shapes and reads the pointer at the scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tavixunit {

// ---- Arithmetic ----------------------------------------------------------------------------------
constexpr int32_t kLargestWindowScale = 3;
constexpr int32_t kAutomaticFitPercent = 90;  // an automatic window leaves room for the desktop's panels

// What the desktop says about its own scale; 0 where it says nothing.
struct ScaleHints {
  int32_t xft_dpi = 0;    // the X resource Xft.dpi (96 is 1x)
  int32_t gdk_scale = 0;  // the environment's GDK_SCALE
};

// The largest scale (1..kLargestWindowScale) whose canvas fits in percent of the screen; 1 when
// even 1x does not fit (a screen smaller than the canvas plays at 1x).
int32_t FittingScale(int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h, int32_t percent);
int32_t HintedScale(const ScaleHints& hints);  // GDK_SCALE first, then Xft.dpi / 96 rounded; 0 none
// The automatic scale: the largest that fits in 90 % of the screen, no larger than the desktop's hint.
int32_t AutomaticScale(int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h, const ScaleHints& hints);

// A requested scale made valid: 0 is automatic; anything else is kept when it fits on the whole
// screen, else the nearest scale that does, with a line for the player in `note`.
struct ScaleChoice {
  int32_t scale = 1;
  std::string note;  // "" when the request stands
};
ScaleChoice ChooseScale(int32_t requested, int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h,
                        const ScaleHints& hints);

// A position on the screen (physical pixels) as a canvas coordinate: the block it falls in,
// counted from `origin` (floor division, so the pixel left of the origin is -1, not 0).
int32_t CanvasCoordinate(int32_t physical, int32_t origin, int32_t scale);
// The Xft.dpi value out of the X resource database's text; 0 when it is not there or not a number.
int32_t XftDpiFromResources(const std::string& resources);
// The largest scale at which the canvas fits the screen at all, and its top-left corner centred.
struct FullScreenPlacement {
  int32_t scale = 1;
  int32_t x = 0;
  int32_t y = 0;
};
FullScreenPlacement PlaceOnScreen(int32_t screen_w, int32_t screen_h, int32_t canvas_w, int32_t canvas_h);

// ---- What changed --------------------------------------------------------------------------------
constexpr int32_t kBandGap = 4;  // unchanged rows between two changed ones that still make one band

// Where `now` differs from `before` (both width x height, pitches in pixels): bands of changed rows
// top to bottom, each as wide as the columns changed in any of its rows, bands at most kBandGap
// unchanged rows apart joined; `before` is brought up to `now` on the way.
std::vector<Rect> ChangedBands(const uint32_t* now, int32_t now_pitch, uint32_t* before, int32_t before_pitch,
                               int32_t width, int32_t height);

// ---- Requests ------------------------------------------------------------------------------------
// The scale for the window made next: 0 automatic, 1 (what every window gets unless its program
// asks) to kLargestWindowScale; a window already open keeps its own.
void RequestWindowScale(int32_t scale);
// The open window shows at this scale from now on (0 automatic; a scale that does not fit is
// reported and the largest that fits taken), and so does a window opened later.
void SetWindowScale(int32_t scale);
int32_t WindowScale();  // the scale the window shows at now (its full-screen scale while full screen)
// Full screen: the window covers the screen, the canvas centred at the largest scale that fits on
// `background` (a colour as MakeColour gives it); the drag and the window's shape rest meanwhile.
void SetFullScreen(bool on, uint32_t background);
bool FullScreen();

}  // namespace tavixunit
