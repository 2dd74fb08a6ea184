// The platform contract: everything tavixunit needs from the window system underneath.
//
// Implemented once per backend, chosen by the build: backend_sdl.cpp (SDL2 + X11, the real
// window) and backend_headless.cpp (no display; tests drive it through testing.h). Nothing
// above src/platform/ includes this header: the rest of the system talks to tavixunit's own
// operations (window.h, draw.h, services.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace tavixunit::backend {

// ---- Events -------------------------------------------------------------------------------
// One event is what one window message is to the window procedure.
enum class EventKind {
  kNone,
  kKeyDown,     // vk = Win32 virtual-key code
  kKeyUp,       // vk
  kButtonDown,  // button = 1 left, 2 middle, 3 right
  kButtonUp,    // button
  kMotion,      // pointer moved over the window (WM_SETCURSOR + WM_MOUSEMOVE); x, y window-relative
  kWheel,       // wheel = distance in Win32 units (one notch = 120, positive away from the user)
  kExpose,      // paint notification: the whole window is damaged
  kClose,       // the window system's close (WM_CLOSE)
  kOther,       // anything else; goes to the default handling
};

struct Event {
  EventKind kind = EventKind::kNone;
  int32_t vk = 0;
  int32_t button = 0;
  int32_t wheel = 0;
  int32_t x = 0;
  int32_t y = 0;
};

bool PollEvent(Event& event);  // Takes at most one waiting event without blocking.
void WaitEvent(Event& event);  // Blocks until an event arrives (presents pending pixels first).
bool HasEvent();               // Whether an event is waiting, without taking it.
// Waits until an event is waiting or ms have passed (ms < 0: no limit), presenting pending
// pixels first; takes nothing. True when an event is waiting.
bool WaitEventTimeout(int32_t ms);

// ---- Window ---------------------------------------------------------------------------------
// Opens the one main window, borderless, at (0, 0). style_kind is the caller's selector (0 is the
// game's); width/height are already resolved (never 0). False when no window can be made.
bool OpenWindow(const std::string& title_utf8, int32_t width, int32_t height, int32_t style_kind);
void CloseWindow();
bool WindowOpen();
// No display to open a window on at all (nor a message box): only drivers that show nothing,
// which serve only when asked for by name (SDL_VIDEODRIVER), as the tests do.
bool NoDisplay();
// Why, after NoDisplay: the window system's or the driver's own words; empty when no display was
// named at all (DISPLAY unset).
std::string NoDisplayReason();
void ScreenSize(int32_t& width, int32_t& height);
void MoveWindow(int32_t x, int32_t y);
void MinimizeWindow();
void SetStayOnTop(bool on);

// The window shows the canvas at a whole scale: window-relative positions, the screen size, the
// pointer, moves, the shape and image cursors are all in canvas pixels here; the backend turns
// them into screen pixels. RequestScale (0 automatic) holds for the window opened next.
void RequestScale(int32_t scale);
// The open window shows at this scale from now (0 automatic), as large as the screen allows; the
// request for a window opened later too. While full screen it holds for the return from it.
void ChangeScale(int32_t scale);
int32_t Scale();  // the scale in effect (the full-screen one while full screen); 1 before any window
// Full screen: the window covers the screen, the canvas centred on `background` (0x00RRGGBB) at
// the largest scale that fits; moves and the shape are kept for later and not shown meanwhile.
void SetFullScreen(bool on, uint32_t background);
bool FullScreen();

// A window shape made of rectangles; an empty list with `none` true removes the shape (the
// whole window shows).
void SetWindowShape(const std::vector<Rect>& rects, bool none);

// ---- Drawing surface ------------------------------------------------------------------------
// Pixels are 0x00RRGGBB (XRGB8888), row after row; pitch counts pixels, not bytes.
struct Pixels {
  uint32_t* data = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
};
Pixels Surface();
void SurfaceChanged();           // Something was drawn; it reaches the screen at the next present.
void Present(bool immediately);  // Shows changed pixels (throttled unless immediately).

// ---- Pointer and keyboard ---------------------------------------------------------------------
void PointerPosition(int32_t& screen_x, int32_t& screen_y);
void WarpPointer(int32_t screen_x, int32_t screen_y);
bool ButtonHeld(int32_t button);  // the button is down now, wherever the pointer is (1 left, 2 middle, 3 right)
bool HasInputFocus();             // the main window gets the keys
bool CapsLockOn();
bool CapsLockHeld();
std::string KeyboardLayoutId();  // 8 hexadecimal digits, Windows style ("00000409").

// ---- Cursors ----------------------------------------------------------------------------------
enum class SystemCursor { kArrow, kAppStarting, kWait, kEmpty, kMove, kSizeNesw, kSizeNs, kSizeNwse, kSizeWe };
struct CursorImage {
  int32_t width = 0;
  int32_t height = 0;
  int32_t hot_x = 0;
  int32_t hot_y = 0;
  std::vector<uint32_t> argb;  // 0xAARRGGBB, row after row, top row first
};
void SetSystemCursor(SystemCursor cursor);
void SetImageCursor(const CursorImage& image);
void HideCursor();  // the null cursor: no pointer until the next cursor change

// ---- Message boxes, clipboard -----------------------------------------------------------------
// style is the Win32 message-box style (buttons in bits 0-3, icon in 4-7, modality 12-13);
// the answer is the Win32 button number (IDOK 1, IDCANCEL 2, ..., IDNO 7), 0 when it failed.
// escape_answer is what Escape (or closing the box) answers, 0 for nothing. While the main window
// is open the box is the caller's own, drawn in that window: in_window runs it and gives the
// answer (-1: it could not be drawn, the window system's box then stands in). Without a window,
// the window system's own box.
int32_t MessageBox(const std::string& caption_utf8, const std::string& text_utf8, int32_t style, int32_t escape_answer,
                   const std::function<int32_t()>& in_window);
bool SetClipboardText(const std::string& utf8);
bool ClipboardHasText();
std::string ClipboardText();  // utf8

// ---- Time -----------------------------------------------------------------------------------
uint32_t TickCount();    // milliseconds since an arbitrary start
void Sleep(int32_t ms);  // presents pending pixels first

// ---- Sound ----------------------------------------------------------------------------------
// Starts a .wav file without waiting; cuts the sound playing. No audio device: silence.
void PlaySoundFile(const std::string& path);
void StopSound();
// Milliseconds of sound still queued, -1 while no audio device is open (SDL backend only).
int32_t QueuedSoundMs();
// Closes the audio device once its queue has run dry, so that its thread stops waking the
// process; the next sound opens it again (SDL backend only).
void ReleaseDrainedSound();

// ---- Ending -----------------------------------------------------------------------------------
// Ends the program after the modules' clean-up. The headless backend throws testing::ProgramExit.
[[noreturn]] void ExitProgram(int code);

}  // namespace tavixunit::backend
