// Text box editing: the editor's state, one key applied to a text, the steps both editors share
// and the advanced editor's loop.
#include "gui/objects/text_edit.h"

#include <algorithm>

#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/objects/objects.h"
#include "gui/objects/text_edit_internal.h"
#include "gui/text/keyboard.h"
#include "gui/text/text_memory.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/types.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr int32_t kMaxBoxWidth = 1 << 16;  // wider boxes are measured as this wide
constexpr int32_t kArrowShowPause = 80;    // ms the cursor shows after an arrow key
constexpr char kOmega = '\xD9';            // Greek capitals on the V, C and X keys
constexpr char kPsi = '\xD8';
constexpr char kChi = '\xD7';

struct State {
  std::string clipboard;  // outlives the edits
  EditorState editor;
  bool redraw_flag = false;  // raised by EditText
};

State state;

using tavixunit::EqualsIgnoreCase;

int32_t AdvancedCursorX() {
  const EditorState& e = state.editor;
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{e.x1} + RangeWidth(e.text, e.view_start, e.cursor), INT32_MIN, INT32_MAX));
}

// A left click in the box puts the cursor under the pointer, counted in "a" widths.
void PlaceCursor(int32_t pointer_x) {
  EditorState& e = state.editor;
  ShowCursorAt(AdvancedCursorX(), false);
  const int32_t column = (pointer_x - e.x1) / std::max(tavixunit::TextWidth("a"), 1);
  const int32_t length = static_cast<int32_t>(e.text.size());
  int32_t cursor = column > length ? e.view_end : column + 1 + e.view_start;
  if (column <= length && e.view_start > 0) cursor -= 1;
  e.cursor = std::clamp(std::max(cursor, e.view_start), 0, length);
  ShowCursorAt(AdvancedCursorX(), true);
}

// Waits for the next key of the advanced editor: a key read, Shift or Control seen down, or
// "ENTER" for a left click outside the box. The context menu and clicks in the box are handled
// while waiting.
std::string WaitAdvancedKey() {
  EditorState& e = state.editor;
  e.idle = 0;
  int32_t cursor_x = AdvancedCursorX();
  if (e.blink < 2) ShowCursorAt(cursor_x, true);
  for (;;) {
    std::string key = tavixunit::ReadKey();
    int32_t pointer_x = 0;
    int32_t pointer_y = 0;
    if (EqualsIgnoreCase(key, "MENU")) {
      pointer_x = tavixunit::MouseX();
      pointer_y = tavixunit::MouseY();
      e.menu_requested = true;
      key.clear();
    } else if (!key.empty()) {
      return key;
    } else {
      CountIdlePoll(cursor_x);
      if (e.idle % 2 == 0) continue;  // every other poll goes round without a pause
      if (tavixunit::KeyDown(tavixunit::kVkShift)) {
        tavixunit::SetLastKeyCode(tavixunit::kVkShift);
        return "SHIFT";
      }
      if (tavixunit::KeyDown(tavixunit::kVkControl)) {
        tavixunit::SetLastKeyCode(tavixunit::kVkControl);
        return "CONTROL";
      }
      pointer_x = tavixunit::MouseX();
      pointer_y = tavixunit::MouseY();
      const bool inside = pointer_x >= e.x1 && pointer_x <= e.x2 && pointer_y >= e.y1 && pointer_y <= e.y2;
      if (inside) {
        if (tavixunit::ReadButtonEvent(1) == 1) {
          PlaceCursor(pointer_x);
          cursor_x = AdvancedCursorX();
        } else if (tavixunit::ReadButtonEvent(3) == 1) {
          e.menu_requested = true;
        }
      } else if (tavixunit::ReadButtonEvent(1) == 1) {
        key = "ENTER";
      }
    }
    if (e.menu_requested) {
      e.text = TextBoxMenu(pointer_x, pointer_y, e.text);
      // The menu may have replaced the whole text: show it from its start.
      e.view_start = 0;
      InitView(e.text, e.width);
      RedrawBox();
      e.menu_requested = false;
      key.clear();
      cursor_x = AdvancedCursorX();
    }
    tavixunit::Pause(e.poll_sleep);
    if (!key.empty()) return key;
  }
}

