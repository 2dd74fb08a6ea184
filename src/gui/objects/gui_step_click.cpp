// The hovered object's reaction by its type: the look on entering, and on a click its new VALUE,
// the button press that tracks the pointer while the button is held, window activation, the
// text box edit and the main window's drag.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "gui/environment/controls.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/objects/gui_state.h"
#include "gui/objects/gui_step_internal.h"
#include "gui/objects/objects.h"
#include "gui/objects/text_edit.h"
#include "gui/text/splitters.h"
#include "platform/draw.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

constexpr int32_t kCheckBoxPause = 150;  // ms after a check box click, its button reports dropped
constexpr int32_t kKeyPressLook = 70;    // ms a button shows pressed when activated by a key
constexpr int32_t kHoldPoll = 5;         // ms between the looks at a held button
constexpr int32_t kDragThreshold = 2;    // pixels the pointer moves before the window follows
constexpr uint32_t kWhite = tavixunit::MakeColour(255, 255, 255);
constexpr uint32_t kMarkFirstWindow = tavixunit::MakeColour(255, 57, 240);
constexpr uint32_t kMarkOtherWindow = tavixunit::MakeColour(252, 255, 39);
const std::string kRest = "1";
const std::string kHover = "2";
const std::string kPressed = "3";
const std::string kActivated = "4";

// A press of the left button, or a keyboard activation. The buttons are asked in order and
// each answer consumes that button's report; a press of another button ends the asking.
bool Clicked() {
  if (CurrentGuiState().keyboard_activation) return true;
  for (int32_t button = 1; button <= 3; ++button) {
    if (tavixunit::ReadButtonEvent(button) == 1) return button == 1;
  }
  return false;
}

// "1" and `other` change places; any other VALUE stays.
void Toggle(std::string& value, const std::string& other) {
  if (value == kRest) {
    value = other;
  } else if (value == other) {
    value = kRest;
  }
}

void DrawStatefulButton(const ObjectRecord& r, const std::string& look) {
  if (r.type_code == kButtonClp) {
    DrawClipButton(look, r.extra1, r.x1, r.y1, r.x2, r.y2);
  } else {
    DrawCaptionButton(look, r.extra1, r.x1, r.y1, r.x2, r.y2);
  }
}

bool Inside(const ObjectRecord& r, int32_t x, int32_t y) { return x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2; }

// The pointer follows a held button on and off it. The hold ends on the release report, and also
// when the button is found up without one (released outside the window) or the window loses the
// keys (another window took over): the press then counts only if it was released on the button.
void TrackHeldButton(int32_t slot, bool& held) {
  ObjectRecord& r = MutableObjectSlot(slot);
  int32_t report = tavixunit::ReadButtonEvent(1);
  while (report != 2) {
    if (!tavixunit::InputWaiting()) tavixunit::WaitForInput(kHoldPoll);
    report = tavixunit::ReadButtonEvent(1);
    if (report == 2) break;
    const int32_t x = tavixunit::MouseX();
    const int32_t y = tavixunit::MouseY();
    SetGuiSetting(kSettingMouseX, x);
    SetGuiSetting(kSettingMouseY, y);
    const bool inside = Inside(r, x, y);
    if (inside && !held) {
      DrawStatefulButton(r, kPressed);
      held = true;
    } else if (!inside && held) {
      DrawStatefulButton(r, kRest);
      held = false;
    }
    if (!tavixunit::HasInputFocus()) {
      held = false;
      break;
    }
    if (!tavixunit::MouseButtonHeld(1) && !tavixunit::InputWaiting()) break;
  }
}

void PressButton(int32_t slot) {
  GuiState& gui = CurrentGuiState();
  ObjectRecord& r = MutableObjectSlot(slot);
  if (r.value == kRest || r.value == kActivated) {
    r.value = kPressed;
  } else if (r.value == kPressed) {
    r.value = kRest;
  }
  DrawStatefulButton(r, r.value);
  bool held = r.value == kPressed;
  if (gui.keyboard_activation) {
    tavixunit::Pause(kKeyPressLook);
  } else {
    TrackHeldButton(slot, held);
  }
  if (held || gui.keyboard_activation) {
    if (r.value == kRest) {
      r.value = kPressed;
    } else if (r.value == kPressed) {
      r.value = kActivated;
    }
    DrawStatefulButton(r, r.value);
  } else {
    r.value = kRest;
  }
  gui.previously_hovered = 0;
  gui.focused = slot;
}

