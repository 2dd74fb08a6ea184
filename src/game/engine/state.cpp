// The engine's files, reset in one place; the legal pairs and the solver keep no state of their own.
#include "game/engine/state.h"

#include "game/engine/rules.h"

namespace velmora {

void ResetEngineState() { ResetRules(); }

}  // namespace velmora
