// What the game tells its libraries about itself at start: its author for the platform's About box,
// the X property its pasted pictures arrive in, and where the widget library looks for its
// Resources folder and sends a player who has none.
#pragma once

#include "gui/environment/startup.h"
#include "platform/services.h"

namespace velmora {

tavixunit::ProgramIdentity GameIdentity();
tavixgui::StartupPlaces GameStartupPlaces();  // the installed data folder first, then the usual prefixes
void IntroduceGame();                         // hands both to the libraries (before the window and StartGui)

}  // namespace velmora