// The last key code's own meaning: Backspace and Delete, the modifiers, the arrows and F1.
void ActOnKeyCode(std::string& key) {
  EditorState& e = state.editor;
  const int32_t code = tavixunit::LastKeyCode();
  const int32_t length = static_cast<int32_t>(e.text.size());
  switch (code) {
    case tavixunit::kVkBackspace:
    case tavixunit::kVkDelete: e.force_insert = true; break;
    case tavixunit::kVkShift:
    case tavixunit::kVkControl:
    case tavixunit::kVkAlt: LatchModifier(code, key); break;
    case tavixunit::kVkLeft:
    case tavixunit::kVkRight:
      SwallowRepeats(code == tavixunit::kVkLeft ? "LEFT ARROW" : "RIGHT ARROW");
      if (code == tavixunit::kVkLeft && e.cursor > 0) {
        if (e.control) {
          WordLeft();
          e.control = false;
        } else {
          e.cursor -= 1;
        }
      } else if (code == tavixunit::kVkRight && e.cursor < length) {
        if (e.control) {
          WordRight();
          e.control = false;
        } else {
          e.cursor += 1;
        }
      }
      EnsureCursorVisible(e.text);
      ShowCursorAt(AdvancedCursorX(), true);
      tavixunit::Pause(kArrowShowPause);
      ShowCursorAt(AdvancedCursorX(), false);
      break;
    case tavixunit::kVkF1:
      SwitchLanguageInBox();
      key.clear();
      break;
    default: break;
  }
}

// Puts the key into the text at the cursor and keeps the cursor in view.
void InsertAdvanced(std::string key) {
  EditorState& e = state.editor;
  ModifierIndicator(1, e.shift, e.control, e.alt, e.literal ? std::string() : key);
  key = ShapeKey(key);
  const int32_t code = e.literal ? 0 : tavixunit::LastKeyCode();
  const bool command = !e.literal && (EqualsIgnoreCase(key, "BACKSPACE") || EqualsIgnoreCase(key, "DELETE"));
  if (!command) key = FittingText(key, e.text.size());
  if (e.cursor < static_cast<int32_t>(e.text.size())) e.full_redraw = true;
  if (e.literal) {
    e.text.insert(static_cast<size_t>(std::clamp<int32_t>(e.cursor, 0, static_cast<int32_t>(e.text.size()))), key);
    state.redraw_flag = false;
  } else {
    e.text = EditText(e.text, key, e.cursor);
  }

  if (code == tavixunit::kVkBackspace) {
    e.cursor -= 1;
    EnsureCursorVisible(e.text);
    FitViewEnd(e.width);
    e.full_redraw = true;
  } else if (code == tavixunit::kVkDelete) {
    if (e.view_end >= static_cast<int32_t>(e.text.size())) e.view_end -= 1;
    EnsureCursorVisible(e.text);
  } else {
    e.cursor += static_cast<int32_t>(key.size());
    e.view_end = std::max(e.view_end, e.cursor);
    if (RangeWidth(e.text, e.view_start, e.cursor) > e.usable) {
      ScrollRight();
      e.full_redraw = true;
    }
  }
  e.cursor = std::max(e.cursor, 0);
  e.view_end = std::max(e.view_end, 0);
  if (state.redraw_flag) e.full_redraw = true;
  if (code != tavixunit::kVkDelete || e.full_redraw) RedrawBox();
  ClearLatches();
}

}  // namespace

// ---- Keyboard-field mode -------------------------------------------------------------------------

KeyboardField KeyboardFieldMode() { return AdvancedTextEditor() ? KeyboardField::kAdvanced : KeyboardField::kBasic; }
void SetKeyboardFieldMode(KeyboardField mode) { SetAdvancedTextEditor(mode == KeyboardField::kAdvanced); }

// ---- Editing -------------------------------------------------------------------------------------

std::string EditTextBox(const std::string& text, int32_t width, bool password) {
  return KeyboardFieldMode() == KeyboardField::kAdvanced ? EditAdvanced(text, width, password)
                                                         : EditBasic(text, width, password);
}

