// Text output in the selected font: the font description, extents, lines at the text cursor
// and the small line editor.

#include <algorithm>
#include <vector>

#include "platform/draw.h"
#include "platform/font.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

constexpr size_t kFaceNameBytes = 31;  // the description's face field holds 32 bytes with its end mark

int32_t CharsetNumber(const std::string& name) {
  const std::string upper = UpperCase(name);
  if (upper == "GREEK") return font::kGreekCharset;
  if (upper == "ARABIC") return font::kArabicCharset;
  if (upper == "RUSSIAN") return font::kRussianCharset;
  if (upper == "ANSI") return font::kAnsiCharset;
  if (upper == "SYMBOL") return font::kSymbolCharset;
  return font::kDefaultCharset;
}

}  // namespace

// ---- Font ----------------------------------------------------------------------------------------

void SelectFont(const std::string& face, const std::string& charset, int32_t height, int32_t weight, int32_t italic,
                int32_t angle) {
  font::Description d;
  d.face = UpperCase(face) == "ARIAL" ? std::string("ARIAL") : face.substr(0, kFaceNameBytes);
  d.charset = CharsetNumber(charset);
  d.height = height;
  d.weight = weight;
  d.italic = italic == 1 ? 1 : 0;
  d.escapement = angle;
  d.orientation = angle;
  font::Select(d);
}

std::string FontFaceName() { return font::Selected().face; }
int32_t FontCharset() { return font::Selected().charset; }

void ChooseFontDialog() {
  // There is no font dialog on this desktop: the choice steps to the next installed face.
  const std::string face = font::NextInstalledFace(font::Selected().face).substr(0, kFaceNameBytes);
  if (face.empty()) return;
  font::Description d = font::Selected();
  d.face = face;
  font::Select(d);
  WriteCentredLine(face);
}

// ---- Text ----------------------------------------------------------------------------------------

int32_t TextWidth(const std::string& text) { return font::Advance(text); }

int32_t TextHeight(const std::string& text) {
  (void)text;  // one line of text is always one cell high
  return font::CellHeight();
}

void WriteAt(int32_t x, int32_t y, const std::string& text) {
  if (ReachesPastAllEdges(x, y, x, y)) return;
  font::Draw(DrawingSurface(), x, y, text, ColourToPixel(TextColour()), BackgroundMode() == 2,
             ColourToPixel(font::ContextBackground()));
  SurfaceChanged();
}

void WriteLine(const std::string& text) {
  const int32_t x = TextCursorX();
  const int32_t y = TextCursorY();
  WriteAt(x, y, text);
  SetTextCursor(x, y + TextHeight(text) + 1);
}

void WriteCentredLine(const std::string& text) {
  const int32_t x = WindowWidth() / 2 - TextWidth(text) / 2;
  const int32_t y = TextCursorY();
  WriteAt(x, y, text);
  SetTextCursor(TextCursorX(), y + TextHeight(text) + 1);
}

std::string ReadLine() {
  SetTextColour(TextColour());
  const int32_t y = TextCursorY();
  int32_t x = TextCursorX();
  std::string text;
  // Where each drawn key name starts and how wide it is, so BACKSPACE can paint it over.
  std::vector<std::pair<int32_t, int32_t>> drawn;
  for (;;) {
    const std::string key = ReadKey();
    Pause(10);
    if (key.empty()) continue;
    const std::string upper = UpperCase(key);
    if (upper == "ENTER") break;
    if (upper == "F1") {
      SetKeyboardLanguage(EqualsIgnoreCase(KeyboardLanguage(), "GREEK") ? "ENGLISH" : "GREEK");
    } else if (upper == "F2") {
      // swallowed
    } else if (upper == "BACKSPACE") {
      if (text.empty() || drawn.empty()) continue;
      text.pop_back();
      const auto [from, width] = drawn.back();
      drawn.pop_back();
      const int32_t bottom = y + TextHeight(text);
      const uint32_t eraser = font::RememberedBackground();
      for (int32_t column = from; column < from + width; ++column) DrawLine(column, y, column, bottom, eraser);
      x = from;
    } else {
      WriteAt(x, y, key);
      const int32_t width = TextWidth(key);
      drawn.emplace_back(x, width);
      x += width;
      text += key;
    }
  }
  SetTextCursor(TextCursorX(), y + TextHeight(text) + 1);
  return text;
}

}  // namespace tavixunit
