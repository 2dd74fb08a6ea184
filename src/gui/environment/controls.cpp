// TavixGUI's drawn controls: text and password boxes, captions, progress bars, frames with a
// caption, icons and wrapped text. Each remembers the text colour it found and sets it back,
// unless it says otherwise.
#include "gui/environment/controls.h"

#include <algorithm>

#include "gui/environment/controls_internal.h"
#include "gui/text/splitters.h"
#include "picture/draw.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr uint32_t kWhite = tavixunit::MakeColour(255, 255, 255);
constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
constexpr uint32_t kRed = tavixunit::MakeColour(255, 0, 0);
constexpr uint32_t kBarFrame = tavixunit::MakeColour(44, 0, 255);
constexpr uint32_t kIconLabelBack = tavixunit::MakeColour(208, 219, 241);

// The box both text boxes share: filled in the box colour, outlined at the skin's outline width.
int32_t DrawEntryBox(int32_t x1, int32_t y1, int32_t x2) {
  tavixunit::SetLineWidth(TextboxSize());
  const int32_t bottom = SaturatedSum(y1, int64_t{tavixunit::TextHeight("A")} + 8);
  tavixunit::FillBox(x1, y1, x2, bottom, SkinColour(kColourTextboxIn), SkinColour(kColourTextboxIn));
  tavixunit::DrawFrame(x1, y1, x2, bottom, SkinColour(kColourTextboxOut));
  tavixunit::SetLineWidth(1);
  return bottom;
}

}  // namespace

// ============================================================================================
// Shared helpers
// ============================================================================================
int32_t SaturatedSum(int64_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, INT32_MIN, INT32_MAX));
}

int32_t PictureSizeOrZero(const std::string& picture, const char* axis) {
  if (picture.empty() || qim::LocatePicture(picture) == 0) return 0;
  return qim::PictureProperty(picture, axis);
}

// ============================================================================================
// Boxes and texts
// ============================================================================================
void DrawTextBox(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)y2;  // the box is always one text line high
  DrawEntryBox(x1, y1, x2);
  if (text.empty()) return;
  TextColourScope colour(SkinColour(kColourTextboxText));
  const int64_t room = int64_t{x2} - x1 - 5;
  std::string shown = text;
  if (tavixunit::TextWidth(text) >= room) {
    // The longest beginning whose characters, each measured alone, stay below the room.
    int64_t sum = 0;
    size_t taken = 0;
    for (; taken < text.size(); ++taken) {
      const int64_t next = sum + tavixunit::TextWidth(std::string(1, text[taken]));
      if (next >= room) break;
      sum = next;
    }
    shown = text.substr(0, taken);
  }
  tavixunit::WriteAt(SaturatedSum(x1, 4), SaturatedSum(y1, 4), shown);
}

void DrawPasswordBox(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)y2;
  DrawEntryBox(x1, y1, x2);
  if (text.empty()) return;
  TextColourScope colour(SkinColour(kColourTextboxText));
  const int64_t star = tavixunit::TextWidth("*");
  const int64_t right_edge = tavixunit::WindowWidth();
  // The stars run past the box's right edge; past the window's there is nothing left to paint.
  for (size_t i = 0; i < text.size(); ++i) {
    const int64_t x = int64_t{x1} + 4 + static_cast<int64_t>(i) * star;
    if (x > right_edge) break;
    tavixunit::WriteAt(SaturatedSum(x, 0), SaturatedSum(y1, 4), "*");
  }
}

void DrawCaptionText(const std::string& text, int32_t x, int32_t y) {
  TextColourScope colour(SkinColour(kColourComments));
  tavixunit::WriteAt(x, y, text);
}

