// The system clipboard as code page 1253 text. The window system holds UTF-8; the text is
// converted at the boundary both ways.

#include "platform/backend.h"
#include "platform/services.h"

namespace tavixunit {
namespace {

constexpr size_t kClipboardLimit = 255;

}  // namespace

// The clipboard holds a zero-terminated text, so a zero byte ends what is placed.
bool PutClipboardText(const std::string& text) {
  std::string placed = text.substr(0, kClipboardLimit);
  placed = placed.substr(0, placed.find('\0'));
  return backend::SetClipboardText(TextToUtf8(placed));
}

std::string ClipboardText() {
  if (!backend::ClipboardHasText()) return "";
  return Utf8ToText(backend::ClipboardText());
}

}  // namespace tavixunit
