// The one reset of the text library.
#include "gui/text/gui_text.h"

namespace tavixgui {

void ResetGuiTextState() {
  ResetSplitters();
  ResetKeyboardHelpers();
  ResetTextMemory();
}

}  // namespace tavixgui
