// Pause: P (or, with the setting, the window losing the focus) hides the board behind a panel and
// stops the clock until any key or click; the time spent paused never counts as playing time.
#pragma once

#include <cstdint>

namespace velmora {

constexpr int32_t kVkPauseKey = 'P';
constexpr char kPausedText[] = "Paused, press any key";

// P read this step, or the focus lost with pause_on_focus_loss on: pauses and gives true once
// the game goes on (the screen rebuilt); false when nothing asked for a pause.
bool HandlePauseInput();
// Shows the panel and waits for a key or a click; the clock's start moves on by the time waited.
void PauseGame();
int64_t PausedTotal();  // ms spent paused since the program started

void ResetPause();

}  // namespace velmora
