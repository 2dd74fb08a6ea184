// TavixGUI's pictured controls: skin buttons and check boxes, the stretched caption button, the
// two-picture button and the drop-down with its fitted text.
#include <algorithm>

#include "gui/environment/contrast.h"
#include "gui/environment/controls.h"
#include "gui/environment/controls_internal.h"
#include "gui/text/splitters.h"
#include "picture/draw.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr uint32_t kBlack = tavixunit::MakeColour(0, 0, 0);
constexpr uint32_t kWhite = tavixunit::MakeColour(255, 255, 255);
constexpr uint32_t kDropDownFrame = tavixunit::MakeColour(44, 0, 255);

bool IsOneOf(const std::string& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* word) { return text == word; });
}

// The picture name "btns2", "chkl1", ...: prefix, the size letter and the state, with the
// messages (in English, shown translated) for a size or state that is not one of the skin's.
std::string SkinPictureName(const char* prefix, const std::string& size, const std::string& state,
                            const char* size_error, const char* value_error) {
  const std::string upper = tavixunit::UpperCase(size);
  std::string letter = "s";
  if (upper == "LARGE") {
    letter = "l";
  } else if (upper != "SMALL") {
    tavixunit::WriteCentredLine(tavixunit::LibraryText(size_error));
  }
  std::string shown_state = state;
  if (!IsOneOf(state, {"1", "2", "3"})) {
    tavixunit::WriteCentredLine(tavixunit::LibraryText(value_error));
    shown_state.assign(1, '1');
  }
  return std::string(prefix).append(letter).append(shown_state);
}

}  // namespace

// ============================================================================================
// Skin buttons and check boxes
// ============================================================================================
void DrawSkinButton(const std::string& size, const std::string& state, int32_t x, int32_t y) {
  const std::string picture =
      // TRANSLATORS: lines on the window when the program asks for a button the skin does not have.
      SkinPictureName("btn", size, state, tavixunit::TextNoop("Error in size of button !"),
                      tavixunit::TextNoop("Error in value of button !"));
  // Black under the picture, so its see-through pixels show black.
  qim::FillPictureArea(picture, x, y, kBlack);
  qim::DrawPicture(picture, x, y);
}

void DrawCheckBox(const std::string& size, const std::string& state, int32_t x, int32_t y) {
  qim::DrawPicture(
      // TRANSLATORS: lines on the window when the program asks for a check box the skin does not have.
      SkinPictureName("chk", size, state, tavixunit::TextNoop("Error in size of check-button !"),
                      tavixunit::TextNoop("Error in value of check-button !")),
      x, y);
}

// ============================================================================================
// Caption and picture buttons
// ============================================================================================
void DrawCaptionButton(const std::string& state, const std::string& caption, int32_t x1, int32_t y1, int32_t x2,
                       int32_t y2) {
  (void)y2;  // the pieces give the height
  const uint32_t kept_colour = tavixunit::TextColour();
  if (!IsOneOf(state, {"1", "2", "3", "4"})) tavixunit::WriteCentredLine("Error in value of button !");
  const bool pressed = state == "3";
  const std::string left = pressed ? "btncleftlight" : "btncleft";
  const std::string middle = pressed ? "btncmainlight" : "btncmain";
  const std::string right = pressed ? "btncrightlight" : "btncright";
  const int32_t c = qim::PictureProperty(left, "SIZEX");

  // The middle is the middle piece's first column stretched across the button.
  const int32_t column = SaturatedSum(qim::PictureProperty(middle, "X"), 1);
  const int32_t top = qim::PictureProperty(middle, "Y");
  const int32_t rows = std::min(SaturatedSum(qim::PictureProperty(middle, "SIZEY"), 1), qim::kMemoryHeight);
  const int32_t from_x = SaturatedSum(x1, c);
  const int32_t to_x = SaturatedSum(int64_t{x2} - c, 1);
  for (int32_t i = 1; i <= rows; ++i) {
    const int32_t row = SaturatedSum(y1, i);
    tavixunit::DrawLine(from_x, row, to_x, row, qim::GetStorePixel(column, SaturatedSum(top, i)));
  }
  qim::DrawPicture(left, x1, y1);
  qim::DrawPicture(right, SaturatedSum(x2, -int64_t{c}), y1);

  if (pressed) {
    tavixunit::SetTextColour(kBlack);
  } else if (state == "1") {
    tavixunit::SetTextColour(SkinColour(kColourButtonTextSkin));
  } else if (state == "2") {
    tavixunit::SetTextColour(SkinColour(kColourButtonActiveTextSkin));
  } else if (state == "4") {
    tavixunit::SetTextColour(SkinColour(kColourButtonActivatedTextSkin));
  }
  int64_t o = int64_t{x2} - x1 - tavixunit::TextWidth(caption);
  o = o <= 0 ? 0 : o / 2;
  // Pressed, the caption moves one pixel to the right.
  tavixunit::WriteAt(SaturatedSum(x1, o + (pressed ? 1 : 0)), SaturatedSum(y1, 2), caption);
  tavixunit::SetTextColour(kept_colour);
}

