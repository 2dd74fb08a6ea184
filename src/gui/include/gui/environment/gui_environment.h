// TavixGUI's environment library: start-up and settings, skins, window frames and the shaped main
// window, mouse cursors. A program includes this one header for all of them.
#pragma once

#include "gui/environment/cursors.h"
#include "gui/environment/environment.h"  // also ResetGuiEnvironmentState, the library's one reset
#include "gui/environment/frame.h"
#include "gui/environment/skin.h"
#include "gui/environment/startup.h"
