// The real backend: one SDL2 window on X11 drawn through its window surface, with X11 itself
// for what SDL cannot do here (the global pointer, the window shape, the keyboard layout).
// Message boxes and the clipboard live in backend_sdl_services.cpp, sound in backend_sdl_sound.cpp.

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/backend_sdl_scale.h"
#include "platform/backend_sdl_window.h"
#include "platform/errors.h"
#include "platform/internal.h"
#include "platform/scale.h"

namespace tavixunit::backend {
namespace {

constexpr uint32_t kPresentIntervalMs = 8;  // at most one throttled present per frame
constexpr int32_t kWheelNotch = 120;
constexpr size_t kSystemCursorCount = 9;

struct State {
  SDL_Window* window = nullptr;
  // The canvas the program draws on when it is not the window surface itself: another pixel
  // format, a scale above 1, or full screen.
  SDL_Surface* shadow = nullptr;
  void* surface_pixels = nullptr;  // the framebuffer the window surface had last time we looked
  Display* display = nullptr;      // SDL's connection; not ours to close
  ::Window xwindow = 0;
  bool changed = false;
  bool whole = false;  // the next present sends every pixel, not only the changed ones
  uint32_t last_present = 0;
  bool caps_held = false;
  std::array<SDL_Cursor*, kSystemCursorCount> system_cursors{};
  SDL_Cursor* image_cursor = nullptr;
  // An event a timed wait took from SDL (SDL's wait cannot leave it queued); the next take gets it.
  SDL_Event waited{};
  bool has_waited = false;
  bool no_display = false;        // no driver that shows a window could start
  std::string no_display_reason;  // why, when a display was named; empty when none was
  int32_t canvas_w = 0;           // the program's pixels, whatever the window shows them at
  int32_t canvas_h = 0;
};

State state;

// Milliseconds since the machine started, wrapping at 2^32 like the window system's tick count.
uint32_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<uint32_t>(ms);
}

// Without a display SDL would fall back to a driver that shows nothing: the window would "open"
// where nobody sees it and the program would wait for ever. Unless SDL_VIDEODRIVER names drivers
// (the tests ask for the off-screen one so), only a display that is named is tried: X11 under
// DISPLAY, Wayland under WAYLAND_DISPLAY (its library complains on standard error when there is
// none, and the console's KMSDRM is no place for a desktop window), in SDL's order.
// Why the X display could not be opened, in the words of the system: Xlib itself says nothing,
// but leaves the failed connection's errno behind.
std::string XDisplayFailure(const char* name) {
  errno = 0;
  Display* display = XOpenDisplay(name);
  if (display != nullptr) {
    XCloseDisplay(display);
    return {};  // the display is there: the cause lies with SDL
  }
  const int error = errno;
  return "X display \"" + std::string(name) + "\": " + (error != 0 ? std::strerror(error) : "no such display");
}

// The cause of a failed start of the drivers, for the one line the program ends with. Empty when
// the cause is that no display was named at all (the caller then says how to name one).
std::string VideoFailure(const std::string& drivers) {
  const std::string sdl_error = SDL_GetError();
  const char* x_display = std::getenv("DISPLAY");
  const bool x_named = x_display != nullptr && *x_display != '\0';
  const bool display_driver = drivers == "x11" || drivers == "wayland";
  if (display_driver && !x_named && std::getenv("WAYLAND_DISPLAY") == nullptr) return {};
  if (drivers == "x11" && x_named) {
    std::string x_failure = XDisplayFailure(x_display);
    if (!x_failure.empty()) return x_failure;
  }
  return "video driver \"" + drivers + "\": " + sdl_error;
}

bool StartVideo() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    state.no_display_reason = VideoFailure(asked);
    return false;
  }
  for (int k = 0; k < SDL_GetNumVideoDrivers(); ++k) {
    const char* driver = SDL_GetVideoDriver(k);
    if (driver == nullptr) continue;
    const std::string name = driver;
    const char* display = name == "x11" ? "DISPLAY" : name == "wayland" ? "WAYLAND_DISPLAY" : nullptr;
    if (display == nullptr || std::getenv(display) == nullptr) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    state.no_display_reason = VideoFailure(name);
  }
  return false;
}

