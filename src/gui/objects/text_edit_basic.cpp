// The basic text box editor: appends to and deletes from the end of the text, drawing each
// character where the last one ended, and offers completions from the text memory.
#include <algorithm>

#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/objects/objects.h"
#include "gui/objects/text_edit.h"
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

using tavixunit::EqualsIgnoreCase;

int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// The text as the box shows it: itself, or a star a character.
std::string Shown(const std::string& text) { return CurrentEditor().password ? std::string(text.size(), '*') : text; }

void FillIn(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const uint32_t in = SkinColour(kColourTextboxIn);
  tavixunit::FillBox(x1, y1, x2, y2, in, in);
}

// Shows the completion of the text so far and waits for the key that takes or leaves it.
// Returns the completion when Enter took it, the key otherwise ("" for a swallowed long key).
std::string OfferCompletion(const std::string& suggestion) {
  EditorState& e = CurrentEditor();
  tavixunit::SetTextColour(SkinColour(kColourTextboxSuggestion));
  tavixunit::WriteAt(e.end_x, e.y1, suggestion);
  tavixunit::SetTextColour(SkinColour(kColourTextboxText));
  std::string key = tavixunit::WaitKey();
  if (EqualsIgnoreCase(key, "ENTER")) {
    key = OneLineText(suggestion);
    e.force_insert = true;
    e.literal = true;
  } else if (key.size() > 3) {
    SwallowRepeats(key);
    key.clear();
  }
  FillIn(e.end_x, e.y1, Saturate(int64_t{e.end_x} + tavixunit::TextWidth(suggestion)),
         Saturate(int64_t{e.y1} + tavixunit::TextHeight(suggestion)));
  return key;
}

// The context menu on the text; the box shows the new text from the same left edge.
void RunMenu(int32_t x, int32_t y) {
  EditorState& e = CurrentEditor();
  const int32_t old_width = tavixunit::TextWidth(Shown(e.text));
  e.text = TextBoxMenu(x, y, e.text);
  const int32_t left = Saturate(int64_t{e.end_x} - old_width);
  FillIn(left, e.y1, Saturate(int64_t{e.end_x} + 2), Saturate(int64_t{e.y1} + tavixunit::TextHeight("A")));
  const std::string shown = Shown(e.text);
  tavixunit::WriteAt(left, e.y1, shown);
  e.end_x = Saturate(int64_t{left} + tavixunit::TextWidth(shown));
}

// Waits for a key, blinking the cursor after the text; a left click outside the box gives "ENTER".
std::string WaitBasicKey() {
  EditorState& e = CurrentEditor();
  e.idle = 0;
  const int32_t cursor_x = Saturate(int64_t{e.end_x} + 2);
  if (e.blink < 2) ShowCursorAt(cursor_x, true);
  for (;;) {
    std::string key = tavixunit::ReadKey();
    if (!key.empty() && !EqualsIgnoreCase(key, "MENU")) return key;
    const int32_t pointer_x = tavixunit::MouseX();
    const int32_t pointer_y = tavixunit::MouseY();
    if (EqualsIgnoreCase(key, "MENU")) {
      e.menu_requested = true;
      key.clear();
    } else {
      CountIdlePoll(cursor_x);
      const bool inside = pointer_x >= e.x1 && pointer_x <= e.x2 && pointer_y >= e.y1 && pointer_y <= e.y2;
      const int32_t left = tavixunit::ReadButtonEvent(1);
      if (!inside && left == 1) {
        key = "ENTER";
      } else if (inside && left == 0 && tavixunit::ReadButtonEvent(3) == 1) {
        e.menu_requested = true;
      }
    }
    if (e.menu_requested) {
      ShowCursorAt(cursor_x, false);
      RunMenu(pointer_x, pointer_y);
      e.menu_requested = false;
      return "";  // the wait starts again at the text's new end
    }
    tavixunit::Pause(e.poll_sleep);
    if (!key.empty()) return key;
  }
}

