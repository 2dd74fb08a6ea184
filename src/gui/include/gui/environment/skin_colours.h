// The skin's colours: every key of "colours.dat", the slot 1..19 it names and the slot's default.
// The widget library reads the file by this list and the build's skin generator writes it by the
// same list, so a new colour is one line here and its value in each of the generator's themes.
// It includes nothing of the library, so a tool can take it alone.
#pragma once

#include <array>
#include <cstdint>

namespace tavixgui {

constexpr int32_t kSkinColours = 19;  // slots 1..19

struct SkinColourKey {
  const char* key;   // as "colours.dat" names it, compared without regard to case
  int32_t slot;      // 1..kSkinColours; two keys share slot 16
  bool has_default;  // slots 17 and 18 have none: they keep what they had, black at program start
  uint8_t red = 0;   // the slot's default
  uint8_t green = 0;
  uint8_t blue = 0;
};

// In the file's order; a generator writes every key, the second name of slot 16 included.
inline constexpr std::array<SkinColourKey, 20> kSkinColourKeys = {{
    {"Window_Background", 1, true, 208, 219, 241},
    {"Window_Background_Inactive", 2, true, 208, 219, 241},
    {"Window_Border", 3, true, 116, 127, 155},
    {"Window_Title", 4, true, 255, 255, 255},
    {"Menu_Active", 5, true, 0, 0, 255},
    {"Textbox_Out", 6, true, 44, 0, 255},
    {"Textbox_In", 7, true, 0, 0, 0},
    {"Textbox_Text", 8, true, 255, 255, 255},
    {"Textbox_Suggestion", 9, true, 255, 0, 0},
    {"Comments", 10, true, 0, 0, 0},
    {"Button", 11, true, 192, 192, 192},
    {"Button_Text", 12, true, 0, 0, 0},
    {"Button_Active_Text", 13, true, 255, 230, 23},
    {"Button_Activated_Text", 14, true, 255, 0, 0},
    {"ProgressBar", 15, true, 255, 0, 0},
    {"Menu_Active_Text", 16, true, 0, 0, 0},
    {"Button_Text_Skin", 16, true, 0, 0, 0},
    {"Button_Active_Text_Skin", 17, false},
    {"Button_Activated_Text_Skin", 18, false},
    {"Focused_Region", 19, true, 255, 255, 0},
}};

// Every slot is named by some key, in slot order; a shared slot's keys agree on its default.
static_assert(
    [] {
      int32_t next = 1;
      for (size_t k = 0; k < kSkinColourKeys.size(); ++k) {
        const SkinColourKey& entry = kSkinColourKeys[k];
        if (entry.slot == next) {
          ++next;
        } else if (k == 0 || entry.slot != kSkinColourKeys[k - 1].slot || entry.red != kSkinColourKeys[k - 1].red ||
                   entry.green != kSkinColourKeys[k - 1].green || entry.blue != kSkinColourKeys[k - 1].blue) {
          return false;
        }
      }
      return next == kSkinColours + 1;
    }(),
    "the colour keys must name slots 1..19 in order");

}  // namespace tavixgui
