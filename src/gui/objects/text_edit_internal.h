// Ties between the text editor's files: the state of the edit in progress, which the view
// operations, both editors and the context menu share, and the small steps both editors take.
// Tests read and set it to drive the view operations on their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavixgui {

// The pixels under the modifier display, kept while it is up so that taking it away restores the
// window (its frame) instead of leaving a picture or a black band behind.
struct KeptArea {
  bool kept = false;
  int32_t left = 0;  // columns [left, right), rows [top, bottom) of the window
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  std::vector<uint32_t> pixels;  // row after row
};

// The one edit in progress. A new edit starts from a fresh value; only the editor clipboard
// (kept apart, see EditorClipboard) outlives it.
struct EditorState {
  std::string text;     // current text
  std::string initial;  // given by the caller, restored on Escape
  bool password = false;
  int32_t x1 = 0;  // the box: x1, y1 the text cursor at entry
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  int32_t width = 0;   // as the caller gave it
  int32_t usable = 0;  // advanced editor: width - kScrollMargin
  int32_t cursor = 0;
  int32_t view_start = 0;
  int32_t view_end = 0;
  int32_t end_x = 0;  // basic editor: where the next character goes
  // Latches.
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool indicator_shown = false;
  bool tonos = false;
  bool force_insert = false;
  bool literal = false;  // the key is pasted or completed text: inserted as it is, never a command
  bool menu_requested = false;
  bool full_redraw = false;
  uint8_t idle = 0;  // empty key polls of the current wait; wraps after 255
  KeptArea under_display;
  // Settings read when the edit starts.
  int32_t poll_sleep = 2;
  int32_t latch_polls = 11;
  int32_t blink = 220;
};

EditorState& CurrentEditor();

// Shared steps of both editors.
bool IsExitKey(const std::string& key);                                 // "TAB", "ENTER" or "ESCAPE" in any case
void StartEdit(const std::string& text, int32_t width, bool password);  // fresh state, settings, box
void ShowCursorAt(int32_t x, bool visible);  // the cursor line in the text colour or the box colour
// One empty poll counted; the cursor at x shown or hidden as the blink period says.
void CountIdlePoll(int32_t cursor_x);
void ExpireLatches();  // after a long enough wait the latches drop
// A typed key is shifted when Shift was down as it was pressed, not when the editor gets to it:
// typed ahead, the Shift of one key must not reach the next. Modifier keys and pasted text keep
// the latch as it is.
void ShiftAsTyped();
// Takes the modifier display away, restoring the window under it. The editors call it once no
// latch is left for it to show, when a wait has run past the modifier timeout and at the end.
void TakeAwayModifierDisplay();
// Control letters: with the control latch set, cut, copy and paste on the key. Returns true when
// the key was a cut (the caller clears the box); the key is emptied or replaced by the clipboard.
bool ApplyControlLetters(std::string& key);
void LatchModifier(int32_t code, const std::string& key);  // 16, 17, 18: latch and show it
std::string ShapeKey(const std::string& key);              // shift and tonos applied unless the key is literal
void ClearLatches();                                       // after a typed key
void SwitchLanguageInBox();  // F1 in a box: the keyboard language switches and its flag shows, as on the board
// Text that may be inserted: what fits under kTextBoxTextLimit beside a text of length `have`.
std::string FittingText(const std::string& key, size_t have);

}  // namespace tavixgui
