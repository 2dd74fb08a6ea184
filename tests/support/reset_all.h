// The one set-up reset of tests, benchmarks and fuzzers: a fresh headless machine and every
// library up to the named layer back to its program-start state, each through its own reset.
// Layers above the named one are not touched, so a test links only the libraries it names. The
// game's rules engine stands on the platform alone: kEngine resets the platform and the engine.
#pragma once

#include "game/engine/state.h"
#include "game/state.h"
#include "gui/environment/environment.h"
#include "gui/objects/objects.h"
#include "gui/state.h"
#include "gui/text/gui_text.h"
#include "halloffame/state.h"
#include "picture/state.h"
#include "platform/state.h"
#include "platform/testing.h"

namespace velmora_test {

enum class Layer { kPlatform, kPicture, kGui, kHallOfFame, kGame, kEngine };

template <Layer top>
void ResetAll() {
  tavixunit::testing::ResetHeadless();
  tavixunit::ResetPlatformState();
  if constexpr (top == Layer::kEngine) {
    velmora::ResetEngineState();
  } else {
    if constexpr (top >= Layer::kPicture) qim::ResetPictureState();
    if constexpr (top >= Layer::kGui) tavixgui::ResetGuiState();
    if constexpr (top >= Layer::kHallOfFame) halloffame::ResetHallOfFameState();
    if constexpr (top >= Layer::kGame) velmora::ResetGameState();
  }
}

}  // namespace velmora_test