void DrawPictureButton(const std::string& state, const std::string& base, int32_t x, int32_t y) {
  if (IsOneOf(state, {"2", "3", "4"})) {
    qim::DrawPictureFast(base + "1", x, y);
  } else if (state == "1") {
    qim::DrawPictureFast(base + "0", x, y);
  }
}

// ============================================================================================
// Drop-downs
// ============================================================================================
void DrawDropDown(const std::string& value, const std::string& list, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  (void)y2;  // one text line high
  tavixunit::SetLineWidth(2);
  tavixunit::FillBox(x1, y1, x2, SaturatedSum(y1, int64_t{qim::PictureProperty("btncmain", "SIZEY")} + 2),
                     kDropDownFrame, kBlack);
  const int64_t text_h = tavixunit::TextHeight("A");
  const int32_t b = SaturatedSum(y1, text_h + 2);
  const int32_t q = qim::PictureProperty("btncleft", "SIZEY") / 5;
  const int32_t c = qim::PictureProperty("btncleft", "SIZEX");
  DrawCaptionButton("1", "   ", SaturatedSum(x2, -30), y1, SaturatedSum(x2, -2), b);
  // The arrow: two white lines meeting below the middle of the drop button.
  const int32_t s = SaturatedSum(int64_t{x2} - 27, c);
  const int32_t arrow_top = SaturatedSum(y1, int64_t{q} + 2);
  const int32_t arrow_tip_y = SaturatedSum(int64_t{b} - q, 2);
  tavixunit::DrawLine(s, arrow_top, SaturatedSum(s, 6), arrow_tip_y, kWhite);
  tavixunit::DrawLine(SaturatedSum(s, 6), arrow_tip_y, SaturatedSum(int64_t{x2} - c, -1), arrow_top, kWhite);
  tavixunit::SetLineWidth(1);

  const int32_t n = SplitLine(list);
  int32_t v = 0;
  if (!ReadNumber(value, v)) v = 0;
  const int64_t m = (int64_t{b} - y1 - text_h) / 2;
  // The text box colour on the black field, unless the skin made it too dark to read there.
  TextColourScope colour(ReadableTextColour(SkinColour(kColourTextboxText), kBlack));
  const int32_t tx = SaturatedSum(x1, 3);
  const int32_t ty = SaturatedSum(y1, m + 3);
  if (v < 1 || v > n || v > kDropDownEntries) {
    tavixunit::WriteAt(tx, ty, tavixunit::LibraryText("Error"));
  } else {
    tavixunit::WriteAt(tx, ty, FitText(Token(v), SaturatedSum(int64_t{x2} - x1, -30)));
  }
}

std::string FitText(const std::string& text, int32_t width) {
  // A character is taken while the ones before it stay below the width, so the last one taken
  // may reach past it.
  size_t taken = 0;
  int64_t sum = 0;
  while (taken < text.size() && sum < width) {
    sum += tavixunit::TextWidth(std::string(1, text[taken]));
    ++taken;
  }
  std::string fitted = text.substr(0, taken);
  if (fitted.size() > 2 && fitted.size() < text.size()) fitted.replace(fitted.size() - 2, 2, "..");
  return fitted;
}

}  // namespace tavixgui
