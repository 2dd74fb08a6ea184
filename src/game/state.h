// The game library's one reset: every file of the game back to its program-start state.
#pragma once

namespace velmora {

void ResetGameState();  // back to the program-start state of every file of the library (tests call it in set-up)

}  // namespace velmora
