// tavixunit: the one main window, its window procedure, the message pumps and the polled
// input state. Keys travel as names ("ENTER", "F1", "a"), codes as Win32 virtual-key numbers.
#pragma once

#include <cstdint>
#include <functional>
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
[[noreturn]] void DestroyMainWindow();      // releases the window; ends the program with exit code 0
void MoveMainWindow(int32_t x, int32_t y);  // its top-left corner to screen (x, y)
void MinimizeMainWindow();                  // down to the task bar
int32_t WindowX();                          // screen position of the window's left edge
int32_t WindowY();                          // screen position of the window's top edge
int32_t WindowWidth();                      // right edge of the window rectangle read at creation
int32_t WindowHeight();                     // bottom edge of the window rectangle read at creation
bool MainWindowExists();
// What the program does when the window system closes the window (its close control, the window
// manager) before the program ends with code 0; it may end the program itself. Each window has
// its own: CreateMainWindow starts without one.
void SetCloseHandler(std::function<void()> handler);
void RefreshWindowRectangle();  // reads the window rectangle again (origin plus the pixels' size)
void StayOnTop(bool on);        // keeps the window above all others, or lets it go

// The drawing context (see types.h) as it stands: the window's pixels and the effective clip box.
Canvas DrawingSurface();
void SurfaceChanged();  // something was drawn: the pixels reach the screen at the next present

// ---- Redraw state -------------------------------------------------------------------------------
bool NeedsRedraw();                  // the window system reported damage (or a redraw was asked for) since MarkRedrawn
int32_t DamagedEdge(int32_t which);  // 1 left, 2 top, 3 right, 4 bottom; anything else 0
void RequestFullRedraw();            // sets the redraw flag with an empty damaged rectangle
void MarkRedrawn();                  // clears the redraw flag

// ---- Mouse -------------------------------------------------------------------------------------
int32_t ReadButtonEvent(int32_t button);  // 0 nothing, 1 went down, 2 went up; consumes it
void ResetButtonEvents();                 // forgets the three buttons' events
void DrainButtonEvents(int32_t button);   // reads the button's events until none is left
int32_t ReadWheel();  // wheel distance in the high 16 bits (one notch is 120), 0 when none; consumes it
int32_t MouseX();     // pointer's screen position minus the window origin
int32_t MouseY();
void SetMousePosition(int32_t x, int32_t y);   // moves the pointer to window (x, y)
void SetCursorShape(const std::string& name);  // system cursor name or a .cur file path
bool MouseButtonHeld(int32_t button);          // down now, even outside the window; other numbers: the left button

// ---- Keyboard -------------------------------------------------------------------------------------
std::string ReadKey();                         // non-blocking; "" when no key
std::string WaitKey();                         // blocks until a key is pressed
void WaitForKeyName(const std::string& name);  // blocks until the key of that name (any case) is pressed
bool WaitMessageIsKey();                       // blocks for one message; true when it was a key press
bool KeyDown(int32_t vk);                      // down now, or pressed since the previous query
std::string KeyName(int32_t vk);  // "ENTER", "F1", "a"; letters cased by Caps Lock, Greek in the Greek language
int32_t LastKeyCode();            // code of the key the last read gave, 0 when it gave none
// Whether Shift (16), Control (17) or Alt (18) was down as the key the last read gave was pressed
// (false for other codes and when the read gave no key): typed ahead, a key keeps its own Shift.
bool HeldWithLastKey(int32_t vk);
void SetLastKeyCode(int32_t code);
std::string KeyboardLanguage();                     // "greek" or "english"
void SetKeyboardLanguage(const std::string& name);  // "GREEK" (any case) is greek, anything else english
std::string DetectKeyboardLayout();                 // "english" or "greek" from the system layout, else its 8-digit id

// ---- Message pumps ----------------------------------------------------------------------------------
void PumpOneMessage();             // blocks for one message and hands it to the window procedure
void PumpMessages(int32_t count);  // PumpOneMessage count times

// ---- Waiting ----------------------------------------------------------------------------------------
// A pause that ends early on input: waits until a message is waiting for the window or ms have
// passed (ms < 0: until a message), and takes none. True when a message is waiting. Presents
// pending pixels first; costs no processor time while it waits.
bool WaitForInput(int32_t ms);
bool InputWaiting();   // a message is waiting for the window
bool HasInputFocus();  // the main window gets the keys

// Back to the state before CreateMainWindow (tests call it in their set-up).
void ResetWindowModule();

}  // namespace tavixunit