void ActivateWindow(int32_t slot) {
  GuiState& gui = CurrentGuiState();
  ObjectRecord& r = MutableObjectSlot(slot);
  if (gui.active_window.empty()) {
    SetActivityMark(kMarkFirstWindow);
    gui.active_window = r.name;
    RedrawObject(r.name);
    RedrawOwnedBy(r.name);
    r.extra2 = 1;
  } else if (!tavixunit::EqualsIgnoreCase(gui.active_window, r.name)) {
    SetActivityMark(kMarkOtherWindow);
    const std::string old = gui.active_window;
    gui.active_window = r.name;
    RedrawObject(old);
    RedrawOwnedBy(old);
    RedrawObject(r.name);
    RedrawOwnedBy(r.name);
    r.extra2 = 1;
    const int32_t old_slot = FindObject(old);
    if (old_slot > 0) MutableObjectSlot(old_slot).extra2 = 0;
  }
}

void EditBox(int32_t slot, bool password) {
  ObjectRecord& r = MutableObjectSlot(slot);
  const int32_t x1 = r.x1;
  const int32_t y1 = r.y1;
  const int32_t x2 = r.x2;
  DrawTextBox("", x1, y1, x2, r.y2);
  tavixunit::SetLineWidth(TextboxSize());
  const int32_t bottom = y1 + tavixunit::TextHeight("A") + 8;
  tavixunit::FillBox(x1, y1, x2, bottom, SkinColour(kColourTextboxIn), SkinColour(kColourTextboxIn));
  tavixunit::DrawFrame(x1, y1, x2, bottom, SkinColour(kColourButtonActiveText));
  tavixunit::SetLineWidth(1);
  tavixunit::SetTextCursor(x1 + 4, y1 + 4);
  const std::string edited = EditTextBox(r.value, x2 - x1, password);
  // The editor runs its own loop, which may rebuild nothing but could in principle reach the
  // table; the slot is looked up again before writing.
  MutableObjectSlot(slot).value = edited;
  CurrentGuiState().focused = slot;
  DrawObject(slot);
}

// The popup's answer replaces VALUE only when it names a line of the list: a cancel (0), Enter
// off the list (-1) or a pointer below the last line keep the earlier choice.
void ChooseFromDropDown(int32_t slot) {
  const std::string answer = OpenDropDown(slot);
  ObjectRecord& r = MutableObjectSlot(slot);
  const int32_t count = std::min(SplitLine(r.extra1), kDropDownEntries);
  int32_t line = 0;
  for (char c : answer) {
    if (c < '0' || c > '9' || line > kDropDownEntries) {
      line = 0;
      break;
    }
    line = line * 10 + (c - '0');
  }
  if (line >= 1 && line <= count) r.value = answer;
  DrawObject(slot);
}

// The window follows the pointer: it moves by the pointer's offset from the grab point, after
// which the pointer stands on the grab point again, so the grab point stays fixed in the window.
// The pointer is read globally, so the move itself never shows up as pointer motion.
void DragMainWindow(int32_t slot) {
  GuiState& gui = CurrentGuiState();
  MutableObjectSlot(slot).value = kPressed;
  int32_t report = tavixunit::ReadButtonEvent(1);
  int32_t grab_x = tavixunit::MouseX();
  int32_t grab_y = tavixunit::MouseY();
  ShowCursor("PICK");
  while (report == 1 || (report == 0 && !tavixunit::EqualsIgnoreCase(tavixunit::ReadKey(), "ESCAPE"))) {
    if (!tavixunit::InputWaiting()) tavixunit::WaitForInput(DragPause());
    const int32_t x = tavixunit::MouseX();
    const int32_t y = tavixunit::MouseY();
    if (std::abs(x - grab_x) > kDragThreshold || std::abs(y - grab_y) > kDragThreshold) {
      tavixunit::MoveMainWindow(tavixunit::WindowX() + (x - grab_x), tavixunit::WindowY() + (y - grab_y));
      grab_x = tavixunit::MouseX();
      grab_y = tavixunit::MouseY();
    }
    SetGuiSetting(kSettingMouseX, tavixunit::MouseX());
    SetGuiSetting(kSettingMouseY, tavixunit::MouseY());
    report = tavixunit::ReadButtonEvent(1);
    // A release the window never heard of, or another window taking the keys, ends it too.
    if (report == 0 && (!tavixunit::MouseButtonHeld(1) || !tavixunit::HasInputFocus()) && !tavixunit::InputWaiting()) {
      break;
    }
  }
  tavixunit::RequestFullRedraw();
  ShowCursor("ARROW");
  gui.previously_hovered = 0;
  gui.focused = slot;
}

