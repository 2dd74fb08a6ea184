// Mouse cursors: the system shapes by name, anything else is a cursor file.

#include "platform/cursor.h"

#include <array>

#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixunit {
namespace {

struct SystemCursorName {
  const char* name;
  backend::SystemCursor cursor;
};

constexpr std::array<SystemCursorName, 9> kSystemCursors = {{
    {"ARROW", backend::SystemCursor::kArrow},
    {"APP_STARTING", backend::SystemCursor::kAppStarting},
    {"WAIT", backend::SystemCursor::kWait},
    {"EMPTY", backend::SystemCursor::kEmpty},
    {"MOVE", backend::SystemCursor::kMove},
    {"SIZE_NESW", backend::SystemCursor::kSizeNesw},
    {"SIZE_NS", backend::SystemCursor::kSizeNs},
    {"SIZE_NWSE", backend::SystemCursor::kSizeNwse},
    {"SIZE_WE", backend::SystemCursor::kSizeWe},
}};

}  // namespace

void SetCursorShape(const std::string& name) {
  for (const SystemCursorName& entry : kSystemCursors) {
    if (EqualsIgnoreCase(name, entry.name)) {
      backend::SetSystemCursor(entry.cursor);
      return;
    }
  }
  backend::CursorImage image;
  if (internal::ReadCursorFile(name, image)) {
    backend::SetImageCursor(image);
  } else {
    // A file that cannot be loaded gives the null cursor: no pointer until the next change.
    backend::HideCursor();
  }
}

bool CursorShapeLoads(const std::string& name) {
  for (const SystemCursorName& entry : kSystemCursors) {
    if (EqualsIgnoreCase(name, entry.name)) return true;
  }
  backend::CursorImage image;
  return internal::ReadCursorFile(name, image);
}

}  // namespace tavixunit