// Xlib's input method parses the whole Compose table (half a megabyte of text, a tenth of the
// start) while SDL opens the display. The program never takes composed text from the window
// system: keys are read by their place and accents are the program's own (the Greek keyboard's
// tonos key), so the video starts with an empty table and the player's setting is put back at
// once for anything the program starts later.
bool StartVideoWithoutComposeTable() {
  const char* own = std::getenv("XCOMPOSEFILE");
  const std::string saved = own != nullptr ? own : "";
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  const bool started = StartVideo();
  if (own != nullptr) {
    setenv("XCOMPOSEFILE", saved.c_str(), 1);
  } else {
    unsetenv("XCOMPOSEFILE");
  }
  return started;
}

bool EnsureVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (state.no_display) return false;
  // A software window surface: presents are cheap and SDL never re-creates the X window
  // (which would lose its shape).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // SDL drops a click that comes within 10 ms of the window getting focus; Win32 delivers it.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  state.no_display = !StartVideoWithoutComposeTable();
  return !state.no_display;
}

// SDL may make a new framebuffer inside this call after the window was resized (before the
// resize event reaches us): drawing must then drop the pixels it keeps at hand.
SDL_Surface* WindowSurface() {
  if (state.window == nullptr) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(state.window);
  void* pixels = surface == nullptr ? nullptr : surface->pixels;
  if (pixels != state.surface_pixels) {
    state.surface_pixels = pixels;
    state.whole = true;
    internal::SurfaceReplaced();
  }
  return surface;
}

// The screen in its own pixels; 0 x 0 when no display could be opened.
void PhysicalScreenSize(int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
  SDL_DisplayMode mode;
  if (EnsureVideo() && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    width = mode.w;
    height = mode.h;
  }
}

void ShowShape();  // the kept shape onto the X window, at the scale (none while full screen)

