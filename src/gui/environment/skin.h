// TavixGUI's skin: the colours of "colours.dat", the one metric of "metrics.dat", the 42 skin
// pictures packed into the picture store and the frame part sizes the window frames use.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Colours and metrics -------------------------------------------------------------------------
constexpr int32_t kSkinColours = 19;
constexpr int32_t kColourWindowBackground = 1;
constexpr int32_t kColourWindowBorder = 3;
constexpr int32_t kColourWindowTitle = 4;
constexpr int32_t kColourMenuActive = 5;
constexpr int32_t kColourTextboxOut = 6;
constexpr int32_t kColourTextboxIn = 7;
constexpr int32_t kColourTextboxText = 8;
constexpr int32_t kColourTextboxSuggestion = 9;
constexpr int32_t kColourComments = 10;
constexpr int32_t kColourButtonActiveText = 13;
constexpr int32_t kColourButtonTextSkin = 16;  // also the popup list's highlighted text
constexpr int32_t kColourButtonActiveTextSkin = 17;
constexpr int32_t kColourButtonActivatedTextSkin = 18;
constexpr int32_t kColourFocusedRegion = 19;

uint32_t SkinColour(int32_t slot);                  // colour value of slot 1..19; 0 (black) outside
void SetSkinColour(int32_t slot, uint32_t colour);  // ignored outside 1..19 (slot 10 changes at run time)
int32_t TextboxSize();                              // text box outline width in pixels (2 by default)

// ---- Module --------------------------------------------------------------------------------------
void ResetSkin();  // colour defaults, slots 17 and 18 black, outline width 2, no part sizes

}  // namespace tavixgui
