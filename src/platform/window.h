// tavixunit: the one main window, its window procedure, the message pumps and the polled
// input state. Keys travel as names ("ENTER", "F1", "a"), codes as Win32 virtual-key numbers.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace tavixunit {

// ---- Limits and markers ------------------------------------------------------------------------
constexpr int32_t kNoKey = 608265;    // pending key code meaning "no key since the last read"
constexpr int32_t kNothingNew = 123;  // button or wheel cell meaning "nothing new"

// ---- Window ---------------------------------------------------------------------------------------
// Creates, shows and activates the borderless main window at (0, 0); width/height 0 mean the
// screen size plus one border. On failure shows the failure box, prints it on standard error
// and ends the program with exit code 1.
bool CreateMainWindow(const std::string& title, int32_t width, int32_t height, int32_t style_kind);
[[noreturn]] void DestroyMainWindow();  // releases the window; ends the program with exit code 0
void MoveMainWindow(int32_t x, int32_t y);
void MinimizeMainWindow();
int32_t WindowX();
int32_t WindowY();
int32_t WindowWidth();   // right edge of the window rectangle read at creation
int32_t WindowHeight();  // bottom edge of the window rectangle read at creation
bool MainWindowExists();
void RefreshWindowRectangle();
void StayOnTop(bool on);

// The drawing context (see types.h) as it stands: the window's pixels and the effective clip box.
Canvas DrawingSurface();
void SurfaceChanged();

// ---- Redraw state -------------------------------------------------------------------------------
bool NeedsRedraw();
int32_t DamagedEdge(int32_t which);  // 1 left, 2 top, 3 right, 4 bottom; anything else 0
void RequestFullRedraw();
void MarkRedrawn();

// ---- Mouse -------------------------------------------------------------------------------------
int32_t ReadButtonEvent(int32_t button);  // 0 nothing, 1 went down, 2 went up; consumes it
void ResetButtonEvents();
void DrainButtonEvents(int32_t button);
int32_t ReadWheel();
int32_t MouseX();  // pointer's screen position minus the window origin
int32_t MouseY();
void SetMousePosition(int32_t x, int32_t y);
void SetCursorShape(const std::string& name);  // system cursor name or a .cur file path

// ---- Keyboard -------------------------------------------------------------------------------------
std::string ReadKey();  // non-blocking; "" when no key
std::string WaitKey();  // blocks until a key is pressed
void WaitForKeyName(const std::string& name);
bool WaitMessageIsKey();
bool KeyDown(int32_t vk);  // down now, or pressed since the previous query
std::string KeyName(int32_t vk);
int32_t LastKeyCode();
void SetLastKeyCode(int32_t code);
std::string KeyboardLanguage();
void SetKeyboardLanguage(const std::string& name);
std::string DetectKeyboardLayout();

// ---- Message pumps ----------------------------------------------------------------------------------
void PumpOneMessage();
void PumpMessages(int32_t count);

// Back to the state before CreateMainWindow (tests call it in their set-up).
void ResetWindowModule();

}  // namespace tavixunit