// ---- Key codes ------------------------------------------------------------------------------
// Keys are told apart by where they are (the scancode), not by what the layout prints on
// them: with a Greek layout the A key still has to be VK 'A'.
int32_t VirtualKey(SDL_Scancode code, uint16_t mods) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return kVkA + (code - SDL_SCANCODE_A);
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return kVk1 + (code - SDL_SCANCODE_1);
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return kVkF1 + (code - SDL_SCANCODE_F1);
  if (code >= SDL_SCANCODE_F13 && code <= SDL_SCANCODE_F24) return kVkF13 + (code - SDL_SCANCODE_F13);
  const bool num_lock = (mods & KMOD_NUM) != 0;
  if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
    // Without Num Lock the keypad digits are the cursor keys printed under them.
    static constexpr std::array<int32_t, 9> kNavigation = {kVkEnd,   kVkDown, kVkPageDown, kVkLeft,  kVkClear,
                                                           kVkRight, kVkHome, kVkUp,       kVkPageUp};
    return num_lock ? kVkNumpad1 + (code - SDL_SCANCODE_KP_1)
                    : kNavigation[static_cast<size_t>(code - SDL_SCANCODE_KP_1)];
  }
  switch (code) {
    case SDL_SCANCODE_0: return kVk0;
    case SDL_SCANCODE_KP_0: return num_lock ? kVkNumpad0 : kVkInsert;
    case SDL_SCANCODE_KP_PERIOD: return num_lock ? kVkDecimal : kVkDelete;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return kVkEnter;
    case SDL_SCANCODE_ESCAPE: return kVkEscape;
    case SDL_SCANCODE_BACKSPACE: return kVkBackspace;
    case SDL_SCANCODE_TAB: return kVkTab;
    case SDL_SCANCODE_SPACE: return kVkSpace;
    case SDL_SCANCODE_MINUS: return kVkMinus;
    case SDL_SCANCODE_EQUALS: return kVkEquals;
    case SDL_SCANCODE_LEFTBRACKET: return kVkLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return kVkRightBracket;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return kVkBackslash;
    case SDL_SCANCODE_SEMICOLON: return kVkSemicolon;
    case SDL_SCANCODE_APOSTROPHE: return kVkApostrophe;
    case SDL_SCANCODE_GRAVE: return kVkGrave;
    case SDL_SCANCODE_COMMA: return kVkComma;
    case SDL_SCANCODE_PERIOD: return kVkPeriod;
    case SDL_SCANCODE_SLASH: return kVkSlash;
    case SDL_SCANCODE_NONUSBACKSLASH: return kVkExtraBackslash;
    case SDL_SCANCODE_CAPSLOCK: return kVkCapsLock;
    case SDL_SCANCODE_PRINTSCREEN: return kVkPrintScreen;
    case SDL_SCANCODE_SCROLLLOCK: return kVkScrollLock;
    case SDL_SCANCODE_PAUSE: return kVkPause;
    case SDL_SCANCODE_INSERT: return kVkInsert;
    case SDL_SCANCODE_HOME: return kVkHome;
    case SDL_SCANCODE_PAGEUP: return kVkPageUp;
    case SDL_SCANCODE_DELETE: return kVkDelete;
    case SDL_SCANCODE_END: return kVkEnd;
    case SDL_SCANCODE_PAGEDOWN: return kVkPageDown;
    case SDL_SCANCODE_RIGHT: return kVkRight;
    case SDL_SCANCODE_LEFT: return kVkLeft;
    case SDL_SCANCODE_DOWN: return kVkDown;
    case SDL_SCANCODE_UP: return kVkUp;
    case SDL_SCANCODE_NUMLOCKCLEAR: return kVkNumLock;
    case SDL_SCANCODE_KP_DIVIDE: return kVkDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return kVkMultiply;
    case SDL_SCANCODE_KP_MINUS: return kVkSubtract;
    case SDL_SCANCODE_KP_PLUS: return kVkAdd;
    case SDL_SCANCODE_APPLICATION: return kVkMenu;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return kVkShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return kVkControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return kVkAlt;
    case SDL_SCANCODE_LGUI: return kVkLeftWindows;
    case SDL_SCANCODE_RGUI: return kVkRightWindows;
    default: return 0;
  }
}

// ---- Events ------------------------------------------------------------------------------------
// Turns an SDL event into one window message; false for SDL's own bookkeeping events, which
// the window system below Win32 would never have queued for the window.
bool Translate(const SDL_Event& e, Event& out) {
  out = Event{};
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      if (e.key.keysym.scancode == SDL_SCANCODE_CAPSLOCK) state.caps_held = down;
      out.kind = down ? EventKind::kKeyDown : EventKind::kKeyUp;
      out.vk = VirtualKey(e.key.keysym.scancode, e.key.keysym.mod);
      return out.vk != 0;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button < SDL_BUTTON_LEFT || e.button.button > SDL_BUTTON_RIGHT) return false;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? EventKind::kButtonDown : EventKind::kButtonUp;
      out.button = e.button.button;  // SDL numbers them 1 left, 2 middle, 3 right, as we do
      out.x = view::CanvasX(e.button.x);
      out.y = view::CanvasY(e.button.y);
      return true;
    case SDL_MOUSEMOTION:
      out.kind = EventKind::kMotion;
      out.x = view::CanvasX(e.motion.x);
      out.y = view::CanvasY(e.motion.y);
      return true;
    case SDL_MOUSEWHEEL: {
      int32_t notches = e.wheel.y;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return false;
      out.kind = EventKind::kWheel;
      out.wheel = notches * kWheelNotch;
      return true;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        // The surface still holds every pixel; show them again while the program rebuilds.
        state.changed = true;
        state.whole = true;
        out.kind = EventKind::kExpose;
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        state.whole = true;
        internal::SurfaceReplaced();
      }
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // A message of its own, so that a program waiting for input wakes to see the focus gone.
        out.kind = EventKind::kOther;
        return true;
      }
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        out.kind = EventKind::kClose;
        return true;
      }
      return false;
    case SDL_QUIT: out.kind = EventKind::kClose; return true;
    default: return false;
  }
}