void DrawProgressBar(const std::string& value, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)y2;
  TextColourScope colour(kWhite);
  tavixunit::SetLineWidth(4);
  const int64_t text_h = tavixunit::TextHeight("A");
  const int32_t bottom = SaturatedSum(y1, text_h + 8);
  tavixunit::FillBox(x1, y1, x2, bottom, kBlack, kBlack);
  tavixunit::DrawFrame(x1, y1, x2, bottom, kBarFrame);
  const std::string label = value + "%";
  const int32_t label_x = SaturatedSum(int64_t{x1} + 4, (int64_t{x2} - x1 - tavixunit::TextWidth(label)) / 2);
  const int32_t label_y = SaturatedSum(y1, 4);
  tavixunit::WriteAt(label_x, label_y, label);
  tavixunit::SetLineWidth(1);
  int32_t percent = 0;
  if (!ReadNumber(value, percent)) percent = 0;
  percent = std::clamp(percent, 0, 100);
  const int64_t bar_end = int64_t{x1} + (int64_t{x2} - x1) * percent / 100 - 4;
  if (percent > 0 && int64_t{x1} + 4 < bar_end) {
    tavixunit::FillBox(SaturatedSum(x1, 4), SaturatedSum(y1, 3), SaturatedSum(bar_end, 0), SaturatedSum(y1, text_h + 4),
                       kRed, kRed);
  }
  // The bar gives the window a moment and swallows one key and one click, as it always has.
  tavixunit::Pause(1);
  tavixunit::ReadKey();
  tavixunit::WriteAt(label_x, label_y, label);
  tavixunit::ReadButtonEvent(1);
  tavixunit::Pause(1);
}

void DrawBorder(const std::string& caption, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const uint32_t line = SkinColour(kColourWindowBorder);
  const int32_t a = SaturatedSum(x1, (int64_t{x2} - x1) / 9);
  const int32_t h = tavixunit::TextHeight("A") / 2;
  tavixunit::DrawLine(x1, y1, a, y1, line);
  tavixunit::DrawLine(a, y1, a, SaturatedSum(y1, -h), line);
  tavixunit::DrawLine(a, y1, a, SaturatedSum(y1, h), line);
  {
    TextColourScope colour(SkinColour(kColourComments));
    tavixunit::WriteAt(SaturatedSum(a, 2), SaturatedSum(y1, -h), caption);
  }
  const int32_t e = SaturatedSum(a, int64_t{tavixunit::TextWidth(caption)} + 4);
  tavixunit::DrawLine(e, y1, e, SaturatedSum(y1, -h), line);
  tavixunit::DrawLine(e, y1, e, SaturatedSum(y1, h), line);
  tavixunit::DrawLine(e, y1, x2, y1, line);
  tavixunit::DrawLine(x1, y1, x1, y2, line);
  tavixunit::DrawLine(x2, y1, x2, y2, line);
  tavixunit::DrawLine(x1, y2, x2, y2, line);
}

void DrawIcon(const std::string& picture, const std::string& label, int32_t x, int32_t y) {
  tavixunit::SetTextColour(kBlack);
  const std::string text = std::string(1, ' ').append(label).append(1, ' ');
  const int64_t t = tavixunit::TextWidth(text);
  const int64_t picture_h = qim::PictureProperty(picture, "SIZEY");
  // Centred over the label by its height, not its width, as icons have always been placed.
  qim::DrawPicture(picture, SaturatedSum(x, (t - picture_h) / 2), y);
  const int32_t label_y = SaturatedSum(y, picture_h + 5);
  tavixunit::FillBox(x, label_y, SaturatedSum(x, t), SaturatedSum(label_y, tavixunit::TextHeight("A")), kIconLabelBack,
                     kIconLabelBack);
  tavixunit::WriteAt(x, label_y, text);
  tavixunit::SetTextColour(kWhite);
}

// ============================================================================================
// Wrapped text
// ============================================================================================
void WriteWrapped(const std::string& text, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)y2;  // the text runs on below the rectangle when it needs to
  TextColourScope colour(SkinColour(kColourComments));
  const int64_t room = int64_t{x2} - x1;
  int32_t y = y1;
  std::string line;
  int64_t sum = 0;
  for (char c : text) {
    line.push_back(c);
    sum += tavixunit::TextWidth(std::string(1, c));
    if (sum + 10 > room) {
      tavixunit::WriteAt(x1, y, line);
      y = SaturatedSum(y, tavixunit::TextHeight(line));
      line.clear();
      sum = 0;
    }
  }
  tavixunit::WriteAt(x1, y, line);
  tavixunit::SetTextCursor(x1, y);
}

}  // namespace tavixgui
