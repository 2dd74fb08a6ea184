// The text module's files, reset in one place so that no caller picks a subset.

#include "gui/text/state.h"

#include "gui/text/splitters.h"

namespace tavixgui {

void ResetGuiTextState() { ResetSplitters(); }

}  // namespace tavixgui
