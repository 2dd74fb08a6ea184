// The window procedure, the polled input cells and the message pumps.
//
// The window procedure only writes cells; every reader pumps at most one event per poll and
// then reads, and consumes, the cell it wants. Button state is a single cell per button: a
// report nobody reads before the next one is overwritten. Keys are the exception: a key that
// another poll lets through (a button read, a KeyDown query) waits in a short queue for the next
// key read, as it would have waited in the window system's queue, so fast typing is never lost.

#include <array>
#include <deque>

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/services.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

// Keys let through by polls that do not read keys; beyond this many the oldest is dropped.
constexpr size_t kUnreadKeys = 32;

// A key let through and not read yet, with the modifier keys that were down as it was pressed:
// by the time the program reads it they may have been let go (or pressed for the next key).
struct UnreadKey {
  int32_t vk = 0;
  uint8_t modifiers = 0;  // kShiftBit, kControlBit, kAltBit
};
constexpr uint8_t kShiftBit = 1;
constexpr uint8_t kControlBit = 2;
constexpr uint8_t kAltBit = 4;

struct State {
  int32_t pending_key = kNoKey;
  std::deque<UnreadKey> unread_keys;  // every key let through and not yet read, oldest first
  int32_t last_key = 0;
  uint8_t last_key_modifiers = 0;  // of the key the last read gave
  std::array<int32_t, 4> buttons = {kNothingNew, kNothingNew, kNothingNew, kNothingNew};  // 1-based
  int32_t wheel = kNothingNew;
  int32_t last_wheel = 0;
  std::string language;
  // Our own asynchronous key state: down now, and pressed since the last KeyDown query.
  std::array<bool, kVirtualKeys> key_held{};
  std::array<bool, kVirtualKeys> key_pressed{};
};

State state;

// Win32 adds in 32 bits and wraps; doing the same in unsigned arithmetic keeps it defined.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// The mouse buttons have virtual-key codes of their own: left 1, right 2, middle 4.
int32_t ButtonKeyCode(int32_t button) {
  switch (button) {
    case 1: return kVkLeftButton;
    case 2: return kVkMiddleButton;
    case 3: return kVkRightButton;
    default: return 0;
  }
}

void NoteKey(int32_t vk, bool down) {
  if (vk <= 0 || vk >= kVirtualKeys) return;
  state.key_held[static_cast<size_t>(vk)] = down;
  if (down) state.key_pressed[static_cast<size_t>(vk)] = true;
}

void SetButton(int32_t button, int32_t value) {
  if (button < 1 || button > 3) return;
  state.buttons[static_cast<size_t>(button)] = value;
}

// The shared non-blocking step: at most one waiting event goes through the window procedure.
void PollStep() {
  backend::Event event;
  if (backend::PollEvent(event)) internal::WindowProcedure(event);
}

void WaitAndDispatch() {
  backend::Event event;
  backend::WaitEvent(event);
  internal::WindowProcedure(event);
}

// Reads a cell the way every polled reader does: pump once only when nothing is there yet,
// and leave the cell at "nothing new" afterwards.
int32_t ReadCell(int32_t& cell) {
  if (cell == kNothingNew) {
    PollStep();
  }
  const int32_t answer = cell == kNothingNew ? 0 : cell;
  cell = kNothingNew;
  return answer;
}

}  // namespace

// ---- Mouse ------------------------------------------------------------------------------------

int32_t ReadButtonEvent(int32_t button) {
  if (button < 1 || button > 3) button = 1;
  return ReadCell(state.buttons[static_cast<size_t>(button)]);
}

void ResetButtonEvents() {
  for (int32_t b = 1; b <= 3; ++b) SetButton(b, kNothingNew);
}

void DrainButtonEvents(int32_t button) {
  while (ReadButtonEvent(button) != 0) backend::Sleep(1);
}

int32_t ReadWheel() { return ReadCell(state.wheel); }

int32_t MouseX() {
  int32_t x = 0;
  int32_t y = 0;
  backend::PointerPosition(x, y);
  return x - WindowX();
}

int32_t MouseY() {
  int32_t x = 0;
  int32_t y = 0;
  backend::PointerPosition(x, y);
  return y - WindowY();
}

void SetMousePosition(int32_t x, int32_t y) { backend::WarpPointer(x + WindowX(), y + WindowY()); }

bool MouseButtonHeld(int32_t button) {
  if (button < 1 || button > 3) button = 1;
  return backend::ButtonHeld(button);
}

// ---- Keyboard ---------------------------------------------------------------------------------

namespace {

// The oldest key let through and not read yet, as a key read takes it.
std::string TakeUnreadKey() {
  state.last_key = state.unread_keys.front().vk;
  state.last_key_modifiers = state.unread_keys.front().modifiers;
  state.unread_keys.pop_front();
  return KeyName(state.last_key);
}

uint8_t ModifierBit(int32_t vk) {
  switch (vk) {
    case kVkShift: return kShiftBit;
    case kVkControl: return kControlBit;
    case kVkAlt: return kAltBit;
    default: return 0;
  }
}

uint8_t ModifiersHeld() {
  uint8_t bits = 0;
  for (const int32_t vk : {kVkShift, kVkControl, kVkAlt}) {
    if (state.key_held[static_cast<size_t>(vk)]) bits |= ModifierBit(vk);
  }
  return bits;
}

}  // namespace

