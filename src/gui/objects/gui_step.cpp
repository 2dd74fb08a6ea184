// The GUI step: the pointer poll with its idle wait and screen-saver clock, the hot keys, the
// hovered object's hand-over to the click dispatch, keyboard activation and the activity mark.
#include "gui/objects/gui_step.h"

#include "gui/environment/cursors.h"
#include "gui/environment/environment.h"
#include "gui/environment/startup.h"
#include "gui/objects/gui_state.h"
#include "gui/objects/gui_step_internal.h"
#include "gui/objects/objects.h"
#include "gui/objects/text_edit.h"
#include "platform/draw.h"
#include "platform/language.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

// ============================================================================================
// State
// ============================================================================================
namespace {

constexpr int32_t kCloseQuestionPause = 200;  // ms before the keys behind a refused F12 are dropped
constexpr uint32_t kMarkMoving = tavixunit::MakeColour(255, 0, 0);
constexpr uint32_t kMarkNothingHere = tavixunit::MakeColour(0, 255, 0);
// TRANSLATORS: the caption of the box F12 opens; TavixGUI is the name of the library of windows
// and buttons.
constexpr const char* kCloseCaption = tavixunit::TextNoop("Closing TavixGUI application");
constexpr const char* kCloseQuestion = tavixunit::TextNoop(
    // TRANSLATORS: answered with Yes or No.
    "Are you sure you want to close this application ?\nAny unsaved progress will be lost..");
constexpr char kModeCaption[] = "TavixGUI";
// TRANSLATORS: F2 switched the text fields' editing to the plain way.
constexpr const char* kBasicModeText = tavixunit::TextNoop("Keyboard field text set to basic mode");
// TRANSLATORS: F2 switched the text fields' editing to the one with the menu and the key display.
constexpr const char* kAdvancedModeText = tavixunit::TextNoop("Keyboard field text set to advanced mode");

struct State {
  bool idle_counting = false;  // the pointer was seen still; idle_start is when
  uint32_t idle_start = 0;
  bool blocking_idle = false;
  bool wake_requested = false;
  uint32_t wake_at = 0;
  uint32_t mark_colour = 0;
};

State state;

// Milliseconds from now until a tick count, over the counter's wrap; 0 when it has passed.
int32_t MsUntil(uint32_t tick) {
  const int32_t left = static_cast<int32_t>(tick - tavixunit::TickCount());
  return left > 0 ? left : 0;
}

bool SaverCounts() { return !ScreensaverDisabled() && ScreensaverTime() > 0 && state.idle_counting; }

// The longest a blocking still step may wait: until the screen saver is due or the program's
// wake-up, whichever comes first; -1 when neither is pending.
int32_t BlockingTimeout() {
  int32_t timeout = -1;
  if (SaverCounts()) timeout = MsUntil(state.idle_start + ScreensaverTime() + 1);
  if (state.wake_requested) {
    const int32_t wake = MsUntil(state.wake_at);
    if (timeout < 0 || wake < timeout) timeout = wake;
  }
  return timeout;
}

// The pause of a step with a still pointer. Input that arrives meanwhile ends it at once; input
// already waiting is left to this step's own reads (only a step that reads nothing takes it).
void IdleWait() {
  const GuiState& gui = CurrentGuiState();
  if (tavixunit::InputWaiting()) {
    if (!gui.keys_enabled && gui.hovered == 0) tavixunit::PumpOneMessage();
    return;
  }
  if (state.blocking_idle) {
    tavixunit::WaitForInput(BlockingTimeout());
  } else if (GuiSetting(kSettingStepPause) > 0) {
    tavixunit::WaitForInput(GuiSetting(kSettingStepPause));
  }
  if (state.wake_requested && MsUntil(state.wake_at) == 0) state.wake_requested = false;
}

// ---- Hot keys ----------------------------------------------------------------------------------

// As in a text box: the language of the start (empty) types English, so F1 gives Greek first.
void SwitchLanguage() {
  const std::string language = tavixunit::UpperCase(tavixunit::KeyboardLanguage()) == "GREEK" ? "ENGLISH" : "GREEK";
  tavixunit::SetKeyboardLanguage(language);
  ShowLanguage(language);
}

void SwitchEditor() {
  const bool to_basic = KeyboardFieldMode() == KeyboardField::kAdvanced;
  SetKeyboardFieldMode(to_basic ? KeyboardField::kBasic : KeyboardField::kAdvanced);
  tavixunit::ShowMessageBox(kModeCaption, tavixunit::LibraryText(to_basic ? kBasicModeText : kAdvancedModeText), "OK",
                            "", "");
}

// F12 held down repeats: after a No every repeat still queued, and one key more, is dropped.
void AskToClose(GuiState& gui) {
  RedrawAll();
  // The answer is the box's word for the button, "yes" in every language.
  if (tavixunit::ShowMessageBox(tavixunit::LibraryText(kCloseCaption), tavixunit::LibraryText(kCloseQuestion), "YES/NO",
                                "!", "SYSTEM") == "yes") {
    tavixunit::DestroyMainWindow();
  }
  tavixunit::Pause(kCloseQuestionPause);
  while (tavixunit::EqualsIgnoreCase(tavixunit::ReadKey(), "F12")) tavixunit::Pause(GuiSetting(kSettingPollPause));
  tavixunit::ReadKey();
  gui.last_key.clear();
}

void HandleKey(GuiState& gui) {
  const std::string key = tavixunit::UpperCase(gui.last_key);
  if (key == "F1") {
    SwitchLanguage();
  } else if (key == "F2") {
    SwitchEditor();
  } else if (key == "F5") {
    RedrawAll();
    tavixunit::SetCursorShape("ARROW");
  } else if (key == "F12") {
    AskToClose(gui);
  } else if (key == "TAB") {
    FocusNext();
  } else if (key == " " || key == "ENTER") {
    ActivateFocused(FocusedName());
  }
}

// The key read of a still step may have taken in a move of the pointer that came in during the
// idle wait with a press right behind it. That press belongs to what the pointer is over now, so
// the object it left is not asked; the next step finds the new one and the press still waiting.
bool PointerLeftHovered(const GuiState& gui) {
  if (gui.keyboard_activation) return false;
  const int32_t x = tavixunit::MouseX();
  const int32_t y = tavixunit::MouseY();
  if (x == GuiSetting(kSettingMouseX) && y == GuiSetting(kSettingMouseY)) return false;
  return ObjectAt(x, y) != gui.hovered;
}

}  // namespace