std::string EditText(const std::string& text, const std::string& key, int32_t p) {
  state.redraw_flag = false;
  const int32_t length = static_cast<int32_t>(text.size());
  p = std::clamp(p, 0, length);
  std::string out = text;
  if (EqualsIgnoreCase(key, "BACKSPACE")) {
    if (p == 0) return out;
    out.erase(static_cast<size_t>(p - 1), 1);
  } else if (EqualsIgnoreCase(key, "DELETE")) {
    if (p == length) return out;  // also an empty text
    out.erase(static_cast<size_t>(p), 1);
  } else {
    return out.insert(static_cast<size_t>(p), key);
  }
  state.redraw_flag = true;
  return out;
}

bool EditRedrawFlag() { return state.redraw_flag; }

std::string OneLineText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<uint8_t>(c);
    if (c == '\r' || c == '\n' || c == '\t') {
      out += ' ';
    } else if (byte >= 32 && byte != 127 && tavixunit::TextToUnicode(byte) != 0) {
      out += c;
    }
  }
  return out;
}

const std::string& EditorClipboard() { return state.clipboard; }
void SetEditorClipboard(const std::string& text) { state.clipboard = text; }

std::string EditAdvanced(const std::string& text, int32_t width, bool password) {
  state.clipboard = GuiClipboard();
  StartEdit(text, width, password);
  EditorState& e = state.editor;
  const uint32_t kept_colour = tavixunit::TextColour();
  tavixunit::SetTextColour(SkinColour(kColourTextboxText));
  e.x2 = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{e.x1} + e.width - tavixunit::TextWidth("A"), INT32_MIN, INT32_MAX));
  e.usable = e.width - kScrollMargin;
  e.view_start = 0;
  InitView(text, e.width);

  // The pointer is nudged so that the window system shows the text cursor shape at once.
  tavixunit::SetMousePosition(tavixunit::MouseX() + 1, tavixunit::MouseY());
  DrawTextRange(text, e.x1, e.y1, e.view_start, e.view_end, password);
  tavixunit::ResetButtonEvents();
  tavixunit::ReadButtonEvent(1);  // the click that opened the box

  std::string key;
  bool leave = false;
  while (!leave) {
    e.literal = false;
    key = WaitAdvancedKey();
    ShowCursorAt(AdvancedCursorX(), false);
    ExpireLatches();
    ShiftAsTyped();
    if (ApplyControlLetters(key)) {
      InitView(e.text, e.width);
      RedrawBox();
    }
    leave = !e.literal && IsExitKey(key);
    if (!e.literal && !EqualsIgnoreCase(key, "ENTER")) ActOnKeyCode(key);
    if (!e.literal && key == ";" && !e.shift) {
      if (e.tonos) {
        key = "'";
      } else if (tavixunit::UpperCase(tavixunit::KeyboardLanguage()) == "GREEK") {
        e.tonos = true;
        continue;
      }
    }
    if (key.size() < 3 || e.force_insert) InsertAdvanced(key);
  }

  TakeAwayModifierDisplay();
  if (tavixunit::UpperCase(key) == "ESCAPE") {
    e.text = e.initial;
  } else if (tavixunit::UpperCase(key) == "TAB") {
    FocusNext();
  }
  tavixunit::SetTextColour(kept_colour);
  SetGuiClipboard(state.clipboard);
  return e.text;
}

// ---- Steps both editors share --------------------------------------------------------------------

bool IsExitKey(const std::string& key) {
  const std::string upper = tavixunit::UpperCase(key);
  return upper == "TAB" || upper == "ENTER" || upper == "ESCAPE";
}

EditorState& CurrentEditor() { return state.editor; }

void StartEdit(const std::string& text, int32_t width, bool password) {
  state.editor = EditorState{};
  EditorState& e = state.editor;
  e.text = text;
  e.initial = text;
  e.password = password;
  e.width = std::clamp(width, 0, kMaxBoxWidth);
  e.poll_sleep = std::max(GuiSetting(kSettingPollPause), 0);
  e.latch_polls = GuiSetting(kSettingLatchPolls);
  e.blink = GuiSetting(kSettingBlinkPolls);
  // The keyboard helpers keep their own copy of the poll pause.
  SetKeyPollSleep(e.poll_sleep);
  e.x1 = tavixunit::TextCursorX();
  e.y1 = tavixunit::TextCursorY();
  e.y2 = static_cast<int32_t>(std::clamp<int64_t>(int64_t{e.y1} + tavixunit::TextHeight("A"), INT32_MIN, INT32_MAX));
}

