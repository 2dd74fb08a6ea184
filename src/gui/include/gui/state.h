// TavixGUI's one reset: every module of the widget library back to its program-start state.
#pragma once

namespace tavixgui {

void ResetGuiState();  // text, environment and object table at program start (tests call it in set-up)

}  // namespace tavixgui
