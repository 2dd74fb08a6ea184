#include "gamedata/skin_theme.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace gamedata::skin {

namespace {

// Slots in colours.dat order: Window_Background, Window_Background_Inactive, Window_Border,
// Window_Title, Menu_Active, Textbox_Out, Textbox_In, Textbox_Text, Textbox_Suggestion, Comments,
// Button, Button_Text, Button_Active_Text, Button_Activated_Text, ProgressBar, Button_Text_Skin,
// Button_Active_Text_Skin, Button_Activated_Text_Skin, Focused_Region. Slot 16 is both the caption
// of a resting button and the text of a highlighted list line, so Menu_Active is light enough for it.
const Theme kAegean = {
    Rgb(22, 30, 62),
    Rgb(44, 70, 134),
    Rgb(104, 134, 200),
    Rgb(214, 176, 92),
    Rgb(232, 224, 202),
    Rgb(72, 106, 182),
    Rgb(30, 50, 108),
    Rgb(40, 60, 116),
    Rgb(16, 26, 64),
    Rgb(128, 136, 156),
    Rgb(84, 90, 108),
    Rgb(250, 246, 232),
    Rgb(210, 196, 164),
    Rgb(124, 96, 56),
    Rgb(250, 226, 150),
    Rgb(214, 172, 86),
    Rgb(200, 92, 64),
    Rgb(140, 44, 30),
    Rgb(250, 246, 236),
    Rgb(52, 56, 70),
    Rgb(236, 232, 220),
    {Rgb(232, 224, 202), Rgb(232, 224, 202), Rgb(124, 96, 56), Rgb(255, 255, 255), Rgb(214, 176, 92), Rgb(44, 70, 134),
     Rgb(252, 249, 240), Rgb(22, 30, 62), Rgb(176, 64, 40), Rgb(40, 34, 28), Rgb(210, 196, 164), Rgb(0, 0, 0),
     Rgb(214, 150, 40), Rgb(160, 40, 30), Rgb(160, 40, 30), Rgb(0, 0, 0), Rgb(30, 52, 120), Rgb(150, 40, 26),
     Rgb(196, 74, 34)},
};

const Theme kNocturne = {
    Rgb(8, 8, 12),
    Rgb(62, 52, 42),
    Rgb(120, 100, 74),
    Rgb(200, 154, 72),
    Rgb(46, 50, 60),
    Rgb(78, 64, 50),
    Rgb(34, 28, 24),
    Rgb(64, 54, 44),
    Rgb(28, 24, 20),
    Rgb(70, 72, 80),
    Rgb(40, 42, 48),
    Rgb(226, 190, 116),
    Rgb(150, 110, 54),
    Rgb(24, 18, 12),
    Rgb(250, 234, 180),
    Rgb(214, 184, 112),
    Rgb(170, 70, 48),
    Rgb(100, 34, 22),
    Rgb(236, 208, 140),
    Rgb(30, 30, 34),
    Rgb(226, 196, 130),
    {Rgb(46, 50, 60), Rgb(46, 50, 60), Rgb(150, 120, 70), Rgb(236, 204, 130), Rgb(200, 154, 72), Rgb(200, 154, 72),
     Rgb(22, 24, 30), Rgb(236, 230, 214), Rgb(220, 120, 80), Rgb(226, 220, 205), Rgb(150, 120, 70), Rgb(0, 0, 0),
     Rgb(236, 190, 90), Rgb(200, 60, 40), Rgb(200, 60, 40), Rgb(20, 16, 12), Rgb(110, 30, 16), Rgb(70, 20, 60),
     Rgb(236, 190, 90)},
};

// Corner radii of the outline: upper left, upper right, lower left. The lower right corner stays
// square because the window's shape does not cut it.
constexpr double kRadiusUpLeft = 7, kRadiusUpRight = 6, kRadiusDownLeft = 5;

// Distance in whole pixels from the outer edge (0 on the outline), or -1 outside a rounded corner.
int32_t EdgeDistance(int32_t dx_left, int32_t dx_right, int32_t dy_top, int32_t dy_bottom, bool round_top) {
  const auto corner = [](int32_t dx, int32_t dy, double r) -> int32_t {
    if (dx >= r || dy >= r) return 1 << 20;
    const double d = r - std::hypot(r - dx, r - dy);
    return d < -0.5 ? -1 : std::max(0, static_cast<int32_t>(std::floor(d + 0.5)));
  };
  int32_t d = std::min({dx_left, dx_right, dy_top, dy_bottom});
  const int32_t none = 1 << 20;
  for (int32_t c :
       {round_top ? corner(dx_left, dy_top, kRadiusUpLeft) : none,
        round_top ? corner(dx_right, dy_top, kRadiusUpRight) : none, corner(dx_left, dy_bottom, kRadiusDownLeft)}) {
    if (c < 0) return -1;
    d = std::min(d, c);
  }
  return d;
}

}  // namespace

const Theme& ThemeOf(int32_t skin) {
  if (skin == 1) return kAegean;
  if (skin == 2) return kNocturne;
  throw std::out_of_range("skins are 1 and 2");
}

Colour FramePixel(const Theme& theme, int32_t style, int32_t area, int32_t x, int32_t y, int32_t n, int32_t m) {
  const int32_t dl = x - 1, dr = n - x, dt = y - 1, db = m - y;
  if (y <= kTitleBandRows) {
    const int32_t d = EdgeDistance(dl, dr, dt, db, true);
    if (d < 0) return kSeeThrough;
    // The main window's shape starts the title's middle at its second row, so the outline is two
    // rows deep along the top: the edge stays dark where the first row is cut away.
    if (d == 0 || y == kTitleBandRows || (d == 1 && dt == 1)) return theme.outline;
    if (d == 1) return theme.highlight;
    const double t = (y - 2.0) / (kTitleBandRows - 3.0);
    if (style == 2) return Mix(theme.inactive_top, theme.inactive_bottom, t);
    // A soft sheen across the upper third of the band.
    const Colour top = area == 0 ? theme.title_top : theme.buttons_top;
    const Colour bottom = area == 0 ? theme.title_bottom : theme.buttons_bottom;
    const Colour base = Mix(top, bottom, t);
    return y <= 8 ? Mix(base, theme.highlight, 0.18 * (9 - y) / 6.0) : base;
  }
  // Below the band the border is measured from the band's lower edge, so that the frame and gold
  // lines run round the window's interior.
  const int32_t d = EdgeDistance(dl, dr, y - (kTitleBandRows - 1), db, false);
  if (d < 0) return kSeeThrough;
  switch (d) {
    case 0: return theme.outline;
    case 1: return Shade(theme.frame, 1.25);
    case 2: return theme.frame;
    case 3: return Shade(theme.frame, 0.8);
    case 4: return theme.gold;
    default: return theme.background;
  }
}

}  // namespace gamedata::skin
