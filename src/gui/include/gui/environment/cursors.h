// TavixGUI's mouse cursors: names ("ARROW", "SELECT", "TYPE", "PICK", ...) turned into the cursor
// files of the resources folder's "Pointers/", and the cursor set only when it changes.
#pragma once

#include <cstdint>
#include <string>

namespace tavixgui {

// ---- Cursors -------------------------------------------------------------------------------------
constexpr int32_t kCursorNames = 14;
// ResourcesPath() + "Pointers/<file>.cur" for a name of the table (any case); any other text unchanged.
std::string CursorFile(const std::string& name);
// Makes the cursor current unless it already is (compared exactly). A cursor file that cannot be
// loaded shows the system arrow instead of no pointer, with one line on standard error per file.
void SetGuiCursor(const std::string& file);
std::string RememberCursor(const std::string& name);  // current cursor := CursorFile(name), screen unchanged
const std::string& CurrentCursor();                   // "" at start

// ---- Module --------------------------------------------------------------------------------------
void ResetCursors();  // no current cursor, nothing reported

}  // namespace tavixgui