// Pointer movements come one per pixel from X; Win32 folds them into one message, and so do
// we, so a moving mouse cannot crowd out the clicks behind it.
void TakeLatestMotion(SDL_Event& e) {
  SDL_Event next;
  while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_MOUSEMOTION) {
    if (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1) break;
  }
}

bool TakeTranslated(Event& event, bool block) {
  SDL_Event e;
  for (;;) {
    int got = 0;
    if (state.has_waited) {
      e = state.waited;
      state.has_waited = false;
      got = 1;
    } else {
      got = block ? SDL_WaitEvent(&e) : SDL_PollEvent(&e);
    }
    if (got == 0) {
      if (!block) return false;
      SDL_Delay(1);  // a wait error: keep waiting, as a GetMessage loop would, without spinning
      continue;
    }
    if (e.type == SDL_MOUSEMOTION) TakeLatestMotion(e);
    if (Translate(e, event)) return true;
  }
}

}  // namespace

bool PollEvent(Event& event) {
  Present(false);
  if (state.window == nullptr) return false;
  return TakeTranslated(event, false);
}

void WaitEvent(Event& event) {
  Present(true);
  if (state.window == nullptr && !EnsureVideo()) {
    // Nothing could ever arrive: waiting would hang the program for good.
    ReportFatalError({"tavixunit", "", "No display to wait for input on", "", "", 1});
  }
  TakeTranslated(event, true);
}

bool HasEvent() {
  if (state.window == nullptr) return false;
  if (state.has_waited) {
    Event ignored;
    if (Translate(state.waited, ignored)) return true;
    state.has_waited = false;
  }
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    Event ignored;
    if (Translate(e, ignored)) return true;
    SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  return false;
}

constexpr int32_t kSoundTail = 150;  // ms past the queue's end: the device's own buffer plays out

bool WaitEventTimeout(int32_t ms) {
  Present(true);
  if (state.window == nullptr) {
    if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
    return false;
  }
  if (HasEvent()) return true;
  // SDL blocks on the X connection here, so the process sleeps until the server has something
  // for it. Events the program never sees (SDL's own bookkeeping) do not end the wait.
  const uint32_t start = Now();
  for (;;) {
    int32_t left = -1;
    if (ms >= 0) {
      const uint32_t passed = Now() - start;
      if (passed >= static_cast<uint32_t>(ms)) return false;
      left = ms - static_cast<int32_t>(passed);
    }
    // An open audio device wakes the process for every buffer it plays: a long wait first waits
    // for the sound to end (and the device's last buffer with it) and closes the device.
    int32_t wait = left;
    const int32_t sound = QueuedSoundMs();
    if (sound >= 0 && (wait < 0 || wait > sound + kSoundTail)) wait = sound + kSoundTail;
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, wait) == 0) {
      if (wait != left) {
        ReleaseDrainedSound();
        continue;
      }
      if (ms >= 0) return false;
      SDL_Delay(1);  // a wait error with no limit: keep waiting without spinning
      continue;
    }
    Event ignored;
    if (Translate(e, ignored)) {
      state.waited = e;
      state.has_waited = true;
      return true;
    }
  }
}

// ---- Window ---------------------------------------------------------------------------------