// ============================================================================================
// Step
// ============================================================================================
void GuiStep() {
  GuiState& gui = CurrentGuiState();
  const bool moved = PollPointer();
  if (!moved && gui.keys_enabled) {
    gui.last_key = tavixunit::ReadKey();
    HandleKey(gui);
  }
  if (gui.hovered != 0) {
    if (gui.previously_hovered != 0 && gui.previously_hovered != gui.hovered) DrawObject(gui.previously_hovered);
    const ObjectRecord& record = ObjectSlot(gui.hovered);
    if (!record.cursor.empty() && CursorFile(record.cursor) != CurrentCursor()) ShowCursor(record.cursor);
    if (!PointerLeftHovered(gui)) DispatchHovered(gui.hovered);
  } else {
    if (gui.previously_hovered != 0) {
      if (ObjectSlot(gui.previously_hovered).type_code != kWindow) DrawObject(gui.previously_hovered);
      ShowCursor("ARROW");
    }
    gui.previously_hovered = 0;
  }
  gui.keyboard_activation = false;
}

bool PollPointer() {
  GuiState& gui = CurrentGuiState();
  const int32_t x = tavixunit::MouseX();
  const int32_t y = tavixunit::MouseY();
  if (x == GuiSetting(kSettingMouseX) && y == GuiSetting(kSettingMouseY)) {
    if (ScreensaverDisabled()) state.idle_counting = false;
    if (!state.idle_counting) {
      state.idle_counting = true;
      state.idle_start = tavixunit::TickCount();
    } else if (SaverCounts() && tavixunit::TickCount() - state.idle_start > ScreensaverTime()) {
      ScreenSaver();
      state.idle_counting = false;
    }
    IdleWait();
    return false;
  }
  state.idle_counting = false;
  gui.previously_hovered = gui.hovered;
  SetGuiSetting(kSettingMouseX, x);
  SetGuiSetting(kSettingMouseY, y);
  gui.hovered = ObjectAt(x, y);
  if (gui.hovered == 0) {
    tavixunit::ReadButtonEvent(1);  // a click on empty space is dropped
    SetActivityMark(kMarkNothingHere);
  } else {
    SetActivityMark(kMarkMoving);
  }
  return true;
}

void ActivateFocused(const std::string& name) {
  if (name.empty()) return;
  SetGuiSetting(kSettingMouseX, tavixunit::MouseX());
  SetGuiSetting(kSettingMouseY, tavixunit::MouseY());
  const int32_t slot = FindObject(name);
  if (slot < 1) return;
  GuiState& gui = CurrentGuiState();
  gui.keyboard_activation = true;
  const int32_t before = gui.hovered;
  gui.hovered = slot;
  // The object under the pointer loses its highlight; a window has none, and drawing it again would
  // paint its background over every control on it.
  if (ObjectSlot(before).type_code != kWindow) DrawObject(before);
}

std::string LastKey() { return CurrentGuiState().last_key; }

// ============================================================================================
// Idle waiting, marks and cursors
// ============================================================================================
void SetBlockingIdle(bool on) { state.blocking_idle = on; }
bool BlockingIdle() { return state.blocking_idle; }

void WakeStepWithin(int32_t ms) {
  state.wake_requested = ms >= 0;
  if (ms >= 0) state.wake_at = tavixunit::TickCount() + static_cast<uint32_t>(ms);
}

void NoteActivity() { state.idle_counting = false; }

void SetActivityMark(uint32_t colour) {
  state.mark_colour = colour;
  const int32_t width = tavixunit::WindowWidth();
  const int32_t height = tavixunit::WindowHeight();
  for (int32_t dx : {5, 6}) {
    for (int32_t dy : {5, 6}) tavixunit::PutPixel(width - dx, height - dy, colour);
  }
}

uint32_t ActivityMarkColour() { return state.mark_colour; }

void ShowCursor(const std::string& name) { SetGuiCursor(CursorFile(name)); }

void ResetGuiStep() { state = State{}; }

}  // namespace tavixgui
