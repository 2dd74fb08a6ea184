// TavixGUI's text library: the text splitters, the Greek and English keyboard helpers and the
// text memory with fast text. A program includes this one header for all of them.
#pragma once

#include "gui/text/keyboard.h"
#include "gui/text/splitters.h"
#include "gui/text/text_memory.h"

namespace tavixgui {

// ---- Module --------------------------------------------------------------------------------------
void ResetGuiTextState();  // every file of the library back to its start state

}  // namespace tavixgui
