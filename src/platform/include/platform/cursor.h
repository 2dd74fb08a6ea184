// tavixunit: what the cursor shapes can be made from, asked before a cursor change.
#pragma once

#include <string>

namespace tavixunit {

// A system cursor name ("ARROW", "WAIT", ...) or a cursor file that loads: SetCursorShape with it
// shows a pointer rather than none.
bool CursorShapeLoads(const std::string& name);

}  // namespace tavixunit
