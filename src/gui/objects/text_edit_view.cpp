// The advanced editor's view: which characters of a line wider than its box are shown, measured
// one character at a time, and how the view follows the cursor.
#include <algorithm>

#include "gui/environment/skin.h"
#include "gui/objects/text_edit.h"
#include "gui/objects/text_edit_internal.h"
#include "platform/draw.h"

namespace tavixgui {

namespace {

int32_t Length(const std::string& text) { return static_cast<int32_t>(text.size()); }

// Width of character i (1-based) as the box shows it.
int32_t CharWidth(const std::string& text, int32_t i, bool password) {
  if (password) return tavixunit::TextWidth("*");
  // i has to lie between 1 and the length: the index i - 1 is not checked here, so 0 would read
  // outside the text.
  return tavixunit::TextWidth(std::string(1, text[static_cast<size_t>(i - 1)]));
}

// Sums run in 64 bits and are pinned to the int32_t range here, so an extreme width or coordinate
// stops at the limit instead of wrapping.
int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// Scrolls while the cursor lies outside the view and a scroll still moves it; a view that cannot
// move by halves any more is put at the cursor.
bool FollowCursor(const std::string& text) {
  // The scrolls below measure e.text, not the parameter, so both have to hold the same text.
  EditorState& e = CurrentEditor();
  bool scrolled = false;
  if (e.view_end < e.cursor && Length(text) >= e.view_end) {
    while (e.view_end < e.cursor) {
      const int32_t before = e.view_end;
      ScrollRight();
      scrolled = true;
      // Half of a view one place wide rounds down to 0, so the scroll changes nothing and the loop
      // would not end without this exit.
      if (e.view_end == before) break;
    }
    if (e.view_end < e.cursor) {
      e.view_end = e.cursor;
      FitViewStart(e.usable);
    }
  } else if (e.cursor < e.view_start && e.view_start >= 1) {
    while (e.cursor < e.view_start) {
      const int32_t before = e.view_start;
      ScrollLeft();
      scrolled = true;
      if (e.view_start == before) break;
    }
    if (e.cursor < e.view_start) {
      e.view_start = e.cursor;
      FitViewEnd(e.usable);
    }
  }
  return scrolled;
}

}  // namespace

void InitView(const std::string& text, int32_t width) {
  EditorState& e = CurrentEditor();
  const int32_t length = Length(text);
  // A text exactly as wide as the box still fits. The password flag must be set before this call,
  // as RangeWidth reads it from the state; view_start is not written here.
  if (RangeWidth(text, 1, length) <= width) {
    e.cursor = e.view_end = length;
    return;
  }
  int64_t sum = 0;
  int32_t i = 1;
  for (; i <= length; ++i) {
    const int32_t w = CharWidth(text, i, e.password);
    if (sum + w >= width) break;
    sum += w;
  }
  // With characters 10 wide, a width of 50 and 8 characters, the loop stops at i = 5 because 40 +
  // 10 reaches 50: view_end is 5 and the cursor 4.
  e.view_end = std::min(i, length);
  e.cursor = e.view_end - 1;
}

int32_t RangeWidth(const std::string& text, int32_t first, int32_t last) {
  const bool password = CurrentEditor().password;
  first = std::max(first, 1);
  last = std::min(last, Length(text));
  int64_t sum = 0;
  for (int32_t i = first; i <= last; ++i) sum += CharWidth(text, i, password);
  return Saturate(sum);
}

void DrawTextRange(const std::string& text, int32_t x, int32_t y, int32_t first, int32_t last, bool password) {
  first = std::max(first, 1);
  last = std::min(last, Length(text));
  // Each character is placed by its own measured width, so the drawn positions add up the same way
  // as RangeWidth.
  int64_t at = x;
  for (int32_t i = first; i <= last; ++i) {
    const std::string shown = password ? std::string("*") : std::string(1, text[static_cast<size_t>(i - 1)]);
    tavixunit::WriteAt(Saturate(at), y, shown);
    at += tavixunit::TextWidth(shown);
  }
}

void RedrawBox() {
  const EditorState& e = CurrentEditor();
  const uint32_t in = SkinColour(kColourTextboxIn);
  tavixunit::FillBox(e.x1, e.y1, e.x2, e.y2, in, in);
  DrawTextRange(e.text, e.x1, e.y1, e.view_start, e.view_end, e.password);
}

bool EnsureCursorVisible(const std::string& text) {
  EditorState& e = CurrentEditor();
  e.cursor = std::clamp(e.cursor, 0, Length(text));
  if (text.empty()) {
    e.view_start = e.cursor = e.view_end = 0;
    const uint32_t in = SkinColour(kColourTextboxIn);
    tavixunit::FillBox(e.x1, e.y1, e.x2, e.y2, in, in);
    // False means that no scroll happened, not that nothing was painted: the empty box has just
    // been filled.
    return false;
  }
  if (!FollowCursor(text)) return false;
  RedrawBox();
  return true;
}

void ScrollRight() {
  EditorState& e = CurrentEditor();
  // Moves the end on by half the view, at most to the text's end, then measures the start back
  // from it. A view of 8 to 12 gets the end 14.
  e.view_end = std::min(Saturate(int64_t{e.view_end} + (int64_t{e.view_end} - e.view_start) / 2), Length(e.text));
  FitViewStart(e.usable);
}

void ScrollLeft() {
  EditorState& e = CurrentEditor();
  e.view_start = std::max(Saturate(int64_t{e.view_start} - (int64_t{e.view_end} - e.view_start) / 2), 0);
  FitViewEnd(e.usable);
}

void FitViewStart(int32_t available) {
  EditorState& e = CurrentEditor();
  e.view_end = std::min(e.view_end, Length(e.text));
  if (e.view_end <= 0) {
    e.view_start = 0;
    return;
  }
  int64_t sum = 0;
  int32_t counted = 0;
  for (int32_t j = e.view_end; j >= 1; --j) {
    const int32_t w = CharWidth(e.text, j, e.password);
    // A character that would bring the sum up to the available width is left out. With widths of
    // 10, 50 available and view_end 12, four are counted and view_start becomes 8, the place
    // before the first counted one.
    if (sum + w >= available) break;
    sum += w;
    ++counted;
  }
  e.view_start = e.view_end - counted;
}

void FitViewEnd(int32_t available) {
  EditorState& e = CurrentEditor();
  if (e.view_end <= 0) {
    e.view_start = 0;
    return;
  }
  const int32_t length = Length(e.text);
  // The clamp keeps the loop's index inside the text; 0 stays allowed as the place before the
  // first character.
  e.view_start = std::clamp(e.view_start, 0, length);
  int64_t sum = 0;
  int32_t counted = 0;
  for (int32_t i = e.view_start; i <= length; ++i) {
    // The place before the first character takes no room, except as a star in a password box.
    const int32_t w = e.password ? tavixunit::TextWidth("*") : i == 0 ? 0 : CharWidth(e.text, i, false);
    if (sum + w >= available) break;
    sum += w;
    ++counted;
  }
  e.view_end = std::min(e.view_start + counted, length);
}

void WordLeft() {
  EditorState& e = CurrentEditor();
  // The first step is unconditional, so a cursor already just behind a blank still moves. In "ab
  // cd" it goes from 5 to 3, then to 0. From 0 it becomes -1, which EnsureCursorVisible clamps.
  e.cursor = std::min(e.cursor, Length(e.text)) - 1;
  while (e.cursor > 0 && e.text[static_cast<size_t>(e.cursor - 1)] != ' ') e.cursor -= 1;
}

void WordRight() {
  EditorState& e = CurrentEditor();
  // Stops just behind the next blank: in "ab cd" from 0 to 3. With no blank left it ends at the
  // length plus one, 6 here, until EnsureCursorVisible clamps it.
  e.cursor = std::max(e.cursor, 0) + 1;
  while (e.cursor <= Length(e.text) && e.text[static_cast<size_t>(e.cursor - 1)] != ' ') e.cursor += 1;
}

}  // namespace tavixgui
