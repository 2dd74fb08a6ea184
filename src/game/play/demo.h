// The demonstration: the game plays the board itself, a pair every kDemoPairTime through the same
// picks a player's clicks make, until the board is cleared or a key or a click stops it. It asks the
// hint's way to clear the board, so it shows the solver at work; a demonstrated game is assisted.
#pragma once

#include <cstdint>

namespace velmora {

// ---- Constants -------------------------------------------------------------------------------------
constexpr int32_t kDemoPairTime = 800;  // ms between two pairs

// ---- Demonstration -------------------------------------------------------------------------------
bool StartDemo();        // the action of D: starts playing; true (a help that took effect)
void DemoOnFirstTurn();  // --demo: the first turn starts it
bool DemoRunning();
// One turn of it, after the GUI step: a key or click stops it and is spent; a pair when its time
// came. True while it runs: the turn is over.
bool DemoTurn();

// ---- Module --------------------------------------------------------------------------------------
void ResetDemo();  // not running, not asked for

}  // namespace velmora
