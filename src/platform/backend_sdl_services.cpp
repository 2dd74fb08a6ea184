// The SDL backend's message boxes and clipboard.
//
// Message boxes over the main window are drawn in it (messagebox_window.cpp); before there is a
// window, the window system's box shows our own buttons in its order; Return answers the first
// button and Escape the box's way out (Cancel, or No on a Yes/No box, or the only OK button).
// The clipboard needs SDL's video subsystem, which is started here when no window has
// started it yet; without a display the clipboard simply holds nothing.

#include <SDL.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/backend.h"
#include "platform/backend_sdl_window.h"
#include "platform/internal.h"
#include "platform/services.h"

namespace tavixunit::backend {
namespace {

// SDL has no question icon; a question is information to the reader.
Uint32 IconFlags(int32_t style) {
  switch (style & kBoxIconMask) {
    case kBoxIconStop: return SDL_MESSAGEBOX_ERROR;
    case kBoxIconExclamation: return SDL_MESSAGEBOX_WARNING;
    case kBoxIconQuestion:
    case kBoxIconInformation: return SDL_MESSAGEBOX_INFORMATION;
    default: return 0;
  }
}

bool VideoReady() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  // The same software surface the window will want, should the clipboard start video first.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

}  // namespace

// The window system's own box serves only while there is no window to draw the box in. Its
// modality bits have no counterpart here: it blocks this program until answered. The icon follows
// the box's kind where the window system's box draws icons.
int32_t MessageBox(const std::string& caption_utf8, const std::string& text_utf8, int32_t style, int32_t escape_answer,
                   const std::function<int32_t()>& in_window) {
  Present(true);
  if (SdlMainWindow() != nullptr && in_window) {
    MarkWindowBox(caption_utf8, true);
    const int32_t answer = in_window();
    MarkWindowBox(caption_utf8, false);
    if (answer >= 0) return answer;
  }
  const internal::MessageBoxLayout& layout = internal::MessageBoxButtons(style);
  std::array<SDL_MessageBoxButtonData, 3> buttons{};
  std::array<std::string, 3> words;  // SDL takes UTF-8; the words come in the text code page
  for (int32_t k = 0; k < layout.count; ++k) {
    const internal::MessageBoxButton& button = layout.buttons[static_cast<size_t>(k)];
    SDL_MessageBoxButtonData& data = buttons[static_cast<size_t>(k)];
    words[static_cast<size_t>(k)] = TextToUtf8(internal::ButtonWord(button));
    data.buttonid = button.answer;
    data.text = words[static_cast<size_t>(k)].c_str();
    if (k == 0) data.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    if (button.answer == escape_answer) data.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  }
  SDL_MessageBoxData box{};
  box.flags = IconFlags(style) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = SdlMainWindow();
  box.title = caption_utf8.c_str();
  box.message = text_utf8.c_str();
  box.numbuttons = layout.count;
  box.buttons = buttons.data();
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    // No box could be shown (no display): the words must not be lost.
    std::fprintf(stderr, "%s: %s\n", caption_utf8.c_str(), text_utf8.c_str());
    return 0;
  }
  // Closed without a button (the box's own close control): the same as Escape.
  return pressed < 0 ? escape_answer : pressed;
}

bool SetClipboardText(const std::string& utf8) { return VideoReady() && SDL_SetClipboardText(utf8.c_str()) == 0; }

bool ClipboardHasText() { return VideoReady() && SDL_HasClipboardText() == SDL_TRUE; }

std::string ClipboardText() {
  if (!VideoReady()) return "";
  char* text = SDL_GetClipboardText();
  std::string out = text != nullptr ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace tavixunit::backend
