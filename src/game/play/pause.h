// Pause: P (or, with the setting, the window losing the focus) hides the board behind a panel and
// stops the clock until any key or click; the time spent paused never counts as playing time.
#pragma once

#include <cstdint>

#include "game/play/game_screen.h"
#include "platform/language.h"

namespace velmora {

// In English, translated where it is drawn.
// TRANSLATORS: drawn large over the hidden board, which is 1,000 pixels wide: about 40 characters at most.
constexpr const char* kPausedText = tavixunit::TextNoop("Paused, press any key");
constexpr int32_t kPausedTextY = kBoardY + 7 * kTileHeight / 2 - 22;  // the top of its 45-point line

// The pause action (P): shows the panel and waits for a key or a click; the clock's start moves on
// by the time waited and the screen is rebuilt. Always true.
bool PauseGame();
bool PauseOnFocusLoss();  // the window lost the focus while pause_on_focus_loss is on
int64_t PausedTotal();    // ms spent paused since the program started

void ResetPause();

}  // namespace velmora
