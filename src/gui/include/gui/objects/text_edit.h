// TavixGUI's text box editing: a text box is edited modally by one of two editors that run their
// own input loop until the user leaves the box (Tab, Enter, a left click outside it, Escape) and
// return the new text.
//
// The advanced editor edits anywhere in one line that scrolls sideways under a blinking cursor,
// with word jumps, cut, copy and paste on Control and a context menu. The basic editor appends to
// and deletes from the end of the text and offers completions from the text memory. Both type
// English or Greek through the keyboard helpers (Greek tonos on the ";" dead key), latch Shift,
// Control and Alt until the next typed key or a short idle time, and show the latched keys at the
// bottom right of the window.
//
// Positions: the cursor counts the characters before it (0..length); the view start and end are
// 1-based indices of the first and last character shown, 0 meaning before the first.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Limits --------------------------------------------------------------------------------------
// Typing and pasting stop growing a text at this many characters; a longer text handed in is kept.
constexpr int32_t kTextBoxTextLimit = 1024;
constexpr int32_t kScrollMargin = 17;  // the advanced editor scrolls when the text reaches width - 17

// ---- Keyboard-field mode -------------------------------------------------------------------------
// Which editor a text box gets; advanced at start. The GUI step's F2 toggles it. It is the
// environment's text editor choice (AdvancedTextEditor), seen from here.
enum class KeyboardField { kAdvanced, kBasic };
KeyboardField KeyboardFieldMode();
void SetKeyboardFieldMode(KeyboardField mode);

// ---- Editing -------------------------------------------------------------------------------------
// Edits a box in the current keyboard-field mode and returns the text. The text cursor must stand
// at the box's inner top-left and a font must be selected. Escape gives back the text handed in;
// Tab also moves the focus to the next object.
std::string EditTextBox(const std::string& text, int32_t width, bool password);
std::string EditAdvanced(const std::string& text, int32_t width, bool password);  // the advanced editor
std::string EditBasic(const std::string& text, int32_t width, bool password);     // the basic editor
// One key at cursor position p (clamped to 0..length): "BACKSPACE" and "DELETE" (any case) remove
// the character left or right of p, any other key text is inserted at p. Sets the redraw flag
// when a character left the text.
std::string EditText(const std::string& text, const std::string& key, int32_t p);
bool EditRedrawFlag();  // whether the last EditText removed a character
// Clipboard text made fit for a one-line box: CR, LF and tab become blanks, other control bytes
// and bytes the code page leaves undefined are dropped.
std::string OneLineText(const std::string& text);
const std::string& EditorClipboard();  // shared by both editors and the context menu
void SetEditorClipboard(const std::string& text);

// ---- View of the advanced editor -----------------------------------------------------------------
// These work on the editor in progress (see text_edit_internal.h for its state).
void InitView(const std::string& text, int32_t width);  // view end and cursor for a text shown from the start
// Pixels of characters first..last (first 0 counts as 1), as stars while a password box is edited.
int32_t RangeWidth(const std::string& text, int32_t first, int32_t last);
// Characters first..last one by one from (x, y); "*" for each in password mode.
void DrawTextRange(const std::string& text, int32_t x, int32_t y, int32_t first, int32_t last, bool password);
void RedrawBox();                                   // the box filled, then the visible range
bool EnsureCursorVisible(const std::string& text);  // scrolls to the cursor; true when it redrew
void ScrollRight();                                 // half a view to the right
void ScrollLeft();                                  // half a view to the left
void FitViewStart(int32_t available);               // view start for the view end
void FitViewEnd(int32_t available);                 // view end for the view start
void WordLeft();                                    // cursor to the start of the word on its left
void WordRight();                                   // cursor past the word on its right

// ---- Modifier display and context menu -----------------------------------------------------------
// Mode 1 draws the latched keys (and the key typed with them) at the bottom right of the window,
// -1 erases that place; nothing when no latch is set.
void ModifierIndicator(int32_t mode, bool shift, bool control, bool alt, const std::string& key);
// The context menu at (x, y): cut, copy, paste, delete, upcase, lowercase (no change), flip and
// two entries that do nothing; returns the text changed by the choice. Cut and copy also put the
// text on the system clipboard. In a password box cut, copy and paste do nothing.
std::string TextBoxMenu(int32_t x, int32_t y, const std::string& text);

// ---- Module --------------------------------------------------------------------------------------
void ResetTextEditor();  // empty editor clipboard, no edit in progress

}  // namespace tavixgui
