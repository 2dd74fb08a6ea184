// The two skins' palettes and the frame's geometry, shared by the frame and control pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gamedata/image.h"
#include "gui/environment/skin_colours.h"

namespace gamedata::skin {

// ---- Frame geometry (picture sizes in pixels; the game's SIZEX/SIZEY are one less) -----------
inline constexpr int32_t kTitleRows = 26;      // every title piece; SIZEY 25
inline constexpr int32_t kTitleBandRows = 22;  // the coloured band; rows 23..25 are frame, 26 background
inline constexpr int32_t kUpLeftWidth = 16;    // caption starts 6 pixels after SIZEX
inline constexpr int32_t kUpMiddleWidth = 4;
inline constexpr int32_t kTransitionWidth = 24;
inline constexpr int32_t kUpMiddle2Width = 9;  // one more than SIZEX of the upper right corner, so the
                                               // close button's click area matches its picture
inline constexpr int32_t kUpRightWidth = 8;    // the last two columns lie past the window's edge
inline constexpr int32_t kBorder = 6;          // left and right edge tiles, visible border width
inline constexpr int32_t kEdgeTileRows = 2;    // SIZEY 1: the fine step keeps the frame joins exact
inline constexpr int32_t kBottomRows = 8;      // the last two lie past the window's lower edge
inline constexpr int32_t kDownLeftRows = 10;   // taller than the lower edge: see the window shape
inline constexpr int32_t kDownMiddleWidth = 4;
inline constexpr int32_t kDownRightWidth = 8;
inline constexpr int32_t kWindowButton = 19;  // minimise, maximise, close: 19 x 19
inline constexpr int32_t kCaptionButtonRows = 23;
inline constexpr int32_t kCaptionCapWidth = 8;  // BUTTONC caps; the middle's first column is stretched
inline constexpr int32_t kCaptionMiddleWidth = 8;

// ---- Palettes ----------------------------------------------------------------------------------
struct Theme {
  Colour outline, frame, highlight, gold, background;
  Colour title_top, title_bottom;                    // behind the caption
  Colour buttons_top, buttons_bottom;                // behind the window buttons
  Colour inactive_top, inactive_bottom;              // the second frame style
  Colour face_top, face_bottom, rim;                 // caption buttons at rest
  Colour pressed_top, pressed_bottom;                // caption buttons pressed
  Colour close_top, close_bottom;                    // the close button
  Colour window_glyph;                               // marks on the window buttons
  Colour key_face, key_text;                         // modifier-key marks
  std::array<Colour, tavixgui::kSkinColours> slots;  // colours.dat, slots 1..19 as [0..18]
};

const Theme& ThemeOf(int32_t skin);  // skin 1 or 2

// The frame of a window whose visible pixels are columns 1..n and rows 1..m (1-based), as the
// game's frame drawing puts the pieces; kSeeThrough outside the rounded corners. `area` picks the
// title band's colouring: 0 behind the caption, 1 behind the buttons; style 2 is the second style.
Colour FramePixel(const Theme& theme, int32_t style, int32_t area, int32_t x, int32_t y, int32_t n, int32_t m);

}  // namespace gamedata::skin