void ShowCursorAt(int32_t x, bool visible) {
  const EditorState& e = state.editor;
  tavixunit::DrawLine(x, e.y1, x, e.y2, SkinColour(visible ? kColourTextboxText : kColourTextboxIn));
}

void CountIdlePoll(int32_t cursor_x) {
  EditorState& e = state.editor;
  e.idle = static_cast<uint8_t>(e.idle + 1);
  // The keys shown have been let go for the modifier timeout: they are not shown any longer.
  if (e.idle >= e.latch_polls) TakeAwayModifierDisplay();
  if (e.blink < 2) return;  // a steady cursor
  if (e.idle % e.blink == 0) {
    ShowCursorAt(cursor_x, true);
  } else if (e.idle == e.blink / 2) {
    ShowCursorAt(cursor_x, false);
  }
}

void ExpireLatches() {
  EditorState& e = state.editor;
  if (e.idle < e.latch_polls || !e.indicator_shown) return;
  e.shift = false;
  e.control = false;
  e.alt = false;
  e.indicator_shown = false;
}

void ShiftAsTyped() {
  EditorState& e = state.editor;
  const int32_t code = tavixunit::LastKeyCode();
  const bool modifier = code == tavixunit::kVkShift || code == tavixunit::kVkControl || code == tavixunit::kVkAlt;
  if (!e.literal && !modifier && code != 0) e.shift = tavixunit::HeldWithLastKey(tavixunit::kVkShift);
  if (!e.shift && !e.control && !e.alt) TakeAwayModifierDisplay();
}

bool ApplyControlLetters(std::string& key) {
  EditorState& e = state.editor;
  if (!e.control) return false;
  std::string upper = GreekUpper(key);
  // The shortcuts stay on the same keys when the letters on them are Greek.
  if (upper == std::string(1, kOmega)) upper = "V";
  if (upper == std::string(1, kPsi)) upper = "C";
  if (upper == std::string(1, kChi)) upper = "X";
  // A password never leaves its box: cut and copy do nothing there (pasting into it still works).
  if (e.password && (upper == "X" || upper == "C")) {
    e.control = false;
    key.clear();
    return false;
  }
  if (upper == "X") {
    state.clipboard = e.text;
    e.control = false;
    e.text.clear();
    e.cursor = 0;
    e.view_start = 0;  // what is typed next shows from the box's left edge
    key.clear();
    return true;
  }
  if (upper == "C") {
    state.clipboard = e.text;
    e.control = false;
    key.clear();
  } else if (upper == "V") {
    key = OneLineText(state.clipboard);
    e.force_insert = true;
    e.literal = true;
    e.control = false;
  }
  return false;
}

void LatchModifier(int32_t code, const std::string& key) {
  EditorState& e = state.editor;
  bool& latch = code == tavixunit::kVkShift ? e.shift : code == tavixunit::kVkControl ? e.control : e.alt;
  if (latch) return;
  ModifierIndicator(-1, e.shift, e.control, e.alt, key);
  latch = true;
  e.indicator_shown = true;
  ModifierIndicator(1, e.shift, e.control, e.alt, key);
}

std::string ShapeKey(const std::string& key) {
  const EditorState& e = state.editor;
  if (e.literal) return key;
  std::string shaped = e.shift ? ShiftChar(key) : key;
  return e.tonos ? AddTonos(shaped) : shaped;
}

// The keyboard helpers show the flag only through an indicator a program may never set; the box
// draws it itself so that a player typing a name sees which language is on.
void SwitchLanguageInBox() {
  SwitchKeyboardLanguage();
  ShowLanguage(tavixunit::KeyboardLanguage());
}

void ClearLatches() {
  EditorState& e = state.editor;
  e.force_insert = false;
  e.literal = false;
  e.shift = false;
  e.control = false;
  e.alt = false;
  e.indicator_shown = false;
  e.tonos = false;
}

std::string FittingText(const std::string& key, size_t have) {
  const auto limit = static_cast<size_t>(kTextBoxTextLimit);
  return have >= limit ? std::string() : key.substr(0, limit - have);
}

// ---- Module --------------------------------------------------------------------------------------

void ResetTextEditor() { state = State{}; }

}  // namespace tavixgui