std::string ReadKey() {
  state.pending_key = kNoKey;
  if (state.unread_keys.empty()) PollStep();
  state.pending_key = kNoKey;
  if (state.unread_keys.empty()) {
    state.last_key = 0;
    state.last_key_modifiers = 0;
    return "";
  }
  return TakeUnreadKey();
}

std::string WaitKey() {
  state.pending_key = kNoKey;
  while (state.unread_keys.empty()) WaitAndDispatch();
  state.pending_key = kNoKey;
  return TakeUnreadKey();
}

void WaitForKeyName(const std::string& name) {
  while (!EqualsIgnoreCase(WaitKey(), name)) {
  }
}

bool WaitMessageIsKey() {
  state.pending_key = kNoKey;
  WaitAndDispatch();
  return state.pending_key != kNoKey;
}

bool KeyDown(int32_t vk) {
  if (backend::HasEvent()) WaitAndDispatch();
  if (vk <= 0 || vk >= kVirtualKeys) return false;
  const size_t index = static_cast<size_t>(vk);
  const bool answer = state.key_held[index] || state.key_pressed[index];
  state.key_pressed[index] = false;
  // A press this query has seen is not read again as a typed key.
  if (answer) std::erase_if(state.unread_keys, [vk](const UnreadKey& key) { return key.vk == vk; });
  return answer;
}

int32_t LastKeyCode() { return state.last_key; }
bool HeldWithLastKey(int32_t vk) { return (state.last_key_modifiers & ModifierBit(vk)) != 0; }
void SetLastKeyCode(int32_t code) { state.last_key = code; }

std::string KeyboardLanguage() { return state.language; }

void SetKeyboardLanguage(const std::string& name) { state.language = UpperCase(name) == "GREEK" ? "greek" : "english"; }

std::string DetectKeyboardLayout() {
  const std::string id = backend::KeyboardLayoutId();
  if (id.size() >= 3) {
    const std::string tail = id.substr(id.size() - 3);
    if (tail == "409") return "english";
    if (tail == "408") return "greek";
  }
  return id;
}

// ---- Message pumps ------------------------------------------------------------------------------

void PumpOneMessage() { WaitAndDispatch(); }

void PumpMessages(int32_t count) {
  for (int32_t i = 0; i < count; ++i) WaitAndDispatch();
}

// ---- Waiting ---------------------------------------------------------------------------------------

bool WaitForInput(int32_t ms) { return backend::WaitEventTimeout(ms); }
bool InputWaiting() { return backend::HasEvent(); }
bool HasInputFocus() { return backend::HasInputFocus(); }

namespace internal {

void ResetInputState() { state = State{}; }

void NoteRelease(const backend::Event& event) {
  if (event.kind == backend::EventKind::kKeyUp) NoteKey(event.vk, false);
  if (event.kind == backend::EventKind::kButtonUp) NoteKey(ButtonKeyCode(event.button), false);
}

void WindowProcedure(const backend::Event& event) {
  switch (event.kind) {
    case backend::EventKind::kKeyDown:
      state.pending_key = event.vk;
      if (state.unread_keys.size() == kUnreadKeys) state.unread_keys.pop_front();
      state.unread_keys.push_back({event.vk, ModifiersHeld()});
      NoteKey(event.vk, true);
      break;
    case backend::EventKind::kKeyUp: NoteKey(event.vk, false); break;
    case backend::EventKind::kMotion:
      // The pointer moving over the window is the cursor notification (all button cells
      // forgotten) followed by the move itself (the wheel forgotten).
      ResetButtonEvents();
      state.wheel = kNothingNew;
      state.last_wheel = 0;
      break;
    case backend::EventKind::kButtonDown:
      SetButton(event.button, 1);
      NoteKey(ButtonKeyCode(event.button), true);
      break;
    case backend::EventKind::kButtonUp:
      SetButton(event.button, 2);
      NoteKey(ButtonKeyCode(event.button), false);
      break;
    case backend::EventKind::kWheel: {
      // The whole first parameter of the wheel message: no key flags, the distance in the high half.
      const int32_t parameter = static_cast<int32_t>(static_cast<uint32_t>(event.wheel) << 16);
      if (parameter != state.last_wheel) {
        state.last_wheel = parameter;
        if (state.wheel == kNothingNew) state.wheel = 0;
        state.wheel = WrappingAdd(state.wheel, parameter);
      }
      break;
    }
    case backend::EventKind::kExpose: {
      const backend::Pixels pixels = backend::Surface();
      RecordDamage(0, 0, pixels.width, pixels.height);
      break;
    }
    case backend::EventKind::kClose: CloseFromWindowSystem();  // ends the program: exit code 0
    case backend::EventKind::kNone:
    case backend::EventKind::kOther: break;
  }
}

}  // namespace internal
}  // namespace tavixunit