bool OpenWindow(const std::string& title_utf8, int32_t width, int32_t height, int32_t style_kind) {
  if (state.window != nullptr || !EnsureVideo()) return false;
  int32_t screen_w = 0;
  int32_t screen_h = 0;
  PhysicalScreenSize(screen_w, screen_h);
  const int32_t scale = view::OpenScale(width, height, screen_w, screen_h);
  // Only the kinds that have a frame on Win32 get one; the game's kind 0 is a bare popup.
  uint32_t flags = SDL_WINDOW_SHOWN;
  if (style_kind == 3) flags |= SDL_WINDOW_RESIZABLE;
  if (style_kind != 1 && style_kind != 3 && style_kind != 6) flags |= SDL_WINDOW_BORDERLESS;
  if (style_kind == 5) flags |= SDL_WINDOW_SKIP_TASKBAR;
  state.window = SDL_CreateWindow(title_utf8.c_str(), 0, 0, width * scale, height * scale, flags);
  if (state.window == nullptr) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(state.window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
    state.display = info.info.x11.display;
    state.xwindow = info.info.x11.window;
  }
  SDL_Surface* surface = WindowSurface();
  if (surface == nullptr) {
    CloseWindow();
    return false;
  }
  if (surface->format->format != SDL_PIXELFORMAT_RGB888 || scale != 1) {
    state.shadow = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    if (state.shadow == nullptr) {
      CloseWindow();
      return false;
    }
  }
  // Keys are read as key presses only; an input method must not take any of them for text.
  SDL_StopTextInput();
  SDL_RaiseWindow(state.window);
  SDL_FillRect(state.shadow != nullptr ? state.shadow : surface, nullptr, 0);
  state.canvas_w = width;
  state.canvas_h = height;
  state.changed = true;
  state.whole = true;
  Present(true);
  internal::SurfaceReplaced();
  return true;
}

void CloseWindow() {
  for (SDL_Cursor*& cursor : state.system_cursors) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
    cursor = nullptr;
  }
  if (state.image_cursor != nullptr) SDL_FreeCursor(state.image_cursor);
  if (state.shadow != nullptr) SDL_FreeSurface(state.shadow);
  if (state.window != nullptr) SDL_DestroyWindow(state.window);
  state = State{};
  view::Reset();
  internal::SurfaceReplaced();
}

bool WindowOpen() { return state.window != nullptr; }

SDL_Window* SdlMainWindow() { return state.window; }

// Scripts and assistive tools cannot see a box drawn inside the window as a window of its own, so
// the window names the box it shows in a property of its own while the box is up.
void MarkWindowBox(const std::string& caption_utf8, bool shown) {
  if (state.display == nullptr || state.xwindow == 0) return;
  const Atom property = XInternAtom(state.display, "_TAVIXUNIT_MESSAGE_BOX", False);
  if (shown) {
    const Atom utf8 = XInternAtom(state.display, "UTF8_STRING", False);
    XChangeProperty(state.display, state.xwindow, property, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(caption_utf8.data()), static_cast<int>(caption_utf8.size()));
  } else {
    XDeleteProperty(state.display, state.xwindow, property);
  }
  XFlush(state.display);
}

bool NoDisplay() { return state.window == nullptr && !EnsureVideo(); }

std::string NoDisplayReason() { return state.no_display_reason; }

int32_t canvas_w = 0;  // the program's pixels, whatever the window shows them at
int32_t canvas_h = 0;
void ScreenSize(int32_t& width, int32_t& height) {
  PhysicalScreenSize(width, height);
  const int32_t s = state.window != nullptr ? view::Scale() : 1;
  width /= s;
  height /= s;
}

// While full screen the place is kept for leaving it; the window stays where it covers the screen.
void MoveWindow(int32_t x, int32_t y) {
  if (state.window == nullptr) return;
  view::SetWindowPlace(x, y);
  const int32_t s = view::WindowScale();
  if (!view::Full()) SDL_SetWindowPosition(state.window, x * s, y * s);
}

void RequestScale(int32_t scale) { view::Request(scale); }
int32_t Scale() { return state.window != nullptr ? view::Scale() : 1; }
bool FullScreen() { return view::Full(); }

namespace {

// At 1x the program draws straight on the window; a scale or full screen needs a canvas of its own,
// which takes over what the window shows. False when it cannot be made.
bool EnsureCanvas() {
  if (state.shadow != nullptr) return true;
  SDL_Surface* surface = WindowSurface();
  if (surface == nullptr) return false;
  state.shadow = SDL_CreateRGBSurfaceWithFormat(0, state.canvas_w, state.canvas_h, 32, SDL_PIXELFORMAT_RGB888);
  if (state.shadow == nullptr) return false;
  SDL_BlitSurface(surface, nullptr, state.shadow, nullptr);
  internal::SurfaceReplaced();
  return true;
}

// The window at its own scale, where the program placed it (outside full screen).
void PlaceAtWindowScale() {
  const int32_t s = view::WindowScale();
  SDL_SetWindowSize(state.window, state.canvas_w * s, state.canvas_h * s);
  SDL_SetWindowPosition(state.window, view::WindowX() * s, view::WindowY() * s);
}

// The shape and the whole canvas shown again after the window changed its size or scale.
void ShowWhole() {
  ShowShape();
  state.changed = true;
  state.whole = true;
  Present(true);
}

}  // namespace

