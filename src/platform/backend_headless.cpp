// The headless backend: a window that is only a block of memory, an event queue fed by tests,
// a virtual clock and scripted message boxes. Behaves like the real backend wherever a caller
// can tell, so the code above it runs unchanged in tests.

#include <array>
#include <cstdio>
#include <deque>
#include <utility>

#include "platform/backend.h"
#include "platform/errors.h"
#include "platform/font.h"
#include "platform/internal.h"
#include "platform/scale.h"
#include "platform/services.h"
#include "platform/testing.h"

namespace tavixunit {
namespace {

// One global State links two halves: the testing functions load it with input, failures, screen
// size and answers and read back what was recorded, while the backend functions serve the program
// from it. Events go from the Push functions into the queue and leave through TakeFront, which
// PollEvent and WaitEvent call. Two units run through the code: canvas pixels, in which the
// program draws and places its window, and screen pixels, in which the pointer is kept;
// EffectiveScale and the canvas origin convert between them. State outlives each window, so a
// fresh start needs ResetHeadless.
struct State {
  bool window_open = false;
  bool fail_window = false;
  std::string title;
  int32_t style_kind = 0;
  int32_t screen_width = 1280;
  int32_t screen_height = 1024;
  int32_t window_x = 0;  // canvas pixels, as the program moved it
  int32_t window_y = 0;
  int32_t requested_scale = 1;  // as every window opened before scaling: a program asks for more
  int32_t window_scale = 1;     // the scale of the window as opened
  ScaleHints hints;
  std::string scale_note;
  bool full_screen = false;
  FullScreenPlacement placement;
  uint32_t full_screen_background = 0;
  std::vector<Rect> kept_shape;  // the program's shape, in canvas pixels
  bool kept_shape_none = true;
  bool minimized = false;
  bool on_top = false;
  std::vector<uint32_t> pixels;
  // Canvas size in the program's pixels, whatever the scale; while a window is open, pixels holds
  // width * height entries, row after row without padding.
  int32_t width = 0;
  int32_t height = 0;
  bool changed = false;
  int32_t presents = 0;

  std::vector<testing::DrawnText> texts_drawn;

  std::deque<backend::Event> queue;
  std::function<void()> idle_handler;
  std::function<void()> sleep_handler;
  int32_t pointer_x = 0;  // screen pixels
  int32_t pointer_y = 0;
  std::array<bool, 4> buttons_held{};  // 1-based; as the delivered events left them, or as a test set them
  bool input_focus = true;
  // Counts only the waits that used up their whole time, not those an event ended.
  int32_t timed_waits = 0;
  bool caps_on = false;
  bool caps_held = false;
  std::string layout_id = "00000409";

  // Kept in 64 bits although TickCount hands out the low 32.
  uint64_t ticks = 0;
  // Grows together with ticks in Sleep and in timed waits that run out, but not when a test sets
  // or advances the clock.
  uint64_t slept = 0;

  std::deque<int32_t> answers;
  std::vector<testing::ShownMessageBox> boxes;
  bool fail_boxes = false;
  bool boxes_in_window = false;

