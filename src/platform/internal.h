// Ties between the files of tavixunit that the rest of the system does not see.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/types.h"

namespace tavixunit::internal {

// The window procedure: turns one event into the state cells (input.cpp).
void WindowProcedure(const backend::Event& event);
// A key or button let go while something else took the events (a message box): the program's key
// state no longer holds it down, and nothing else of the event reaches the program.
void NoteRelease(const backend::Event& event);

// The window system's close: the program's close handler, then the end with code 0 (window.cpp).
[[noreturn]] void CloseFromWindowSystem();

// Paint notification: the damaged rectangle and the needs-redraw flag (window.cpp).
void RecordDamage(int32_t left, int32_t top, int32_t right, int32_t bottom);

// The clip limit set by SetClipRect (draw.cpp); none removes it (window.cpp keeps it so
// DrawingSurface can hand out the effective clip box).
void SetClipLimit(const Rect& box, bool none);

// Reads a Win32 cursor file (.cur) into a cursor image (cursor_file.cpp); false when the file
// is missing, malformed or of a kind we cannot show.
bool ReadCursorFile(const std::string& path, backend::CursorImage& image);
bool DecodeCursor(const std::vector<uint8_t>& bytes, backend::CursorImage& image);

// The cursor image with each pixel a scale x scale block, hot spot with it (cursor_file.cpp).
backend::CursorImage ScaledCursor(const backend::CursorImage& image, int32_t scale);

// The backend's pixels moved (window opened, closed or resized): drawing must ask for the
// surface again instead of using the one it keeps at hand (draw.cpp).
void SurfaceReplaced();

// Module resets run by CreateMainWindow and by the tests' ResetWindowModule.
void ResetInputState();

// The buttons of a message-box style in the window system's order; Return answers the first,
// Escape answers escape_answer (0: the key does nothing) (services_boxes.cpp).
struct MessageBoxButton {
  const char* label = "";  // English; shown as ButtonWord gives it
  int32_t answer = 0;      // Win32 button number
};
struct MessageBoxLayout {
  std::array<MessageBoxButton, 3> buttons;
  int32_t count = 0;
  int32_t escape_answer = 0;
};
const MessageBoxLayout& MessageBoxButtons(int32_t style);
// The button's word as shown, in the language chosen and its text code page; the window
// system's box takes it in UTF-8.
const char* ButtonWord(const MessageBoxButton& button);

// A box drawn in the main window (messagebox_window.cpp): caption and text in code page 1253.
struct WindowBox {
  std::string caption;
  std::string text;
  int32_t style = 0;
  int32_t escape_answer = 0;  // 0: Escape does nothing
  Rect avoid;                 // the part of the window to hide least of; empty: centred
};
// Where its parts go in a window of the given canvas size, in window pixels.
struct WindowBoxPlan {
  Rect panel;    // the whole box, frame included
  Rect caption;  // the caption bar
  Rect icon;     // empty without an icon
  Rect text;
  std::vector<std::string> lines;  // the text as wrapped into its lines
  std::array<Rect, 3> buttons;     // in the order of MessageBoxButtons
  int32_t count = 0;
};
WindowBoxPlan PlanWindowBox(const WindowBox& box, int32_t window_width, int32_t window_height);
// Draws the box over the window, answers it from the window's own input (keys and the pointer),
// then puts the pixels under it back. The answer, or -1 when there is no surface to draw on.
int32_t RunWindowBox(const WindowBox& box);

// Starting another program without a shell (process.cpp). arguments[0] is the program (UTF-8),
// looked up on the search path when it holds no "/". Hidden: the standard streams go to
// /dev/null. Waiting blocks until it ends; otherwise it is collected later. Gives the process
// id, 0 when the program could not be started.
struct SpawnRequest {
  std::vector<std::string> arguments;
  std::string folder;  // working folder; empty: the current one
  bool hidden = false;
  bool new_session = false;
  bool wait = false;
};
int32_t SpawnProgram(const SpawnRequest& request);

}  // namespace tavixunit::internal