void ChangeScale(int32_t scale) {
  if (state.window == nullptr) {
    view::Request(scale);
    return;
  }
  if (!EnsureCanvas()) return;
  int32_t screen_w = 0;
  int32_t screen_h = 0;
  PhysicalScreenSize(screen_w, screen_h);
  view::Rescale(scale, screen_w, screen_h);
  if (view::Full()) return;  // the window keeps the screen; the new scale holds for the return
  PlaceAtWindowScale();
  ShowWhole();
}

void SetFullScreen(bool on, uint32_t background) {
  if (state.window == nullptr || on == view::Full()) return;
  if (!EnsureCanvas()) return;
  if (on) {
    // The window may have been moved by the window system (a window manager, the player) rather
    // than by the program: leaving full screen brings it back where it really was.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(state.window, &x, &y);
    const int32_t s = view::WindowScale();
    view::SetWindowPlace(CanvasCoordinate(x, 0, s), CanvasCoordinate(y, 0, s));
  }
  int32_t screen_w = 0;
  int32_t screen_h = 0;
  PhysicalScreenSize(screen_w, screen_h);
  view::SetFull(on, background, screen_w, screen_h);
  if (on) {
    SDL_SetWindowPosition(state.window, 0, 0);
    SDL_SetWindowSize(state.window, screen_w, screen_h);
  } else {
    PlaceAtWindowScale();
  }
  ShowWhole();
}

void MinimizeWindow() {
  if (state.window != nullptr) SDL_MinimizeWindow(state.window);
}

void SetStayOnTop(bool on) {
  if (state.window != nullptr) SDL_SetWindowAlwaysOnTop(state.window, on ? SDL_TRUE : SDL_FALSE);
}

void SetWindowShape(const std::vector<Rect>& rects, bool none) {
  view::KeepShape(rects, none);
  ShowShape();
  state.whole = true;  // what the shape uncovers is shown again at the next present
}

