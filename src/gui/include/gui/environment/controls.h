// TavixGUI's controls: how every object type but the window is painted in the skin, in each of its
// states, and the popup list through which a drop-down is changed. Drawings paint at once with
// the current font and keep nothing but pixels; they take an object's plain values (its VALUE,
// EXTRA1 and rectangle), never a slot.
//
// States: "1" rest, "2" hover look, "3" pressed or ticked, "4" activated. A wrong size or state
// writes an "Error in ..." line centred at the text cursor and the drawing goes on with a default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavixgui {

// ---- Limits ------------------------------------------------------------------------------------
constexpr int32_t kDropDownEntries = 25;  // a drop-down offers at most this many lines
constexpr int32_t kPopupEntries = 100;    // a popup list shows at most this many entries

// ---- Boxes and texts -----------------------------------------------------------------------------
void DrawTextBox(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2);      // y2 unused
void DrawPasswordBox(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // a star a character
void DrawCaptionText(const std::string& text, int32_t x, int32_t y);                            // in the caption colour
// The value as a percentage with a red bar; reads and drops one key and one left-button event.
void DrawProgressBar(const std::string& value, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void DrawBorder(const std::string& caption, int32_t x1, int32_t y1, int32_t x2, int32_t y2);  // caption in the top edge
// Leaves the text colour white.
void DrawIcon(const std::string& picture, const std::string& label, int32_t x, int32_t y);

// ---- Buttons -------------------------------------------------------------------------------------
void DrawSkinButton(const std::string& size, const std::string& state, int32_t x, int32_t y);  // "btns1".."btns3"
void DrawCheckBox(const std::string& size, const std::string& state, int32_t x, int32_t y);    // "chks1".."chks3"
void DrawCaptionButton(const std::string& state, const std::string& caption, int32_t x1, int32_t y1, int32_t x2,
                       int32_t y2);
void DrawPictureButton(const std::string& state, const std::string& base, int32_t x, int32_t y);  // base + "0" / "1"

// ---- Drop-downs and lists ------------------------------------------------------------------------
// The line numbered by the value from the list "a,b,c"; "Error" when there is no such line.
void DrawDropDown(const std::string& value, const std::string& list, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
std::string FitText(const std::string& text, int32_t width);  // cut to the width, ".." at the end
// The popup list of a drop-down at (x1, y2 + 2); the chosen line number as decimal text.
// `x2`, when given, is the field's right edge: the list is at least as wide as the field.
std::string OpenDropDown(const std::string& list, int32_t x1, int32_t y2, int32_t x2 = 0);
// Runs its own loop until a choice: the entry 1..count, 0 when cancelled (Escape or a click
// outside), -1 when Enter came with no entry under the pointer. A pointer below the last entry
// chooses a number above count. The window under the list is restored.
// `min_right`, when right of x, is the least right edge the list reaches (a drop-down's field).
int32_t PopupList(int32_t x, int32_t y, int32_t count, const std::vector<std::string>& entries, int32_t min_right = 0);

// ---- Wrapped text --------------------------------------------------------------------------------
// In the caption colour, line after line within x1..x2 from y1; the text cursor ends at (x1, y).
void WriteWrapped(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace tavixgui
