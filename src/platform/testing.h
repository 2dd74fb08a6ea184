// The test seam of the headless backend: tests feed input into the same event path the real
// window procedure takes, answer message boxes from a script, read back what was shown and
// played, and drive a virtual clock so that long pauses cost nothing.
//
// Only linked into tests (tavixunit_headless). Every call is valid before a window exists.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/scale.h"

namespace tavixunit::testing {

// Thrown by the headless ExitProgram so a test can see the program end.
struct ProgramExit : std::runtime_error {
  explicit ProgramExit(int exit_code) : std::runtime_error("program exit"), code(exit_code) {}
  int code;
};

// Thrown when a blocking wait finds no input and the idle handler added none.
struct NoInput : std::runtime_error {
  NoInput() : std::runtime_error("headless: blocking wait with no input queued") {}
};

// Back to a fresh machine: no window, empty queue, clock at 0, no scripts, nothing recorded.
void ResetHeadless();

// ---- Input ---------------------------------------------------------------------------------
void PushEvent(const backend::Event& event);
void PushKey(int32_t vk);  // key down then key up
void PushKeyDown(int32_t vk);
void PushKeyUp(int32_t vk);
void PushButton(int32_t button, bool down);                // 1 left, 2 middle, 3 right
void PushClick(int32_t x, int32_t y, int32_t button = 1);  // motion, down, up (as xdotool)
void PushMotion(int32_t x, int32_t y);                     // also moves the pointer (window-relative)
void PushWheel(int32_t distance);
void PushExpose();
void PushClose();
size_t QueuedEvents();
void SetPointer(int32_t screen_x, int32_t screen_y);
void SetCapsLock(bool on, bool held = false);
void SetKeyboardLayoutId(const std::string& id);
void SetScreenSize(int32_t width, int32_t height);  // in screen pixels
// ---- Scale -----------------------------------------------------------------------------------
// The window's scale is chosen as it opens: SetScreenSize and these hints stand for the desktop.
void SetScaleHints(const ScaleHints& hints);
std::string ScaleNote();  // the line printed when the requested scale could not be kept, else ""
void WindowPixelSize(int32_t& width, int32_t& height);     // the window on the screen, in screen pixels
uint32_t ScreenPixel(int32_t screen_x, int32_t screen_y);  // what the screen shows there (the window's area)
// A left click at a screen position (motion, down, up), read by the window at its scale.
void PushScreenClick(int32_t screen_x, int32_t screen_y);
// The button as the window system sees it now; delivered button events set it too. Setting it
// without an event stands for a release the window never heard of (outside it, or in another).
void SetButtonHeld(int32_t button, bool held);
void SetInputFocus(bool focus);  // true at start

// Called whenever a blocking wait (WaitEvent) or a timed wait (WaitEventTimeout) finds the queue
// empty; it may push events. With no handler, or when it pushes nothing, a blocking wait throws
// NoInput and a timed wait lets the clock run to its end (an endless one throws NoInput).
void SetIdleHandler(std::function<void()> handler);
// Called at the end of each Sleep (a pause of the program): stands for input that arrives while
// the program sleeps.
void SetSleepHandler(std::function<void()> handler);

// ---- Time ------------------------------------------------------------------------------------
void SetTickCount(uint32_t ms);
void AdvanceTime(uint32_t ms);
uint64_t TotalSlept();       // sum of all Sleep calls and timed waits that ran out, in ms
int32_t TimedWaitsRunOut();  // timed waits that ended without input: the times a waiting program woke

// ---- Message boxes ---------------------------------------------------------------------------
struct ShownMessageBox {
  std::string caption;  // utf8, as handed to the window system
  std::string text;     // utf8
  int32_t style = 0;
  std::vector<std::string> buttons;  // utf8 words of the buttons shown ("OK", "Cancel", ...)
  std::string icon;                  // "", "!", "?", "X", "I"
  bool over_window = false;          // owned by the main window, so centred on it
};
// Answers (Win32 button numbers) for the coming message boxes, in order. Without a scripted
// answer a box is answered with its first button, as the Return key does; kEscapeKey answers
// as the Escape key does.
constexpr int32_t kEscapeKey = -1;
void AnswerMessageBoxes(const std::vector<int32_t>& answers);
const std::vector<ShownMessageBox>& MessageBoxesShown();
void FailMessageBoxes(bool fail);  // the window system cannot show boxes: the answer is 0
// On: a box over the open window is drawn in it and answered by the pushed input, as the real
// window does (its pixels read back meanwhile from the idle handler). Off, as at start: the
// script above answers it and nothing is drawn. Boxes are listed in MessageBoxesShown either way.
void RunMessageBoxesInWindow(bool on);

// ---- What was drawn, shown, played ------------------------------------------------------------
uint32_t SurfacePixel(int32_t x, int32_t y);  // 0x00RRGGBB
int32_t PresentCount();
const std::vector<std::string>& SoundsPlayed();  // paths, in order
struct DrawnText {
  int32_t x = 0;  // the cell's top-left, window pixels
  int32_t y = 0;
  int32_t width = 0;  // the advance of the whole text
  std::string text;   // in the text code page
};
// Off at start; on, every text drawn from then on is kept, in order, until the next reset.
void RecordTextsDrawn(bool on);
const std::vector<DrawnText>& TextsDrawn();
int32_t StopSoundCount();
std::string CursorShown();  // "ARROW", "WAIT", ..., "IMAGE w x h @hx,hy", or "" for the null cursor
const backend::CursorImage& LastCursorImage();
const std::vector<Rect>& WindowShape();  // as the window system holds it: screen pixels
bool WindowShapeNone();
int32_t WindowX();
int32_t WindowY();
bool WindowMinimized();
bool WindowOnTop();
bool WindowOpenedOk();
void FailWindowCreation(bool fail);
std::string ClipboardUtf8();
void FailClipboard(bool fail);

}  // namespace tavixunit::testing