namespace {

void ShowShape() {
  if (state.display == nullptr) return;
  const bool none = view::ShapeNone();
  const std::vector<Rect> rects = view::ShownShape();
  int event_base = 0;
  int error_base = 0;
  if (!XShapeQueryExtension(state.display, &event_base, &error_base)) return;
  if (none) {
    XShapeCombineMask(state.display, state.xwindow, ShapeBounding, 0, 0, 0, ShapeSet);
  } else {
    // X rectangles are 16-bit; a window is far smaller, so clamping loses nothing real.
    const auto clamp16 = [](int32_t v) {
      return static_cast<int16_t>(
          std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    };
    std::vector<XRectangle> xrects;
    xrects.reserve(rects.size());
    for (const Rect& r : rects) {
      if (r.right <= r.left || r.bottom <= r.top) continue;
      const int16_t left = clamp16(r.left);
      const int16_t top = clamp16(r.top);
      const int32_t w = std::min<int32_t>(clamp16(r.right) - left, std::numeric_limits<uint16_t>::max());
      const int32_t h = std::min<int32_t>(clamp16(r.bottom) - top, std::numeric_limits<uint16_t>::max());
      if (w <= 0 || h <= 0) continue;
      xrects.push_back({left, top, static_cast<uint16_t>(w), static_cast<uint16_t>(h)});
    }
    XShapeCombineRectangles(state.display, state.xwindow, ShapeBounding, 0, 0, xrects.data(),
                            static_cast<int>(xrects.size()), ShapeSet, Unsorted);
  }
  XFlush(state.display);
}

}  // namespace

// ---- Drawing surface ----------------------------------------------------------------------------

Pixels Surface() {
  SDL_Surface* surface = state.shadow != nullptr ? state.shadow : WindowSurface();
  if (surface == nullptr) return {};
  return {static_cast<uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

void SurfaceChanged() { state.changed = true; }

namespace {

// Puts the changed pixels on the screen; false when some are still held back for the next present.
bool PresentPixels(bool immediately) {
  if (!state.changed || state.window == nullptr) return true;
  const uint32_t now = Now();
  if (!immediately && now - state.last_present < kPresentIntervalMs) return false;
  SDL_Surface* surface = WindowSurface();
  if (surface == nullptr) return true;
  if (state.shadow == nullptr || (view::Scale() == 1 && !view::Full())) {
    // At 1x the whole window goes to the server as it always did: finding the changed rows
    // would cost about what sending the unchanged ones does.
    if (state.shadow != nullptr) SDL_BlitSurface(state.shadow, nullptr, surface, nullptr);
    SDL_UpdateWindowSurface(state.window);
  } else {
    // Scaled, only the changed rectangles go to the server: its copy of them is most of a present.
    const std::vector<SDL_Rect> rects = view::PresentScaled(state.shadow, surface, state.whole);
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(state.window, rects.data(), static_cast<int>(rects.size()));
  }
  state.changed = false;
  state.whole = false;
  state.last_present = now;
  return true;
}

}  // namespace

void Present(bool immediately) {
  // A sound waiting for the device starts only once the pixels drawn before it are shown.
  if (PresentPixels(immediately)) StartWaitingSound();
}

// ---- Pointer and keyboard -------------------------------------------------------------------------

namespace {

// The pointer on the screen and the button mask, as the root window reports them.
void QueryRootPointer(int32_t& screen_x, int32_t& screen_y, unsigned int& mask) {
  ::Window root = 0;
  ::Window child = 0;
  int root_x = 0;
  int root_y = 0;
  int win_x = 0;
  int win_y = 0;
  XQueryPointer(state.display, DefaultRootWindow(state.display), &root, &child, &root_x, &root_y, &win_x, &win_y,
                &mask);
  screen_x = root_x;
  screen_y = root_y;
}

}  // namespace

void PointerPosition(int32_t& screen_x, int32_t& screen_y) {
  if (state.display == nullptr) {
    int x = 0;
    int y = 0;
    if (EnsureVideo()) SDL_GetGlobalMouseState(&x, &y);
    screen_x = view::WindowX() + CanvasCoordinate(x, view::OriginX(), view::Scale());
    screen_y = view::WindowY() + CanvasCoordinate(y, view::OriginY(), view::Scale());
    return;
  }
  // SDL's own idea of the pointer goes stale after a window move; the root window knows.
  unsigned int mask = 0;
  int32_t x = 0;
  int32_t y = 0;
  QueryRootPointer(x, y, mask);
  // Canvas pixels from the window's place as the program set it, so the drag's arithmetic holds.
  screen_x = view::WindowX() + CanvasCoordinate(x, view::OriginX(), view::Scale());
  screen_y = view::WindowY() + CanvasCoordinate(y, view::OriginY(), view::Scale());
}

void WarpPointer(int32_t screen_x, int32_t screen_y) {
  // Onto the middle of the canvas pixel's block, so that reading it back gives the same pixel.
  const int32_t s = view::Scale();
  screen_x = view::OriginX() + (screen_x - view::WindowX()) * s + s / 2;
  screen_y = view::OriginY() + (screen_y - view::WindowY()) * s + s / 2;
  if (state.display == nullptr) {
    if (EnsureVideo()) SDL_WarpMouseGlobal(screen_x, screen_y);
    return;
  }
  XWarpPointer(state.display, 0, DefaultRootWindow(state.display), 0, 0, 0, 0, screen_x, screen_y);
  XFlush(state.display);
}

bool ButtonHeld(int32_t button) {
  if (button < 1 || button > 3) return false;
  if (state.display == nullptr) {
    // SDL numbers the buttons as we do: 1 left, 2 middle, 3 right.
    return EnsureVideo() && (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON(button)) != 0;
  }
  int32_t x = 0;
  int32_t y = 0;
  unsigned int mask = 0;
  QueryRootPointer(x, y, mask);
  static constexpr std::array<unsigned int, 4> kMasks = {0, Button1Mask, Button2Mask, Button3Mask};
  return (mask & kMasks[static_cast<size_t>(button)]) != 0;
}

bool HasInputFocus() {
  return state.window != nullptr && (SDL_GetWindowFlags(state.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool CapsLockOn() { return (SDL_GetModState() & KMOD_CAPS) != 0; }
bool CapsLockHeld() { return state.caps_held; }

std::string KeyboardLayoutId() {
  Display* display = state.display != nullptr ? state.display : XOpenDisplay(nullptr);
  if (display == nullptr) return "00000409";
  bool greek = false;
  XkbStateRec xkb_state;
  XkbDescPtr keyboard = XkbAllocKeyboard();
  if (keyboard != nullptr && XkbGetState(display, XkbUseCoreKbd, &xkb_state) == Success &&
      XkbGetNames(display, XkbGroupNamesMask, keyboard) == Success && keyboard->names != nullptr) {
    const Atom group = keyboard->names->groups[xkb_state.group & 3];
    if (group != 0) {
      char* name = XGetAtomName(display, group);
      if (name != nullptr) {
        const std::string text = name;
        greek = text.find("Greek") != std::string::npos || text.find("greek") != std::string::npos;
        XFree(name);
      }
    }
  }
  if (keyboard != nullptr) XkbFreeKeyboard(keyboard, 0, True);
  if (display != state.display) XCloseDisplay(display);
  return greek ? "00000408" : "00000409";
}

// ---- Cursors --------------------------------------------------------------------------------------

void SetSystemCursor(SystemCursor cursor) {
  if (state.window == nullptr) return;
  // The two obsolete Win32 identifiers show as today's arrow and four-way arrow.
  static constexpr std::array<SDL_SystemCursor, kSystemCursorCount> kShapes = {
      SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_WAIT,
      SDL_SYSTEM_CURSOR_ARROW,  SDL_SYSTEM_CURSOR_SIZEALL,   SDL_SYSTEM_CURSOR_SIZENESW,
      SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZEWE};
  static_assert(static_cast<size_t>(SystemCursor::kSizeWe) + 1 == kShapes.size());
  const size_t index = static_cast<size_t>(cursor);
  SDL_Cursor*& made = state.system_cursors[index];
  if (made == nullptr) made = SDL_CreateSystemCursor(kShapes[index]);
  if (made == nullptr) return;
  SDL_SetCursor(made);
  SDL_ShowCursor(SDL_ENABLE);
  if (state.image_cursor != nullptr) {
    SDL_FreeCursor(state.image_cursor);
    state.image_cursor = nullptr;
  }
}

void SetImageCursor(const CursorImage& unscaled) {
  // Drawn at the window's scale, like everything else of the program's.
  const CursorImage image = internal::ScaledCursor(unscaled, view::Scale());
  if (state.window == nullptr || image.width <= 0 || image.height <= 0 ||
      image.argb.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) {
    HideCursor();
    return;
  }
  std::vector<uint32_t> pixels = image.argb;  // SDL wants a writable buffer
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Cursor* made = surface == nullptr ? nullptr : SDL_CreateColorCursor(surface, image.hot_x, image.hot_y);
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (made == nullptr) {
    HideCursor();
    return;
  }
  SDL_SetCursor(made);
  SDL_ShowCursor(SDL_ENABLE);
  if (state.image_cursor != nullptr) SDL_FreeCursor(state.image_cursor);
  state.image_cursor = made;
}

void HideCursor() {
  if (state.window != nullptr) SDL_ShowCursor(SDL_DISABLE);
}

// ---- Time and ending -------------------------------------------------------------------------------

uint32_t TickCount() { return Now(); }

void Sleep(int32_t ms) {
  Present(true);
  if (ms > 0) SDL_Delay(static_cast<uint32_t>(ms));
}

void ExitProgram(int code) {
  CloseWindow();
  SDL_Quit();
  std::exit(code);
}

}  // namespace tavixunit::backend
