// TavixGUI's skin: the colours of "colours.dat", the one metric of "metrics.dat", the 42 skin
// pictures packed into the picture store and the frame part sizes the window frames use.
#pragma once

#include <cstdint>
#include <string>

#include "gui/environment/skin_colours.h"

namespace tavixgui {

// ---- Colours and metrics -------------------------------------------------------------------------
// The keys of "colours.dat", their slots and defaults: gui/environment/skin_colours.h.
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
uint32_t SkinFileColour(int32_t slot);              // the slot as ReadColours left it, whatever was set since
int32_t TextboxSize();                              // text box outline width in pixels (2 by default)

// ---- Reading the skin ----------------------------------------------------------------------------
// Both read from the current folder; a missing file leaves the defaults. Keys compare ignoring
// case, an unknown key skips its line, the last of repeated keys wins. Components are clamped to
// 0..255, the outline width to kMinTextboxSize..kMaxTextboxSize.
constexpr int32_t kMinTextboxSize = 0;
constexpr int32_t kMaxTextboxSize = 10;
void ReadColours();  // slots 1..16 and 19 to their defaults, then "colours.dat"
void ReadMetrics();  // outline width 2, then "metrics.dat"

// ---- Skin pictures -------------------------------------------------------------------------------
constexpr int32_t kSkinParts = 42;
constexpr int32_t kFirstWindowPart = 17;  // parts 17..34 live in the skin's "Window/" folder
constexpr int32_t kLastWindowPart = 34;
constexpr int32_t kPackingRowEnd = 1821;  // a packing row ends when x reaches this
std::string SkinPartName(int32_t part);   // part 1..42 in loading order; "" outside
// True when the folder holds a whole skin: its "Window/" folder and every part's .qim file. When it
// does not, `missing` names the first piece not found, from the folder ("Window/",
// "Window/upleft.qim", "gr.qim"), or "" when the folder itself is not there.
bool IsWholeSkin(const std::string& folder, std::string* missing = nullptr);
// Loads the 42 parts into the picture store, packed row by row from (2, 2) with one free cell
// between pictures, moving into skin_folder + "Window/" and back (a folder that cannot be entered
// ends the program with the input/output error). Afterwards the load position lies below the skin.
void LoadSkinPictures(const std::string& skin_folder);

// ---- Frame part sizes ----------------------------------------------------------------------------
// SIZEX and SIZEY (one less than the picture's width and height) as the picture store gave them.
struct PartSize {
  int32_t x = 0;
  int32_t y = 0;
};
struct FramePartSizes {
  PartSize btnminimize, btnmaximize, btnexit, upright, downright, middleright, middleleft, downleft, downmiddle;
  int32_t upmiddle2_x = 0;
};
void CachePartSizes();  // from the picture store
const FramePartSizes& CachedPartSizes();

// ---- Module --------------------------------------------------------------------------------------
void ResetSkin();  // colour defaults, slots 17 and 18 black, outline width 2, no part sizes

}  // namespace tavixgui