// What a click does besides making the object the activated and focused one.
void ClickActions(int32_t slot) {
  GuiState& gui = CurrentGuiState();
  ObjectRecord& r = MutableObjectSlot(slot);
  switch (r.type_code) {
    case kWindow: ActivateWindow(slot); break;
    case kLayer:
      if (r.value == kRest) {
        r.value = kActivated;
      } else if (r.value == kActivated) {
        r.value = kRest;
      }
      if (gui.window_controls && tavixunit::EqualsIgnoreCase(r.name, "wnd_minimize")) {
        tavixunit::MinimizeMainWindow();
        r.value = kRest;
      }
      break;
    case kTextBox: EditBox(slot, false); break;
    case kPasswordBox: EditBox(slot, true); break;
    case kLabel:
      DrawCaptionText(r.value, r.x1, r.y1);
      tavixunit::SetTextColour(kWhite);
      break;
    case kCheckBox:
      Toggle(r.value, kPressed);
      DrawCheckBox("small", r.value, r.x1, r.y1);
      tavixunit::ResetButtonEvents();
      tavixunit::Pause(kCheckBoxPause);
      break;
    case kButton:
      Toggle(r.value, kPressed);
      DrawSkinButton("small", r.value, r.x1, r.y1);
      break;
    case kButtonC:
    case kButtonClp: PressButton(slot); break;
    case kIcon: Toggle(r.value, kActivated); break;
    case kButtonQim:
      Toggle(r.value, kPressed);
      DrawPictureButton(r.value, r.extra1, r.x1, r.y1);
      break;
    case kDropDown: ChooseFromDropDown(slot); break;
    case kMainWindowMove: DragMainWindow(slot); break;
    default: break;  // comments, progress bars, the large check box and buttons, borders, data
  }
}

// The look of an object the pointer has just come onto. False for a window, which leaves the
// previously hovered object as it was.
bool EnteringActions(int32_t slot) {
  GuiState& gui = CurrentGuiState();
  const ObjectRecord& r = ObjectSlot(slot);
  switch (r.type_code) {
    case kWindow:
      if (gui.previously_hovered != 0 && ObjectSlot(gui.previously_hovered).type_code != kWindow) {
        DrawObject(gui.previously_hovered);
      }
      ShowCursor("ARROW");
      return false;
    case kTextBox:
      ShowCursor("TYPE");
      DrawTextBox(r.value, r.x1, r.y1, r.x2, r.y2);
      break;
    case kLabel:
      DrawCaptionText(r.value, r.x1, r.y1);
      tavixunit::SetTextColour(kWhite);
      break;
    case kCheckBox:
      ShowCursor("SELECT");
      if (r.value == kRest) DrawCheckBox("small", kHover, r.x1, r.y1);
      break;
    case kButton:
      ShowCursor("SELECT");
      if (r.value == kRest) DrawSkinButton("small", kHover, r.x1, r.y1);
      break;
    case kButtonC:
    case kButtonClp:
      ShowCursor("SELECT");
      if (r.value == kRest) DrawStatefulButton(r, kHover);
      break;
    case kIcon: DrawIcon(r.extra1, r.label, r.x1, r.y1); break;
    case kPasswordBox:
      ShowCursor("TYPE");
      DrawPasswordBox(r.value, r.x1, r.y1, r.x2, r.y2);
      tavixunit::SetTextColour(kWhite);
      break;
    case kButtonQim:
      ShowCursor("SELECT");
      if (r.value == kRest) DrawPictureButton(kHover, r.extra1, r.x1, r.y1);
      break;
    case kDropDown: DrawObject(slot); break;
    default: break;
  }
  return true;
}

}  // namespace

void DispatchHovered(int32_t slot) {
  GuiState& gui = CurrentGuiState();
  if (gui.previously_hovered != slot) {
    if (EnteringActions(slot)) gui.previously_hovered = slot;
  }
  if (!Clicked()) return;
  const int32_t type = ObjectSlot(slot).type_code;
  ClickActions(slot);
  gui.activated = slot;
  gui.focused = slot;
  if (type != kWindow && type != kTextBox && type != kPasswordBox) gui.previously_hovered = 0;
}

}  // namespace tavixgui