  std::vector<std::string> sounds;
  int32_t stops = 0;
  std::string cursor = "ARROW";
  backend::CursorImage cursor_image;
  std::vector<Rect> shape;
  bool shape_none = true;
  std::string clipboard;
  bool clipboard_set = false;
  bool fail_clipboard = false;
};

State state;

// There is no default case, so a compiler that checks switches over enums can point out a cursor
// added without a name.
const char* SystemCursorName(backend::SystemCursor cursor) {
  switch (cursor) {
    case backend::SystemCursor::kArrow: return "ARROW";
    case backend::SystemCursor::kAppStarting: return "APP_STARTING";
    case backend::SystemCursor::kWait: return "WAIT";
    case backend::SystemCursor::kEmpty: return "EMPTY";
    case backend::SystemCursor::kMove: return "MOVE";
    case backend::SystemCursor::kSizeNesw: return "SIZE_NESW";
    case backend::SystemCursor::kSizeNs: return "SIZE_NS";
    case backend::SystemCursor::kSizeNwse: return "SIZE_NWSE";
    case backend::SystemCursor::kSizeWe: return "SIZE_WE";
  }
  return "";
}

// window_scale stays untouched during full screen, so leaving it brings the old scale back.
int32_t EffectiveScale() { return state.full_screen ? state.placement.scale : state.window_scale; }

// Where the canvas's top-left pixel is on the screen.
int32_t CanvasOriginX() { return state.full_screen ? state.placement.x : state.window_x * state.window_scale; }
// The window's place is stored in canvas pixels, so it grows with the scale: window_y 20 at scale
// 2 puts the canvas at screen row 40.
int32_t CanvasOriginY() { return state.full_screen ? state.placement.y : state.window_y * state.window_scale; }

// The pointer as a window-relative canvas position.
int32_t PointerCanvasX() { return CanvasCoordinate(state.pointer_x, CanvasOriginX(), EffectiveScale()); }
int32_t PointerCanvasY() { return CanvasCoordinate(state.pointer_y, CanvasOriginY(), EffectiveScale()); }

// The shape the window system holds: the program's, in screen pixels; none while full screen.
void ApplyShape() {
  // Rebuilt from kept_shape each time instead of being changed in place, so the program's shape
  // survives a stay in full screen.
  state.shape.clear();
  state.shape_none = state.full_screen || state.kept_shape_none;
  if (state.shape_none) return;
  const int32_t s = state.window_scale;
  // At scale 2 a rectangle 1,2,5,6 becomes 2,4,10,12. Full screen has already returned above, so
  // window_scale is the scale in force here.
  for (const Rect& r : state.kept_shape) state.shape.push_back({r.left * s, r.top * s, r.right * s, r.bottom * s});
}

std::string IconWord(int32_t style) {
  // Masking and dividing turn the icon bits of the style into an index from 0; one past the known
  // words gives an empty word.
  const int32_t icon = (style & kBoxIconMask) / kBoxIconStep;
  return icon < kBoxIconKinds ? kBoxIconWords[static_cast<size_t>(icon)] : "";
}

}  // namespace

// =============================================================================================
namespace backend {

namespace {

// The queue's front goes to the caller; a button event also moves the button as the window
// system sees it.
Event TakeFront() {
  // Copied before the pop, because the pop destroys the element that front() refers to.
  Event event = state.queue.front();
  state.queue.pop_front();
  // Held buttons change when the event is delivered, not when it is pushed, so ButtonHeld agrees
  // with what the program has read so far. The range check also guards the array index.
  if ((event.kind == EventKind::kButtonDown || event.kind == EventKind::kButtonUp) && event.button >= 1 &&
      event.button <= 3) {
    state.buttons_held[static_cast<size_t>(event.button)] = event.kind == EventKind::kButtonDown;
  }
  return event;
}

}  // namespace

bool PollEvent(Event& event) {
  Present(false);
  if (state.queue.empty()) return false;
  event = TakeFront();
  return true;
}

// With an empty queue the idle handler gets one chance to push something. If it pushes nothing,
// NoInput is thrown, since a real wait here would hang the test for ever.
void WaitEvent(Event& event) {
  Present(true);
  if (state.queue.empty() && state.idle_handler) state.idle_handler();
  if (state.queue.empty()) throw testing::NoInput();
  event = TakeFront();
}

bool HasEvent() { return !state.queue.empty(); }

// The idle handler stands for input that arrives during the wait; without any, a timed wait
// lets the clock run to its end, and an endless one has nothing to wait for.
bool WaitEventTimeout(int32_t ms) {
  Present(true);
  // An event already queued ends the wait before the idle handler runs and without moving the
  // clock.
  if (!state.queue.empty()) return true;
  if (state.idle_handler) state.idle_handler();
  if (!state.queue.empty()) return true;
  // This must come before the casts below: a negative ms turned into an unsigned 64-bit number
  // would throw the clock far ahead.
  if (ms < 0) throw testing::NoInput();
  ++state.timed_waits;
  state.ticks += static_cast<uint64_t>(ms);
  state.slept += static_cast<uint64_t>(ms);
  return false;
}

// Refusal comes before the first write, so a failed open leaves the state as it was.
bool OpenWindow(const std::string& title_utf8, int32_t width, int32_t height, int32_t style_kind) {
  if (state.fail_window || width <= 0 || height <= 0) return false;
  state.window_open = true;
  state.title = title_utf8;
  state.style_kind = style_kind;
  state.width = width;
  state.height = height;
  state.window_x = 0;
  state.window_y = 0;
  const ScaleChoice choice =
      ChooseScale(state.requested_scale, state.screen_width, state.screen_height, width, height, state.hints);
  state.window_scale = choice.scale;
  state.scale_note = choice.note;
  if (!choice.note.empty()) ReportError({"tavixunit", "", choice.note, "", ""});
  state.full_screen = false;
  // The buffer has canvas size at any scale, because scaling is only worked out when positions are
  // converted. The casts come before the multiplication so that it is done in size_t, not in 32
  // bits.
  state.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // The assignment may have moved the buffer, so pixel pointers obtained earlier through Surface
  // can no longer be used.
  internal::SurfaceReplaced();
  return true;
}

// Records such as presents, message boxes and sounds stay, so a test can still read them after the
// window is gone.
void CloseWindow() {
  state.window_open = false;
  state.pixels.clear();
  state.width = 0;
  state.height = 0;
  internal::SurfaceReplaced();
}

bool WindowOpen() { return state.window_open; }

bool NoDisplay() { return false; }

std::string NoDisplayReason() { return {}; }

// The screen as the program counts it, in canvas pixels and rounded down: 1280 x 1024 at scale 3
// gives 426 x 341.
void ScreenSize(int32_t& width, int32_t& height) {
  const int32_t s = state.window_open ? EffectiveScale() : 1;
  width = state.screen_width / s;
  height = state.screen_height / s;
}

// During full screen the place is only remembered, as the canvas origin then comes from the
// placement.
void MoveWindow(int32_t x, int32_t y) {
  state.window_x = x;
  state.window_y = y;
}

// Takes effect at the next OpenWindow; ChangeScale is the one that acts on an open window.
void RequestScale(int32_t scale) { state.requested_scale = scale; }

// The request is stored even without a window, for the next one to open with. The canvas and its
// pixels are not touched, and in full screen the new scale shows only after leaving it.
void ChangeScale(int32_t scale) {
  state.requested_scale = scale;
  if (!state.window_open) return;
  const ScaleChoice choice =
      ChooseScale(scale, state.screen_width, state.screen_height, state.width, state.height, state.hints);
  state.window_scale = choice.scale;
  state.scale_note = choice.note;
  if (!choice.note.empty()) ReportError({"tavixunit", "", choice.note, "", ""});
}
int32_t Scale() { return state.window_open ? EffectiveScale() : 1; }

void SetFullScreen(bool on, uint32_t background) {
  if (!state.window_open) return;
  state.full_screen = on;
  state.full_screen_background = background;
  state.placement = PlaceOnScreen(state.screen_width, state.screen_height, state.width, state.height);
  // Has to follow the change of full_screen, which decides whether any shape is applied.
  ApplyShape();
}

bool FullScreen() { return state.full_screen; }

void MinimizeWindow() { state.minimized = true; }
void SetStayOnTop(bool on) { state.on_top = on; }

// An empty list with none false is not the same as none true: the first is a shape that covers
// nothing, the second is no shape at all.
void SetWindowShape(const std::vector<Rect>& rects, bool none) {
  state.kept_shape = none ? std::vector<Rect>{} : rects;
  state.kept_shape_none = none;
  ApplyShape();
}

// The last value is the row length in pixels, equal to the width here. The pointer holds until the
// window is opened anew, closed or reset.
Pixels Surface() {
  if (!state.window_open) return {};
  return {state.pixels.data(), state.width, state.height, state.width};
}

void SurfaceChanged() { state.changed = true; }

// Nothing is throttled here, so a changed surface counts as one present whichever way immediately
// is set, and an unchanged one never counts. Several changes between two presents count once.
void Present(bool immediately) {
  if (state.changed || immediately) {
    if (state.changed) ++state.presents;
    state.changed = false;
  }
}

// The result is the window's place plus the offset inside the canvas, both in canvas pixels, and
// so differs from pointer_x and pointer_y once the scale is above 1.
void PointerPosition(int32_t& screen_x, int32_t& screen_y) {
  screen_x = state.window_x + PointerCanvasX();
  screen_y = state.window_y + PointerCanvasY();
}

// Onto the middle of the canvas pixel's block, so that reading it back gives the same pixel.
void WarpPointer(int32_t screen_x, int32_t screen_y) {
  const int32_t s = EffectiveScale();
  // With window_x 10 and scale 3 the canvas starts at 30; asking for 12 gives 30 + 2 * 3 + 1 = 37,
  // the middle of the block 36 to 38.
  state.pointer_x = CanvasOriginX() + (screen_x - state.window_x) * s + s / 2;
  state.pointer_y = CanvasOriginY() + (screen_y - state.window_y) * s + s / 2;
}

bool ButtonHeld(int32_t button) {
  return button >= 1 && button <= 3 && state.buttons_held[static_cast<size_t>(button)];
}

bool HasInputFocus() { return state.input_focus; }

bool CapsLockOn() { return state.caps_on; }
bool CapsLockHeld() { return state.caps_held; }
std::string KeyboardLayoutId() { return state.layout_id; }

void SetSystemCursor(SystemCursor cursor) { state.cursor = SystemCursorName(cursor); }

// The cursor the window system gets: each image pixel a block of the window's scale.
void SetImageCursor(const CursorImage& image) {
  state.cursor_image = internal::ScaledCursor(image, EffectiveScale());
  const CursorImage& shown = state.cursor_image;
  // A 64 x 64 result with its hot spot at 4,6 is recorded as "IMAGE 64x64 @4,6".
  state.cursor = "IMAGE " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + " @" +
                 std::to_string(shown.hot_x) + "," + std::to_string(shown.hot_y);
}

// Hidden is recorded as an empty name, which a test can tell from the kEmpty cursor, named
// "EMPTY".
void HideCursor() { state.cursor.clear(); }

// The answer comes from the first source that has one: the box run inside the window, then the
// scripted answers, then the first button.
int32_t MessageBox(const std::string& caption_utf8, const std::string& text_utf8, int32_t style, int32_t escape_answer,
                   const std::function<int32_t()>& in_window) {
  Present(true);
  // A failed box returns before it is recorded, so MessageBoxesShown does not list it.
  if (state.fail_boxes) return 0;
  // The same button layout the real box shows; without a scripted answer, the first button.
  const internal::MessageBoxLayout& layout = internal::MessageBoxButtons(style);
  testing::ShownMessageBox box{caption_utf8, text_utf8, style, {}, IconWord(style), state.window_open};
  for (int32_t i = 0; i < layout.count; ++i) {
    box.buttons.push_back(TextToUtf8(internal::ButtonWord(layout.buttons[static_cast<size_t>(i)])));
  }
  // Recorded before in_window runs, so code running inside the box can already find it in the
  // list.
  state.boxes.push_back(std::move(box));
  if (state.window_open && state.boxes_in_window && in_window) {
    const int32_t answer = in_window();
    // A negative value means the box gave no answer in the window, and the script decides instead.
    if (answer >= 0) return answer;
  }
  if (state.answers.empty()) return layout.buttons[0].answer;
  int32_t answer = state.answers.front();
  state.answers.pop_front();
  // A scripted kEscapeKey stands for closing the box with Escape, and what that answers is up to
  // the caller.
  return answer == testing::kEscapeKey ? escape_answer : answer;
}

bool SetClipboardText(const std::string& utf8) {
  if (state.fail_clipboard) return false;
  state.clipboard = utf8;
  state.clipboard_set = true;
  return true;
}

// The flag decides, not the length of the text, so setting an empty text still counts.
bool ClipboardHasText() { return !state.fail_clipboard && state.clipboard_set; }
std::string ClipboardText() { return ClipboardHasText() ? state.clipboard : std::string(); }

// Wraps at 2^32 as the real backend's count does: one millisecond after 4294967295 it reads 0.
uint32_t TickCount() { return static_cast<uint32_t>(state.ticks); }

void Sleep(int32_t ms) {
  Present(true);
  if (ms <= 0) return;
  state.ticks += static_cast<uint64_t>(ms);
  state.slept += static_cast<uint64_t>(ms);
  // Called after the clock has moved, so the handler sees the time at the end of the sleep; a
  // sleep of zero or less does not call it.
  if (state.sleep_handler) state.sleep_handler();
}

void PlaySoundFile(const std::string& path) { state.sounds.push_back(path); }
void StopSound() { ++state.stops; }

// Throwing leaves the test process alive and still keeps the code after the call from running.
void ExitProgram(int code) { throw testing::ProgramExit(code); }

}  // namespace backend

// =============================================================================================
namespace testing {

// The drawn-text observer is registered outside State and has to be removed separately. The old
// pixels are gone as well, hence the last call.
void ResetHeadless() {
  state = State{};
  font::ObserveDrawnText(nullptr);
  internal::SurfaceReplaced();
}

void PushEvent(const backend::Event& event) { state.queue.push_back(event); }

void PushKeyDown(int32_t vk) { PushEvent({backend::EventKind::kKeyDown, vk}); }
void PushKeyUp(int32_t vk) { PushEvent({backend::EventKind::kKeyUp, vk}); }

void PushKey(int32_t vk) {
  PushKeyDown(vk);
  PushKeyUp(vk);
}

// The position is taken from the pointer at the time of the push, so move the pointer first.
void PushButton(int32_t button, bool down) {
  backend::Event event;
  event.kind = down ? backend::EventKind::kButtonDown : backend::EventKind::kButtonUp;
  event.button = button;
  event.x = PointerCanvasX();
  event.y = PointerCanvasY();
  PushEvent(event);
}

// Takes canvas pixels and moves the pointer at once, before the event is delivered. With the
// canvas at 20 and scale 2, x 5 puts the pointer at 30.
void PushMotion(int32_t x, int32_t y) {
  const int32_t s = EffectiveScale();
  state.pointer_x = CanvasOriginX() + x * s;
  state.pointer_y = CanvasOriginY() + y * s;
  backend::Event event;
  event.kind = backend::EventKind::kMotion;
  event.x = x;
  event.y = y;
  PushEvent(event);
}

// Takes screen pixels, so the click passes through the conversion to canvas pixels and may also
// land outside the canvas.
void PushScreenClick(int32_t screen_x, int32_t screen_y) {
  state.pointer_x = screen_x;
  state.pointer_y = screen_y;
  backend::Event event;
  event.kind = backend::EventKind::kMotion;
  event.x = PointerCanvasX();
  event.y = PointerCanvasY();
  PushEvent(event);
  PushButton(1, true);
  PushButton(1, false);
}

void PushClick(int32_t x, int32_t y, int32_t button) {
  PushMotion(x, y);
  PushButton(button, true);
  PushButton(button, false);
}

// The distance is passed on unchanged; the real backend sends 120 for each notch.
void PushWheel(int32_t distance) {
  backend::Event event;
  event.kind = backend::EventKind::kWheel;
  event.wheel = distance;
  PushEvent(event);
}

void PushExpose() { PushEvent({backend::EventKind::kExpose}); }
void PushClose() { PushEvent({backend::EventKind::kClose}); }
size_t QueuedEvents() { return state.queue.size(); }

// Moves the pointer without queuing an event, as seen by a program that asks for the position
// itself.
void SetPointer(int32_t screen_x, int32_t screen_y) {
  state.pointer_x = screen_x;
  state.pointer_y = screen_y;
}

void SetCapsLock(bool on, bool held) {
  state.caps_on = on;
  state.caps_held = held;
}

void SetKeyboardLayoutId(const std::string& id) { state.layout_id = id; }

// Lasts until the next delivered event for the same button overwrites it.
void SetButtonHeld(int32_t button, bool held) {
  if (button >= 1 && button <= 3) state.buttons_held[static_cast<size_t>(button)] = held;
}

void SetInputFocus(bool focus) { state.input_focus = focus; }

void SetScaleHints(const ScaleHints& hints) { state.hints = hints; }
std::string ScaleNote() { return state.scale_note; }

void WindowPixelSize(int32_t& width, int32_t& height) {
  if (state.full_screen) {
    width = state.screen_width;
    height = state.screen_height;
    return;
  }
  width = state.width * state.window_scale;
  height = state.height * state.window_scale;
}

// Works back from a screen pixel to the canvas pixel shown there. Around the canvas it gives the
// background in full screen and 0 otherwise; the window shape plays no part.
uint32_t ScreenPixel(int32_t screen_x, int32_t screen_y) {
  if (!state.window_open) return 0;
  const int32_t x = CanvasCoordinate(screen_x, CanvasOriginX(), EffectiveScale());
  const int32_t y = CanvasCoordinate(screen_y, CanvasOriginY(), EffectiveScale());
  if (x < 0 || y < 0 || x >= state.width || y >= state.height) {
    return state.full_screen ? state.full_screen_background : 0;
  }
  return SurfacePixel(x, y);
}

// An open window keeps its scale and placement; they are chosen from the new size at the next
// OpenWindow, ChangeScale or SetFullScreen.
void SetScreenSize(int32_t width, int32_t height) {
  state.screen_width = width;
  state.screen_height = height;
}

void SetIdleHandler(std::function<void()> handler) { state.idle_handler = std::move(handler); }
void SetSleepHandler(std::function<void()> handler) { state.sleep_handler = std::move(handler); }

void SetTickCount(uint32_t ms) { state.ticks = ms; }
void AdvanceTime(uint32_t ms) { state.ticks += ms; }
uint64_t TotalSlept() { return state.slept; }
int32_t TimedWaitsRunOut() { return state.timed_waits; }

// Replaces answers left over from before rather than adding to them.
void AnswerMessageBoxes(const std::vector<int32_t>& answers) { state.answers.assign(answers.begin(), answers.end()); }

const std::vector<ShownMessageBox>& MessageBoxesShown() { return state.boxes; }
void FailMessageBoxes(bool fail) { state.fail_boxes = fail; }
void RunMessageBoxesInWindow(bool on) { state.boxes_in_window = on; }

uint32_t SurfacePixel(int32_t x, int32_t y) {
  if (!state.window_open || x < 0 || y < 0 || x >= state.width || y >= state.height) return 0;
  return state.pixels[static_cast<size_t>(y) * static_cast<size_t>(state.width) + static_cast<size_t>(x)];
}

int32_t PresentCount() { return state.presents; }
const std::vector<std::string>& SoundsPlayed() { return state.sounds; }

void RecordTextsDrawn(bool on) {
  // The plus sign turns the lambda into a plain function pointer, so that both branches have a
  // common type with nullptr. That works only while the lambda captures nothing, which the global
  // state makes possible.
  font::ObserveDrawnText(on ? +[](int32_t x, int32_t y, int32_t width,
                                  const std::string& text) { state.texts_drawn.push_back({x, y, width, text}); }
                            : nullptr);
}

const std::vector<DrawnText>& TextsDrawn() { return state.texts_drawn; }
int32_t StopSoundCount() { return state.stops; }
std::string CursorShown() { return state.cursor; }
const backend::CursorImage& LastCursorImage() { return state.cursor_image; }
const std::vector<Rect>& WindowShape() { return state.shape; }
bool WindowShapeNone() { return state.shape_none; }
int32_t WindowX() { return state.window_x; }
int32_t WindowY() { return state.window_y; }
bool WindowMinimized() { return state.minimized; }
bool WindowOnTop() { return state.on_top; }
bool WindowOpenedOk() { return state.window_open; }
void FailWindowCreation(bool fail) { state.fail_window = fail; }
// Gives the stored text even while FailClipboard is on, unlike ClipboardText.
std::string ClipboardUtf8() { return state.clipboard; }
void FailClipboard(bool fail) { state.fail_clipboard = fail; }

}  // namespace testing
}  // namespace tavixunit
