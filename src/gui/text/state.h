// TavixGUI's text module: one reset for all of its files.
#pragma once

namespace tavixgui {

void ResetGuiTextState();  // back to the program-start state of every file of the library (tests call it in set-up)

}  // namespace tavixgui
