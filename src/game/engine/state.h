// The rules engine's one reset: every file of the engine back to its program-start state.
#pragma once

namespace velmora {

void ResetEngineState();  // empty board, free selection, default draw source (tests call it in set-up)

}  // namespace velmora
