// The game library's files, reset in one place so that no caller picks a subset.

#include "game/state.h"

#include "game/rules.h"

namespace velmora {

void ResetGameState() {
  ResetRules();  // the saved game keeps no state of its own
}

}  // namespace velmora
