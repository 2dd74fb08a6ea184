// Cursor names, cursor files and the current cursor.
#include "gui/environment/cursors.h"

#include <array>
#include <set>

#include "gui/environment/environment.h"
#include "platform/cursor.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/window.h"

namespace tavixgui {

namespace {

struct CursorEntry {
  const char* name;
  const char* file;
};

constexpr std::array<CursorEntry, kCursorNames> kCursorTable = {{
    {"ARROW", "Pointers/Arrow.cur"},
    {"NORMAL", "Pointers/Arrow.cur"},
    {"WAIT", "Pointers/Wait.cur"},
    {"FORWARD", "Pointers/Forward.cur"},
    {"RIGHT", "Pointers/Right.cur"},
    {"LEFT", "Pointers/Left.cur"},
    {"DOWN", "Pointers/Down.cur"},
    {"UP", "Pointers/Up.cur"},
    {"SELECT", "Pointers/Select.cur"},
    {"TYPE", "Pointers/Type.cur"},
    {"MAGNIFY", "Pointers/Magnifier.cur"},
    {"USE", "Pointers/Use.cur"},
    {"PICK", "Pointers/Pick.cur"},
    {"RING", "Pointers/Ring.cur"},
}};

struct State {
  std::string current;
  std::set<std::string> reported;  // files already named on standard error
};

State state;

}  // namespace

std::string CursorFile(const std::string& name) {
  for (const CursorEntry& entry : kCursorTable) {
    if (tavixunit::EqualsIgnoreCase(name, entry.name)) return ResourcesPath() + entry.file;
  }
  return name;
}

void SetGuiCursor(const std::string& file) {
  if (file == state.current) return;
  state.current = file;
  if (tavixunit::CursorShapeLoads(file)) {
    tavixunit::SetCursorShape(file);
    return;
  }
  // The window system would hide the pointer until the next change, which for a broken file of a
  // common cursor is the whole run.
  if (state.reported.insert(file).second) {
    tavixunit::ReportError(
        {"tavixgui", "", "TavixGUI: cannot load the cursor " + file + "; showing the system arrow", "", ""});
  }
  tavixunit::SetCursorShape("ARROW");
}

std::string RememberCursor(const std::string& name) {
  state.current = CursorFile(name);
  return state.current;
}

const std::string& CurrentCursor() { return state.current; }

void ResetCursors() { state = State{}; }

}  // namespace tavixgui
