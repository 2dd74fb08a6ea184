// Drawing the object table: one object by its type, the first or every object of a name or a
// window, the whole screen within the damaged rectangle, the keyboard focus and its frame.
#include <algorithm>

#include "gui/environment/controls.h"
#include "gui/environment/environment.h"
#include "gui/environment/frame.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
#include "gui/objects/gui_state.h"
#include "gui/objects/objects.h"
#include "gui/text/splitters.h"
#include "picture/draw.h"
#include "picture/store.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

// TRANSLATORS: a line on the window when the program asks to draw an object that is not there.
constexpr const char* kNoSuchObjectText = tavixunit::TextNoop("REACHES END+1 PROBLEM!!");
constexpr uint32_t kRed = tavixunit::MakeColour(255, 0, 0);

int32_t Clamp32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

// A dot of the focus frame; what it covers is kept so that the next focus can give it back.
void PutFocusDot(int32_t x, int32_t y, uint32_t colour) {
  const uint32_t covered = tavixunit::PixelAt(x, y);
  if (covered == tavixunit::kInvalidColour) return;
  CurrentGuiState().under_focus_frame.push_back({x, y, covered});
  tavixunit::PutPixel(x, y, colour);
}

int32_t PictureWidth(const std::string& picture) {
  if (picture.empty() || qim::LocatePicture(picture) == 0) return 0;
  return qim::PictureProperty(picture, "SIZEX");
}

// Types the Tab key passes over: nothing to type into or press, or the window's drag handle
// (Space on it would start a drag with no button held).
bool TakesFocus(const ObjectRecord& record) {
  if (IsEmptySlot(record) || record.type_code == kMainWindowMove) return false;
  const std::string type = tavixunit::UpperCase(record.type);
  for (const char* skipped : {"LABEL", "COMMENT", "WINDOW", "LAYER", "PROGRESSBAR", "DATA"}) {
    if (type == skipped) return false;
  }
  return true;
}

}  // namespace

// The last focus frame's dots give back what they covered, last dot first (a corner is covered
// twice). An object's redraw alone does not take them away: its picture need not reach its edges.
void RemoveFocusFrame() {
  std::vector<CoveredPixel>& covered = CurrentGuiState().under_focus_frame;
  for (auto dot = covered.rbegin(); dot != covered.rend(); ++dot) tavixunit::PutPixel(dot->x, dot->y, dot->colour);
  covered.clear();
}

void DrawObject(int32_t slot) {
  if (slot < 1 || slot > ObjectCount()) return;
  const ObjectRecord& r = ObjectSlot(slot);
  switch (r.type_code) {
    case kWindow:
      DrawWindowFrame(r.value, 1, r.x1, r.y1, Clamp32(int64_t{r.x2} - r.x1), Clamp32(int64_t{r.y2} - r.y1));
      break;
    case kTextBox: DrawTextBox(r.value, r.x1, r.y1, r.x2, r.y2); break;
    case kPasswordBox: DrawPasswordBox(r.value, r.x1, r.y1, r.x2, r.y2); break;
    case kComment:
    case kLabel: DrawCaptionText(r.value, r.x1, r.y1); break;
    case kProgressBar: DrawProgressBar(r.value, r.x1, r.y1, r.x2, r.y2); break;
    case kCheckBox: DrawCheckBox("small", r.value, r.x1, r.y1); break;
    case kButtonC: DrawCaptionButton(r.value, r.extra1, r.x1, r.y1, r.x2, r.y2); break;
    case kIcon: DrawIcon(r.extra1, r.label, r.x1, r.y1); break;
    case kButtonQim: DrawPictureButton(r.value, r.extra1, r.x1, r.y1); break;
    case kBorder: DrawBorder(r.value, r.x1, r.y1, r.x2, r.y2); break;
    case kDropDown: DrawDropDown(r.value, r.extra1, r.x1, r.y1, r.x2, r.y2); break;
    case kButtonClp: DrawClipButton(r.value, r.extra1, r.x1, r.y1, r.x2, r.y2); break;
    default: break;  // data, layers, the large check box and buttons, the drag handle
  }
}

void DrawClipButton(const std::string& state, const std::string& list, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  tavixunit::FillBox(x1, y1, x2, y2, SkinColour(kColourWindowBackground), SkinColour(kColourWindowBackground));
  uint32_t frame = kRed;
  if (state == "1" || state == "3") frame = SkinColour(kColourWindowBorder);
  if (state == "2") frame = SkinColour(kColourFocusedRegion);
  tavixunit::SetLineWidth(5);
  tavixunit::DrawFrame(x1, y1, x2, y2, frame);
  tavixunit::SetLineWidth(1);
  if (SplitLine(list) < 1) return;
  const std::string caption = Token(1);
  const std::string picture = Token(2);
  if (!caption.empty()) {
    const uint32_t kept_colour = tavixunit::TextColour();
    tavixunit::SelectFont("arial", "greek", 25, 400, 0, 0);
    tavixunit::SetTextColour(SkinColour(kColourComments));
    const int64_t text_w = tavixunit::TextWidth(caption);
    const int64_t width = int64_t{x2} - x1;
    int64_t x = 0;
    if (picture.empty()) {
      x = x1 + (width + 3 - text_w) / 2;
    } else {
      const int64_t picture_w = PictureWidth(picture);
      x = x1 + (width - picture_w + 3 - text_w) / 2 + picture_w + 3;
    }
    const int64_t y = y1 + (int64_t{y2} - y1 - tavixunit::TextHeight("A")) / 2;
    tavixunit::WriteAt(Clamp32(x), Clamp32(y), caption);
    tavixunit::SelectFont("arial", "greek", 15, 400, 0, 0);
    tavixunit::SetTextColour(kept_colour);
  }
  if (!picture.empty()) qim::DrawPicture(picture, Clamp32(int64_t{x1} + 3), Clamp32(int64_t{y1} + 6));
}