// Removes the last character and paints its place over in the box colour.
void EraseLast() {
  EditorState& e = CurrentEditor();
  if (e.text.empty()) return;
  const int32_t w = tavixunit::TextWidth(Shown(e.text.substr(e.text.size() - 1)));
  const uint32_t in = SkinColour(kColourTextboxIn);
  tavixunit::FillBoxByLines(Saturate(int64_t{e.end_x} - w), e.y1, e.end_x,
                            Saturate(int64_t{e.y1} + tavixunit::TextHeight("A")), in, in);
  e.end_x = Saturate(int64_t{e.end_x} - w);
  e.text.pop_back();
}

// Appends a typed or pasted key when it still fits in the box.
void Append(std::string key) {
  EditorState& e = CurrentEditor();
  if (key.size() <= 2 || e.force_insert) {
    ModifierIndicator(1, e.shift, e.control, e.alt, e.literal ? std::string() : key);
    key = FittingText(ShapeKey(key), e.text.size());
    const std::string shown = Shown(key);
    const int32_t w = tavixunit::TextWidth(shown);
    if (int64_t{e.end_x} - e.x1 + w < int64_t{e.width} - 2) {
      tavixunit::WriteAt(e.end_x, e.y1, shown);
      e.end_x = Saturate(int64_t{e.end_x} + w);
      e.text += key;
    }
  }
  ClearLatches();
}

// A key that is not typed text: the tonos dead key, arrows, F1, the modifiers, Backspace.
// Returns true when the key was taken here.
bool TakeCommandKey(const std::string& key) {
  EditorState& e = CurrentEditor();
  const std::string upper = tavixunit::UpperCase(key);
  if (key == ";" && !e.shift && tavixunit::UpperCase(tavixunit::KeyboardLanguage()) == "GREEK") {
    e.tonos = true;
  } else if (upper == "LEFT ARROW" || upper == "RIGHT ARROW") {
    SwallowRepeats(upper);
  } else if (upper == "F1") {
    SwitchLanguageInBox();
  } else if (upper == "SHIFT" || upper == "CONTROL" || upper == "ALT") {
    LatchModifier(upper == "SHIFT"     ? tavixunit::kVkShift
                  : upper == "CONTROL" ? tavixunit::kVkControl
                                       : tavixunit::kVkAlt,
                  key);
  } else if (upper == "ESCAPE") {
    // ends the edit at the loop's end
  } else if (upper == "BACKSPACE") {
    EraseLast();
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::string EditBasic(const std::string& text, int32_t width, bool password) {
  StartEdit(text, width, password);
  EditorState& e = CurrentEditor();
  const uint32_t kept_colour = tavixunit::TextColour();
  tavixunit::SetTextColour(SkinColour(kColourTextboxText));
  e.x2 = Saturate(int64_t{e.x1} + e.width);
  const std::string shown = Shown(text);
  tavixunit::WriteAt(e.x1, e.y1, shown);
  e.end_x = Saturate(int64_t{e.x1} + tavixunit::TextWidth(shown));
  tavixunit::SetMousePosition(tavixunit::MouseX() + 1, tavixunit::MouseY());
  tavixunit::ResetButtonEvents();
  tavixunit::ReadButtonEvent(1);  // the click that opened the box

  std::string key;
  bool leave = false;
  while (!leave) {
    e.literal = false;
    key.clear();
    if (!e.password) {
      const std::string suggestion = FastTextSuggest(e.text);
      if (!suggestion.empty()) key = OfferCompletion(suggestion);
    }
    if (key.empty() && !e.literal) key = WaitBasicKey();
    ShowCursorAt(Saturate(int64_t{e.end_x} + 2), false);
    ExpireLatches();
    ShiftAsTyped();
    if (ApplyControlLetters(key)) {
      FillIn(e.x1, e.y1, e.end_x, e.y2);
      e.end_x = e.x1;
    }
    leave = !e.literal && IsExitKey(key);
    if (e.literal) {
      Append(key);
    } else if (!EqualsIgnoreCase(key, "ENTER") && !TakeCommandKey(key)) {
      Append(key);
    }
  }

  TakeAwayModifierDisplay();
  if (tavixunit::UpperCase(key) == "ESCAPE") {
    e.text = e.initial;
  } else if (tavixunit::UpperCase(key) == "TAB") {
    FocusNext();
  }
  tavixunit::SetTextColour(kept_colour);
  return e.text;
}

}  // namespace tavixgui
