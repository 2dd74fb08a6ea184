// tavixunit's one reset: every module of the platform layer back to its program-start state.
#pragma once

namespace tavixunit {

void ResetPlatformState();  // back to the program-start state of every file of the library (tests call it in set-up)

}  // namespace tavixunit