void RedrawObject(const std::string& name) {
  // The first object of the name, where the lookups take the last.
  for (int32_t slot = 1; slot <= ObjectCount(); ++slot) {
    const ObjectRecord& record = ObjectSlot(slot);
    if (!IsEmptySlot(record) && tavixunit::EqualsIgnoreCase(record.name, name)) {
      DrawObject(slot);
      return;
    }
  }
  tavixunit::WriteLine(tavixunit::LibraryText(kNoSuchObjectText));
}

void RedrawOwnedBy(const std::string& window) {
  for (int32_t slot = 1; slot <= ObjectCount(); ++slot) {
    const ObjectRecord& record = ObjectSlot(slot);
    if (!IsEmptySlot(record) && tavixunit::EqualsIgnoreCase(record.owner, window)) DrawObject(slot);
  }
}

void RedrawAll() {
  bool clipped = false;
  if (tavixunit::NeedsRedraw()) {
    const int32_t left = tavixunit::DamagedEdge(1);
    const int32_t top = tavixunit::DamagedEdge(2);
    const int32_t right = tavixunit::DamagedEdge(3);
    const int32_t bottom = tavixunit::DamagedEdge(4);
    if (left != 0 || top != 0 || right != 0 || bottom != 0) {
      tavixunit::SetClipRect(left, top, right, bottom);
      clipped = true;
    }
  }
  ShowLanguage(tavixunit::KeyboardLanguage());
  for (int32_t slot = 1; slot <= ObjectCount(); ++slot) DrawObject(slot);
  if (clipped) tavixunit::SetClipRect(0, 0, 0, 0);
  tavixunit::MarkRedrawn();
}

int32_t FocusNext() {
  GuiState& gui = CurrentGuiState();
  const int32_t count = ObjectCount();
  const int32_t from = gui.focused >= 1 && gui.focused <= count ? gui.focused : 0;
  // One lap at most: an empty table or one with nothing to focus leaves the focus alone.
  for (int32_t step = 1; step <= count; ++step) {
    const int32_t slot = (from + step - 1) % count + 1;
    if (!TakesFocus(ObjectSlot(slot))) continue;
    // The previous object is drawn again to take its frame away; a window is not, since its
    // interior would cover every object on it (a window gets the focus only by creation or a
    // click, never a frame).
    const int32_t previous = gui.focused;
    RemoveFocusFrame();
    if (ObjectSlot(previous).type_code != kWindow) DrawObject(previous);
    gui.focused = slot;
    DrawFocusFrame();
    return slot;
  }
  return gui.focused;
}

void DrawFocusFrame() {
  const int32_t slot = CurrentGuiState().focused;
  if (slot < 1 || slot > ObjectCount()) return;
  const ObjectRecord& r = ObjectSlot(slot);
  const uint32_t colour = SkinColour(kColourFocusedRegion);
  RemoveFocusFrame();
  // Dots alternate between opposite edges. Only the part over the window can show, so the walk
  // is limited to it (a rectangle far off the window costs nothing).
  const int64_t x_from = std::max<int64_t>(r.x1, -1);
  const int64_t x_to = std::min<int64_t>(r.x2, int64_t{tavixunit::WindowWidth()} + 1);
  for (int64_t x = x_from; x <= x_to; ++x) {
    if (x % 2 != 0) {
      PutFocusDot(static_cast<int32_t>(x), r.y1, colour);
    } else {
      PutFocusDot(static_cast<int32_t>(x), Clamp32(int64_t{r.y2} - 1), colour);
    }
  }
  const int64_t y_from = std::max<int64_t>(r.y1, -1);
  const int64_t y_to = std::min<int64_t>(r.y2, int64_t{tavixunit::WindowHeight()} + 1);
  for (int64_t y = y_from; y <= y_to; ++y) {
    if (y % 2 != 0) {
      PutFocusDot(r.x1, static_cast<int32_t>(y), colour);
    } else {
      PutFocusDot(Clamp32(int64_t{r.x2} - 1), static_cast<int32_t>(y), colour);
    }
  }
}

std::string OpenDropDown(int32_t slot) {
  const ObjectRecord& record = ObjectSlot(slot);
  return OpenDropDown(record.extra1, record.x1, record.y2, record.x2);
}

}  // namespace tavixgui
