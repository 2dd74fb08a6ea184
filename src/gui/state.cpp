// The widget library's resets, in one place so that no caller picks a subset: each module keeps its
// own State and its own reset; these put every module of a part, or of the whole library, back to
// its program-start state.

#include "gui/state.h"

#include "gui/environment/cursors.h"
#include "gui/environment/environment.h"
#include "gui/environment/skin.h"
#include "gui/objects/gui_state.h"
#include "gui/objects/gui_step.h"
#include "gui/objects/objects.h"
#include "gui/objects/text_edit.h"
#include "gui/text/gui_text.h"

namespace tavixgui {

void ResetGuiTextState() {
  ResetSplitters();
  ResetKeyboardHelpers();
  ResetTextMemory();
}

void ResetGuiEnvironmentState() {
  ResetEnvironment();
  ResetSkin();
  ResetCursors();
}

void ResetGuiObjectsState() {
  ResetObjectTable();
  ResetHitMap();
  ResetGuiStep();
  ResetTextEditor();
}

void ResetGuiState() {
  ResetGuiTextState();
  ResetGuiEnvironmentState();
  ResetGuiObjectsState();
}

}  // namespace tavixgui
